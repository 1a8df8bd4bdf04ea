/*
 * Maps a logger's type code, together with the length of its identification reply and the
 * dew-point setting, to a family and a channel layout. FindDeviceTypeRow walks Table from the top
 * and hands each row to Matches; the first row that accepts all three inputs wins, and Fallback
 * answers when none does. Row and Types only build the entries, at compile time. There is no
 * mutable state, so the lookup needs no earlier call and gives the same answer for the same
 * arguments.
 */
#include <algorithm>

#include "core/link/Identification.h"
#include "core/state/ChannelKind.h"

namespace tarvin {
namespace {

using F = Family;
using D = DewPointCondition;
constexpr std::int8_t K = DecimalsKept;

// Lets a row name its type codes as a braced list, such as {4, 67}, and records how many were
// given, since the unused places of codes stay 0.
struct Types {
  std::array<std::uint8_t, 7> codes{};
  std::uint8_t count = 0;
  constexpr Types(std::initializer_list<std::uint8_t> list) {
    // The array holds seven codes, and the row starting with 74 fills it. An eighth would index
    // past the end, which a constexpr table turns into a compile error.
    for (std::uint8_t code : list) codes[count++] = code;
  }
};

constexpr DeviceTypeRow Row(Types t, std::uint8_t length, D dew, F family, std::uint8_t channels,
                            std::array<std::uint8_t, 8> kinds, std::array<std::int8_t, 8> decimals) {
  return DeviceTypeRow{t.codes, t.count, length, dew, family, channels, kinds, decimals};
}

// The device types, first match wins. Family None: the family of the reply
// length stays; decimals K: the slot keeps its Decimals.
constexpr DeviceTypeRow Table[] = {
    Row({1}, 22, D::Any, F::Willow, 1, {0}, {1}),
    Row({1}, 23, D::Any, F::Larch, 3, {0, 1, 7}, {1, 1, 1}),
    Row({1}, 47, D::Any, F::Alder, 3, {0, 1, 7}, {1, 1, 1}),
    Row({1}, 51, D::Any, F::Spruce, 1, {0}, {1}),
    Row({2}, 22, D::Any, F::Willow, 2, {0, 0}, {1, 1}),
    Row({2}, 0, D::Any, F::None, 1, {0}, {1}),
    Row({3}, 0, D::Any, F::Larch, 2, {0, 0}, {1, 1}),
    Row({4, 67}, 0, D::Any, F::Willow, 4, {0, 0, 0, 0}, {1, 1, 1, 1}),
    Row({5}, 0, D::Any, F::Willow, 3, {0, 1, 7}, {1, 1, 1}),
    Row({6}, 0, D::On, F::Willow, 6, {0, 1, 7, 0, 1, 7}, {1, 1, 1, 1, 1, 1}),
    Row({6}, 0, D::Off, F::Willow, 4, {0, 1, 0, 1}, {1, 1, 1, 1}),
    Row({8}, 0, D::Any, F::Larch, 3, {3, 0, 1}, {1, 1, 1}),
    Row({10}, 0, D::Any, F::Larch, 1, {11}, {1}),
    Row({13}, 0, D::Any, F::None, 3, {0, 1, 7}, {1, 1, 1}),
    Row({21}, 0, D::Any, F::Birch, 3, {17, 18, 19}, {1, 1, 0}),
    Row({22}, 0, D::Any, F::Rowan, 1, {4}, {K}),
    Row({23}, 0, D::Any, F::Juniper, 1, {0}, {1}),
    Row({25}, 0, D::Any, F::AlderB, 1, {0}, {1}),
    Row({32}, 0, D::Any, F::AlderB, 3, {0, 1, 7}, {1, 1, 1}),
    Row({37}, 0, D::Any, F::SpruceB, 3, {0, 1, 7}, {1, 1, 1}),
    Row({38}, 0, D::Any, F::SpruceB, 1, {0}, {1}),
    Row({39}, 0, D::Any, F::CedarDuo, 2, {0, 0}, {1, 1}),
    Row({40}, 0, D::Any, F::WillowC, 4, {0, 0, 0, 10}, {2, 2, 2, 2}),
    Row({41}, 0, D::Any, F::WillowB, 4, {0, 0, 0, 0}, {2, 2, 2, 2}),
    Row({50, 80, 81}, 0, D::Any, F::CedarOcto, 8, {0, 0, 0, 0, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 1, 1, 1}),
    Row({51, 53}, 0, D::Any, F::WillowD, 4, {8, 8, 8, 8}, {1, 1, 1, 1}),
    Row({54}, 0, D::Any, F::WillowD, 4, {8, 8, 8, 8}, {3, 3, 3, 3}),
    Row({57}, 0, D::Any, F::Gas, 4, {4, 9, 0, 1}, {1, 1, 1, 1}),
    Row({64}, 0, D::Any, F::Gas, 3, {2, 0, 1}, {0, 1, 1}),
    Row({65}, 0, D::Any, F::Gas, 3, {2, 0, 1}, {2, 1, 1}),
    Row({66}, 22, D::Any, F::Gas, 3, {2, 0, 1}, {3, 1, 1}),
    Row({66}, 0, D::Any, F::Larch, 3, {0, 0, 0}, {1, 1, 1}),
    Row({69}, 0, D::Any, F::Larch, 4, {0, 1, 0, 1}, {1, 1, 1, 1}),
    Row({70}, 0, D::Any, F::Gas, 3, {14, 14, 14}, {0, 0, 0}),
    Row({71}, 0, D::Any, F::Gas, 3, {15, 0, 1}, {3, 1, 1}),
    Row({72}, 0, D::Any, F::Gas, 3, {16, 0, 1}, {3, 1, 1}),
    Row({73, 77, 99, 146}, 0, D::Any, F::Larch, 1, {0}, {1}),
    Row({74, 76, 78, 79, 100, 107, 145}, 0, D::Any, F::Larch, 2, {0, 1}, {1, 1}),
    Row({75}, 0, D::Any, F::Larch, 2, {0, 0}, {1, K}),
    Row({96}, 0, D::Any, F::Larch, 4, {0, 1, 12, 12}, {1, 1, 1, 1}),
    Row({97}, 0, D::Any, F::Larch, 8, {0, 1, 0, 1, 0, 1, 0, 1}, {1, 1, 1, 1, 1, 1, 1, 1}),
    Row({98}, 0, D::Any, F::Gas, 4, {0, 1, 0, 1}, {1, 1, 1, 1}),
    Row({101}, 0, D::Any, F::Gas, 4, {20, 21, 0, 1}, {2, 2, 2, 2}),
    Row({102, 134}, 0, D::Any, F::Gas, 1, {0}, {1}),
    Row({103}, 0, D::Any, F::Gas, 2, {0, 1}, {1, 1}),
    Row({104}, 0, D::Any, F::Gas, 3, {12, 12, 12}, {3, 3, 3}),
    Row({112}, 0, D::Any, F::CedarOcto, 2, {0, 0}, {1, 1}),
    Row({114}, 0, D::Any, F::Gas, 2, {0, 22}, {1, 2}),
    Row({115}, 0, D::Any, F::Gas, 3, {0, 1, 22}, {1, 1, 2}),
    Row({128}, 0, D::Any, F::Gas, 1, {12}, {2}),
    Row({129}, 0, D::Any, F::Gas, 4, {13, 13, 0, 1}, {0, 0, 1, 1}),
    Row({133}, 0, D::Any, F::Gas, 2, {0, 0}, {1, 1}),
    Row({144, 147}, 0, D::Any, F::Larch, 2, {0, 0}, {1, 1}),
};

// An unknown type gets one channel of kind 0 and keeps both its family and the slot's decimals.
// The empty type list could not match in a search, so this row is returned explicitly.
constexpr DeviceTypeRow Fallback = Row({}, 0, D::Any, F::None, 1, {0}, {K});

bool Matches(const DeviceTypeRow& row, std::uint8_t type, std::size_t length, bool showDewPoint) {
  // The search ends at typeCount; running on into the zero filler would make type 0 match rows
  // with fewer than seven codes.
  const auto end = row.types.begin() + row.typeCount;
  if (std::find(row.types.begin(), end, type) == end) return false;
  // Type 66 shows why row order matters: a 22-byte reply takes the Gas row listed first, while
  // other lengths fail here and go on to the Larch row below it.
  if (row.replyLength != 0 && row.replyLength != length) return false;
  // Type 6 has one row for each setting: six channels with dew point shown, four without.
  if (row.dewPoint == D::On) return showDewPoint;
  if (row.dewPoint == D::Off) return !showDewPoint;
  return true;
}

}  // namespace

// The returned reference points into static storage and stays valid while the program runs.
const DeviceTypeRow& FindDeviceTypeRow(std::uint8_t type, std::size_t replyLength, bool showDewPoint) {
  for (const DeviceTypeRow& row : Table) {
    if (Matches(row, type, replyLength, showDewPoint)) return row;
  }
  return Fallback;
}

}  // namespace tarvin
