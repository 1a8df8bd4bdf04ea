/*
 * Converts log times to epoch seconds and back in the computer's zone, so adding 60 seconds to
 * 23:59:30 rolls over to the next day.
 */
#include "core/operations/LocalClock.h"

#include "core/base/LocalTime.h"

namespace tarvin {

std::time_t LocalSeconds(const LogTimeFields& fields) {
  return EpochSeconds({fields.year, fields.month, fields.day, fields.hour, fields.minute, fields.second, 0},
                      ClockZone::Local);
}

LogTimeFields LocalFields(std::time_t seconds) {
  const LocalTime t = BrokenDownTime(seconds, ClockZone::Local);
  return {t.year, t.month, t.day, t.hour, t.minute, t.second};
}

}  // namespace tarvin
