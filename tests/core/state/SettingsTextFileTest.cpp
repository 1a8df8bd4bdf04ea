/*
 * Checks the key=value text file that holds the settings the binary record has no room for, and
 * the management password whose hash is kept there. The first tests work on text in memory:
 * unknown lines survive, and entries that could not be read back are refused. The file tests then
 * go through LoadSettings and SaveSettings, which handle the record and this file together. The
 * password tests use Options alone, with no file.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "core/state/LoggerState.h"
#include "core/state/Settings.h"
#include "core/state/SettingsExtra.h"
#include "core/state/SettingsPassword.h"
#include "core/state/SettingsTextFile.h"
#include "support/TempFolder.h"

namespace tarvin {
namespace {

TEST(SettingsTextFile, KeepsUnknownLinesCommentsAndOrder) {
  SettingsTextFile file;
  // Mixes CRLF and LF, spaces around "=", and two lines that are no settings. On output the line
  // ends become LF and the spaces go, but the odd lines keep their text and place.
  file.Parse("# Tarvin\r\nfuture_option = 7\n\nport_path=/dev/ttyACM0\nnot a setting\n=no key\n");
  EXPECT_EQ(file.Get("future_option"), "7");
  EXPECT_EQ(file.Get("port_path"), "/dev/ttyACM0");
  EXPECT_FALSE(file.Get("missing"));
  ASSERT_TRUE(file.Set("port_path", "/dev/ttyUSB1"));
  // An "=" is allowed in a value, though not in a key, where it would move the split.
  ASSERT_TRUE(file.Set("new_key", "x=y"));
  EXPECT_EQ(file.Text(),
            "# Tarvin\nfuture_option=7\n\nport_path=/dev/ttyUSB1\nnot a setting\n=no key\nnew_key=x=y\n");
}

TEST(SettingsTextFile, RefusesWhatCouldNotBeReadBack) {
  SettingsTextFile file;
  // Each would come back changed: "=" in a key splits too early, "#" turns the line into a
  // comment, outer spaces are trimmed, and a line break starts a new line.
  const std::pair<const char*, const char*> refused[] = {
      {"", "v"}, {"a=b", "v"}, {"#k", "v"}, {" k", "v"}, {"k", "line\nbreak"}, {"k", "cr\r"}, {"k", " padded"},
  };
  for (const auto& [key, value] : refused) EXPECT_FALSE(file.Set(key, value)) << key << "|" << value;
  EXPECT_EQ(file.Text(), "");
}

TEST(SettingsTextFile, LastRepeatedKeyWinsAndSetLeavesOne) {
  SettingsTextFile file;
  file.Parse("k=1\nk=2\n");
  EXPECT_EQ(file.Get("k"), "2");
  // Replaces both lines with one, so that no older value is left behind the new one.
  file.Set("k", "3");
  EXPECT_EQ(file.Text(), "k=3\n");
  file.Remove("k");
  EXPECT_EQ(file.Text(), "");
}

TEST(SettingsTextFile, LivesBesideTheRecordAndSavesWithTheSettings) {
  TempFolder folder;
  const auto record = folder.path() / "tarvin.ini";
  EXPECT_EQ(SettingsTextPath(record), folder.path() / "tarvin.conf");
  {
    // The inner scope closes the stream, so the text is on disk before LoadSettings reads it.
    std::ofstream out(SettingsTextPath(record));
    out << "# kept\nsomeone_else=1\ndelete_guard_word=zz\n";
  }
  auto state = std::make_unique<LoggerState>();
  // Taken before loading, because "zz" is not hex and the load must leave this value in place.
  const auto defaultGuardWord = state->DeleteGuardWord;
  LoadSettings(*state, record, folder.folderText());
  EXPECT_EQ(state->DeleteGuardWord, defaultGuardWord) << "malformed value keeps the default";
  EXPECT_TRUE(state->PortPath.empty());

  state->PortPath = "/dev/ttyACM3";
  state->DeleteGuardWord = {0x12, 0xAB};
  ASSERT_TRUE(SetManagementPassword(*state, "secret"));
  ASSERT_TRUE(SaveSettings(*state, record));

  SettingsTextFile text;
  ASSERT_TRUE(text.Load(SettingsTextPath(record)));
  // Saving merges into the existing file, so an entry this program does not know is still there.
  EXPECT_EQ(text.Get("someone_else"), "1");
  // The two bytes 0x12 and 0xAB are written as four upper-case hex digits.
  EXPECT_EQ(text.Get(DeleteGuardWordKey), "12AB");
  EXPECT_EQ(text.Get(PortPathKey), "/dev/ttyACM3");
  const auto hash = text.Get(ManagementPasswordHashKey);
  ASSERT_TRUE(hash);
  EXPECT_EQ(*hash, state->ManagementPasswordHash);
  EXPECT_EQ(text.Text().find("secret"), std::string::npos) << "the password is never stored in the clear";

  auto reread = std::make_unique<LoggerState>();
  LoadSettings(*reread, record, folder.folderText());
  EXPECT_EQ(reread->PortPath, "/dev/ttyACM3");
  EXPECT_EQ(reread->DeleteGuardWord, (std::array<std::uint8_t, 2>{0x12, 0xAB}));
  EXPECT_EQ(reread->ManagementPasswordHash, *hash);
  // This field holds what the user typed. It is not saved, so after a reload the password has to
  // be entered again.
  EXPECT_TRUE(reread->ManagementPassword.empty());
}

TEST(SettingsTextFile, OneThatCannotBeReadIsNotOverwritten) {
  TempFolder folder;
  const auto record = folder.path() / "tarvin.ini";
  const std::string huge(100 * 1024, '#');
  {
    std::ofstream out(SettingsTextPath(record));
    out << huge;
  }
  auto state = std::make_unique<LoggerState>();
  state->PortPath = "/dev/ttyACM0";
  // Saving has to read the old text to preserve its unknown lines. If that fails, writing would
  // lose them, so the save reports failure and leaves the file as it was.
  EXPECT_FALSE(SaveSettings(*state, record));
  EXPECT_EQ(std::filesystem::file_size(SettingsTextPath(record)), huge.size());
}

TEST(SettingsTextFile, EmptyEntriesAreRemovedNotWrittenEmpty) {
  SettingsTextFile file;
  file.Parse("port_path=/dev/ttyS0\nmanagement_password_hash=$y$old\n");
  auto state = std::make_unique<LoggerState>();
  StoreSettingsText(*state, file);
  // An empty port and the default password leave no entry.
  EXPECT_EQ(file.Text(), "delete_guard_word=5AA5\n");
}

struct PasswordCase {
  const char* configured;  // nullptr: none configured
  const char* typed;
  bool unlocks;
};

// With none configured nothing unlocks, not even an empty entry. A trailing space or a different
// case is a mismatch.
TEST(ManagementPassword, ExactCaseSensitiveMatch) {
  const PasswordCase cases[] = {
      {nullptr, "maint", false}, {nullptr, "", false},      {"abcde", "abcde ", false},
      {"abcde", "abcde", true}, {"abcde", "maint", false}, {"abcde", "ABCDE", false}, {"abcde", "", false},
  };
  for (const PasswordCase& c : cases) {
    Options options;
    if (c.configured) {
      ASSERT_TRUE(SetManagementPassword(options, c.configured));
    }
    // The typed text goes into the options and is checked there against the stored hash.
    options.ManagementPassword = c.typed;
    EXPECT_EQ(ManagementPasswordMatches(options), c.unlocks)
        << (c.configured ? c.configured : "(none)") << " typed " << c.typed;
  }
}

TEST(ManagementPassword, HashIsSaltedAndRefusesEmpty) {
  const std::string first = HashManagementPassword("abcde");
  const std::string second = HashManagementPassword("abcde");
  ASSERT_FALSE(first.empty());
  // Each call uses a new salt, so hashes of the same password differ. Comparing hashes directly
  // cannot work; a check has to go through PasswordMatchesHash.
  EXPECT_NE(first, second);
  EXPECT_TRUE(PasswordMatchesHash("abcde", first));
  EXPECT_TRUE(PasswordMatchesHash("abcde", second));
  EXPECT_FALSE(PasswordMatchesHash("abcdf", first));
  // A malformed or empty hash counts as no match rather than as an error.
  EXPECT_FALSE(PasswordMatchesHash("abcde", "not a hash"));
  EXPECT_FALSE(PasswordMatchesHash("abcde", ""));

  Options options;
  EXPECT_FALSE(SetManagementPassword(options, ""));
  // The refusal leaves the hash empty, which is the same as having no password configured.
  EXPECT_TRUE(options.ManagementPasswordHash.empty());
}

}  // namespace
}  // namespace tarvin
