// The SCSI pass-through pieces: the CRC, INQUIRY matching, the SG_IO request
// as the driver receives it, and discovery over a sysfs tree of our own.
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include <gtest/gtest.h>

#include "core/link/Crc16Modbus.h"
#include "core/link/ScsiDiscovery.h"
#include "core/link/ScsiInquiry.h"
#include "core/link/SgIoLink.h"
#include "support/TempFolder.h"

namespace tarvin {
namespace {

// Widens the characters to unsigned bytes one for one. The view carries its own length, so no
// terminating NUL is added.
std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

TEST(Crc16ModbusTest, KnownValues) {
  // The same three bytes open the request written in the SG_IO test below. Its last two bytes, EA
  // 85, are this CRC 0x85EA with the low byte first.
  EXPECT_EQ(Crc16Modbus(std::vector<std::uint8_t>{0x5A, 0xA5, 0x09}), 0x85EA);
  EXPECT_EQ(Crc16Modbus(Bytes("123456789")), 0x4B37);
  // Without input the register keeps its starting value 0xFFFF, which also shows that no final
  // inversion is applied.
  EXPECT_EQ(Crc16Modbus({}), 0xFFFF);
}

// Builds an INQUIRY answer out of zero bytes, with the vendor at bytes 8 to 15 and the product at
// 16 to 31. Longer text is cut at the end of its field, and shorter text is followed by NULs. The
// test against length lets a short answer be built without writing past the vector.
std::vector<std::uint8_t> Inquiry(std::string_view vendor, std::string_view product, std::size_t length = 36) {
  std::vector<std::uint8_t> data(length, 0);
  for (std::size_t i = 0; i < vendor.size() && 8 + i < 16 && 8 + i < length; ++i) data[8 + i] = vendor[i];
  for (std::size_t i = 0; i < product.size() && 16 + i < 32 && 16 + i < length; ++i) data[16 + i] = product[i];
  return data;
}

TEST(InquiryTest, VendorAndProductComparedUpToNulWithoutLetterCase) {
  const InquiryIdentity identity{"Holtek", "DataLogger"};
  struct Case {
    std::string_view vendor, product;
    std::size_t length;
    bool matches;
  } cases[] = {
      {"Holtek", "DataLogger", 36, true},
      {"HOLTEK", "DATALOGGER", 36, true},
      {"holtek", "datalogger", 36, true},
      {"Holtek  ", "DataLogger      ", 36, true},  // blank padding as the standard has it
      {"HoltekAB", "DataLogger", 36, false},
      {"Holtek", "DataLog", 36, false},
      {std::string_view("Holtek\0X", 8), "DataLogger", 36, true},  // the field ends at its first NUL
      {"Generic", "DataLogger", 36, false},
      {"Holtek", "DataLogger", 35, false},  // a short answer is never the logger
  };
  // "DataLog" against "DataLogger" shows that a common beginning is not enough. The 35-byte answer
  // holds both names in full, since the product ends at byte 31, so it can only be turned down for
  // its length.
  for (const Case& c : cases) {
    EXPECT_EQ(InquiryMatches(Inquiry(c.vendor, c.product, c.length), identity), c.matches)
        << c.vendor << "/" << c.product << " " << c.length;
  }
}

// The header copy still points into the caller's memory, so the command bytes are copied
// separately while the request is being made.
struct RecordedRequest {
  sg_io_hdr_t header{};
  std::vector<std::uint8_t> command;
};

TEST(SgIoLinkTest, RequestsCarryDirectionLengthsTimeoutAndSenseBuffer) {
  std::vector<RecordedRequest> seen;
  // This callable takes the place of the driver call: it gets the descriptor and the request, and
  // returns 0 for success. On a read it puts three sevens where dxferp points, so answer[2] is 7
  // only if the driver's data reaches the caller's buffer.
  SgIoLink link([&seen](int, sg_io_hdr_t& request) {
    seen.push_back({request, {request.cmdp, request.cmdp + request.cmd_len}});
    if (request.dxfer_direction == SG_DXFER_FROM_DEV) std::fill_n(static_cast<std::uint8_t*>(request.dxferp), 3, 7);
    return 0;
  });
  // Requests go to the callable, so a path that can be opened is enough here.
  ASSERT_TRUE(link.Open("/dev/null"));
  // Byte 8 carries the same number as the data length: 58 here, and 5 in the write command below.
  const std::array<std::uint8_t, 16> readCommand{0xFE, 0, 0, 0, 0, 0, 0, 0, 58};
  std::array<std::uint8_t, 58> answer{};
  EXPECT_TRUE(link.Read(readCommand, answer));
  EXPECT_EQ(answer[2], 7);
  const std::array<std::uint8_t, 12> writeCommand{0xEF, 0, 0, 0, 0, 0, 0, 0, 5};
  const std::array<std::uint8_t, 5> request{0x5A, 0xA5, 0x09, 0xEA, 0x85};
  EXPECT_TRUE(link.Write(writeCommand, request));

  ASSERT_EQ(seen.size(), 2u);
  const sg_io_hdr_t& read = seen[0].header;
  EXPECT_EQ(read.interface_id, 'S');
  EXPECT_EQ(read.dxfer_direction, SG_DXFER_FROM_DEV);
  EXPECT_EQ(read.cmd_len, 16);
  EXPECT_EQ(seen[0].command, std::vector<std::uint8_t>(readCommand.begin(), readCommand.end()));
  EXPECT_EQ(read.dxfer_len, 58u);
  // The sense length differs by direction, 24 for a read and 32 for the write below, so both are
  // pinned.
  EXPECT_EQ(read.mx_sb_len, 24);
  EXPECT_NE(read.sbp, nullptr);
  // SG_IO counts its timeout in milliseconds, so this is 1000 seconds.
  EXPECT_EQ(read.timeout, 1'000'000u);
  const sg_io_hdr_t& write = seen[1].header;
  EXPECT_EQ(write.dxfer_direction, SG_DXFER_TO_DEV);
  EXPECT_EQ(write.cmd_len, 12);
  EXPECT_EQ(seen[1].command, std::vector<std::uint8_t>(writeCommand.begin(), writeCommand.end()));
  EXPECT_EQ(write.dxfer_len, 5u);
  EXPECT_EQ(write.mx_sb_len, 32);
  EXPECT_EQ(write.timeout, 1'000'000u);
}

TEST(SgIoLinkTest, DriverErrorsCheckConditionsAndShortAnswersFail) {
  // A request can fail at three levels: the call itself returns an error, the call succeeds but
  // the device reports a status, or both succeed and bytes are missing. With resid at 4, only 32
  // of the 36 bytes asked for have come.
  struct Case {
    const char* name;
    std::function<int(sg_io_hdr_t&)> driver;
  } cases[] = {
      {"ioctl fails", [](sg_io_hdr_t&) { return -1; }},
      {"check condition", [](sg_io_hdr_t& r) { r.info = SG_INFO_CHECK, r.status = 2; return 0; }},
      {"short answer", [](sg_io_hdr_t& r) { r.resid = 4; return 0; }},
  };
  for (const Case& c : cases) {
    SgIoLink link([&c](int, sg_io_hdr_t& request) { return c.driver(request); });
    ASSERT_TRUE(link.Open("/dev/null"));
    std::array<std::uint8_t, 36> data{};
    EXPECT_FALSE(link.Read(InquiryCommand, data)) << c.name;
  }
  // The driver would answer 0, so the failure can only come from the link having no open device.
  SgIoLink closed([](int, sg_io_hdr_t&) { return 0; });
  std::array<std::uint8_t, 36> data{};
  EXPECT_FALSE(closed.Read(InquiryCommand, data)) << "nothing open";
}

TEST(SgIoLinkTest, RefusedOpenNamesTheDeviceAndTheMissingRule) {
  TempFolder folder;
  const std::string device = (folder.path() / "sg7").string();
  std::ofstream(device).put('x');
  ::chmod(device.c_str(), 0);
  SgIoLink link([](int, sg_io_hdr_t&) { return 0; });
  // sg8 is never created. This check stands before the skip because it holds for root too, whereas
  // mode 0 on sg7 does not stop root.
  const OpenResult missing = link.Open((folder.path() / "sg8").string());
  EXPECT_EQ(missing.status, OpenStatus::NotFound);
  if (::geteuid() == 0) GTEST_SKIP() << "root opens every file";
  const OpenResult refused = link.Open(device);
  EXPECT_EQ(refused.status, OpenStatus::PermissionDenied);
  EXPECT_NE(refused.detail.find(device), std::string::npos);
  EXPECT_NE(refused.detail.find("udev rule"), std::string::npos);
}

// Lays out one device as sysfs shows it, each attribute a file ending in a newline. An empty
// vendor or model leaves the file out altogether, which is not the same as an empty file.
void Describe(const std::filesystem::path& sys, const std::string& name, const std::string& vendor,
              const std::string& model) {
  const auto device = sys / "class/scsi_generic" / name / "device";
  std::filesystem::create_directories(device);
  if (!vendor.empty()) std::ofstream(device / "vendor") << vendor << '\n';
  if (!model.empty()) std::ofstream(device / "model") << model << '\n';
}

TEST(ScsiDiscoveryTest, ListsMatchingGenericDevicesInNaturalOrder) {
  TempFolder folder;
  const auto sys = folder.path();
  Describe(sys, "sg0", "ATA     ", "Samsung SSD 870 ");
  Describe(sys, "sg10", "Holtek  ", "DataLogger      ");
  Describe(sys, "sg2", "HOLTEK", "datalogger");
  Describe(sys, "sg3", "Holtek  ", "");  // no model: not the logger
  Describe(sys, "sg4", "Holtek  ", "DataLogger Pro  ");
  SysfsScsiDevices devices(sys, "/dev");
  const InquiryIdentity identity{"Holtek", "DataLogger"};
  // Plain text order would put sg10 before sg2; natural order compares the numbers. sg4 stays out
  // because "DataLogger Pro" only begins with the wanted name.
  EXPECT_EQ(devices.FindDevices(identity), (std::vector<std::string>{"/dev/sg2", "/dev/sg10"}));
  // sg0 belongs to another vendor and still counts, as this asks for the kind of device and not
  // for its identity.
  EXPECT_TRUE(devices.IsScsiGeneric("/dev/sg0"));
  EXPECT_FALSE(devices.IsScsiGeneric("/dev/ttyACM0"));

  // Naming a device narrows the search to that path but does not skip the identity check, so sg0
  // yields nothing.
  EXPECT_EQ(NamedScsiDevice("/dev/sg10", devices).FindDevices(identity), std::vector<std::string>{"/dev/sg10"});
  EXPECT_TRUE(NamedScsiDevice("/dev/sg0", devices).FindDevices(identity).empty());
  // A missing sysfs tree gives an empty list and no exception.
  EXPECT_TRUE(SysfsScsiDevices(sys / "nowhere").FindDevices(identity).empty());
}

}  // namespace
}  // namespace tarvin
