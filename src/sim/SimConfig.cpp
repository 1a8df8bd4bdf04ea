/*
 * Answers a simulated logger's configuration requests from a SimConfig it shares with the caller.
 * Setup picks one block layout by family; 'S' builds its reply with that layout, while 'U' is
 * rebuilt as a whole frame, applied if the status is 1, recorded and acknowledged. An accepted
 * write therefore shows in the next read. Layouts fill a SimBlock by frame position, which the
 * writers below turn into indexes into the data.
 */
#include "sim/SimConfig.h"

namespace tarvin {
namespace {

constexpr std::size_t kFirstDataPosition = 15;

SimConfigLayout LayoutOf(Family family) {
  switch (family) {
    case Family::Willow:
    case Family::WillowB:
    case Family::WillowD: return SimWillowBlock;
    case Family::Juniper: return SimJuniperBlock;
    case Family::Rowan: return SimRowanBlock;
    case Family::Alder:
    case Family::AlderB: return SimAlderBlock;
    case Family::CedarOcto: return SimCedarOctoBlock;
    case Family::Gas: return SimGasBlock;
    case Family::Birch: return SimBirchBlock;
    case Family::Larch: return SimLarchBlock;
    case Family::Spruce:
    case Family::SpruceB: return SimSpruceBlock;
    case Family::CedarDuo: return SimCedarDuoBlock;
    default: return nullptr;
  }
}

}  // namespace

SimBlock& SimBlock::U8(std::size_t pos, std::uint32_t value) {
  // A byte outside the data is dropped, so a short replyLength cuts fields off instead of writing
  // past the buffer.
  if (pos >= kFirstDataPosition && pos - kFirstDataPosition < data_.size()) {
    data_[pos - kFirstDataPosition] = static_cast<std::uint8_t>(value & 0xFF);
  }
  return *this;
}

SimBlock& SimBlock::U16(std::size_t pos, std::uint32_t value) { return U8(pos, value).U8(pos + 1, value >> 8); }

// Low byte first: 0x12345678 at 55 puts 78 56 34 12 into 55-58.
SimBlock& SimBlock::U32(std::size_t pos, std::uint32_t value) { return U16(pos, value).U16(pos + 2, value >> 16); }

SimBlock& SimBlock::Text(std::size_t pos, std::size_t width, const std::string& text) {
  // Longer text is cut and shorter text padded with zeros; text that fills the width has no
  // terminator.
  for (std::size_t i = 0; i < width; ++i) U8(pos + i, i < text.size() ? static_cast<std::uint8_t>(text[i]) : 0);
  return *this;
}

SimBlock& SimBlock::Head(const SimulatedLogger& logger, const SimConfig& config) {
  return Text(16, 24, config.name).U8(40, SimDeviceType(logger, config));
}

std::uint8_t SimDeviceType(const SimulatedLogger& logger, const SimConfig& config) {
  return config.deviceType != 0 ? config.deviceType : logger.GetModel().deviceType;
}

bool ServeConfiguration(SimulatedLogger& logger, std::shared_ptr<SimConfig> config) {
  const SimConfigLayout layout = LayoutOf(logger.GetFamily());
  if (layout == nullptr) return false;
  logger.SetResponder('S', [config, layout](SimulatedLogger& self, const SimRequest&) {
    return SimFrames{layout(self, *config)};
  });
  logger.SetResponder('U', [config](SimulatedLogger& self, const SimRequest& request) {
    SimFrame frame = self.MakeFrame('U', request.data);
    // Must run before the frame is moved into writes. A refused write is still recorded but leaves
    // the configuration as it was.
    if (config->writeStatus == 1) ApplyConfigWrite(self, frame, *config);
    config->writes.push_back(std::move(frame));
    return SimFrames{self.MakeAck('V', config->writeStatus)};
  });
  ServeConfigurationExchanges(logger, config);
  return true;
}

}  // namespace tarvin
