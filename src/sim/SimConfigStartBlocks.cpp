// Configuration blocks of the Spruce and Cedar-Duo loggers, and the
// exchanges beside the configuration block that Spruce and Larch loggers take.
#include "sim/SimConfig.h"

namespace tarvin {
namespace {

constexpr std::uint8_t kRefreshRead = '_';
// Equal to kUnitRead below without a clash: here it is the code of a reply, there the code of a
// request.
constexpr std::uint8_t kRefreshReadReply = 0x60;
constexpr std::uint8_t kRefreshWrite = ']';
constexpr std::uint8_t kRefreshWriteAck = '^';
constexpr std::uint8_t kUnitRead = 0x60;
constexpr std::uint8_t kUnitReadReply = 0x61;
constexpr std::uint8_t kUnitWrite = 0x62;
constexpr std::uint8_t kUnitWriteAck = 0x63;

// Interval, stored logs and capacity, four bytes each from pos.
void Storage(SimBlock& block, std::size_t pos, const SimConfig& config) {
  // Takes 12 bytes, so Spruce's offsets start at 47 + 12 = 59 and Cedar-Duo's at 50 + 12 = 62.
  block.U32(pos, config.logInterval).U32(pos + 4, config.logCount);
  block.U32(pos + 8, static_cast<std::uint32_t>(config.capacity));
}

void Tenths(SimBlock& block, std::size_t pos, std::size_t count, const SimConfig& config) {
  for (std::size_t c = 0; c < count; ++c) block.U16(pos + 2 * c, static_cast<std::uint16_t>(config.offsets[c]));
}

}  // namespace

// The block has no sampling field; a Spruce logger reports that value through the refresh read
// instead.
SimFrame SimSpruceBlock(const SimulatedLogger& logger, const SimConfig& config) {
  SimBlock block(config.replyLength != 0 ? config.replyLength : 76);
  block.Head(logger, config).Text(41, 6, config.model);
  Storage(block, 47, config);
  Tenths(block, 59, 3, config);
  block.U8(65, config.unit).U8(66, config.startMode).U32(67, config.startParameter);
  return block.Frame(logger);
}

SimFrame SimCedarDuoBlock(const SimulatedLogger& logger, const SimConfig& config) {
  SimBlock block(config.replyLength != 0 ? config.replyLength : 115);
  block.Head(logger, config).Text(41, 8, config.model).U8(49, config.sampling);
  Storage(block, 50, config);
  Tenths(block, 62, 3, config);
  block.U8(68, config.unit).U8(69, config.startMode).U32(70, config.startParameter);
  // Two 16-byte names fill 78-109, the end of a 115-byte frame's data; bytes 74-77 stay zero.
  block.Text(78, 16, config.channelNames[0]).Text(94, 16, config.channelNames[1]);
  return block.Frame(logger);
}

void ServeConfigurationExchanges(SimulatedLogger& logger, std::shared_ptr<SimConfig> config) {
  const Family family = logger.GetFamily();
  // SpruceB shares Spruce's block but does not get these two exchanges.
  if (family == Family::Spruce) {
    logger.SetResponder(kRefreshRead, [config](SimulatedLogger& self, const SimRequest&) {
      // The sampling value is in the second byte, the same place the refresh write takes it from.
      const std::uint8_t data[] = {1, config->sampling, 0, 0, 0};
      return SimFrames{self.MakeFrame(kRefreshReadReply, data)};
    });
    logger.SetResponder(kRefreshWrite, [config](SimulatedLogger& self, const SimRequest& request) {
      // A request that is too short or does not begin with 1 leaves the sampling value alone and
      // is acknowledged with 0 instead of writeStatus. The size test must come first, as it guards
      // both index reads.
      const bool taken = request.data.size() >= 2 && request.data[0] == 1;
      if (taken) config->sampling = request.data[1];
      return SimFrames{self.MakeAck(kRefreshWriteAck, taken ? config->writeStatus : 0)};
    });
  }
  // Read once at setup: changing deviceType later neither adds nor removes the unit exchange, so
  // set it before serving.
  const std::uint8_t type = SimDeviceType(logger, *config);
  if (family == Family::Larch && type >= 145 && type <= 147) {
    logger.SetResponder(kUnitRead, [config](SimulatedLogger& self, const SimRequest&) {
      const std::uint8_t data[] = {1, config->unit};
      return SimFrames{self.MakeFrame(kUnitReadReply, data)};
    });
    logger.SetResponder(kUnitWrite, [config](SimulatedLogger& self, const SimRequest& request) {
      // The unit set here is the one the next unit read returns. An empty request keeps the old
      // unit but still gets writeStatus.
      if (!request.data.empty()) config->unit = request.data[0];
      return SimFrames{self.MakeAck(kUnitWriteAck, config->writeStatus)};
    });
  }
}

}  // namespace tarvin
