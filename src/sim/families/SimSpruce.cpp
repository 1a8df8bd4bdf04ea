// The Spruce and SpruceB firmware.
#include "sim/families/SimFamilyRows.h"

namespace tarvin {
namespace {

constexpr std::uint8_t kRefreshRead = '_';
constexpr std::uint8_t kRefreshReadReply = 0x60;
constexpr std::uint8_t kRefreshWrite = ']';
constexpr std::uint8_t kRefreshWriteAck = '^';

SimFrame SpruceBlock(const SimulatedLogger& logger, const SimConfig& config) {
  SimBlock block(ReplyLengthOr(config, 76));
  block.Head(logger, config).Text(41, 6, config.model).Counts(47, config).Offsets(59, 3, config);
  block.U8(65, config.unit).U8(66, config.startMode).U32(67, config.startParameter);
  return block.Frame(logger);
}

void TakeSpruceWrite(const SimWrite& in, SimConfig& config) {
  config.name = in.Text(16, 24);
  config.logInterval = in.U32(40);
  in.Offsets(44, 3, config);
  config.unit = in.U8(50);
  config.startMode = in.U8(55);
  config.startParameter = in.U32(56);
}

// Spruce keeps its refresh interval apart from the block: read '_', write ']'.
void ServeRefreshInterval(SimulatedLogger& logger, const std::shared_ptr<SimConfig>& config) {
  logger.SetResponder(kRefreshRead, [config](SimulatedLogger& self, const SimRequest&) {
    const std::uint8_t data[] = {1, config->sampling, 0, 0, 0};
    return SimFrames{self.MakeFrame(kRefreshReadReply, data)};
  });
  logger.SetResponder(kRefreshWrite, [config](SimulatedLogger& self, const SimRequest& request) {
    const bool taken = request.data.size() >= 2 && request.data[0] == 1;
    if (taken) config->sampling = request.data[1];
    return SimFrames{self.MakeAck(kRefreshWriteAck, taken ? config->writeStatus : 0)};
  });
}

SimRecordFormat SpruceRecord(const SimLoggerModel& m) {
  if (m.channelCount >= 2) return {8, SimFieldRun(SimFieldType::S16, 10, {4, 6})};
  return {6, SimFieldRun(SimFieldType::S16, 10, {4})};
}

// Segments of two short values.
SimRecordFormat SpruceBRecord(const SimLoggerModel&) { return {4, SimFieldRun(SimFieldType::S16, 10, {0, 2})}; }

}  // namespace

SimFamily SimSpruceRow() {
  return {.family = Family::Spruce,
          .configBlock = SpruceBlock,
          .takeWrite = TakeSpruceWrite,
          .serveExchanges = ServeRefreshInterval,
          .logRecord = SpruceRecord,
          .acknowledgesEmptyDownload = true};
}

SimFamily SimSpruceBRow() {
  return {.family = Family::SpruceB,
          .configBlock = SpruceBlock,
          .takeWrite = TakeSpruceWrite,
          .logRecord = SpruceBRecord,
          .transfer = SimLogTransfer::Segments};
}

}  // namespace tarvin
