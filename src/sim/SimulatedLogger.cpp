/*
 * Plays the logger's end of the serial line: bytes arrive at a given speed and reply frames go
 * back. Answer filters by behaviour and speed, has Accepts take the frame apart, records the
 * request, then asks a registered responder or else BuiltInAnswer. Replies are built by MakeFrame,
 * whose byte positions must match those Accepts reads. What requests change is kept in memory_,
 * which later answers use.
 */
#include "sim/SimulatedLogger.h"

#include <algorithm>

#include "core/link/Identification.h"
#include "sim/SimFamily.h"

namespace tarvin {
namespace {

// The envelope as the logger's firmware writes and expects it.
constexpr std::uint8_t Start[] = {0x01, 0x16, 0x7B, 0x28};
constexpr std::uint8_t End[] = {0x29, 0x7D, 0x7E, 0x04};
constexpr std::size_t Overhead = 20;  // start, serial, code, check, end
constexpr std::size_t EmptyManualReplyLength = 26;

// An explicit family wins, then the row for the device type and reply length, and last the reply
// length alone.
Family FamilyOf(const SimulatedLogger::Model& model) {
  if (model.family != Family::None) return model.family;
  const Family byType = FindDeviceTypeRow(model.deviceType, model.identLength, false).family;
  if (byType != Family::None) return byType;
  return FamilyOfReplyLength(model.identLength).value_or(Family::None);
}

std::uint8_t XorOf(std::span<const std::uint8_t> bytes) {
  std::uint8_t x = 0;
  for (std::uint8_t b : bytes) x ^= b;
  return x;
}

}  // namespace

SimulatedLogger::SimulatedLogger(Model model)
    : model_(std::move(model)), family_(FamilyOf(model_)), firmware_(&SimFamilyOf(family_)) {
  // Frames have exactly ten bytes for the serial, so a shorter one is padded with '0' and a longer
  // one cut. Any other length would move the code away from index 14, where Accepts looks for it.
  model_.serial.resize(10, '0');
}

void SimulatedLogger::SetResponder(std::uint8_t code, Responder responder) {
  responders_[code] = std::move(responder);
}

SimFrame SimulatedLogger::MakeFrame(std::uint8_t code, std::span<const std::uint8_t> data) const {
  SimFrame frame(std::begin(Start), std::end(Start));
  frame.insert(frame.end(), model_.serial.begin(), model_.serial.end());
  frame.push_back(code);
  frame.insert(frame.end(), data.begin(), data.end());
  // The check covers serial, code and data but not the four start bytes, and has to be computed
  // before the end bytes are appended.
  frame.push_back(XorOf(std::span(frame).subspan(4)));
  frame.insert(frame.end(), std::begin(End), std::end(End));
  return frame;
}

SimFrame SimulatedLogger::MakeAck(std::uint8_t code, std::uint8_t status) const {
  const std::uint8_t data[] = {status};
  return MakeFrame(code, data);
}

SimFrame SimulatedLogger::IdentificationReply() const {
  // Status, type, then the model's further bytes; the 51-byte reply ends its
  // data with the alarm limits of channels 1 and 2.
  std::vector<std::uint8_t> data(model_.identLength >= Overhead ? model_.identLength - Overhead : 0, 0);
  if (data.size() > 0) data[0] = model_.identStatus;
  if (data.size() > 1) data[1] = model_.deviceType;
  if (model_.identLength == 51) {
    // A 51-byte reply has 31 data bytes, so the four limits fill data bytes 27 to 30. Negative
    // limits keep their bit pattern: -10 is sent as F6.
    std::transform(model_.alarms.begin(), model_.alarms.end(), data.end() - 4,
                   [](std::int8_t limit) { return static_cast<std::uint8_t>(limit); });
  }
  return MakeFrame(model_.identCode, data);
}

// The request is filled in before serial and check are tested, so its contents count only when
// this returns true.
bool SimulatedLogger::Accepts(std::span<const std::uint8_t> bytes, SimRequest& request) const {
  const std::size_t n = bytes.size();
  if (n < Overhead || !std::equal(std::begin(Start), std::end(Start), bytes.begin()) ||
      !std::equal(std::begin(End), std::end(End), bytes.end() - 4)) {
    return false;
  }
  request.code = bytes[14];
  request.data.assign(bytes.begin() + 15, bytes.end() - 5);
  const std::span<const std::uint8_t> serial = bytes.subspan(4, 10);
  const bool mine = std::equal(serial.begin(), serial.end(), model_.serial.begin());
  // A serial of ten zero bytes addresses whichever logger is connected, but is honoured only for
  // codes 'Q' and 0x99.
  const bool anyone = std::all_of(serial.begin(), serial.end(), [](std::uint8_t b) { return b == 0; });
  if (!mine && !(anyone && (request.code == 'Q' || request.code == 0x99))) return false;
  const std::uint8_t check = bytes[n - 5];
  // Leaves out the start bytes, the check itself and the end bytes, nine in all; a 20-byte frame
  // is checked over its serial and code, 11 bytes.
  if (check == XorOf(bytes.subspan(4, n - 9))) return true;
  // Some firmware takes its sample request with a fixed check byte.
  return request.code == 'g' && firmware_->fixedSampleCheck != 0 && check == firmware_->fixedSampleCheck;
}

bool SimulatedLogger::AsksForLogs() const {
  return firmware_->answersLogQuery != nullptr && firmware_->answersLogQuery(model_.deviceType);
}

SimFrames SimulatedLogger::BuiltInAnswer(const SimRequest& request) {
  const std::size_t params = request.data.size();
  switch (request.code) {
    case 'Q': return {IdentificationReply()};
    case 'W':
      if (params == 1) {  // Larch mode
        // A refused mode change is acknowledged with its status but leaves the stored mode alone.
        if (ackStatus_ == 1) memory_.mode = request.data[0];
        return {MakeAck('X', ackStatus_)};
      }
      return {MakeAck('X', 0)};  // download with nothing stored
    case 'Y':
      // The same code is a query for some firmware and a delete for the rest, so the query has to
      // be ruled out before a delete is counted.
      if (AsksForLogs()) return {MakeAck('Z', memory_.holdsLogs ? 1 : 0)};
      ++memory_.deletes;
      return {MakeAck('Z', ackStatus_)};
    case 'r':
      ++memory_.deletes;
      memory_.holdsLogs = false;
      return {MakeAck('s', ackStatus_)};
    case '[':
      // The length test also guards the copy: after the leading 0x01 exactly seven bytes remain,
      // the size of clockBcd. Any other '[' request gets six zero data bytes.
      if (params == 8 && request.data[0] == 0x01) {  // time set
        std::copy(request.data.begin() + 1, request.data.end(), memory_.clockBcd.begin());
        return {MakeAck('\\', ackStatus_)};
      }
      return {MakeFrame('\\', std::vector<std::uint8_t>(EmptyManualReplyLength - Overhead, 0))};
    case ']':
      if (params == 0) {
        ++memory_.manualDeletes;
        return {MakeAck('^', ackStatus_)};
      }
      return {};  // a stream of stored readings; nothing stored here
    case 0x99:
      ++memory_.factoryResets;
      return {MakeAck(0x9A, ackStatus_)};
    default: return {};
  }
}

SimFrames SimulatedLogger::Answer(std::span<const std::uint8_t> bytes, std::uint32_t baud) {
  if (behaviour_ == SimBehaviour::Gone) return {};
  if (model_.baud != 0 && baud != model_.baud) return {};
  SimRequest request;
  if (!Accepts(bytes, request)) {
    if (!textResponder_ || behaviour_ == SimBehaviour::Silent) return {};
    return textResponder_(bytes);
  }
  // Recorded before the silence test, so a silent logger still shows which requests reached it.
  memory_.received.push_back(request);
  if (behaviour_ == SimBehaviour::Silent) return {};
  const auto responder = responders_.find(request.code);
  // A responder replaces the built-in answer entirely, including its changes to memory_, unless it
  // makes them itself.
  SimFrames frames = responder != responders_.end() ? responder->second(*this, request) : BuiltInAnswer(request);
  if (behaviour_ == SimBehaviour::BadCheck) {
    for (SimFrame& frame : frames) {
      // Flipping all bits guarantees a different check byte; the size test skips blocks too short
      // to be frames.
      if (frame.size() >= Overhead) frame[frame.size() - 5] ^= 0xFF;
    }
  }
  return frames;
}

}  // namespace tarvin
