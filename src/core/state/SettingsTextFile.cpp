/*
 * Keeps a small key=value file in memory as an ordered list of lines, so that it can be edited
 * without losing what a user wrote in it. Parse splits the text into entries and verbatim lines,
 * Get, Set and Remove work on the entries, and Text joins everything again in the same order.
 * Changes reach the disk only through Save.
 */
#include "core/state/SettingsTextFile.h"

#include "core/base/FileBytes.h"

namespace tarvin {
namespace {

// A settings text file is a few lines; anything far larger is not ours.
constexpr std::size_t MaxSettingsTextBytes = 64 * 1024;

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

}  // namespace

bool SettingsTextFile::Load(const std::filesystem::path& file) {
  // Cleared before the read, so a failed load does not leave entries of an earlier file behind.
  lines_.clear();
  std::string bytes;
  if (ReadFileBytes(file, MaxSettingsTextBytes, bytes) != FileReadStatus::Ok) return false;
  Parse(bytes);
  return true;
}

bool SettingsTextFile::Save(const std::filesystem::path& file) const { return WriteFileReplacing(file, Text()); }

void SettingsTextFile::Parse(std::string_view text) {
  lines_.clear();
  while (!text.empty()) {
    const auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    // Windows line ends lose their carriage return here, and Text writes plain newlines.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    const std::string_view content = Trimmed(line);
    const auto equals = content.find('=');
    const std::string_view key = equals == std::string_view::npos ? std::string_view{} : Trimmed(content.substr(0, equals));
    if (content.empty() || content.front() == '#' || key.empty()) {
      // The untrimmed line is stored, so the indentation of comments survives. A line such as
      // "=5", with nothing before the sign, also lands here.
      lines_.push_back({std::string(), std::string(line)});
    } else {
      // Only the first '=' separates: "a = b=c" becomes key "a" with value "b=c", and is written
      // back as "a=b=c".
      lines_.push_back({std::string(key), std::string(Trimmed(content.substr(equals + 1)))});
    }
  }
}

std::string SettingsTextFile::Text() const {
  std::string text;
  for (const Line& line : lines_) {
    if (!line.key.empty()) text += line.key + '=';
    text += line.text;
    text += '\n';
  }
  return text;
}

std::optional<std::string> SettingsTextFile::Get(std::string_view key) const {
  // The last entry wins, as when the file is read top to bottom.
  for (auto line = lines_.rbegin(); line != lines_.rend(); ++line) {
    // Verbatim lines have an empty key, so without the first test a lookup of "" would return a
    // comment or blank line.
    if (!line->key.empty() && line->key == key) return line->text;
  }
  return std::nullopt;
}

bool SettingsTextFile::Set(std::string_view key, std::string_view value) {
  // Refuses whatever Parse would read back differently: outer blanks would be trimmed, a leading
  // '#' would make a comment, and a '=' in the key would split it early.
  if (Trimmed(key) != key || key.empty() || key.front() == '#' || key.find('=') != std::string_view::npos ||
      HasLineBreak(key) || HasLineBreak(value) || Trimmed(value) != value) {
    return false;
  }
  bool found = false;
  for (auto line = lines_.begin(); line != lines_.end();) {
    if (line->key != key) {
      ++line;
    } else if (!found) {
      // The first entry keeps its place in the file and takes the new value; later ones with the
      // same key are erased.
      line->text = std::string(value);
      found = true;
      ++line;
    } else {
      line = lines_.erase(line);  // a repeated key would hide the new value
    }
  }
  if (!found) lines_.push_back({std::string(key), std::string(value)});
  return true;
}

void SettingsTextFile::Remove(std::string_view key) {
  // Removes repeated entries too, since Get would otherwise find an earlier one again.
  std::erase_if(lines_, [key](const Line& line) { return !line.key.empty() && line.key == key; });
}

std::filesystem::path SettingsTextPath(const std::filesystem::path& settingsRecordFile) {
  return settingsRecordFile.parent_path() / "tarvin.conf";
}

}  // namespace tarvin
