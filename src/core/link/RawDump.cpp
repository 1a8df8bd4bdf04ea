/*
 * Turns recorded link events into line-based text and reads that text back. FormatRawDump writes
 * the header, the events and a closing end line. ParseRawDump checks the header, then gives
 * ParseLine one line at a time until the end line, a bad line or the end of the text. Only a wrong
 * header is a failure; a later break keeps the events read so far and is described by CutNote.
 */
#include "core/link/RawDump.h"

#include <charconv>

#include "core/base/FileBytes.h"
#include "core/base/HexText.h"

namespace tarvin {
namespace {

constexpr std::string_view Header = "tarvin raw dump 1";
void AppendHex(std::string& out, const std::vector<std::uint8_t>& bytes) {
  out += HexText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

template <typename Number>
bool ParseNumber(std::string_view text, Number& value) {
  // from_chars stops at the first character that doesn't fit, so the end is compared too: "12x" is
  // refused, as is an empty word.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc{} && end == text.data() + text.size();
}

// Splits off the text up to the next space.
std::string_view NextWord(std::string_view& rest) {
  const std::size_t space = rest.find(' ');
  // Without a space, substr takes the whole text and rest becomes empty. Two spaces in a row yield
  // an empty word.
  const std::string_view word = rest.substr(0, space);
  rest = space == std::string_view::npos ? std::string_view{} : rest.substr(space + 1);
  return word;
}

enum class LineRead { Event, End, Bad };

// A dump that passed through an editor or a mail program on another system
// may end its lines with CR LF.
std::string_view WithoutCarriageReturn(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

// Reads the time, then the kind, then what that kind needs. On Bad the event may be partly filled,
// so the caller must drop it.
LineRead ParseLine(std::string_view line, RawEvent& event) {
  std::string_view rest = line;
  if (!ParseNumber(NextWord(rest), event.atMs)) return LineRead::Bad;
  const std::string_view kind = NextWord(rest);
  if (kind == "end" && rest.empty()) return LineRead::End;
  if (kind == "error" && rest.empty()) {
    event.kind = RawEvent::Kind::PortError;
    return LineRead::Event;
  }
  if (kind == "open") {
    event.kind = RawEvent::Kind::Open;
    // The port is all that remains of the line, so a name with spaces survives: "0 open 9600 a b"
    // gives the port "a b".
    if (!ParseNumber(NextWord(rest), event.baud) || rest.empty()) return LineRead::Bad;
    event.port = std::string(rest);
    return LineRead::Event;
  }
  if (kind == "tx" || kind == "rx") {
    event.kind = kind == "tx" ? RawEvent::Kind::Sent : RawEvent::Kind::Received;
    return FromHexText(rest, event.bytes) ? LineRead::Event : LineRead::Bad;
  }
  return LineRead::Bad;
}

std::string CutNote(std::size_t lineNumber, const ParsedRawDump& dump, bool endOfText) {
  // The time of the last event kept, or 0 when the dump broke off before the first.
  const std::uint64_t lastMs = dump.events.empty() ? 0 : dump.events.back().atMs;
  std::string note = endOfText ? "The dump ends without its end line" : "The dump cannot be read from line " + std::to_string(lineNumber);
  return note + ": it holds " + std::to_string(dump.events.size()) + " events, up to " + std::to_string(lastMs) +
         " ms into the session.";
}

}  // namespace

std::string FormatRawDump(const std::vector<RawEvent>& events, std::uint64_t endMs) {
  std::string out(Header);
  out += '\n';
  for (const RawEvent& e : events) {
    out += std::to_string(e.atMs);
    switch (e.kind) {
      case RawEvent::Kind::Open: out += " open " + std::to_string(e.baud) + ' ' + e.port; break;
      case RawEvent::Kind::Sent: out += " tx "; AppendHex(out, e.bytes); break;
      case RawEvent::Kind::Received: out += " rx "; AppendHex(out, e.bytes); break;
      case RawEvent::Kind::PortError: out += " error"; break;
    }
    out += '\n';
  }
  // The line break matters: ParseRawDump ignores a last line without one and would take the dump
  // for cut short.
  out += std::to_string(endMs) + " end\n";
  return out;
}

bool WriteRawDump(const std::filesystem::path& file, const std::vector<RawEvent>& events, std::uint64_t endMs,
                  std::error_code* error) {
  return WriteFileReplacing(file, FormatRawDump(events, endMs), ExistingFile::Replace, error);
}

Result<ParsedRawDump> ParseRawDump(std::string_view text) {
  const std::size_t headerEnd = text.find('\n');
  // With no line break at all, the whole text is compared, so a lone header is accepted and
  // reported as cut.
  if (WithoutCarriageReturn(text.substr(0, headerEnd)) != Header) {
    return Failure{"This is not a raw dump of a download (its first line is not \"" + std::string(Header) + "\")."};
  }
  ParsedRawDump dump;
  std::size_t lineNumber = 1;
  if (headerEnd == std::string_view::npos) {
    dump.cutNote = CutNote(lineNumber, dump, true);
    return dump;
  }
  for (std::size_t at = headerEnd + 1; at < text.size();) {
    ++lineNumber;
    const std::size_t end = text.find('\n', at);
    // A last line without its line break was cut while it was written.
    if (end == std::string_view::npos) break;
    RawEvent event;
    const LineRead read = ParseLine(WithoutCarriageReturn(text.substr(at, end - at)), event);
    if (read == LineRead::End) {
      // Returns at once, so text after the end line is not looked at.
      dump.complete = true;
      return dump;
    }
    if (read == LineRead::Bad) {
      dump.cutNote = CutNote(lineNumber, dump, false);
      return dump;
    }
    dump.events.push_back(std::move(event));
    at = end + 1;
  }
  dump.cutNote = CutNote(lineNumber, dump, true);
  return dump;
}

}  // namespace tarvin
