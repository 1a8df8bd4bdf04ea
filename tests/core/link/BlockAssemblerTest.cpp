/*
 * Feeds received bytes to a BlockAssembler in varied chunks and compares the blocks reaching a
 * collecting callback with those expected. Outside a stream, the assembler cuts the bytes into
 * frames and holds incomplete ones back; in a stream, it gathers bytes without looking for frames.
 * In both modes a block is handed on at 1536 bytes, and leftovers go out through HandOnDue once
 * the pause has passed, or through Flush at once. Time is passed in as an argument, so no test has
 * to wait.
 */
#include "core/link/BlockAssembler.h"
#include "core/link/Frame.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace tarvin {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A frame as a logger sends it, optionally with a wrong check byte.
Bytes MakeFrame(std::uint8_t code, const Bytes& data, bool goodCheck = true) {
  // The array has room for the literal's terminator, while the span passed on covers only the
  // serial's own characters.
  static constexpr char Serial[SerialLength + 1] = "0123456789";
  Bytes frame(EmptyFrameLength + data.size());
  BuildFrame(frame, std::span<const char, SerialLength>(Serial, SerialLength), code, data);
  // The check byte stands just before the four trailer bytes, so at size - 5, or index 16 in a
  // 21-byte frame. XOR with a non-zero value is certain to change it.
  if (!goodCheck) frame[frame.size() - 5] ^= 0x5A;
  return frame;
}

Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Takes the bytes from `from` up to but not including `to`, so adjoining slices share their
// boundary number and lose nothing.
Bytes Slice(const Bytes& bytes, std::size_t from, std::size_t to) {
  return Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.begin() + static_cast<std::ptrdiff_t>(to));
}

Bytes Filled(std::size_t count, std::uint8_t value) { return Bytes(count, value); }

// Copies each block on arrival, so later comparisons do not depend on the assembler's buffer. The
// handler holds a pointer to this object, which must therefore outlive it and not move.
struct Collector {
  std::vector<Bytes> blocks;
  BlockAssembler::BlockHandler Handler() {
    return [this](const std::uint8_t* data, std::size_t length) { blocks.emplace_back(data, data + length); };
  }
};

// Globals in one source file are initialised from top to bottom, so this has to stand above
// LongWithTrailerInside, which copies from it.
const Bytes FrameTrailerBytes(FrameTrailer.begin(), FrameTrailer.end());
const Bytes Ack = MakeFrame('s', {0x01});                        // 21 bytes
const Bytes Ident = MakeFrame('R', {0x01, 0x40, 0x00, 0x00, 0x00, 0x00});  // 26 bytes
const Bytes Long = MakeFrame('X', Filled(250, 0x33), false);     // unchecked: over 200 bytes
// At 22 bytes this is short enough for the check byte to count, unlike the 270-byte frame above.
const Bytes BadCheck = MakeFrame('R', {0x01, 0x40}, false);
// Data that holds the trailer: the first trailer is not the frame's end.
const Bytes TrailerInside = MakeFrame('T', {0x10, 0x29, 0x7D, 0x7E, 0x04, 0x20, 0x30});

struct Case {
  std::string name;
  std::vector<Bytes> chunks;
  std::vector<Bytes> atOnce;     // blocks handed on while the chunks are fed
  std::vector<Bytes> afterPause;  // blocks handed on by the pause that follows
};

class BlockAssemblerCases : public ::testing::TestWithParam<Case> {};

// Runs each table row in two stages, feeding and then flushing, so a block that comes out too
// early or too late fails even if its bytes are right.
TEST_P(BlockAssemblerCases, HandsOnTheExpectedBlocks) {
  const Case& c = GetParam();
  BlockAssembler assembler;
  Collector collector;
  for (const Bytes& chunk : c.chunks) assembler.Feed(chunk.data(), chunk.size(), false, {}, collector.Handler());
  EXPECT_EQ(collector.blocks, c.atOnce);
  // Emptied so that the second comparison sees only what the flush adds.
  collector.blocks.clear();
  assembler.Flush(collector.Handler());
  EXPECT_EQ(collector.blocks, c.afterPause);
  EXPECT_FALSE(assembler.HasPending());
}

const Bytes Garbage = {0x00, 0xFF, 0x13};
// A long unchecked frame whose data holds the trailer past its 200th byte.
const Bytes LongWithTrailerInside = [] {
  // The inner trailer ends 269 bytes into the frame. That is over 200, so the check byte cannot
  // rule out a cut there, yet the case expects the frame whole.
  Bytes data = Filled(300, 0x21);
  std::copy(FrameTrailerBytes.begin(), FrameTrailerBytes.end(), data.begin() + 250);
  return MakeFrame('X', data, false);
}();
// Two packets back to back, the first damaged: together longer than 200 bytes.
const Bytes DamagedPacket = MakeFrame('X', Filled(106, 0x11), false);
const Bytes NextPacket = MakeFrame('X', Filled(106, 0x22));
const Bytes Bulk = Filled(1600, 0x55);
// 1620 bytes with its envelope, so it leaves as 1536 and then 84 bytes, the second part only after
// the pause.
const Bytes Huge = MakeFrame('X', Filled(1600, 0x44));

// Read the rows as chunks, blocks at once, blocks after the pause. A long frame goes out at once
// when it ends the data or another frame follows, but waits when garbage follows. Bytes ahead of a
// recognised frame become a block of their own, so nothing received is dropped.
INSTANTIATE_TEST_SUITE_P(
    Table, BlockAssemblerCases,
    ::testing::Values(
        Case{"WholeFrame", {Ident}, {Ident}, {}},
        Case{"SplitInTwo", {Slice(Ident, 0, 10), Slice(Ident, 10, Ident.size())}, {Ident}, {}},
        Case{"SplitInsideTrailer", {Slice(Ack, 0, 19), Slice(Ack, 19, 21)}, {Ack}, {}},
        Case{"TwoFramesJoined", {Join({Ack, Ident})}, {Ack, Ident}, {}},
        Case{"SameReplyTwice", {Join({Ident, Ident})}, {Ident, Ident}, {}},
        Case{"FrameAndHalfOfNext",
             {Join({Ident, Slice(Ack, 0, 8)}), Slice(Ack, 8, Ack.size())},
             {Ident, Ack},
             {}},
        Case{"FrameAndAPieceLeft", {Join({Ident, Slice(Ack, 0, 8)})}, {Ident}, {Slice(Ack, 0, 8)}},
        Case{"GarbageAlone", {Garbage}, {}, {Garbage}},
        Case{"GarbageBeforeFrame", {Join({Garbage, Ident})}, {Garbage, Ident}, {}},
        Case{"BrokenFrameBeforeFrame", {Join({Slice(Ack, 0, 12), Ident})}, {Slice(Ack, 0, 12), Ident}, {}},
        Case{"WrongCheckWaitsForPause", {BadCheck}, {}, {BadCheck}},
        Case{"LongFrameUnchecked", {Long}, {Long}, {}},
        Case{"TrailerInsideData", {TrailerInside}, {TrailerInside}, {}},
        Case{"TrailerInsideALongFrame", {LongWithTrailerInside}, {LongWithTrailerInside}, {}},
        Case{"LongFrameJoinedWithTheNext", {Join({Long, Ack})}, {Long, Ack}, {}},
        Case{"DamagedFrameJoinedToTheNext", {Join({DamagedPacket, NextPacket})}, {DamagedPacket, NextPacket}, {}},
        Case{"LongFrameFollowedByGarbage", {Join({Long, Garbage})}, {}, {Join({Long, Garbage})}},
        Case{"TooShortForAFrame", {Slice(Ack, 0, 4), {0x00, 0x00, 0x29, 0x7D, 0x7E, 0x04}},
             {},
             {Join({Slice(Ack, 0, 4), {0x00, 0x00, 0x29, 0x7D, 0x7E, 0x04}})}},
        Case{"FullBlockWithoutFrame", {Bulk}, {Slice(Bulk, 0, 1536)}, {Slice(Bulk, 1536, 1600)}},
        Case{"FrameLargerThanABlock", {Huge}, {Slice(Huge, 0, 1536)}, {Slice(Huge, 1536, Huge.size())}},
        Case{"FrameAfterAFullBlock", {Join({Bulk, Ack})}, {Slice(Bulk, 0, 1536), Slice(Bulk, 1536, 1600), Ack}, {}}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

// A short frame must be recognised on its final byte without waiting for the pause, and no earlier
// byte may trigger a block.
TEST(BlockAssembler, FrameFedByteByByteIsHandedOnWithItsLastByte) {
  BlockAssembler assembler;
  Collector collector;
  for (std::size_t i = 0; i < Ident.size(); ++i) {
    EXPECT_TRUE(collector.blocks.empty()) << "block before byte " << i;
    assembler.Feed(&Ident[i], 1, false, {}, collector.Handler());
  }
  ASSERT_EQ(collector.blocks.size(), 1u);
  EXPECT_EQ(collector.blocks[0], Ident);
  EXPECT_FALSE(assembler.HasPending());
}

TEST(BlockAssembler, BackToBackPacketsInAnyChunkingComeOutOnePerFrame) {
  // A fixed seed repeats the same frames and chunk sizes on every run, so a failing round can be
  // reproduced.
  std::mt19937 random(20261213);
  std::vector<Bytes> frames;
  Bytes stream;
  for (int i = 0; i < 200; ++i) {
    // Between 0 and 119 data bytes keep each frame at 139 bytes or fewer, within the length where
    // the check byte is verified.
    Bytes data(random() % 120);
    for (auto& byte : data) byte = static_cast<std::uint8_t>(random());
    frames.push_back(MakeFrame('X', data));
    stream.insert(stream.end(), frames.back().begin(), frames.back().end());
  }
  for (int round = 0; round < 20; ++round) {
    BlockAssembler assembler;
    Collector collector;
    for (std::size_t at = 0; at < stream.size();) {
      // A chunk of 1 to 700 bytes may end inside a header or trailer or hold several frames; the
      // minimum stops the last one at the end of the stream.
      const std::size_t chunk = std::min<std::size_t>(1 + random() % 700, stream.size() - at);
      assembler.Feed(stream.data() + at, chunk, false, {}, collector.Handler());
      at += chunk;
    }
    EXPECT_EQ(collector.blocks, frames) << "round " << round;
    EXPECT_FALSE(assembler.HasPending());
  }
}

using Ms = BlockAssembler::Millis;

TEST(BlockAssembler, StreamBytesGatherUntilABlockIsFullOrThePauseHasPassed) {
  BlockAssembler assembler;
  Collector collector;
  const Bytes head = Slice(Ident, 0, 7);
  assembler.Feed(head.data(), head.size(), false, Ms{0}, collector.Handler());
  EXPECT_EQ(assembler.DueAt(), Ms{130});
  // Bytes gathered before the stream began go first, joined with the new ones.
  assembler.Feed(Garbage.data(), Garbage.size(), true, Ms{10}, collector.Handler());
  // A whole frame in a stream is data like any other: not cut out.
  assembler.Feed(Ack.data(), Ack.size(), true, Ms{20}, collector.Handler());
  EXPECT_TRUE(collector.blocks.empty());
  // Due once the pause has passed since the first gathered byte, however
  // busy the line is.
  EXPECT_EQ(assembler.DueAt(), Ms{130});
  assembler.HandOnDue(Ms{129}, collector.Handler());
  EXPECT_TRUE(collector.blocks.empty());
  // The 31 bytes waiting plus these 1600 make 1631, so 1536 leave at once and 95 stay behind.
  assembler.Feed(Bulk.data(), Bulk.size(), true, Ms{129}, collector.Handler());
  const Bytes all = Join({head, Garbage, Ack, Bulk});
  ASSERT_EQ(collector.blocks, std::vector<Bytes>{Slice(all, 0, 1536)});
  // Handing on a full block restarts the wait for the remainder, which counts from this feed at
  // 129.
  EXPECT_EQ(assembler.DueAt(), Ms{129 + 130});
  assembler.HandOnDue(Ms{259}, collector.Handler());
  EXPECT_EQ(collector.blocks, (std::vector<Bytes>{Slice(all, 0, 1536), Slice(all, 1536, all.size())}));
  EXPECT_FALSE(assembler.HasPending());
  EXPECT_EQ(assembler.DueAt(), std::nullopt);
}

// At ten bytes a millisecond the 130 ms pause is reached after 1300 bytes, before a block can
// fill. That makes three blocks of 1300 and a last one of 1100, within the limit of five.
TEST(BlockAssembler, AStreamFedByteByByteLosesNothing) {
  std::mt19937 random(7);
  Bytes stream(5000);
  for (auto& byte : stream) byte = static_cast<std::uint8_t>(random());
  BlockAssembler assembler;
  Collector collector;
  for (std::size_t i = 0; i < stream.size(); ++i) {
    const Ms now{static_cast<long>(i / 10)};  // ten bytes a millisecond
    // Due bytes are handed on before the new byte is added, so that byte starts the next block
    // with its own waiting time.
    assembler.HandOnDue(now, collector.Handler());
    assembler.Feed(&stream[i], 1, true, now, collector.Handler());
  }
  assembler.Flush(collector.Handler());
  Bytes joined;
  for (const Bytes& block : collector.blocks) joined.insert(joined.end(), block.begin(), block.end());
  EXPECT_EQ(joined, stream);
  EXPECT_LE(collector.blocks.size(), 5u);
}

// Outside a stream the pause counts from the latest bytes: the second piece at 100 moves the due
// time from 130 to 230. A stream, by contrast, counts from its first gathered byte.
TEST(BlockAssembler, AQuietLineHandsOnAPartFrameAfterThePause) {
  BlockAssembler assembler;
  Collector collector;
  assembler.Feed(Ident.data(), 5, false, Ms{0}, collector.Handler());
  assembler.Feed(Ident.data() + 5, 5, false, Ms{100}, collector.Handler());
  assembler.HandOnDue(Ms{229}, collector.Handler());
  EXPECT_TRUE(collector.blocks.empty());
  assembler.HandOnDue(Ms{230}, collector.Handler());
  EXPECT_EQ(collector.blocks, std::vector<Bytes>{Slice(Ident, 0, 10)});
}

TEST(BlockAssembler, ClearForgetsAPartReply) {
  BlockAssembler assembler;
  Collector collector;
  assembler.Feed(Ident.data(), 12, false, {}, collector.Handler());
  // Without this, the 12 old bytes would come out as a block of their own ahead of the next frame.
  assembler.Clear();
  EXPECT_FALSE(assembler.HasPending());
  assembler.Feed(Ack.data(), Ack.size(), false, {}, collector.Handler());
  EXPECT_EQ(collector.blocks, std::vector<Bytes>{Ack});
}

}  // namespace
}  // namespace tarvin
