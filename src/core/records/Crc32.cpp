/*
 * Computes the checksum with zlib's crc32_z, which takes a size_t length.
 */
#include "core/records/Crc32.h"

#include <zlib.h>

namespace tarvin {

std::uint32_t Crc32(std::string_view bytes) {
  return static_cast<std::uint32_t>(crc32_z(0, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
}

}  // namespace tarvin
