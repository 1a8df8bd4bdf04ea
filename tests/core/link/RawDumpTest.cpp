/*
 * Writes a recorded port session as text, parses it back, and then tries damaged and foreign
 * texts. The parser treats them differently: a text with the right first line is always accepted,
 * keeping the events before the damage and a note on where it stopped, while any other text is an
 * error.
 */
#include "core/link/RawDump.h"

#include <gtest/gtest.h>

namespace tarvin {
namespace {

// Holds one event of each kind plus an empty receive. The port name contains a space, so it can
// only be read back if it runs to the end of its line.
std::vector<RawEvent> Session() {
  return {{RawEvent::Kind::Open, 0, 115200, "/dev/tty ACM0", {}},
          {RawEvent::Kind::Sent, 3, 0, {}, {0x02, 0xA5, 0x00, 0xFF}},
          {RawEvent::Kind::Received, 40, 0, {}, {0x7E, 0x00}},
          {RawEvent::Kind::Received, 41, 0, {}, {}},
          {RawEvent::Kind::PortError, 900, 0, {}, {}}};
}

TEST(RawDump, ReadsBackWhatItWrote) {
  // The second argument is the time written on the closing end line, which is what later marks the
  // dump as complete.
  const std::string text = FormatRawDump(Session(), 950);
  EXPECT_EQ(text,
            "tarvin raw dump 1\n0 open 115200 /dev/tty ACM0\n3 tx 02a500ff\n40 rx 7e00\n41 rx \n900 error\n950 end\n");
  const Result<ParsedRawDump> parsed = ParseRawDump(text);
  ASSERT_TRUE(parsed.ok()) << parsed.error();
  const ParsedRawDump& dump = parsed.value();
  EXPECT_TRUE(dump.complete);
  EXPECT_TRUE(dump.cutNote.empty());
  const std::vector<RawEvent> want = Session();
  ASSERT_EQ(dump.events.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(dump.events[i].kind, want[i].kind) << i;
    EXPECT_EQ(dump.events[i].atMs, want[i].atMs) << i;
    EXPECT_EQ(dump.events[i].baud, want[i].baud) << i;
    EXPECT_EQ(dump.events[i].port, want[i].port) << i;
    EXPECT_EQ(dump.events[i].bytes, want[i].bytes) << i;
  }
}

// The carriage return must not count as data: "40 rx " followed by one still has to give an event
// with no bytes.
TEST(RawDump, ReadsCarriageReturnLineEndsAndCapitalHexDigits) {
  const Result<ParsedRawDump> parsed = ParseRawDump("tarvin raw dump 1\r\n3 tx 02A5fF\r\n40 rx \r\n950 end\r\n");
  ASSERT_TRUE(parsed.ok()) << parsed.error();
  EXPECT_TRUE(parsed->complete);
  EXPECT_TRUE(parsed->cutNote.empty()) << parsed->cutNote;
  ASSERT_EQ(parsed->events.size(), 2u);
  EXPECT_EQ(parsed->events[0].bytes, (std::vector<std::uint8_t>{0x02, 0xA5, 0xFF}));
  EXPECT_TRUE(parsed->events[1].bytes.empty());
}

TEST(RawDump, ADumpCutShortKeepsTheEventsBeforeTheCutAndSaysWhere) {
  const std::string whole = FormatRawDump(Session(), 950);
  const struct {
    std::string text;
    std::size_t events;
    const char* note;
  } cases[] = {
      {whole.substr(0, whole.find("950 end")), 5, "ends without its end line: it holds 5 events, up to 900 ms"},
      {whole.substr(0, whole.find("7e00") + 2), 2, "ends without its end line: it holds 2 events, up to 3 ms"},
      {"tarvin raw dump 1", 0, "ends without its end line: it holds 0 events"},
      {"tarvin raw dump 1\n3 tx 02a\n", 0, "cannot be read from line 2"},
      {"tarvin raw dump 1\n3 tx 02\n4 rx zz\n", 1, "cannot be read from line 3"},
      {"tarvin raw dump 1\nx tx 02\n", 0, "cannot be read from line 2"},
      {"tarvin raw dump 1\n5 open fast /dev/x\n", 0, "cannot be read from line 2"},
      {"tarvin raw dump 1\n5 hello\n", 0, "cannot be read from line 2"},
  };
  for (const auto& c : cases) {
    const Result<ParsedRawDump> parsed = ParseRawDump(c.text);
    // Damage after the header is not a failure of the parse; callers have to look at `complete`
    // and `cutNote` to notice it.
    ASSERT_TRUE(parsed.ok()) << c.text;
    const ParsedRawDump& dump = parsed.value();
    EXPECT_FALSE(dump.complete) << c.text;
    EXPECT_EQ(dump.events.size(), c.events) << c.text;
    EXPECT_NE(dump.cutNote.find(c.note), std::string::npos) << c.text << " -> " << dump.cutNote;
  }
}

TEST(RawDump, RefusesWhatIsNoDump) {
  // The header must match including its number, so "dump 2" is refused. The last literal is passed
  // as a C string and therefore ends at its first zero byte, leaving ten letters.
  for (const char* text : {"", "tarvin raw dump 2\n0 end\n", "ABCDEFGHIJ\0\0"}) {
    const Result<ParsedRawDump> parsed = ParseRawDump(text);
    EXPECT_FALSE(parsed.ok()) << text;
    EXPECT_NE(parsed.error().find("not a raw dump"), std::string::npos);
  }
}

}  // namespace
}  // namespace tarvin
