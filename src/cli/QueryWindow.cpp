/*
 * Turns two time arguments into query moments and applies them to the readings of a state,
 * reporting a refusal through Fail.
 */
#include "cli/QueryWindow.h"

#include "cli/CliContext.h"

namespace tarvin::cli {

QueryMoment MomentFromArgument(const std::string& text) {
  const bool wellFormed = text.size() == 14 && text.find_first_not_of("0123456789") == std::string::npos;
  if (!wellFormed) return {};
  // "20240131093005" splits into the date text "20240131" and the number 93005, as the leading
  // zero is lost. The digit check above keeps stoi from throwing.
  return {QueryDateFromText(std::string_view(text).substr(0, 8)), std::stoi(text.substr(8, 6))};
}

bool KeepQueryWindow(LoggerState& state, const std::string& from, const std::string& to) {
  const QueryMoment start = MomentFromArgument(from);
  const QueryMoment end = MomentFromArgument(to);
  if (!QueryDatesChosen(start, end)) {
    Fail(SelectDateFirstMessage);
    return false;
  }
  const QueryResult result = QueryReadings(state, start, end);
  if (result.status != QueryStatus::Kept) {
    Fail(result.message);
    return false;
  }
  return true;
}

}  // namespace tarvin::cli
