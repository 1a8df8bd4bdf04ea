#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace tarvin::gui {

// What the help command opens: the loggers' own help file when the user keeps
// it in the data folder, otherwise the first of our manuals that exists.
// Empty when there is neither.
std::filesystem::path ChooseHelpDocument(const std::string& dataFolder,
                                         const std::vector<std::filesystem::path>& manuals);

// Where the installed program keeps its manual.
std::filesystem::path InstalledManual();

// Where our manual may be: beside an installed program, where it was installed,
// and in the source tree for a program run from its build folder.
std::vector<std::filesystem::path> ManualLocations(const std::filesystem::path& programFolder);

}  // namespace tarvin::gui
