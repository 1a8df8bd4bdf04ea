/*
 * Decides whether a device is the wanted one from its vendor and product text. ConfirmIdentity
 * fetches the INQUIRY data over an open link, InquiryMatches cuts the two fields out of it, and
 * SameInquiryText trims and compares each.
 */
#include "core/link/ScsiInquiry.h"

#include <algorithm>
#include <cctype>

#include "core/link/ScsiLink.h"

namespace tarvin {
namespace {

constexpr std::size_t VendorAt = 8;
constexpr std::size_t VendorLength = 8;
constexpr std::size_t ProductAt = 16;
constexpr std::size_t ProductLength = 16;

// Does not check the range; InquiryMatches first makes sure of 36 bytes, and the last field ends
// at 32.
std::string_view Field(std::span<const std::uint8_t> data, std::size_t at, std::size_t length) {
  return {reinterpret_cast<const char*>(data.data() + at), length};
}

}  // namespace

std::string_view InquiryText(std::string_view field) {
  field = field.substr(0, field.find('\0'));
  const std::size_t end = field.find_last_not_of(" \t\r\n");
  return end == std::string_view::npos ? std::string_view{} : field.substr(0, end + 1);
}

bool SameInquiryText(std::string_view text, std::string_view expected) {
  // Only this side is trimmed, so the expected text must come without trailing blanks. The size
  // check keeps the comparison within both texts.
  text = InquiryText(text);
  return text.size() == expected.size() && std::equal(text.begin(), text.end(), expected.begin(), [](char a, char b) {
           // tolower is undefined for negative values, which a plain char can hold.
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

bool InquiryMatches(std::span<const std::uint8_t> data, const InquiryIdentity& identity) {
  if (data.size() < InquiryLength) return false;
  return SameInquiryText(Field(data, VendorAt, VendorLength), identity.vendor) &&
         SameInquiryText(Field(data, ProductAt, ProductLength), identity.product);
}

bool ConfirmIdentity(ScsiLink& link, const InquiryIdentity& identity) {
  std::array<std::uint8_t, InquiryLength> data{};
  return link.Read(InquiryCommand, data) && InquiryMatches(data, identity);
}

}  // namespace tarvin
