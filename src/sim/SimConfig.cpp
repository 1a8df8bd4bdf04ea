/*
 * Connects a simulated logger to its family's row: the responders for 'S' and 'U' share one
 * SimConfig, so what takeWrite stores from a 'U' shows in the next 'S' block.
 */
#include "sim/SimConfig.h"

#include "sim/SimFamily.h"

namespace tarvin {

std::uint8_t SimDeviceType(const SimulatedLogger& logger, const SimConfig& config) {
  return config.deviceType != 0 ? config.deviceType : logger.GetModel().deviceType;
}

bool ServeConfiguration(SimulatedLogger& logger, std::shared_ptr<SimConfig> config) {
  const SimFamily& firmware = SimFamilyOf(logger.GetFamily());
  // Without a block nothing is installed, the other exchanges included.
  if (firmware.configBlock == nullptr) return false;
  logger.SetResponder('S', [config, block = firmware.configBlock](SimulatedLogger& self, const SimRequest&) {
    return SimFrames{block(self, *config)};
  });
  logger.SetResponder('U', [config, take = firmware.takeWrite](SimulatedLogger& self, const SimRequest& request) {
    SimFrame frame = self.MakeFrame('U', request.data);
    // With any status but 1 the fields stay as they were, though the frame is still recorded.
    // SimWrite only refers to the frame, so the move must come after it.
    if (config->writeStatus == 1 && take != nullptr) take(SimWrite(frame), *config);
    config->writes.push_back(std::move(frame));
    return SimFrames{self.MakeAck('V', config->writeStatus)};
  });
  ServeConfigurationExchanges(logger, config);
  return true;
}

void ServeConfigurationExchanges(SimulatedLogger& logger, std::shared_ptr<SimConfig> config) {
  const SimFamily& firmware = SimFamilyOf(logger.GetFamily());
  if (firmware.serveExchanges != nullptr) firmware.serveExchanges(logger, config);
}

}  // namespace tarvin
