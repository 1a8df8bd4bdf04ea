#pragma once
// An engine with the accessory exchanges plugged in, connected to one
// simulated logger that carries every accessory, on the virtual clock.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/accessory/AccessorySession.h"
#include "sim/SimAccessories.h"
#include "support/Session.h"

namespace tarvin::testing {

struct HeardEvents : AccessoryListener {
  void OnAccessoryEvent(AccessoryEvent event, bool succeeded) override { heard.push_back({event, succeeded}); }
  bool Heard(AccessoryEvent event, bool succeeded = true) const {
    for (const auto& [e, ok] : heard) {
      if (e == event && ok == succeeded) return true;
    }
    return false;
  }
  std::vector<std::pair<AccessoryEvent, bool>> heard;
};

class AccessoryFixture : public ::testing::Test {
 protected:
  AccessoryFixture() {
    s.loggerSession.Plug({.accessories = true});
    accessories.AddListener(&events);
  }
  ~AccessoryFixture() override { accessories.RemoveListener(&events); }

  // Plugs in a logger of `type` with the simulated accessories and connects.
  SimulatedLogger& Connect(std::uint8_t type, std::size_t identLength = 22) {
    SimulatedLogger::Model model;
    model.deviceType = type;
    model.identLength = identLength;
    model.serial = "ACC0000001";
    SimulatedLogger& logger = s.Plug(model);
    ServeAccessories(logger, sim);
    EXPECT_TRUE(s.ConnectAndSettle());
    s.host.messages.clear();
    s.transport.ClearSent();
    return logger;
  }

  // Lets the exchange run for ms of virtual time.
  void Run(std::uint64_t ms = 200) { s.clock.Advance(ms); }

  // What the program sent, each as text.
  std::vector<std::string> SentTexts() const {
    std::vector<std::string> sent;
    for (const auto& frame : s.transport.SentFrames()) sent.emplace_back(frame.bytes.begin(), frame.bytes.end());
    return sent;
  }

  Session s;
  AccessorySession& accessories = s.loggerSession.Accessories();
  HeardEvents events;
  std::shared_ptr<SimAccessories> sim = std::make_shared<SimAccessories>();
};

}  // namespace tarvin::testing
