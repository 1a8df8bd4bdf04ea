#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace tarvin {

class ScsiLink;

inline constexpr std::size_t InquiryLength = 36;

// The standard INQUIRY command block asking for InquiryLength bytes.
inline constexpr std::array<std::uint8_t, 6> InquiryCommand{0x12, 0, 0, InquiryLength >> 8, InquiryLength & 0xFF, 0};

// Who a device says it is: the vendor (INQUIRY bytes 8-15) and product
// (bytes 16-31) identification.
struct InquiryIdentity {
  std::string_view vendor;
  std::string_view product;
};

// A text of the INQUIRY data or of the system's device description as it is
// compared: up to the first NUL, without trailing blanks.
std::string_view InquiryText(std::string_view field);

// Whether `text` names `expected`, letter case aside.
bool SameInquiryText(std::string_view text, std::string_view expected);

// Whether INQUIRY data names the device; data shorter than InquiryLength
// never does.
bool InquiryMatches(std::span<const std::uint8_t> data, const InquiryIdentity& identity);

// Sends the INQUIRY on an open link and compares its answer.
bool ConfirmIdentity(ScsiLink& link, const InquiryIdentity& identity);

}  // namespace tarvin
