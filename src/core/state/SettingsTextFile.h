#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvin {

// A small text file of "key=value" lines beside the settings record, for
// settings the fixed record has no room for. Lines it does not understand
// (unknown keys, comments starting with '#', blank lines) are kept as they
// are and written back in place.
class SettingsTextFile {
 public:
  // Replaces the content with the file's; false (and empty) when it cannot be read.
  bool Load(const std::filesystem::path& file);
  // Temporary file in the same folder, then renamed over the target.
  bool Save(const std::filesystem::path& file) const;

  void Parse(std::string_view text);
  std::string Text() const;

  std::optional<std::string> Get(std::string_view key) const;
  // False when key or value could not be read back (line breaks, '=' in the
  // key, an empty key); nothing changes then.
  bool Set(std::string_view key, std::string_view value);
  void Remove(std::string_view key);

 private:
  struct Line {
    std::string key;  // empty for a line kept verbatim
    std::string text;  // the value, or the verbatim line
  };
  std::vector<Line> lines_;
};

// The text settings file that belongs to a settings record: "tarvin.conf" in
// the same folder.
std::filesystem::path SettingsTextPath(const std::filesystem::path& settingsRecordFile);

}  // namespace tarvin
