#pragma once
#include <any>
#include <deque>
#include <utility>

namespace tarvin {

// Configuration fields only one family has, kept apart from the shared ones
// in a record that family defines (a copyable struct whose members carry
// their defaults). Each record type has one slot, made on first use and kept
// for the run as the shared fields are; references to a record stay valid.
class FamilyRecords {
 public:
  template <class Record>
  Record& Of() {
    for (std::any& slot : slots_) {
      if (Record* record = std::any_cast<Record>(&slot)) return *record;
    }
    return std::any_cast<Record&>(slots_.emplace_back(std::in_place_type<Record>));
  }

  // The record as last written; the defaults when nothing wrote it yet.
  template <class Record>
  const Record& Of() const {
    for (const std::any& slot : slots_) {
      if (const Record* record = std::any_cast<Record>(&slot)) return *record;
    }
    static const Record defaults{};
    return defaults;
  }

 private:
  std::deque<std::any> slots_;
};

// The base of a family's record, which gives it `Record::Of(state)`.
template <class Record>
struct FamilyRecord {
  template <class State>
  static Record& Of(State& state) {
    return state.FamilyOwned.template Of<Record>();
  }
  template <class State>
  static const Record& Of(const State& state) {
    return state.FamilyOwned.template Of<Record>();
  }
};

}  // namespace tarvin
