/*
 * Checks which folder the settings go to, how the default paths derive from it, and where record
 * files are kept. The choice between program and user folder is tested with made-up paths, the XDG
 * lookup by changing the environment, and folder creation inside a temporary folder.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/state/LoggerState.h"
#include "core/state/SettingsLocation.h"
#include "support/TempFolder.h"

namespace tarvin {
namespace {

// Whether the program folder is writable is passed in as a flag, so these paths need not exist on
// the machine.
TEST(SettingsLocation, BesideTheProgramWhenWritableElseTheUserFolder) {
  const std::filesystem::path program = "/opt/tarvin/bin";
  const std::filesystem::path user = "/home/u/.config/tarvin";
  EXPECT_EQ(ChooseSettingsFolder(program, true, user), program);
  EXPECT_EQ(ChooseSettingsFolder(program, false, user), user);
  // With no user folder to fall back on, the program folder is returned even though it is not
  // writable, so callers must still expect a save to fail.
  EXPECT_EQ(ChooseSettingsFolder(program, false, {}), program) << "no user folder known";
  EXPECT_EQ(ChooseSettingsFolder({}, true, user), user) << "program folder unknown";
}

TEST(SettingsLocation, DefaultsFollowTheSameFolder) {
  const std::filesystem::path folder = SettingsFolder();
  EXPECT_EQ(DefaultSettingsPath(), folder / "tarvin.ini");
  // The data folder is text with a closing slash, unlike the settings path.
  EXPECT_EQ(DefaultDataFolder(), folder.string() + "/");
}

TEST(SettingsLocation, UserFolderFollowsXdgConfigHome) {
  const char* saved = std::getenv("XDG_CONFIG_HOME");
  // Copied before setenv, which may invalidate the pointer that getenv returned.
  const std::string restore = saved ? saved : "";
  setenv("XDG_CONFIG_HOME", "/tmp/xdg-test", 1);
  EXPECT_EQ(UserSettingsFolder(), std::filesystem::path("/tmp/xdg-test/tarvin"));
  setenv("XDG_CONFIG_HOME", "relative/ignored", 1);
  // Checks just that the relative value is not used, because the folder chosen instead depends on
  // the machine.
  EXPECT_NE(UserSettingsFolder(), std::filesystem::path("relative/ignored/tarvin"));
  // The environment belongs to the whole process, so later tests would see the change. A variable
  // that was not set is removed again rather than left empty.
  if (saved) setenv("XDG_CONFIG_HOME", restore.c_str(), 1);
  else unsetenv("XDG_CONFIG_HOME");
}

TEST(RecordFolder, IsLogfilesInTheDataFolder) {
  auto state = std::make_unique<LoggerState>();
  state->DataFolder = "/data/";
  EXPECT_EQ(RecordFolder(*state), std::filesystem::path("/data/Logfiles"));
  // The same folder must come out with or without the closing slash.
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

  // Three levels are missing here: new, deeper and Logfiles.
  state->DataFolder = folder.folderText() + "new/deeper/";
  EXPECT_TRUE(EnsureRecordFolder(*state));
  EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "new" / "deeper" / "Logfiles"));
}

}  // namespace
}  // namespace tarvin
