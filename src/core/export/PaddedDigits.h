#pragma once

namespace tarvin {

// Writes `value` as exactly `width` decimal digits, zero first, as printf's
// "%0<width>d" does for a value of at most that many digits; false, writing
// nothing, for any other value. Dates and times are written this way for every
// row a workbook holds, where printf would cost more than the reading.
inline bool PaddedDigits(char* out, int value, int width) {
  int limit = 1;
  for (int i = 0; i < width; ++i) limit *= 10;
  if (value < 0 || value >= limit) return false;
  for (int i = width - 1; i >= 0; --i) {
    out[i] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  return true;
}

}  // namespace tarvin
