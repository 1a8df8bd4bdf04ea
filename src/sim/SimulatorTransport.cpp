/*
 * Stands in for a serial port by turning sends into timed deliveries on the virtual clock. Send
 * asks the attached logger at once, but its answer is posted through Deliver and reaches the sink
 * when the clock gets there. Deliveries carry the reader generation, so starting, stopping or
 * closing invalidates those still under way. With pieces configured, the bytes also pass through
 * the assembler, whose clearing is put off while one of its calls is running. A port must be
 * opened before Send has an effect, and a reader started before replies are heard.
 */
#include "sim/SimulatorTransport.h"

#include <algorithm>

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
  // Closing comes first, so a failed open also ends the previous connection.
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
  Purge();
}

void SimulatorTransport::StopReader() {
  ++generation_;
  sink_ = nullptr;
  Purge();
}

void SimulatorTransport::ClosePort() {
  StopReader();
  openPort_.clear();
}

void SimulatorTransport::Deliver(std::uint32_t delayMs, std::function<void(TransportSink&)> work) {
  // The generation is copied when the work is posted and compared when it runs, so restarting with
  // the same sink also drops old work. The lambda holds this, so the transport must still exist
  // when the clock runs it.
  clock_.Post(delayMs, [this, generation = generation_, work = std::move(work)] {
    if (sink_ != nullptr && generation == generation_) work(*sink_);
  });
}

void SimulatorTransport::Send(const std::uint8_t* data, std::size_t length) {
  if (openPort_.empty()) return;
  // Logged before the logger is consulted, so sends to an empty or vanished port are listed too.
  sent_.push_back({openPort_, baud_, clock_.ElapsedMs(), std::vector<std::uint8_t>(data, data + length)});
  // The port discards what is left of an earlier reply before it writes.
  Purge();
  SimulatedLogger* logger = ports_[openPort_].logger;
  if (logger == nullptr) return;
  if (logger->Behaviour() == SimBehaviour::Gone) {
    FailPort(0);
    return;
  }
  SimFrames answer = logger->Answer({data, length}, baud_);
  if (!cutter_.CutsAnything()) {
    // The frames share one delay but remain separate blocks.
    for (SimFrame& frame : answer) Arrive(replyDelayMs_, std::move(frame));
    return;
  }
  // Pieces run across frame boundaries, as reads do.
  std::vector<std::uint8_t> bytes;
  for (const SimFrame& frame : answer) bytes.insert(bytes.end(), frame.begin(), frame.end());
  if (!bytes.empty()) Arrive(replyDelayMs_, std::move(bytes));
}

void SimulatorTransport::Inject(std::vector<std::uint8_t> block, std::uint32_t delayMs) {
  Arrive(delayMs, std::move(block));
}

void SimulatorTransport::Arrive(std::uint32_t delayMs, std::vector<std::uint8_t> bytes) {
  if (!cutter_.CutsAnything()) {
    Deliver(delayMs, [bytes = std::move(bytes)](TransportSink& sink) { sink.OnBlock(bytes.data(), bytes.size()); });
    return;
  }
  Deliver(delayMs, [this, bytes = std::move(bytes)](TransportSink& sink) { FeedPieces(sink, bytes); });
}

void SimulatorTransport::FeedPieces(TransportSink& sink, const std::vector<std::uint8_t>& bytes) {
  // The sink may stop or restart the reader while handling a block; the changed generation then
  // ends the loop and the remaining bytes are dropped.
  const std::uint64_t generation = generation_;
  // Made once: a piece may be a single byte, and there are then millions.
  const BlockAssembler::BlockHandler handOn = [&sink](const std::uint8_t* data, std::size_t length) {
    sink.OnBlock(data, length);
  };
  for (std::size_t at = 0; at < bytes.size() && generation == generation_;) {
    // The loop relies on a piece of at least one byte and at most what is left.
    const std::size_t piece = cutter_.Next(bytes.size() - at);
    const BlockAssembler::Millis now{clock_.ElapsedMs()};
    Assemble([&] { assembler_.Feed(bytes.data() + at, piece, streaming_, now, handOn); });
    at += piece;
  }
  HandOnWhenDue();
}

void SimulatorTransport::HandOnWhenDue() {
  const std::optional<BlockAssembler::Millis> due = assembler_.DueAt();
  if (!due) return;
  // A due time already past becomes 0: due at 120 with the clock at 150 would otherwise wrap from
  // -30 to a huge unsigned delay.
  const auto delay = static_cast<std::uint32_t>(std::max<std::int64_t>(0, due->count() - static_cast<std::int64_t>(clock_.ElapsedMs())));
  Deliver(delay, [this](TransportSink& sink) {
    const BlockAssembler::Millis now{clock_.ElapsedMs()};
    Assemble([&] {
      assembler_.HandOnDue(now, [&sink](const std::uint8_t* data, std::size_t length) { sink.OnBlock(data, length); });
    });
    // Bytes may still be waiting with a later due time, so the timer is set again until nothing is
    // due.
    HandOnWhenDue();
  });
}

void SimulatorTransport::PurgeIfAsked() {
  if (purgeAfterAssembly_) {
    purgeAfterAssembly_ = false;
    assembler_.Clear();
  }
}

void SimulatorTransport::Purge() {
  // A sink may call Send from within OnBlock, which purges while the assembler is still handing on
  // that block. Clearing it then would pull the buffer away under the running call, so Assemble
  // does it afterwards.
  if (assembling_) {
    purgeAfterAssembly_ = true;
  } else {
    assembler_.Clear();
  }
}

void SimulatorTransport::FailPort(std::uint32_t delayMs) {
  // Even with delay 0 the error comes through the clock, and without a reader it is dropped.
  Deliver(delayMs, [](TransportSink& sink) { sink.OnPortError(); });
}

}  // namespace tarvin
