// The udev rule collect-rule prints: exactly the adapter's ids, and nothing
// a device's own serial text could turn into another match or another key.
#include <gtest/gtest.h>

#include "core/collect/CollectRule.h"

namespace tarvin {
namespace {

TEST(CollectRule, MatchesExactlyTheAdapterAndAsksSystemdForTheService) {
  const std::string rule = CollectRule({"tty", "1a86", "7523", "A50285BI"});
  EXPECT_NE(rule.find("SUBSYSTEM==\"tty\", ATTRS{idVendor}==\"1a86\", ATTRS{idProduct}==\"7523\", "
                      "ATTRS{serial}==\"A50285BI\", TAG+=\"systemd\", "
                      "ENV{SYSTEMD_WANTS}+=\"tarvin-collect@%k.service\"\n"),
            std::string::npos)
      << rule;
  EXPECT_EQ(rule.find("RUN"), std::string::npos);
  // An adapter without a serial is matched by its ids alone.
  EXPECT_EQ(CollectRule({"tty", "067b", "2303", ""}).find("serial"), std::string::npos);
}

TEST(CollectRule, ASerialCannotEndTheValueOrWidenTheMatch) {
  const std::string rule = CollectRule({"tty", "0403", "6001", "x\", RUN+=\"/bin/sh\n*[a]?\\"});
  EXPECT_NE(rule.find("ATTRS{serial}==\"x?, RUN+=?/bin/sh???a???\""), std::string::npos) << rule;
  // One comment line and one rule line.
  EXPECT_EQ(std::count(rule.begin(), rule.end(), '\n'), 2);
}

}  // namespace
}  // namespace tarvin
