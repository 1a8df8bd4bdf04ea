/*
 * Keeps the books for both sendings of a packet download. Failed packets are copied here with
 * their raw bytes, decoded ones leave a flag and a reading count, and numbers seen in the resend
 * get a flag of their own. The later questions, what to take, where to insert it and what stayed
 * unmended, are answered from these records alone.
 */
#include "core/operations/PacketResend.h"

#include <algorithm>

#include "core/base/LittleEndian.h"
#include "core/operations/DownloadPacket.h"
#include "core/state/Limits.h"

namespace tarvin {
namespace {

// More held bytes than a whole download holds are not kept for comparing.
constexpr std::size_t MaxHeldBytes = DownloadBufferSize;
constexpr std::size_t PacketNumbers = 65536;

}  // namespace

void PacketResend::Reset() { *this = PacketResend(); }

void PacketResend::Hold(const Reply& packet) {
  // A packet that would exceed the limit is not kept, so it is missing from Unmended and
  // NotSentAgain, and its resend must pass the check to be taken.
  if (heldBytes_ + packet.length > MaxHeldBytes) return;
  held_.emplace_back(packet.bytes, packet.bytes + packet.length);
  heldBytes_ += packet.length;
}

void PacketResend::Decoded(std::uint32_t number, std::int32_t readings) {
  if (decoded_.empty()) decoded_.resize(PacketNumbers);
  // A repeated number counts once, so WorthAsking compares distinct packets with the total.
  if (number < decoded_.size() && !decoded_[number]) {
    decoded_[number] = true;
    ++decodedNumbers_;
  }
  readings_.emplace_back(number, readings);
}

void PacketResend::Resent(std::uint32_t number) {
  if (resent_.empty()) resent_.resize(PacketNumbers);
  if (number < resent_.size()) resent_[number] = true;
}

bool PacketResend::Takes(const Reply& packet, std::uint32_t number, bool passed) const {
  // Number 0 is refused because packets count from 1.
  if (number == 0 || IsDecoded(number)) return false;
  if (passed) return true;
  return std::any_of(held_.begin(), held_.end(), [&packet](const std::vector<std::uint8_t>& held) {
    return std::equal(held.begin(), held.end(), packet.bytes, packet.bytes + packet.length);
  });
}

std::int32_t PacketResend::ReadingsBefore(std::uint32_t number) const {
  std::int32_t readings = 0;
  for (const auto& [decoded, count] : readings_) {
    // With packets 1 and 3 decoded at 10 readings each, packet 2 gets 10: its readings go in after
    // the first ten.
    if (decoded < number) readings += count;
  }
  return readings;
}

std::vector<const std::vector<std::uint8_t>*> PacketResend::NotSentAgain() const {
  std::vector<const std::vector<std::uint8_t>*> packets;
  for (const std::vector<std::uint8_t>& held : held_) {
    // The number is read from the raw bytes, so a held packet must reach past its number field.
    const std::uint32_t number = ReadU16(held.data() + PacketNumberOffset);
    if (!IsDecoded(number) && !Flagged(resent_, number)) packets.push_back(&held);
  }
  return packets;
}

std::int32_t PacketResend::Unmended() const {
  const auto unmended = [this](const std::vector<std::uint8_t>& held) {
    return !IsDecoded(ReadU16(held.data() + PacketNumberOffset));
  };
  return static_cast<std::int32_t>(std::count_if(held_.begin(), held_.end(), unmended));
}

}  // namespace tarvin
