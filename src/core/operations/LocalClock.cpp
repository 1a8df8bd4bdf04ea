#include "core/operations/LocalClock.h"

namespace tarvin {

std::time_t LocalSeconds(const LogTimeFields& fields) {
  std::tm t{};
  t.tm_year = fields.year - 1900;
  t.tm_mon = fields.month - 1;
  t.tm_mday = fields.day;
  t.tm_hour = fields.hour;
  t.tm_min = fields.minute;
  t.tm_sec = fields.second;
  t.tm_isdst = -1;
  return std::mktime(&t);
}

LogTimeFields LocalFields(std::time_t seconds) {
  std::tm t{};
  localtime_r(&seconds, &t);
  return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}

}  // namespace tarvin
