/*
 * Feeds small XML parts through ParseXmlPart and compares what comes out with strings written by
 * hand. A StringSource hands the bytes to the parser, a Recorder turns the callbacks into one line
 * of text, and Events joins the two, adding the error when parsing fails. A whole parse, a stopped
 * one and a refused one can thus all be checked by comparing strings. Most inputs run twice, in
 * large reads and one byte at a time, and must give the same result.
 */
#include "core/export/XmlPartParser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "core/export/XmlInputGuard.h"

namespace tarvin {
namespace {

// Bytes handed out `step` at a time, so that every construct is also seen cut across reads.
class StringSource : public ByteSource {
 public:
  explicit StringSource(std::string bytes, std::size_t step = 4096) : bytes_(std::move(bytes)), step_(step) {}
  std::ptrdiff_t Read(char* buffer, std::size_t size) override {
    // Compared for equality, so the failure comes only if a read ends exactly at failAt_: with a
    // step of 4, FailAt(8) fails the third read, while FailAt(6) would be stepped over.
    if (at_ == failAt_) return -1;
    // At the end of the bytes this gives 0, which tells the parser that the input is over. at_
    // can't pass the size, so the subtraction doesn't wrap.
    const std::size_t n = std::min({size, step_, bytes_.size() - at_});
    std::memcpy(buffer, bytes_.data() + at_, n);
    at_ += n;
    return static_cast<std::ptrdiff_t>(n);
  }
  std::string Failure() const override { return "The source failed."; }
  void FailAt(std::size_t at) { failAt_ = at; }

 private:
  std::string bytes_;
  std::size_t step_;
  std::size_t at_ = 0;
  std::size_t failAt_ = std::string::npos;
};

// Writes down what it is given: "<name r=.. t=..>" with those attributes when present, "</name>",
// and "[text]" for the pieces of one text run together. Stops at a start tag named "stop".
class Recorder : public XmlContentHandler {
 public:
  bool StartElement(std::string_view name, const XmlAttributes& attributes) override {
    // Text still held belongs before this tag, so it is written out first; otherwise it would
    // appear behind the tag.
    Close();
    events += "<" + std::string(name);
    // The fixed order r, t keeps the result independent of the order in the source. Other
    // attributes, such as xml:space, are left out of the events.
    for (const char* attribute : {"r", "t"}) {
      if (const auto value = attributes.Find(attribute)) events += " " + std::string(attribute) + "=" + std::string(*value);
    }
    events += ">";
    return name != "stop";
  }
  bool EndElement(std::string_view name) override {
    Close();
    events += "</" + std::string(name) + ">";
    return true;
  }
  bool Text(std::string_view piece) override {
    // One text may arrive in several pieces, depending on the reads. Joining them lets one
    // expected string serve every step size.
    text += piece;
    return true;
  }
  void Close() {
    if (!text.empty()) events += "[" + text + "]";
    text.clear();
  }

  std::string events;
  std::string text;
};

// The events, then " ERROR " and the message when the part is refused.
std::string Events(const std::string& xml, std::size_t step = 4096) {
  StringSource source(xml, step);
  Recorder recorder;
  const Result<void> parsed = ParseXmlPart(source, "part.xml", recorder);
  // Writes out text that no later tag has flushed, as when parsing breaks off inside an element.
  recorder.Close();
  return parsed ? recorder.events : recorder.events + " ERROR " + parsed.error();
}

TEST(XmlPartParserTest, ReadsWhatWorkbookPartsHold) {
  // Prefixes are dropped from names, so x:si is recorded as si and x:t as t. In the value of r,
  // &#x41; and &#66; become A and B, which gives "a&b <AB".
  const std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<!-- written by hand -->"
      "<x:sst xmlns:x=\"urn:main\" xmlns:r=\"urn:rel\"><?pi ignored?>"
      "<x:si r=\"a&amp;b &lt;&#x41;&#66;\" x:t=\"1\"><t xml:space=\"preserve\"> &quot;Tab&quot;&#9;&apos;&gt; </t></x:si>"
      "<si/><si><t><![CDATA[<raw> & more]]></t></si><u:c t=\"str\"/></x:sst>";
  // The namespace declaration xmlns:r is no attribute "r".
  const std::string expected =
      "<sst><si r=a&b <AB t=1><t>[ \"Tab\"\t'> ]</t></si><si></si><si><t>[<raw> & more]</t></si><c t=str></c></sst>";
  EXPECT_EQ(Events(xml), expected);
  EXPECT_EQ(Events(xml, 1), expected);
  EXPECT_EQ(Events("\xEF\xBB\xBF<r/>"), "<r></r>");
  // Parts of nothing but blanks, declarations and comments hold nothing.
  for (const char* empty : {"", " \r\n", "<?xml version=\"1.0\"?>\n", "<!-- none -->"}) EXPECT_EQ(Events(empty), "") << empty;
}

TEST(XmlPartParserTest, TheHandlerStopsTheReading) {
  EXPECT_EQ(Events("<a><b/><stop/><c/></a>"), "<a><b></b><stop>");
  // The last tag lacks its closing bracket, yet no error is expected: the handler has stopped the
  // parse before the reading gets there.
  EXPECT_EQ(Events("<a><b/><stop/><c/></a", 1), "<a><b></b><stop>");
}

TEST(XmlPartParserTest, RefusesDamagedAndHostileParts) {
  // One byte over the limit, the smallest token that must be refused.
  const std::string tooLong(MaxXmlTokenBytes + 1, 'x');
  const std::string longRefusal = "The workbook is refused: part.xml holds an element or text longer than 16 MiB.";
  auto tag = [](int attributes, const char* value) {
    std::string xml = "<r";
    for (int i = 0; i < attributes; ++i) xml += " a" + std::to_string(i) + "=\"" + value + "\"";
    return xml + "/>";
  };
  std::string namespaces = "<a";
  // 40 declarations on the outer element and 40 on the inner one make 80 in force together.
  // Neither tag alone passes 64, so the count has to run across open elements.
  for (int i = 0; i < 40; ++i) namespaces += " xmlns:p" + std::to_string(i) + "=\"urn:x\"";
  namespaces += "><b";
  for (int i = 0; i < 40; ++i) namespaces += " xmlns:q" + std::to_string(i) + "=\"urn:x\"";
  namespaces += "/></a>";
  const std::string manyAttributes = "The workbook is refused: part.xml holds a tag of more than 256 attributes.";
  const std::string notUtf8 = "The workbook is damaged: part.xml is not XML in UTF-8.";
  // The input with zero bytes is built with its length, 8, because a plain literal would end at
  // the first zero.
  const std::pair<std::string, std::string> cases[] = {
      {"<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY a \"aaaa\"><!ENTITY b \"&a;&a;&a;\">]><r>&b;</r>",
       "The workbook is refused: part.xml carries a document type declaration."},
      {"<!DOCTYPE r SYSTEM \"http://example.invalid/r.dtd\"><r/>",
       "The workbook is refused: part.xml carries a document type declaration."},
      {"<r><v>&bogus;</v></r>", "The workbook is damaged: part.xml holds an unknown entity."},
      {"<r><v>", "The workbook is damaged: part.xml ends early."},
      {"<r><v></r>", "The workbook is damaged: part.xml ends early."},
      {"<r a=\"1\" a=\"2\"/>", "The workbook is damaged: part.xml is not well-formed XML (Attribute a redefined)."},
      {"<r/>\n<r/>", "The workbook is damaged: part.xml is not well-formed XML (Extra content at the end of the document)."},
      {"<r>\xFF</r>", "The workbook is damaged: part.xml is not well-formed XML (Input is not proper UTF-8, indicate encoding !)."},
      {std::string("<\0r\0/\0>\0", 8), notUtf8},
      {"\xFF\xFE<r/>", notUtf8},
      {tag(MaxXmlAttributes + 1, "1"), manyAttributes},
      // A '>' inside a value does not end the tag.
      {tag(MaxXmlAttributes + 1, ">"), manyAttributes},
      {namespaces, "The workbook is refused: part.xml declares more than 64 namespaces at once."},
      {"<r>" + tooLong + "</r>", longRefusal},
      {"<r><!--" + tooLong + "--></r>", longRefusal},
  };
  for (const auto& [xml, message] : cases) {
    for (const std::size_t step : {std::size_t{4096}, std::size_t{1}}) {
      // Byte by byte, the oversized inputs would take millions of reads, so they run with the
      // large step only.
      if (step == 1 && xml.size() > MaxXmlTokenBytes) continue;
      const std::string events = Events(xml, step);
      const std::size_t error = events.find(" ERROR ");
      ASSERT_NE(error, std::string::npos) << xml.substr(0, 80) << " gave " << events.substr(0, 80);
      // " ERROR " is 7 characters long, so the message starts at error + 7. The ASSERT above must
      // come first, as npos + 7 would wrap round to 6.
      EXPECT_EQ(events.substr(error + 7), message) << xml.substr(0, 80) << " in reads of " << step;
    }
  }
  // At the limits, and a text of many '=': read.
  EXPECT_EQ(Events(tag(MaxXmlAttributes, ">")), "<r></r>");
  // Twice as many '=' as a tag may have attributes, but in text, where they must not count as
  // attributes. The recorder adds only the two brackets, hence size + 2.
  const std::string equals = "<r>" + std::string(2 * MaxXmlAttributes, '=') + "</r>";
  EXPECT_EQ(Events(equals).size(), equals.size() + 2);
  const std::string longest(MaxXmlTokenBytes - 64, 'x');
  // The 9 extra characters are 3 for the start tag, 4 for the end tag and 2 for the brackets.
  EXPECT_EQ(Events("<r>" + longest + "</r>").size(), longest.size() + 9);

  StringSource failing("<r><v>1</v></r>", 4);
  // Two reads of 4 succeed and the third fails, in the middle of an element. The source's own
  // message must come through instead of the one for a part that ends early.
  failing.FailAt(8);
  Recorder recorder;
  EXPECT_EQ(ParseXmlPart(failing, "part.xml", recorder).error(), "The source failed.");
}

}  // namespace
}  // namespace tarvin
