/*
 * Plays the device end of a SCSI pass-through link. A link's Write checks a framed request and
 * leaves the reply in pendingAnswer_; the Read that follows must ask for exactly that many bytes,
 * so a request is written before its reply is read. INQUIRY skips this exchange and is answered at
 * once. Links and the device source share one logger and its mutex: the entry points they call
 * take the lock, while the builders of blocks and packets expect it to be held already. Scripted
 * edits and CRC faults are applied while a reply is built.
 */
#include "sim/SimMassStorageLogger.h"

#include <algorithm>

#include "core/link/Crc16Modbus.h"

namespace tarvin {
namespace {

constexpr std::uint8_t ReadOpcode = 0xFE;
constexpr std::uint8_t WriteOpcode = 0xEF;
constexpr std::uint8_t InquiryOpcode = 0x12;
constexpr std::uint8_t ConfigReadCode = 0x09;
constexpr std::uint8_t ConfigWriteCode = 0x12;
constexpr std::uint8_t PacketCode = 0x14;
// Six records of 8 bytes after a 9-byte header fill the 57-byte packet.
constexpr std::size_t RecordsPerPacket = 6;

void Put16(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
  out[at] = static_cast<std::uint8_t>(value);
  out[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

void Put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
  Put16(out, at, value);
  Put16(out, at + 2, value >> 16);
}

void PutText(std::vector<std::uint8_t>& out, std::size_t at, const std::string& text, std::size_t width) {
  for (std::size_t i = 0; i < width && i < text.size(); ++i) out[at + i] = static_cast<std::uint8_t>(text[i]);
}

void AppendCrc(std::vector<std::uint8_t>& frame) {
  const std::uint16_t crc = Crc16Modbus(frame);
  frame.push_back(static_cast<std::uint8_t>(crc & 0xFF));
  frame.push_back(static_cast<std::uint8_t>(crc >> 8));
}

// The five-byte minimum covers two marker bytes, a code and the CRC, so Write can index data[0] to
// data[2] once this holds.
bool CrcHolds(std::span<const std::uint8_t> frame) {
  if (frame.size() < 5) return false;
  const std::size_t body = frame.size() - 2;
  return Crc16Modbus(frame.first(body)) == static_cast<std::uint16_t>(frame[body] | (frame[body + 1] << 8));
}

// The transfer length sits high byte first in bytes 6 to 8, unlike the low-first payload: 00 00 3B
// means 59. A command too short to hold it counts as zero.
std::size_t LengthIn(std::span<const std::uint8_t> command) {
  return command.size() < 9 ? 0 : (std::size_t{command[6]} << 16) | (std::size_t{command[7]} << 8) | command[8];
}

}  // namespace

class SimMassStorageLogger::Source : public ScsiDeviceSource {
 public:
  explicit Source(SimMassStorageLogger& logger) : logger_(logger) {}
  std::vector<std::string> FindDevices(const InquiryIdentity& identity) override {
    std::lock_guard lock(logger_.mutex_);
    if (!logger_.plugged_ || !SameInquiryText(logger_.settings_.vendor, identity.vendor) ||
        !SameInquiryText(logger_.settings_.product, identity.product)) {
      return {};
    }
    return {DevicePath};
  }

 private:
  SimMassStorageLogger& logger_;
};

// Each link has its own open flag but shares the logger's pending answer, and it keeps a plain
// reference, so the logger must outlive it.
class SimMassStorageLink : public ScsiLink {
 public:
  explicit SimMassStorageLink(SimMassStorageLogger& logger) : logger_(logger) {}
  OpenResult Open(const std::string& device) override {
    Close();
    if (device != SimMassStorageLogger::DevicePath) return {OpenStatus::NotFound, "There is no device " + device + "."};
    OpenResult result{OpenStatus::Opened, {}};
    open_ = logger_.Open(result);
    return result;
  }
  bool Read(std::span<const std::uint8_t> command, std::span<std::uint8_t> data) override {
    return open_ && logger_.Read(command, data);
  }
  bool Write(std::span<const std::uint8_t> command, std::span<const std::uint8_t> data) override {
    return open_ && logger_.Write(command, data);
  }
  void Close() override { open_ = false; }

 private:
  SimMassStorageLogger& logger_;
  bool open_ = false;
};

SimMassStorageLogger::SimMassStorageLogger(SimMassStorageSettings settings)
    : settings_(std::move(settings)), source_(std::make_unique<Source>(*this)) {}

// Defaulted here rather than in the header because unique_ptr can destroy Source only where the
// class is complete.
SimMassStorageLogger::~SimMassStorageLogger() = default;

void SimMassStorageLogger::SetSettings(SimMassStorageSettings settings) {
  std::lock_guard lock(mutex_);
  settings_ = std::move(settings);
}

void SimMassStorageLogger::SetReadings(std::vector<SimMassStorageReading> readings) {
  std::lock_guard lock(mutex_);
  readings_ = std::move(readings);
}

void SimMassStorageLogger::Unplug() {
  std::lock_guard lock(mutex_);
  plugged_ = false;
}

void SimMassStorageLogger::PlugIn() {
  std::lock_guard lock(mutex_);
  plugged_ = true;
}

bool SimMassStorageLogger::PluggedIn() const {
  std::lock_guard lock(mutex_);
  return plugged_;
}

void SimMassStorageLogger::RefuseOpen(OpenResult result) {
  std::lock_guard lock(mutex_);
  refusal_ = std::move(result);
}

void SimMassStorageLogger::CorruptCrc(std::uint16_t packet, int times) {
  std::lock_guard lock(mutex_);
  crcFaults_[packet] = times;
}

void SimMassStorageLogger::VanishAfterPacket(std::uint16_t packet) {
  std::lock_guard lock(mutex_);
  vanishAfter_ = packet;
}

// The edit later runs inside Packet with mutex_ held, so it must not call the logger's locking
// methods: std::mutex cannot be taken twice by one thread.
void SimMassStorageLogger::EditPacket(std::uint16_t packet, std::function<void(std::vector<std::uint8_t>&)> edit) {
  std::lock_guard lock(mutex_);
  packetEdits_[packet] = std::move(edit);
}

void SimMassStorageLogger::EditConfig(std::function<void(std::vector<std::uint8_t>&)> edit) {
  std::lock_guard lock(mutex_);
  configEdit_ = std::move(edit);
}

void SimMassStorageLogger::CorruptConfigCrc() {
  std::lock_guard lock(mutex_);
  configCrcWrong_ = true;
}

void SimMassStorageLogger::FailWrites() {
  std::lock_guard lock(mutex_);
  failWrites_ = true;
}

std::vector<std::vector<std::uint8_t>> SimMassStorageLogger::ConfigWrites() const {
  std::lock_guard lock(mutex_);
  return configWrites_;
}

std::vector<std::uint16_t> SimMassStorageLogger::PacketsAsked() const {
  std::lock_guard lock(mutex_);
  return packetsAsked_;
}

ScsiDeviceSource& SimMassStorageLogger::Devices() { return *source_; }

std::unique_ptr<ScsiLink> SimMassStorageLogger::MakeLink() { return std::make_unique<SimMassStorageLink>(*this); }

bool SimMassStorageLogger::Open(OpenResult& result) {
  std::lock_guard lock(mutex_);
  // The link passes in a result already set to Opened, which stands unless one of these cases
  // replaces it. Being unplugged takes precedence over a refusal.
  if (!plugged_) {
    result = {OpenStatus::NotFound, std::string("There is no device ") + DevicePath + "."};
  } else if (refusal_) {
    result = *refusal_;
  }
  return static_cast<bool>(result);
}

std::vector<std::uint8_t> SimMassStorageLogger::InquiryData() const {
  std::vector<std::uint8_t> data(36, 0);
  data[4] = 31;  // additional length
  PutText(data, 8, settings_.vendor, 8);
  PutText(data, 16, settings_.product, 16);
  PutText(data, 32, "1.00", 4);
  return data;
}

std::vector<std::uint8_t> SimMassStorageLogger::ConfigBlock() const {
  const SimMassStorageSettings& s = settings_;
  std::vector<std::uint8_t> block(56, 0);
  block[0] = 0x5A;
  block[1] = 0xA5;
  PutText(block, 3, s.serial, 10);
  PutText(block, 13, s.name, 10);
  block[23] = s.deviceType;
  PutText(block, 24, s.model, 5);
  block[29] = s.samplingInterval;
  Put16(block, 30, s.logInterval);
  // The field has 16 bits, so a larger count is held at 65535 instead of wrapping to a small
  // number.
  Put16(block, 32, static_cast<std::uint32_t>(std::min<std::size_t>(readings_.size(), 0xFFFF)));
  Put16(block, 34, s.logCapacity);
  block[36] = s.temperatureUnit;
  block[37] = s.workMode;
  block[38] = s.logMode;
  block[39] = s.startMode;
  Put32(block, 40, s.startParameter);
  // The cast keeps the two's complement bits, so -100 tenths goes out as 9C FF.
  for (std::size_t i = 0; i < 4; ++i) Put16(block, 44 + 2 * i, static_cast<std::uint16_t>(s.limitsTenths[i]));
  Put16(block, 52, static_cast<std::uint16_t>(s.offsetsTenths[0]));
  Put16(block, 54, static_cast<std::uint16_t>(s.offsetsTenths[1]));
  // Edited before the CRC is added, so a changed block still carries a matching one; the CRC fault
  // comes afterwards and flips the last byte.
  if (configEdit_) configEdit_(block);
  AppendCrc(block);
  if (configCrcWrong_) block.back() ^= 0xFF;
  return block;
}

// Rounds up, so 13 readings need 3 packets; an empty logger still reports one, which carries no
// records.
std::uint16_t SimMassStorageLogger::PacketTotal() const {
  return static_cast<std::uint16_t>(std::max<std::size_t>(1, (readings_.size() + RecordsPerPacket - 1) / RecordsPerPacket));
}

std::vector<std::uint8_t> SimMassStorageLogger::Packet(std::uint16_t number) {
  std::vector<std::uint8_t> packet(57, 0);
  packet[0] = 0x5A;
  packet[1] = 0xA5;
  packet[3] = 1;
  Put16(packet, 4, number);
  Put16(packet, 6, PacketTotal());
  // Packet numbers start at 1, and 0 is treated as 1; packet 3 begins at reading 12. A number past
  // the end skips the loop and yields a packet with a zero count.
  const std::size_t first = (static_cast<std::size_t>(std::max<int>(number, 1)) - 1) * RecordsPerPacket;
  std::size_t count = 0;
  for (std::size_t i = first; i < readings_.size() && count < RecordsPerPacket; ++i, ++count) {
    const SimMassStorageReading& reading = readings_[i];
    const std::size_t at = 9 + count * 8;
    Put32(packet, at, EncodePackedLogTime(reading.time));
    Put16(packet, at + 4, static_cast<std::uint16_t>(reading.first));
    Put16(packet, at + 6, static_cast<std::uint16_t>(reading.second));
  }
  packet[8] = static_cast<std::uint8_t>(count);
  if (const auto edit = packetEdits_.find(number); edit != packetEdits_.end()) edit->second(packet);
  AppendCrc(packet);
  // Each damaged answer uses up one count, so after CorruptCrc(2, 1) the first answer for packet 2
  // is wrong and a repeat request gets a good one.
  if (auto fault = crcFaults_.find(number); fault != crcFaults_.end() && fault->second > 0) {
    --fault->second;
    packet.back() ^= 0xFF;
  }
  // Read still hands over this answer, because it turns away an unplugged logger only when nothing
  // is pending.
  if (vanishAfter_ == number) plugged_ = false;
  return packet;
}

bool SimMassStorageLogger::Write(std::span<const std::uint8_t> command, std::span<const std::uint8_t> data) {
  std::lock_guard lock(mutex_);
  // A request refused here or by the CRC check leaves an earlier unread answer in place; past them
  // the old answer is dropped, even for an unknown code.
  if (!plugged_ || failWrites_ || command.size() != 12 || command[0] != WriteOpcode || LengthIn(command) != data.size())
    return false;
  if (!CrcHolds(data) || data[0] != 0x5A || data[1] != 0xA5) return false;
  pendingAnswer_.clear();
  switch (data[2]) {
    case ConfigReadCode: pendingAnswer_ = ConfigBlock(); break;
    // The frame is only recorded: settings_ stays as it was and no answer becomes pending.
    case ConfigWriteCode: configWrites_.emplace_back(data.begin(), data.end()); break;
    case PacketCode:
      if (data.size() != 7) return false;
      packetsAsked_.push_back(static_cast<std::uint16_t>(data[3] | (data[4] << 8)));
      pendingAnswer_ = Packet(packetsAsked_.back());
      break;
    default: return false;
  }
  return true;
}

bool SimMassStorageLogger::Read(std::span<const std::uint8_t> command, std::span<std::uint8_t> data) {
  std::lock_guard lock(mutex_);
  if (!command.empty() && command[0] == InquiryOpcode && plugged_) {
    const std::vector<std::uint8_t> inquiry = InquiryData();
    if (data.size() > inquiry.size()) return false;
    std::copy_n(inquiry.begin(), data.size(), data.begin());
    return true;
  }
  // Gone, or asked before it was told what: the pass-through fails.
  if (!plugged_ && pendingAnswer_.empty()) return false;
  // Sizes must match exactly: an unedited packet is 57 bytes plus the CRC, so 59. A mismatch keeps
  // the answer pending for another try.
  if (command.size() != 16 || command[0] != ReadOpcode || LengthIn(command) != data.size() ||
      pendingAnswer_.size() != data.size()) {
    return false;
  }
  std::copy(pendingAnswer_.begin(), pendingAnswer_.end(), data.begin());
  pendingAnswer_.clear();
  return true;
}

}  // namespace tarvin
