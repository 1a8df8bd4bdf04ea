#pragma once
#include <filesystem>
#include <string>

namespace tarvin {

// The lines --help ends with (no closing line break): the settings file and
// data folder in use, and the rule that chose them. Paths under $HOME are
// written with "~", so a manual page made from the help reads right for
// everyone.
std::string FoldersHelp(const std::filesystem::path& settingsFile, const std::string& dataFolder);

}  // namespace tarvin
