/*
 * Checks how the settings and data folders are chosen and how the record folder follows from the
 * data folder. The first test hands ChooseStandardFolders all its inputs, so the environment plays
 * no part in it. The next two steer the lookups through HOME and the XDG variables, set through a
 * ScopedEnvironment. The RecordFolder tests start from LoggerState's DataFolder alone, and the
 * last one creates real folders below a TempFolder.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/state/FoldersHelp.h"
#include "core/state/LoggerState.h"
#include "core/state/SettingsLocation.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

namespace tarvin {
namespace {

using testing::ScopedEnvironment;

TEST(SettingsLocation, UserFoldersUnlessATarvinIniStandsBesideTheProgram) {
  const std::filesystem::path program = "/opt/tarvin/bin";
  const std::filesystem::path config = "/home/u/.config/tarvin";
  const std::filesystem::path data = "/home/u/.local/share/tarvin";
  struct Case {
    const char* what;
    std::filesystem::path program, config, data;
    bool portable;
    std::filesystem::path settings;
    std::string dataFolder;
    std::vector<std::string> former;
  };
  // Settings is compared as a path, but the data folder and the former folders are texts that end
  // in a slash. The order of former counts: config first, then program, with an unknown folder
  // left out. Without a home, config and data are empty, so the program folder serves for both and
  // former stays empty.
  const Case cases[] = {
      {"installed or built alike", program, config, data, false, config, data.string() + "/",
       {config.string() + "/", program.string() + "/"}},
      {"portable", program, config, data, true, program, program.string() + "/", {}},
      {"program folder unknown", {}, config, data, false, config, data.string() + "/", {config.string() + "/"}},
      {"portable, program folder unknown", {}, config, data, true, config, data.string() + "/",
       {config.string() + "/"}},
      {"no home: the program folder as before", program, {}, {}, false, program, program.string() + "/", {}},
  };
  for (const Case& c : cases) {
    const StandardFolders folders = ChooseStandardFolders(c.program, c.portable, c.config, c.data);
    EXPECT_EQ(folders.settings, c.settings) << c.what;
    EXPECT_EQ(folders.data, c.dataFolder) << c.what;
    // Portable needs a known program folder. In the fourth case it is asked for with an empty
    // program path, so the user folders are used and the flag reads false.
    EXPECT_EQ(folders.portable, c.portable && !c.program.empty()) << c.what;
    EXPECT_EQ(folders.former, c.former) << c.what;
  }
}

TEST(SettingsLocation, FollowsTheXdgFoldersElseTheHome) {
  ScopedEnvironment environment;
  environment.Set("HOME", "/home/u");
  environment.Set("XDG_CONFIG_HOME", "/xdg/config");
  environment.Set("XDG_DATA_HOME", "/xdg/data");
  EXPECT_EQ(UserSettingsFolder(), std::filesystem::path("/xdg/config/tarvin"));
  EXPECT_EQ(UserDataFolder(), std::filesystem::path("/xdg/data/tarvin"));
  // The test program has no tarvin.ini beside it.
  EXPECT_EQ(DefaultSettingsPath(), std::filesystem::path("/xdg/config/tarvin/tarvin.ini"));
  EXPECT_EQ(DefaultDataFolder(), "/xdg/data/tarvin/");

  // Relative values are ignored, as the base directory rules say.
  environment.Set("XDG_CONFIG_HOME", "relative/config");
  // One variable is relative and the other unset; both must lead to the same fallback below HOME.
  environment.Set("XDG_DATA_HOME", std::nullopt);
  EXPECT_EQ(UserSettingsFolder(), std::filesystem::path("/home/u/.config/tarvin"));
  EXPECT_EQ(UserDataFolder(), std::filesystem::path("/home/u/.local/share/tarvin"));

  // Both XDG variables are still unusable from the step above, so without HOME nothing is left to
  // build on. The result is an empty path, not a relative one such as ".config/tarvin".
  environment.Set("HOME", std::nullopt);
  EXPECT_EQ(UserSettingsFolder(), std::filesystem::path());
  EXPECT_EQ(UserDataFolder(), std::filesystem::path());
}

TEST(FoldersHelp, NamesTheFoldersInUseWithTheHomeAsTilde) {
  ScopedEnvironment environment;
  // The closing slash is deliberate: the shortened text must still read "~/.config", with neither
  // a lost nor a doubled slash.
  environment.Set("HOME", "/home/u/");
  const std::string help = FoldersHelp("/home/u/.config/tarvin/tarvin.ini", "/home/u/.local/share/tarvin/");
  EXPECT_NE(help.find("settings: ~/.config/tarvin/tarvin.ini\n"), std::string::npos) << help;
  EXPECT_NE(help.find("data:     ~/.local/share/tarvin/ (record files in ~/.local/share/tarvin/Logfiles)"),
            std::string::npos)
      << help;
  // Only whole folder names are shortened.
  EXPECT_NE(FoldersHelp("/home/user2/tarvin.ini", "/srv/d/").find("settings: /home/user2/tarvin.ini"),
            std::string::npos);
}

TEST(RecordFolder, IsLogfilesInTheDataFolder) {
  auto state = std::make_unique<LoggerState>();
  state->DataFolder = "/data/";
  EXPECT_EQ(RecordFolder(*state), std::filesystem::path("/data/Logfiles"));
  // The same folder without its closing slash must give the same path, not "/dataLogfiles".
  state->DataFolder = "/data";
  EXPECT_EQ(RecordFolder(*state), std::filesystem::path("/data/Logfiles"));
}

TEST(RecordFolder, IsCreatedWithItsMissingParents) {
  TempFolder folder;
  auto state = std::make_unique<LoggerState>();
  state->DataFolder = folder.folderText();
  EXPECT_TRUE(EnsureRecordFolder(*state));
  EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "Logfiles"));
  EXPECT_TRUE(EnsureRecordFolder(*state)) << "an existing folder is fine";

  // Neither "new" nor "deeper" exists yet, so one call has to create three levels.
  state->DataFolder = folder.folderText() + "new/deeper/";
  EXPECT_TRUE(EnsureRecordFolder(*state));
  EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "new" / "deeper" / "Logfiles"));
}

}  // namespace
}  // namespace tarvin
