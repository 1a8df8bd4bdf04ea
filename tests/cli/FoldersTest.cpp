// Where tarvin-cli keeps settings and records, run as a program with HOME and
// the XDG folders in a folder of the test's own, from a copy of the program
// in a folder of its own (so what stands beside the program is the test's).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "core/state/LoggerState.h"
#include "core/state/Settings.h"
#include "support/HandWrittenRecords.h"
#include "support/RunCli.h"
#include "support/TempFolder.h"

namespace tarvin::testing {
namespace {

using nlohmann::json;

// The name the conversion is expected to give the record from HandCelsiusFile(). Tests compare it
// with the printed path and with the folder listing, so a change to the sample record or to the
// naming rule must be followed here.
constexpr const char* Converted = "CELSIUS001_20240305_1407_C.trvd";

// Each test gets a folder of its own with a runnable program in it. The helpers run that program
// with a chosen environment, and Made() then shows which files and folders appeared, so a test can
// check where something was written and that nothing else was.
class FoldersTest : public ::testing::Test {
 protected:
  // Prepares the folders the test itself needs. home, config and data are left uncreated, so when
  // one of them turns up on disk, either the test step by hand or the program made it.
  void SetUp() override {
    std::filesystem::create_directories(program);
    std::filesystem::create_directories(input);
    std::filesystem::create_directories(runs_);
    std::error_code error;
    // A hard link is tried first and needs the same file system on both sides; on an error the
    // program is copied instead. Either way it has a path inside `program`, where a test can put a
    // tarvin.ini or Logfiles beside it.
    std::filesystem::create_hard_link(TARVIN_CLI_PROGRAM, Program(), error);
    if (error) std::filesystem::copy_file(TARVIN_CLI_PROGRAM, Program());
    WriteFile(Input(), HandCelsiusFile());
  }

  std::filesystem::path Program() const { return program / "tarvin-cli"; }
  std::string Input() const { return (input / "celsius.trvd").string(); }
  std::vector<std::string> Xdg() const {
    return {"HOME=" + home.string(), "XDG_CONFIG_HOME=" + config.string(), "XDG_DATA_HOME=" + data.string()};
  }
  CliRun Run(const std::vector<std::string>& args, const std::string& stdinText = {}) const {
    return RunWith(Xdg(), args, stdinText);
  }
  // Takes the environment as a list, so a test can leave Xdg() aside. An entry is NAME=value, or a
  // bare NAME for a variable the run is to go without.
  CliRun RunWith(const std::vector<std::string>& environment, const std::vector<std::string>& args,
                 const std::string& stdinText = {}) const {
    // Stays an empty path when there is no text, so a file is written only for commands that read
    // standard input.
    std::filesystem::path stdinFile;
    if (!stdinText.empty()) {
      stdinFile = runs_ / "cli.in";
      WriteFile(stdinFile, stdinText);
    }
    return RunCli(runs_, args, stdinFile, {Program(), environment});
  }
  // Asks the program for its folders as JSON; the port named does not exist, so no logger takes
  // part. Parsing has exceptions turned off: output that is not JSON gives a discarded value here,
  // and the exit status is not checked.
  json Doctor(const std::vector<std::string>& extra = {}) const {
    std::vector<std::string> args = {"doctor", "--json", "--port", "/nonexistent"};
    args.insert(args.end(), extra.begin(), extra.end());
    const CliRun run = Run(args);
    return json::parse(run.out, nullptr, false);
  }
  // Every file and folder the runs made (the program, its input and its
  // output files aside), relative to the test's folder.
  std::set<std::string> Made() const {
    std::set<std::string> made;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root_.path())) {
      const std::filesystem::path path = entry.path();
      // `continue` skips the entry but the iterator still descends into folders, so children have
      // to be filtered as well. For `input` and `runs_` the direct children are left out; under
      // `program` only the executable is, so a tarvin.ini or Logfiles beside it would be listed.
      if (path == Program() || path == program || path.parent_path() == runs_ || path == runs_ ||
          path.parent_path() == input || path == input) {
        continue;
      }
      made.insert(path.lexically_relative(root_.path()).string());
    }
    return made;
  }
  // Converts the input file: the copy goes to `dataFolder`'s Logfiles and
  // nothing is said on standard error (no move, no notice).
  void ExpectQuietConversionInto(const std::filesystem::path& dataFolder, const std::vector<std::string>& extra = {},
                                 const char* why = "") const {
    std::vector<std::string> args = {"convert", Input()};
    args.insert(args.end(), extra.begin(), extra.end());
    const CliRun run = Run(args);
    // A failed ASSERT returns from this helper only; the calling test goes on with its next line.
    ASSERT_EQ(run.status, 0) << run.err;
    // Standard output must be the path and a newline and nothing more, which would also catch a
    // notice printed there.
    EXPECT_EQ(run.out, (dataFolder / "Logfiles" / Converted).string() + "\n");
    EXPECT_EQ(run.err, "") << why;
  }
  // Writes the settings through SaveSettings, so the file has the form the program reads. The
  // parent folder is made first because a test may call this before anything has created it.
  void StoreDataFolder(const std::filesystem::path& settings, const std::string& dataFolder) const {
    std::filesystem::create_directories(settings.parent_path());
    auto state = std::make_unique<LoggerState>();
    state->DataFolder = dataFolder;
    ASSERT_TRUE(SaveSettings(*state, settings, ""));
  }

 private:
  // Must stay the first member: members are initialised in the order of declaration, and the paths
  // below are built from root_.path().
  TempFolder root_;
  const std::filesystem::path runs_ = root_.path() / "runs";

 protected:
  const std::filesystem::path root = root_.path();
  const std::filesystem::path home = root_.path() / "home";
  const std::filesystem::path config = root_.path() / "config";
  const std::filesystem::path data = root_.path() / "data";
  const std::filesystem::path program = root_.path() / "program";
  const std::filesystem::path input = root_.path() / "input";
};

TEST_F(FoldersTest, AFreshStartCreatesOnlyWhatItWritesWhereItShould) {
  // The read-only commands run before anything else, because the empty Made() below means
  // something only while no command has written yet.
  const json report = Doctor();
  EXPECT_EQ(report["settings_folder"], (config / "tarvin").string()) << report;
  // The data folder is reported with a slash at its end, the settings folder without one.
  EXPECT_EQ(report["data_folder"], (data / "tarvin").string() + "/");
  EXPECT_EQ(report["writable"], true);
  const CliRun help = Run({"--help"});
  EXPECT_NE(help.out.find("settings: " + (config / "tarvin" / "tarvin.ini").string()), std::string::npos) << help.out;
  EXPECT_TRUE(Made().empty()) << "doctor and --help change nothing";

  // Without the XDG variables: the folders under the home, shown with "~".
  const CliRun homeHelp = RunWith({"HOME=" + home.string(), "XDG_CONFIG_HOME", "XDG_DATA_HOME"}, {"--help"});
  EXPECT_NE(homeHelp.out.find("settings: ~/.config/tarvin/tarvin.ini\n"), std::string::npos) << homeHelp.out;
  EXPECT_NE(homeHelp.out.find("data:     ~/.local/share/tarvin/ (record files in ~/.local/share/tarvin/Logfiles)"),
            std::string::npos)
      << homeHelp.out;

  ExpectQuietConversionInto(data / "tarvin");
  // Folders are listed as well as files, so each parent has its own entry. The exact comparison
  // also shows that a conversion creates neither settings nor an archive.
  const std::set<std::string> records = {"data", "data/tarvin", "data/tarvin/Logfiles",
                                         std::string("data/tarvin/Logfiles/") + Converted};
  EXPECT_EQ(Made(), records);

  // The password goes in through standard input. Being the first change of settings, it brings the
  // config folder into being.
  const CliRun password = Run({"management-password"}, "secret\n");
  ASSERT_EQ(password.status, 0) << password.err;
  std::set<std::string> withSettings = records;
  // The change is kept in the audit trail, signed with the installation key.
  withSettings.insert({"config", "config/tarvin", "config/tarvin/tarvin.conf", "config/tarvin/installation-key.pem",
                       "data/tarvin/archive.sqlite"});
  EXPECT_EQ(Made(), withSettings);
}

TEST_F(FoldersTest, APortableTarvinIniBesideTheProgramKeepsEverythingThere) {
  // The file's presence beside the program is what counts here: no data folder is chosen in it,
  // and both folders are then expected to be the program's own.
  StoreDataFolder(program / "tarvin.ini", "");
  std::filesystem::create_directories(config / "tarvin" / "Logfiles");
  WriteFile(config / "tarvin" / "Logfiles" / "A_20240101_0000.trvd", "an earlier record");

  const json report = Doctor();
  EXPECT_EQ(report["settings_folder"], program.string()) << report;
  EXPECT_EQ(report["data_folder"], program.string() + "/");
  ExpectQuietConversionInto(program, {}, "nothing moves into a portable program's folder");
  EXPECT_TRUE(std::filesystem::exists(config / "tarvin" / "Logfiles" / "A_20240101_0000.trvd"));
  // The conversion went to the program's folder, so the XDG data folder was not even created.
  EXPECT_FALSE(std::filesystem::exists(data));
}

TEST_F(FoldersTest, FormerRecordsMoveOnceAndAFileOfTheSameNameIsKeptAndReported) {
  // An earlier window stored its default data folder in the settings.
  StoreDataFolder(config / "tarvin" / "tarvin.ini", (config / "tarvin").string() + "/");
  const std::filesystem::path fromConfig = config / "tarvin" / "Logfiles";
  const std::filesystem::path fromProgram = program / "Logfiles";
  const std::filesystem::path to = data / "tarvin" / "Logfiles";
  std::filesystem::create_directories(fromConfig);
  std::filesystem::create_directories(fromProgram);
  // A lies in both former folders with different contents and B in only one. The contents name
  // their origin, so the checks below can tell which A arrived and which stayed.
  WriteFile(fromConfig / "A_20240101_0000.trvd", "config A");
  WriteFile(fromProgram / "A_20240101_0000.trvd", "program A");
  WriteFile(fromProgram / "B_20240101_0000.trvd", "program B");

  EXPECT_EQ(Doctor()["former_record_folders"], json::array({fromConfig.string(), fromProgram.string()}));
  const CliRun convert = Run({"convert", Input()});
  ASSERT_EQ(convert.status, 0) << convert.err;
  EXPECT_EQ(convert.out, (to / Converted).string() + "\n");
  // The whole text is compared, order included. The config folder is handled first, so its A takes
  // the name; from the program's folder B moves and A stays, which gives one file moved from each
  // and one left.
  EXPECT_EQ(convert.err, "Tarvin now keeps record files in " + to.string() + ".\n" +
                             "Moved 1 file there from " + fromConfig.string() + ".\n" +
                             "Moved 1 file there from " + fromProgram.string() + ".\n" +
                             "Left " + (fromProgram / "A_20240101_0000.trvd").string() + " where it is: " +
                             to.string() + " already holds a file of that name.\n");
  EXPECT_EQ(ReadFile(to / "A_20240101_0000.trvd"), "config A");
  EXPECT_EQ(ReadFile(to / "B_20240101_0000.trvd"), "program B");
  // The file left behind must keep its contents, and the one already at the target must not be
  // replaced by it.
  EXPECT_EQ(ReadFile(fromProgram / "A_20240101_0000.trvd"), "program A");
  EXPECT_FALSE(std::filesystem::exists(fromConfig)) << "emptied, so removed";

  ExpectQuietConversionInto(data / "tarvin", {}, "the user is told once");
  // The program's Logfiles still holds its A, yet it is no longer listed as a former folder;
  // otherwise each later run would report the same file again.
  EXPECT_EQ(Doctor()["former_record_folders"], json::array());
  EXPECT_EQ(ReadFile(fromProgram / "A_20240101_0000.trvd"), "program A");
}

TEST_F(FoldersTest, TheDataFolderOptionWinsOverTheStoredOneAndMovesNothing) {
  const std::filesystem::path chosen = root / "chosen";
  const std::filesystem::path service = root / "service";
  // Unlike the former default stored in the test above, this is a folder the user picked, so the
  // record lying under config must stay where it is.
  StoreDataFolder(config / "tarvin" / "tarvin.ini", chosen.string() + "/");
  std::filesystem::create_directories(config / "tarvin" / "Logfiles");
  WriteFile(config / "tarvin" / "Logfiles" / "A_20240101_0000.trvd", "an earlier record");

  EXPECT_EQ(Doctor()["data_folder"], chosen.string() + "/");
  EXPECT_EQ(Doctor({"--data-folder", service.string()})["data_folder"], service.string() + "/");
  // The option holds for one run: the conversion after it, without the option, goes to the stored
  // folder again.
  ExpectQuietConversionInto(service, {"--data-folder", service.string()});
  ExpectQuietConversionInto(chosen, {}, "a chosen data folder takes nothing from the former defaults");
  EXPECT_TRUE(std::filesystem::exists(config / "tarvin" / "Logfiles" / "A_20240101_0000.trvd"));
  EXPECT_FALSE(std::filesystem::exists(data));
}

}  // namespace
}  // namespace tarvin::testing
