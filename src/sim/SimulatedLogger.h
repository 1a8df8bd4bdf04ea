#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "core/state/LoggerFamily.h"

namespace tarvin {

struct SimFamily;

using SimFrame = std::vector<std::uint8_t>;
using SimFrames = std::vector<SimFrame>;

// A request as the logger received it.
struct SimRequest {
  std::uint8_t code = 0;
  std::vector<std::uint8_t> data;  // bytes between the code and the check byte
};

// How the logger behaves on the wire.
enum class SimBehaviour {
  Answer,    // answers as a logger does
  Silent,    // receives, never answers
  BadCheck,  // answers with a wrong check byte
  Gone,      // unplugged: the port fails
};

// One serial logger of any family and device type, seen from its side of
// the cable: it checks what it receives and answers identification and the
// acknowledged operations (delete, mode, time set, factory reset) as the
// logger does. Other parts of the simulator add answers (stored readings,
// realtime samples, configuration blocks) with SetResponder.
class SimulatedLogger {
 public:
  struct Model {
    std::uint8_t deviceType = 64;
    std::size_t identLength = 22;  // 22, 23, 47 or 51 for a real logger
    std::string serial = "TV00000001";  // ten characters
    // The family its firmware speaks; None: as identification will see it.
    Family family = Family::None;
    std::uint32_t baud = 0;  // the only line speed it answers at; 0: any
    std::uint8_t identCode = 'R';
    std::uint8_t identStatus = 1;
    // Alarm high/low of channels 1 and 2, sent in the 51-byte reply.
    std::array<std::int8_t, 4> alarms{};
  };

  // What the logger remembers of the requests it acted on.
  struct Memory {
    std::uint8_t mode = 2;
    std::array<std::uint8_t, 7> clockBcd{};  // second .. year as received
    int deletes = 0;
    int manualDeletes = 0;
    int factoryResets = 0;
    bool holdsLogs = false;
    std::vector<SimRequest> received;
  };

  using Responder = std::function<SimFrames(SimulatedLogger&, const SimRequest&)>;
  // Bytes that are no frame of this logger (text for a module behind it).
  using TextResponder = std::function<SimFrames(std::span<const std::uint8_t>)>;

  explicit SimulatedLogger(Model model);

  const Model& GetModel() const { return model_; }
  Family GetFamily() const { return family_; }
  void SetBehaviour(SimBehaviour behaviour) { behaviour_ = behaviour; }
  SimBehaviour Behaviour() const { return behaviour_; }
  // Status byte of the acknowledgements (1 = done).
  void SetAckStatus(std::uint8_t status) { ackStatus_ = status; }
  // Answers every request of this code with the responder instead.
  void SetResponder(std::uint8_t code, Responder responder);
  // Hands whatever is not a frame to a module behind the logger.
  void SetTextResponder(TextResponder responder) { textResponder_ = std::move(responder); }
  Memory& GetMemory() { return memory_; }
  const Memory& GetMemory() const { return memory_; }

  // The frames the logger sends back for what it received at this speed.
  SimFrames Answer(std::span<const std::uint8_t> bytes, std::uint32_t baud);

  // A frame from this logger: its serial, the code, the data, check, trailer.
  SimFrame MakeFrame(std::uint8_t code, std::span<const std::uint8_t> data) const;
  // An acknowledgement of 21 bytes.
  SimFrame MakeAck(std::uint8_t code, std::uint8_t status) const;

 private:
  bool Accepts(std::span<const std::uint8_t> bytes, SimRequest& request) const;
  SimFrames BuiltInAnswer(const SimRequest& request);
  SimFrame IdentificationReply() const;
  bool AsksForLogs() const;

  Model model_;
  Family family_;
  // What its family's firmware does (sim/SimFamily.h).
  const SimFamily* firmware_;
  SimBehaviour behaviour_ = SimBehaviour::Answer;
  std::uint8_t ackStatus_ = 1;
  Memory memory_;
  std::map<std::uint8_t, Responder> responders_;
  TextResponder textResponder_;
};

}  // namespace tarvin
