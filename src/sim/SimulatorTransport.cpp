#include "sim/SimulatorTransport.h"

namespace tarvin {

SimulatorTransport::SimulatorTransport(VirtualClock& clock, std::uint32_t replyDelayMs)
    : clock_(clock), replyDelayMs_(replyDelayMs) {}

void SimulatorTransport::AttachLogger(const std::string& port, SimulatedLogger& logger) {
  ports_[port].logger = &logger;
}

void SimulatorTransport::AddEmptyPort(const std::string& port) { ports_[port]; }

void SimulatorTransport::RefuseOpen(const std::string& port, OpenResult result) {
  ports_[port].refused = true;
  ports_[port].refusal = std::move(result);
}

OpenResult SimulatorTransport::OpenPort(const std::string& port, std::uint32_t baud) {
  ClosePort();
  const auto it = ports_.find(port);
  if (it == ports_.end()) return {OpenStatus::NotFound, "no such device"};
  if (it->second.refused) return it->second.refusal;
  if (it->second.logger != nullptr && it->second.logger->Behaviour() == SimBehaviour::Gone) {
    return {OpenStatus::NotFound, "no such device"};
  }
  openPort_ = port;
  baud_ = baud;
  return {OpenStatus::Opened, ""};
}

void SimulatorTransport::StartReader(TransportSink& sink) {
  ++generation_;
  sink_ = &sink;
}

void SimulatorTransport::StopReader() {
  ++generation_;
  sink_ = nullptr;
}

void SimulatorTransport::ClosePort() {
  StopReader();
  openPort_.clear();
}

void SimulatorTransport::Deliver(std::uint32_t delayMs, std::function<void(TransportSink&)> work) {
  clock_.Post(delayMs, [this, generation = generation_, work = std::move(work)] {
    if (sink_ != nullptr && generation == generation_) work(*sink_);
  });
}

void SimulatorTransport::Send(const std::uint8_t* data, std::size_t length) {
  if (openPort_.empty()) return;
  sent_.push_back({openPort_, baud_, clock_.ElapsedMs(), std::vector<std::uint8_t>(data, data + length)});
  SimulatedLogger* logger = ports_[openPort_].logger;
  if (logger == nullptr) return;
  if (logger->Behaviour() == SimBehaviour::Gone) {
    FailPort(0);
    return;
  }
  for (SimFrame& frame : logger->Answer({data, length}, baud_)) {
    Deliver(replyDelayMs_, [frame = std::move(frame)](TransportSink& sink) { sink.OnBlock(frame.data(), frame.size()); });
  }
}

void SimulatorTransport::Inject(std::vector<std::uint8_t> block, std::uint32_t delayMs) {
  Deliver(delayMs, [block = std::move(block)](TransportSink& sink) { sink.OnBlock(block.data(), block.size()); });
}

void SimulatorTransport::FailPort(std::uint32_t delayMs) {
  Deliver(delayMs, [](TransportSink& sink) { sink.OnPortError(); });
}

}  // namespace tarvin
