// Whatever a port delivers, the engine neither crashes nor reads or writes
// past its buffers (run under the sanitizers).
#include <gtest/gtest.h>

#include <random>

#include "support/Session.h"

namespace tarvin::testing {
namespace {

// A byte below 128 has a chance of one in two, so about half the blocks are frames with 0 to 63
// data bytes. The others are noise of up to twice FrameBufferSize, so that blocks longer than the
// buffer turn up too.
std::vector<std::uint8_t> RandomBlock(std::mt19937& random, const SimulatedLogger& logger) {
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<std::size_t> length(0, 2 * FrameBufferSize);
  if (byte(random) < 128) {
    // A well-formed frame with a random code and random data.
    std::vector<std::uint8_t> data(length(random) % 64);
    for (auto& b : data) b = static_cast<std::uint8_t>(byte(random));
    return logger.MakeFrame(static_cast<std::uint8_t>(byte(random)), data);
  }
  std::vector<std::uint8_t> block(length(random));
  for (auto& b : block) b = static_cast<std::uint8_t>(byte(random));
  return block;
}

TEST(UntrustedBlocks, RandomBlocksInEveryFamilyAndState) {
  struct Model {
    std::uint8_t type;
    std::size_t identLength;
  };
  // The fixed seed makes a failing run repeatable.
  std::mt19937 random(7);
  for (const Model& m : {Model{5, 22}, Model{40, 22}, Model{51, 22}, Model{1, 51}, Model{37, 22}, Model{23, 22},
                         Model{1, 47}, Model{3, 23}, Model{39, 22}, Model{50, 22}, Model{22, 22}, Model{64, 22},
                         Model{70, 22}, Model{21, 22}}) {
    Session s;
    SimulatedLogger& logger = s.Plug({.deviceType = m.type, .identLength = m.identLength});
    s.engine.SetTraceEnabled(true);
    ASSERT_TRUE(s.ConnectAndSettle()) << int(m.type);
    // The expected reply is written straight into the state, with no request sent, so that the
    // noise meets the engine in each of these waiting states.
    for (int expected : {0, int{'X'}, int{'^'}, int{'Z'}}) {
      s.state->ExpectedReply = static_cast<std::uint8_t>(expected);
      for (int i = 0; i < 40; ++i) s.transport.Inject(RandomBlock(random, logger));
      s.clock.Advance(1);
    }
    // Whatever the noise left behind, a failed port must still end in a clean disconnect, from
    // which Connect can start again.
    s.transport.FailPort();
    s.clock.Advance(1);
    EXPECT_FALSE(s.engine.Connected());
    // And while identifying.
    s.engine.Connect();
    for (int i = 0; i < 40; ++i) s.transport.Inject(RandomBlock(random, logger));
    // No outcome is checked after this: random blocks may or may not let identification succeed,
    // and getting through the time is the test.
    s.clock.Advance(20000);
  }
}

}  // namespace
}  // namespace tarvin::testing
