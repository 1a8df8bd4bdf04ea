/*
 * Turns a libpq connection string into the two parallel lists PgConnection::Open takes, entry i of
 * one belonging to entry i of the other. libpq parses the string; the options that are set go into
 * a map, which is searched for a password before two settings are added and the lists are filled.
 * Nothing here connects.
 */
#include "outlets/postgres/FleetTarget.h"

#include <libpq-fe.h>

#include <cstdlib>
#include <map>
#include <memory>

namespace tarvin::outlets {
namespace {

constexpr const char* PasswordAdvice =
    "put the password in ~/.pgpass (or the file PGPASSFILE names), one line host:port:database:user:password, "
    "readable by you alone";

// Absent parts drop out with their separators, except the slash: user u, host h and dbname d give
// u@h/d.
std::string Shown(const std::map<std::string, std::string>& options) {
  const auto get = [&options](const char* key) {
    const auto found = options.find(key);
    return found != options.end() ? found->second : std::string();
  };
  std::string shown = get("user").empty() ? "" : get("user") + "@";
  shown += get("host").empty() ? get("hostaddr") : get("host");
  if (!get("port").empty()) shown += ":" + get("port");
  return shown + "/" + get("dbname");
}

}  // namespace

Result<FleetTarget> ParseFleetTarget(const std::string& connection) {
  if (connection.empty()) return Failure{"No fleet server is named."};
  char* error = nullptr;
  std::unique_ptr<PQconninfoOption, decltype(&PQconninfoFree)> parsed(PQconninfoParse(connection.c_str(), &error),
                                                                    PQconninfoFree);
  if (!parsed) {
    // libpq's words about the string; they never hold the string itself.
    std::string why = error != nullptr ? error : "out of memory";
    // libpq allocated the text, so it is freed here, after the copy above.
    PQfreemem(error);
    while (!why.empty() && why.back() == '\n') why.pop_back();
    return Failure{"The fleet server's connection string cannot be read: " + why};
  }
  std::map<std::string, std::string> options;
  for (const PQconninfoOption* option = parsed.get(); option->keyword != nullptr; ++option) {
    // libpq lists the options it knows, with a null value for those the string leaves out. Empty
    // values are dropped too, so they count as not given.
    if (option->val != nullptr && *option->val != '\0') options[option->keyword] = option->val;
  }
  if (options.contains("password")) {
    return Failure{"The fleet server's connection string carries a password; nothing was sent. Leave it out and " +
                   std::string(PasswordAdvice) + "."};
  }
  if (std::getenv("PGPASSWORD") != nullptr) {
    return Failure{"PGPASSWORD is set; Tarvin does not take a password from the environment, where other "
                   "processes can read it. Unset it and " + std::string(PasswordAdvice) + "."};
  }
  FleetTarget target;
  target.shown = Shown(options);
  // An unreachable server fails in seconds rather than at the system's TCP timeout.
  options.try_emplace("connect_timeout", "10");
  // Assigned outright, so it replaces a name from the string, while a connect_timeout given there
  // is kept.
  options["fallback_application_name"] = "tarvin";
  for (const auto& [key, value] : options) {
    target.keywords.push_back(key);
    target.values.push_back(value);
  }
  return target;
}

}  // namespace tarvin::outlets
