#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/state/AccessorySettings.h"

namespace tarvin {

struct LoggerState;

namespace GprsCode {
inline constexpr std::uint8_t Read = 0x8E;
inline constexpr std::uint8_t ReadReply = 0x8F;
inline constexpr std::uint8_t Write = 0x8C;
inline constexpr std::uint8_t WriteReply = 0x8D;
}  // namespace GprsCode

// Two firmware generations: the long layout has room for a host name.
enum class GprsLayout { Short, Long };

struct GprsFieldWidths {
  std::size_t ip;
  std::size_t port;
  std::size_t apn;
};
GprsFieldWidths GprsWidths(GprsLayout layout);

struct GprsReadResult {
  GprsSettings settings;
  GprsLayout layout = GprsLayout::Short;
};

std::vector<std::uint8_t> GprsReadRequest(const LoggerState& state);  // 20 bytes
// 72 bytes in the short layout, 85 in the long one; texts cut to their fields.
std::vector<std::uint8_t> GprsWriteRequest(const LoggerState& state, const GprsSettings& settings, GprsLayout layout);
// An 85-byte reply is in the long layout, any other of at least 72 in the
// short one; nothing when it is shorter, refused or not a GPRS read reply.
std::optional<GprsReadResult> DecodeGprsReadReply(std::span<const std::uint8_t> reply);

}  // namespace tarvin
