/*
 * Pins the binary settings record byte by byte, and how loading and saving treat its file. Byte 0
 * is the port, 1 to 4 the baud rate with the lowest byte first, 5 the reserved byte, 6 to 10 the
 * switches and 11 a marker; the data folder starts at byte 12 and ends at a 0x01. RecordWith
 * builds such records in memory for DecodeSettingsRecord, and WriteBytes puts them on disk for
 * LoadSettings. Most tests pass the default data folder in; the one on former defaults lets
 * LoadSettings find it through the environment.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/state/LoggerState.h"
#include "core/state/Settings.h"
#include "core/state/SettingsLocation.h"
#include "core/state/SettingsRecord.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

namespace tarvin {
namespace {

using testing::ScopedEnvironment;

const std::string ProgramFolder = "/opt/tarvin/";

// Lays the path directly behind the head, so it lands at byte 12 only if the head has 12 bytes.
// The rest stays zero. A smaller size makes a short record; head and path together must fit in it,
// or at() throws.
std::vector<std::uint8_t> RecordWith(std::initializer_list<std::uint8_t> head, std::string_view path = {},
                                     std::size_t size = SettingsRecordSize) {
  std::vector<std::uint8_t> bytes(size, 0);
  std::size_t i = 0;
  for (std::uint8_t b : head) bytes.at(i++) = b;
  for (char c : path) bytes.at(i++) = static_cast<std::uint8_t>(c);
  return bytes;
}

// Binary mode keeps the bytes unchanged on every platform. An existing file is replaced, and an
// empty vector leaves a file of zero length, which is not the same as no file. The parent folder
// must already exist.
void WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST(SettingsRecord, FirstRunOrAnUnreadableFileGivesTheDefaults) {
  TempFolder folder;
  // A folder under the settings name exists but cannot be read as a file; it must give the same
  // defaults as a missing one.
  std::filesystem::create_directory(folder.path() / "folder.ini");
  for (const char* name : {"missing.ini", "folder.ini"}) {
    auto state = std::make_unique<LoggerState>();
    LoadSettings(*state, folder.path() / name, ProgramFolder);
    EXPECT_EQ(state->PortNumber, 3) << name;
    EXPECT_EQ(state->BaudRate, 19200) << name;
    EXPECT_EQ(state->ReservedSettingsByte, 10) << name;
    EXPECT_EQ(state->ShowDewPoint, 1) << name;
    EXPECT_EQ(state->ShowTHCombined, 1) << name;
    EXPECT_EQ(state->ShowHighLowLines, 0) << name;
    EXPECT_EQ(state->ShowDeleteAfterSync, 1) << name;
    EXPECT_EQ(state->ExcelComma, 0) << name;
    EXPECT_EQ(state->DataFolder, ProgramFolder) << name;
    // The name is set even though nothing could be read, and it comes without its folder.
    EXPECT_EQ(state->SettingsFileName, name);
  }
}

TEST(SettingsRecord, DecodesEveryFieldUnchecked) {
  // Port 7, baud 0x0001C200 = 115200 with a stray high byte, reserved 0xEE,
  // switches that are neither 0 nor 1 taken as stored.
  const auto bytes = RecordWith({7, 0x00, 0xC2, 0x01, 0x09, 0xEE, 0, 2, 1, 0, 1, 1}, "/data/\x01rest");
  auto state = std::make_unique<LoggerState>();
  DecodeSettingsRecord(*state, bytes, ProgramFolder);
  EXPECT_EQ(state->PortNumber, 7);
  // Bytes 1 to 4 are 00 C2 01 09, lowest first. The stray 09 is kept on reading, whereas the
  // encoder writes zero there.
  EXPECT_EQ(state->BaudRate, 0x0901C200);
  EXPECT_EQ(state->ReservedSettingsByte, 0xEE);
  EXPECT_EQ(state->ShowDewPoint, 0);
  EXPECT_EQ(state->ShowTHCombined, 2);
  EXPECT_EQ(state->ShowHighLowLines, 1);
  EXPECT_EQ(state->ShowDeleteAfterSync, 0);
  EXPECT_EQ(state->ExcelComma, 1);
  // The path stops before the 0x01, so "rest" is dropped.
  EXPECT_EQ(state->DataFolder, "/data/");
}

struct PathCase {
  const char* name;
  std::vector<std::uint8_t> bytes;
  std::string dataFolder;
};

TEST(SettingsRecord, DataFolderRules) {
  const std::string longPath(MaxStoredDataFolderBytes + 20, 'a');
  // 12 head bytes and 1,012 path bytes fill all 1,024 bytes of the record, leaving no room for a
  // terminator. Decoding takes only 1,011 of them and then adds the closing separator.
  std::vector<std::uint8_t> unterminated = RecordWith({3, 0, 0x4B, 0, 0, 10, 1, 1, 0, 1, 0, 1}, longPath.substr(0, 1012));
  // The heads differ only in their last byte, the marker, which must be exactly 1 for the stored
  // path to count. The zero byte case gives its length of 6 because a plain literal would end at
  // the zero. The short file has 15 bytes, 12 of head and 3 of path, so its path ends with the
  // data.
  const PathCase cases[] = {
      {"marker not 1 keeps the program folder", RecordWith({3, 0, 0x4B, 0, 0, 10, 1, 1, 0, 1, 0, 2}, "/x/\x01"),
       ProgramFolder},
      {"marker 0", RecordWith({3, 0, 0x4B, 0, 0, 10, 1, 1, 0, 1, 0, 0}, "/x/\x01"), ProgramFolder},
      {"no closing separator gets one", RecordWith({3, 0, 0x4B, 0, 0, 10, 1, 1, 0, 1, 0, 1}, "/x\x01"), "/x/"},
      {"empty path means the default folder", RecordWith({3, 0, 0x4B, 0, 0, 10, 1, 1, 0, 1, 0, 1}, "\x01"),
       ProgramFolder},
      {"no terminator stops at 1,011 bytes", unterminated, std::string(MaxStoredDataFolderBytes, 'a') + "/"},
      {"zero byte ends it", RecordWith({3, 0, 0x4B, 0, 0, 10, 1, 1, 0, 1, 0, 1}, std::string_view("/z/\0q\x01", 6)),
       "/z/"},
      {"short file ending inside the path", RecordWith({3, 0, 0x4B, 0, 0, 10, 1, 1, 0, 1, 0, 1}, "/ab", 15),
       "/ab/"},
  };
  for (const PathCase& c : cases) {
    auto state = std::make_unique<LoggerState>();
    DecodeSettingsRecord(*state, c.bytes, ProgramFolder);
    EXPECT_EQ(state->DataFolder, c.dataFolder) << c.name;
  }
}

TEST(SettingsRecord, ShortFileReadsMissingBytesAsZero) {
  TempFolder folder;
  const auto file = folder.path() / "tarvin.ini";
  // Only the port and two baud bytes are present: 80 25 is 0x2580, or 9600, once the missing upper
  // bytes read as zero. The missing marker also reads as zero, which selects the default folder.
  WriteBytes(file, {5, 0x80, 0x25});
  auto state = std::make_unique<LoggerState>();
  LoadSettings(*state, file, ProgramFolder);
  EXPECT_EQ(state->PortNumber, 5);
  EXPECT_EQ(state->BaudRate, 9600);
  EXPECT_EQ(state->ShowDewPoint, 0);
  EXPECT_EQ(state->ShowDeleteAfterSync, 0);
  EXPECT_EQ(state->DataFolder, ProgramFolder);
}

TEST(SettingsRecord, EmptyFileIsAShortFileNotAMissingOne) {
  TempFolder folder;
  const auto file = folder.path() / "tarvin.ini";
  WriteBytes(file, {});
  auto state = std::make_unique<LoggerState>();
  LoadSettings(*state, file, ProgramFolder);
  // Zero, not the default port 3: once a file can be opened its bytes count, even if there are
  // none.
  EXPECT_EQ(state->PortNumber, 0);
  EXPECT_EQ(state->ShowDewPoint, 0);
}

TEST(SettingsRecord, EncodesTheExactLayout) {
  auto state = std::make_unique<LoggerState>();
  state->PortNumber = 12;
  state->BaudRate = 115200;
  state->ReservedSettingsByte = 0x42;
  state->ShowDewPoint = 1;
  state->ShowTHCombined = 0;
  state->ShowHighLowLines = 1;
  state->ShowDeleteAfterSync = 0;
  state->ExcelComma = 1;
  state->DataFolder = "/d/";
  const auto record = EncodeSettingsRecord(*state);
  ASSERT_TRUE(record);
  const std::vector<std::uint8_t> head(record->begin(), record->begin() + 17);
  // 115200 is 0x0001C200, stored as 00 C2 01 00. The path takes bytes 12 to 14, its terminator
  // byte 15, and byte 16 is the first of the filler.
  EXPECT_EQ(head, (std::vector<std::uint8_t>{12, 0x00, 0xC2, 0x01, 0x00, 0x42, 1, 0, 1, 0, 1, 1, '/', 'd', '/', 0x01, 0}));
  // The filler must be zero up to the end of the record, so that equal settings give equal files.
  for (std::size_t i = 16; i < record->size(); ++i) ASSERT_EQ((*record)[i], 0) << i;
}

TEST(SettingsRecord, WriterStoresZeroInTheLastBaudByte) {
  auto state = std::make_unique<LoggerState>();
  // The lower three bytes, 80 25 01, fit the record; the 7F on top is what must not be written. A
  // rate above 0xFFFFFF therefore does not survive saving.
  state->BaudRate = 0x7F012580;
  const auto record = EncodeSettingsRecord(*state);
  ASSERT_TRUE(record);
  EXPECT_EQ((*record)[4], 0);
}

TEST(SettingsRecord, LongestPathFitsWithItsTerminatorAndOneMoreIsRefused) {
  auto state = std::make_unique<LoggerState>();
  // Two slashes and 1,009 letters make 1,011 bytes. From byte 12 on they end at byte 1,022, so the
  // terminator takes the very last one, 1,023.
  state->DataFolder = "/" + std::string(MaxStoredDataFolderBytes - 2, 'p') + "/";
  auto record = EncodeSettingsRecord(*state);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->back(), 0x01);
  auto reread = std::make_unique<LoggerState>();
  DecodeSettingsRecord(*reread, *record, ProgramFolder);
  EXPECT_EQ(reread->DataFolder, state->DataFolder);

  state->DataFolder += "q";
  EXPECT_FALSE(EncodeSettingsRecord(*state));
  // Short enough, but the 0x01 inside would end the path early when read back, so encoding refuses
  // it instead of storing "/with".
  state->DataFolder = "/with\x01terminator/";
  EXPECT_FALSE(EncodeSettingsRecord(*state));
}

TEST(SettingsRecord, SaveThenLoadRoundTripsAndRefusalKeepsTheOldFile) {
  TempFolder folder;
  // The folder "sub" does not exist yet; saving has to create it.
  const auto file = folder.path() / "sub" / "tarvin.ini";
  auto state = std::make_unique<LoggerState>();
  // Loading the missing file fills in the defaults, which is where the 19200 and 10 expected
  // further down come from.
  LoadSettings(*state, file, ProgramFolder);
  state->PortNumber = 9;
  state->ExcelComma = 1;
  state->DataFolder = folder.folderText();
  ASSERT_TRUE(SaveSettings(*state, file));
  EXPECT_EQ(std::filesystem::file_size(file), SettingsRecordSize);

  // Too long to encode, so the save must fail before the good file is touched; the values read
  // back below are those of the first save.
  state->DataFolder = std::string(2000, 'x');
  EXPECT_FALSE(SaveSettings(*state, file));

  auto reread = std::make_unique<LoggerState>();
  LoadSettings(*reread, file, ProgramFolder);
  EXPECT_EQ(reread->PortNumber, 9);
  EXPECT_EQ(reread->ExcelComma, 1);
  EXPECT_EQ(reread->BaudRate, 19200);
  EXPECT_EQ(reread->ReservedSettingsByte, 10);
  EXPECT_EQ(reread->DataFolder, folder.folderText());
  // Only the two settings files, no temporary left behind.
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(file.parent_path())) ++entries;
  EXPECT_EQ(entries, 2u);
}

TEST(SettingsRecord, TheDefaultDataFolderIsStoredAsTheEmptyPath) {
  auto state = std::make_unique<LoggerState>();
  state->DataFolder = "/home/u/.local/share/tarvin/";
  // The second argument names the current default. As DataFolder equals it, the marker is still 1
  // but the terminator follows at once in byte 12. A reader then puts in its own default, here
  // "/elsewhere/".
  const auto record = EncodeSettingsRecord(*state, "/home/u/.local/share/tarvin/");
  ASSERT_TRUE(record);
  EXPECT_EQ((*record)[11], 1);
  EXPECT_EQ((*record)[12], 0x01);
  auto reread = std::make_unique<LoggerState>();
  DecodeSettingsRecord(*reread, *record, "/elsewhere/");
  EXPECT_EQ(reread->DataFolder, "/elsewhere/");
}

// Earlier versions stored their default data folder (the settings folder, or
// the program's) like a chosen one; it must read as today's default so that
// its records move, while a folder the user chose stays.
TEST(SettingsRecord, FormerDefaultDataFolderReadsAsTodaysAndFollowsTheUser) {
  TempFolder folder;
  ScopedEnvironment environment;
  // All three variables point into the temporary folder, so the lookups cannot reach the real
  // user's files.
  environment.Set("HOME", folder.path().string());
  environment.Set("XDG_CONFIG_HOME", (folder.path() / "config").string());
  environment.Set("XDG_DATA_HOME", (folder.path() / "data").string());
  const std::string config = folder.folderText() + "config/tarvin/";
  const std::string data = folder.folderText() + "data/tarvin/";
  const auto file = folder.path() / "config" / "tarvin" / "tarvin.ini";
  std::filesystem::create_directories(file.parent_path());
  // The folder of the running test program, found through Linux's /proc, because LoadSettings
  // without a default folder works with the real program location.
  const std::string program = std::filesystem::read_symlink("/proc/self/exe").parent_path().string() + "/";
  for (const std::string& stored : {config, program, std::string("/srv/chosen/")}) {
    WriteBytes(file, RecordWith({3, 0, 0x4B, 0, 0, 10, 1, 1, 0, 1, 0, 1}, stored + "\x01"));
    auto state = std::make_unique<LoggerState>();
    LoadSettings(*state, file);
    EXPECT_EQ(state->DataFolder, stored == "/srv/chosen/" ? stored : data) << stored;
  }

  auto state = std::make_unique<LoggerState>();
  state->DataFolder = data;
  ASSERT_TRUE(SaveSettings(*state, file));
  // Changed only after saving: the file holds the empty path, so the next load must follow the new
  // location.
  environment.Set("XDG_DATA_HOME", (folder.path() / "moved").string());
  LoadSettings(*state, file);
  EXPECT_EQ(state->DataFolder, folder.folderText() + "moved/tarvin/") << "the default is not pinned";
}

TEST(SettingsRecord, BytesAfterTheRecordAreIgnored) {
  TempFolder folder;
  const auto file = folder.path() / "tarvin.ini";
  auto bytes = RecordWith({4, 0x00, 0x96, 0, 0, 10, 1, 1, 0, 1, 0, 1}, "/a/\x01");
  // The extra bytes begin at 1,024, behind the complete record, and are nonzero so that they
  // differ from its zero filler.
  bytes.resize(4096, 0x01);
  WriteBytes(file, bytes);
  auto state = std::make_unique<LoggerState>();
  LoadSettings(*state, file, ProgramFolder);
  EXPECT_EQ(state->PortNumber, 4);
  EXPECT_EQ(state->BaudRate, 38400);
  EXPECT_EQ(state->DataFolder, "/a/");
}

}  // namespace
}  // namespace tarvin
