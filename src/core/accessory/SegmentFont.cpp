/*
 * Turns two unit symbols into the eleven bytes that light them on the LCD. Each symbol is fitted
 * to three characters, each character is looked up in a shape table that gives fourteen on/off
 * flags, and a layout table then says which flag goes into which output bit. Nothing is kept
 * between calls, and both tables are constants. A new shape therefore changes the first table
 * alone, and a different bit order the second alone.
 */
#include "core/accessory/SegmentFont.h"

#include <string>

namespace tarvin {
namespace {

struct Glyph {
  // Every character in this text shares the one shape, so "0DO" draws zero, D and O alike.
  std::string_view characters;
  std::string_view segments;  // '1' lit; only the first 14 count
};

// The lookup is case-sensitive and the first row holding the character wins. "C" and "c" have
// shapes of their own, while "Kk" lists both cases because they look the same.
constexpr Glyph Glyphs[] = {
    {"%", "00100111011101"},    {"/", "00000000010001"},   {"0DO", "11111100000000"}, {"1i", "00000000100010"},
    {"2", "11011010001000"},    {"3", "11110010001000"},   {"4", "01100110001000"},   {"5Ss", "10110110001000"},
    {"6", "10111110001000"},    {"7", "11100000000000"},   {"8B", "11111110001000"},  {"9g", "11110110001000"},
    {"A", "11101110001000"},    {"C", "10011100000000"},   {"EG", "10011110001000"},  {"F", "10001110001000"},
    {"H", "01101110001000"},    {"I", "10010000100010"},   {"Jj", "11110000000000"},  {"Kk", "00000000110110"},
    {"Ll", "00011100000000"},   {"M", "01101101010000"},   {"N", "01101100001001"},   {"Pp", "11001110001000"},
    {"Q", "11111100000100"},    {"R", "11001110001100"},   {"T", "10000000100010"},   {"U", "01111100000000"},
    {"V", "01100001000100"},    {"W", "01101100000101"},   {"Xx", "00000001010101"},  {"Y", "00000001010010"},
    {"Z", "10010000010001"},    {"a", "00011010000010"},   {"b", "00111110001000"},   {"c", "00011010001000"},
    {"d", "01111010001000"},    {"e", "11011110001000"},   {"f", "00000010011010"},   {"h", "00101110001000"},
    {"m", "00101010001010"},    {"n", "00100000001010"},   {"o", "01000000011000"},   {"q", "11100110001000"},
    {"r", "00001010000000"},    {"t", "000000010101100"},  {"u", "000000110100000"},  {"v", "00000001010000"},
    {"w", "01000110101000"},    {"y", "01110000101000"},   {"z", "10010000001001"},
};

// Which segment of which character (1..6; 0 an unused bit) each bit of a
// segment byte carries, bit 7 first.
struct SegmentBit {
  // Characters count from 1 so that 0 can mark an unused bit; segments count from 0, as in
  // SegmentPattern.
  std::uint8_t character;
  std::uint8_t segment;
};
using SegmentByte = std::array<SegmentBit, 8>;
// The 88 bits carry each of the 6 x 14 = 84 segments exactly once, and four bits stay unused. A
// change must keep that, or a segment goes dark or shows twice. The first entry, {1, 12}, puts
// segment 12 of character 1 into bit 7 of byte 0.
constexpr std::array<SegmentByte, SegmentByteCount> ByteLayout{{
    {{{1, 12}, {1, 13}, {1, 8}, {1, 0}, {1, 4}, {1, 6}, {1, 7}, {1, 5}}},
    {{{2, 4}, {1, 2}, {1, 1}, {2, 5}, {1, 3}, {1, 11}, {1, 10}, {1, 9}}},
    {{{2, 3}, {2, 12}, {2, 8}, {2, 9}, {2, 13}, {2, 6}, {2, 7}, {2, 0}}},
    {{{3, 4}, {3, 6}, {3, 7}, {3, 5}, {2, 2}, {2, 11}, {2, 10}, {2, 1}}},
    {{{0, 0}, {3, 11}, {3, 10}, {3, 9}, {3, 12}, {3, 13}, {3, 8}, {3, 0}}},
    {{{4, 4}, {4, 6}, {4, 7}, {4, 5}, {0, 0}, {3, 3}, {3, 2}, {3, 1}}},
    {{{4, 3}, {4, 11}, {4, 10}, {4, 9}, {4, 12}, {4, 13}, {4, 8}, {4, 0}}},
    {{{5, 13}, {5, 6}, {5, 7}, {5, 0}, {5, 4}, {4, 2}, {4, 1}, {5, 5}}},
    {{{5, 2}, {5, 11}, {5, 10}, {5, 1}, {5, 3}, {5, 12}, {5, 8}, {5, 9}}},
    {{{6, 12}, {6, 13}, {6, 8}, {6, 0}, {6, 4}, {6, 6}, {6, 7}, {6, 5}}},
    {{{0, 0}, {6, 3}, {6, 2}, {6, 1}, {0, 0}, {6, 11}, {6, 10}, {6, 9}}},
}};

// Cuts or fills to exactly three characters: "mA" becomes "mA " and an empty unit three spaces.
// The fixed width makes the second unit start at index 3 of the joined text.
std::string PaddedUnit(std::string_view unit) {
  std::string padded(unit.substr(0, 3));
  padded.resize(3, ' ');
  return padded;
}

}  // namespace

SegmentPattern SegmentsOf(char c) {
  // Starts with all segments off, which is what a character found in no row returns.
  SegmentPattern pattern{};
  for (const Glyph& glyph : Glyphs) {
    if (glyph.characters.find(c) == std::string_view::npos) continue;
    for (std::size_t k = 0; k < SegmentCount; ++k) pattern[k] = glyph.segments[k] == '1';
    break;
  }
  return pattern;
}

std::array<std::uint8_t, SegmentByteCount> UnitSegmentBytes(std::string_view unit1, std::string_view unit2) {
  const std::string characters = PaddedUnit(unit1) + PaddedUnit(unit2);
  std::array<SegmentPattern, 6> patterns{};
  for (std::size_t i = 0; i < patterns.size(); ++i) patterns[i] = SegmentsOf(characters[i]);
  std::array<std::uint8_t, SegmentByteCount> bytes{};
  for (std::size_t b = 0; b < bytes.size(); ++b) {
    for (std::size_t bit = 0; bit < 8; ++bit) {
      const SegmentBit& source = ByteLayout[b][bit];
      // The test for 0 must come first, since the index below subtracts 1 from the character
      // number.
      if (source.character != 0 && patterns[source.character - 1][source.segment]) {
        // Bit 0 of a layout row is the highest bit of the byte. With "A" as the first character,
        // segments 0, 4, 5 and 6 are lit among those of byte 0, which gives 0x1D.
        bytes[b] |= static_cast<std::uint8_t>(0x80 >> bit);
      }
    }
  }
  return bytes;
}

}  // namespace tarvin
