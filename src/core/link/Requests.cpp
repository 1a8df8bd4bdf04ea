/*
 * Turns each logger operation into a request frame held in the state. The builders only choose a
 * command byte and its parameter bytes; Build passes them on to BuildRequest, and the factory
 * reset alone goes straight to BuildFrame. The state has one transmit frame, so a later builder
 * replaces what an earlier one left, and a request must be sent before the next is built.
 */
#include "core/link/Requests.h"

#include "core/link/Frame.h"
#include "core/state/LoggerState.h"

namespace tarvin {
namespace {

// The span is valid only until the calling statement ends, because the list's bytes are temporary.
void Build(LoggerState& state, std::uint8_t code, std::initializer_list<std::uint8_t> data = {}) {
  BuildRequest(state, code, std::span<const std::uint8_t>(data.begin(), data.size()));
}

}  // namespace

void BuildDownloadRequest(LoggerState& state) { Build(state, RequestCode::Download); }

void BuildModeRequest(LoggerState& state, LoggerMode mode) {
  Build(state, RequestCode::Download, {static_cast<std::uint8_t>(mode)});
}

void BuildLogQueryRequest(LoggerState& state) { Build(state, RequestCode::DeleteAuto); }
void BuildDeleteAutoRequest(LoggerState& state) { Build(state, RequestCode::DeleteAuto); }
void BuildManualDownloadRequest(LoggerState& state) { Build(state, RequestCode::ManualDownload); }
void BuildManualDeleteRequest(LoggerState& state) { Build(state, RequestCode::ManualDelete); }
void BuildStreamStartRequest(LoggerState& state) { Build(state, RequestCode::ManualDelete, {0x01}); }
void BuildDeleteAllRequest(LoggerState& state) { Build(state, RequestCode::DeleteAll); }

void BuildGuardedDeleteAllRequest(LoggerState& state) {
  Build(state, RequestCode::DeleteAll, {0x01, state.DeleteGuardWord[0], state.DeleteGuardWord[1]});
}

void BuildRealtimeRequest(LoggerState& state) { Build(state, RequestCode::Realtime); }

void BuildTimeSetRequest(LoggerState& state, const LocalTime& now) {
  // Seconds go first, and the year is split into century and remainder: 2024 gives 20 and 24, sent
  // as 0x20 and 0x24.
  Build(state, RequestCode::ManualDownload,
        {0x01, ToBcd(now.second), ToBcd(now.minute), ToBcd(now.hour), ToBcd(now.day), ToBcd(now.month),
         ToBcd(now.year / 100), ToBcd(now.year % 100)});
}

void BuildFactoryResetRequest(LoggerState& state) {
  // Build would frame the logger's own serial number, so it is bypassed here and TxLength has to
  // be set by hand.
  const std::array<char, SerialLength> noSerial{};
  state.TxLength = static_cast<std::int32_t>(BuildFrame(state.TxFrame, noSerial, RequestCode::FactoryReset));
}

void BuildRefreshIntervalReadRequest(LoggerState& state) { Build(state, RequestCode::RefreshIntervalRead); }
void BuildUnitReadRequest(LoggerState& state) { Build(state, RequestCode::UnitRead); }
void BuildUnitWriteRequest(LoggerState& state, std::uint8_t unit) { Build(state, RequestCode::UnitWrite, {unit}); }

}  // namespace tarvin
