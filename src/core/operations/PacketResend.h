#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/link/Frame.h"

namespace tarvin {

// The second chance of a packet download. Packets that fail their check are
// held, not decoded; once the logger has sent its last packet the download
// asks once more (the logger then sends every packet again) and takes the
// packets it still lacks from that resend: those that pass, and those
// byte-identical to a held one, as a logger that always sends that check
// byte repeats them. A packet that was sent again and did neither stays
// out; one the logger never sent again keeps its readings, named as failed,
// so nothing that arrived is lost.
class PacketResend {
 public:
  void Reset();

  // A packet of the first sending failed its check.
  void Hold(const Reply& packet);
  // A packet holding `readings` readings was decoded.
  void Decoded(std::uint32_t number, std::int32_t readings);
  bool IsDecoded(std::uint32_t number) const { return Flagged(decoded_, number); }
  // A packet numbered `number` arrived in the resend.
  void Resent(std::uint32_t number);

  // Whether the resend has been asked for.
  bool Asked() const { return asked_; }
  void Ask() { asked_ = true; }
  // Whether asking again could bring anything: a packet was held, or not
  // every packet of 1..total has been decoded.
  bool WorthAsking(std::uint32_t total) const { return !held_.empty() || decodedNumbers_ < total; }

  // Whether the resent `packet`, numbered `number`, is to be decoded: it was
  // not decoded yet, and it passed its check or repeats a held packet byte
  // for byte.
  bool Takes(const Reply& packet, std::uint32_t number, bool passed) const;
  // The readings of the decoded packets numbered below `number`: where a
  // resent packet's readings go.
  std::int32_t ReadingsBefore(std::uint32_t number) const;
  // Held packets whose number was neither decoded nor sent again, in the
  // order they arrived.
  std::vector<const std::vector<std::uint8_t>*> NotSentAgain() const;
  // Held packets whose number was never decoded.
  std::int32_t Unmended() const;

 private:
  static bool Flagged(const std::vector<bool>& flags, std::uint32_t number) {
    return number < flags.size() && flags[number];
  }

  bool asked_ = false;
  std::vector<std::vector<std::uint8_t>> held_;
  std::size_t heldBytes_ = 0;
  // Packet numbers are 16 bits; one flag per number decoded.
  std::vector<bool> decoded_;
  std::uint32_t decodedNumbers_ = 0;
  // One flag per number that arrived in the resend.
  std::vector<bool> resent_;
  // Number and readings of every packet decoded.
  std::vector<std::pair<std::uint32_t, std::int32_t>> readings_;
};

}  // namespace tarvin
