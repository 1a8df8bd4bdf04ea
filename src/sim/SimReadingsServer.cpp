/*
 * Registers one shared responder for the reading requests the logger's family takes, and leaves
 * other codes to the logger itself. The readings are shared with the caller, so later changes to
 * them show in the next answer, while the model is copied.
 */
#include "sim/SimReadingsServer.h"

#include <algorithm>

#include "sim/SimFamily.h"

namespace tarvin {
namespace {

SimSerial SerialOf(const SimulatedLogger& logger) {
  SimSerial serial;
  // A short serial is padded with '0' on the right and a long one cut to ten characters: "AB12"
  // becomes "AB12000000".
  serial.fill('0');
  const std::string& text = logger.GetModel().serial;
  std::copy_n(text.begin(), std::min(text.size(), serial.size()), serial.begin());
  return serial;
}

}  // namespace

void ServeReadings(SimulatedLogger& logger, std::shared_ptr<SimReadings> readings, const SimLoggerModel& model) {
  const auto respond = [readings, model](SimulatedLogger& self, const SimRequest& request) -> SimFrames {
    const std::optional<SimBlocks> answer = readings->Answer(model, SerialOf(self), request.code, request.data);
    // Requests that share a code with a reading request (the clock set
    // behind '[') are simply acknowledged.
    if (!answer) return {self.MakeAck(static_cast<std::uint8_t>(request.code + 1), 1)};
    return *answer;
  };
  const SimFamily& firmware = SimFamilyOf(model.family);
  // Where 'W' also sets the run mode, taking it here would replace the logger's own answer.
  if (!firmware.modeOnDownloadCode) logger.SetResponder('W', respond);
  if (AnswersLogQuery(model)) {
    logger.SetResponder('Y', respond);
    logger.SetResponder(']', respond);
  }
  if (firmware.manualRecord != nullptr) logger.SetResponder('[', respond);
  if (SampleFormat(model).bytes > 0) logger.SetResponder('g', respond);
}

}  // namespace tarvin
