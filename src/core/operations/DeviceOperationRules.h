#pragma once
#include <cstdint>
#include <optional>

namespace tarvin {

// The request a delete sends.
enum class DeleteRequest {
  Auto,     // delete the automatic logs
  Plain,    // delete all logs
  Guarded,  // delete all logs, guarded by the serial number
};

// How a logger deletes its stored logs.
struct DeleteRule {
  const char* question = "";
  DeleteRequest request = DeleteRequest::Auto;
  std::uint8_t expectedReply = 0;  // 0: left as it is
  std::uint32_t waitMs = 0;
  std::uint32_t retries = 0;
  bool clearsRxFrame = false;
  // The logger also keeps manual logs: the question offers Auto, Manu and
  // Cancel instead of Yes and No.
  bool asksWhichLogs = false;
  // Shown while the delete runs; null: nothing.
  const char* progressText = nullptr;
};

// The device operations whose requests differ between families.
struct DeviceOperationRules {
  // How a logger of this device type deletes its logs; nothing when it
  // cannot delete them over the serial link.
  std::optional<DeleteRule> (*deleteRule)(std::uint16_t deviceType) = nullptr;
  // The logger keeps manual logs, deleted on their own.
  bool deletesManualLogs = false;
};

}  // namespace tarvin
