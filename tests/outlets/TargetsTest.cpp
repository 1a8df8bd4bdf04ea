// What the outlets make of the server addresses they are given, before they
// connect anywhere.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "outlets/mqtt/MqttTarget.h"
#include "outlets/postgres/FleetTarget.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

namespace tarvin::outlets {
namespace {

TEST(FleetTarget, APasswordIsRefusedWhereverItHides) {
  testing::ScopedEnvironment environment;
  environment.Set("PGPASSWORD", std::nullopt);
  for (const char* connection : {"postgresql://fleet:s3cret@db.example/tarvin",
                                 "postgresql://fleet@db.example/tarvin?password=s3cret",
                                 "host=db.example user=fleet password=s3cret dbname=tarvin"}) {
    const Result<FleetTarget> target = ParseFleetTarget(connection);
    ASSERT_FALSE(target.ok()) << connection;
    EXPECT_NE(target.error().find(".pgpass"), std::string::npos) << target.error();
    EXPECT_EQ(target.error().find("s3cret"), std::string::npos) << target.error();
  }
  environment.Set("PGPASSWORD", "s3cret");
  const Result<FleetTarget> fromEnvironment = ParseFleetTarget("postgresql://fleet@db.example/tarvin");
  ASSERT_FALSE(fromEnvironment.ok());
  EXPECT_NE(fromEnvironment.error().find("PGPASSWORD"), std::string::npos);
}

TEST(FleetTarget, ShowsWhereItGoesAndBoundsTheWait) {
  testing::ScopedEnvironment environment;
  environment.Set("PGPASSWORD", std::nullopt);
  const Result<FleetTarget> target = ParseFleetTarget("postgresql://fleet@db.example:5433/tarvin?sslmode=require");
  ASSERT_TRUE(target.ok()) << target.error();
  EXPECT_EQ(target->shown, "fleet@db.example:5433/tarvin");
  std::map<std::string, std::string> options;
  for (std::size_t i = 0; i < target->keywords.size(); ++i) options[target->keywords[i]] = target->values[i];
  EXPECT_EQ(options["sslmode"], "require");
  EXPECT_EQ(options["connect_timeout"], "10");
  EXPECT_FALSE(ParseFleetTarget("postgresql://[nowhere").ok());
  EXPECT_FALSE(ParseFleetTarget("").ok());
}

TEST(MqttTarget, Addresses) {
  struct Case {
    const char* url;
    bool ok;
    const char* host;
    int port;
    bool tls;
  };
  for (const Case& c : {Case{"mqtt://broker.local", true, "broker.local", 1883, false},
                        Case{"mqtt://broker.local:1884/", true, "broker.local", 1884, false},
                        Case{"mqtts://broker.local", true, "broker.local", 8883, true},
                        Case{"mqtt://[::1]:1999", true, "::1", 1999, false},
                        Case{"mqtt://user:pw@broker.local", false, "", 0, false},
                        Case{"mqtt://broker.local:0", false, "", 0, false},
                        Case{"mqtt://broker.local:70000", false, "", 0, false},
                        Case{"mqtt://broker.local:", false, "", 0, false},
                        Case{"mqtt://", false, "", 0, false},
                        Case{"http://broker.local", false, "", 0, false}}) {
    SCOPED_TRACE(c.url);
    MqttOptions options;
    options.url = c.url;
    const Result<MqttTarget> target = ParseMqttTarget(options);
    ASSERT_EQ(target.ok(), c.ok) << target.error();
    if (!c.ok) continue;
    EXPECT_EQ(target->host, c.host);
    EXPECT_EQ(target->port, c.port);
    EXPECT_EQ(target->tls, c.tls);
  }
}

TEST(MqttTarget, TheAuthorityIsAFileThatCanBeReadForTls) {
  TempFolder temp;
  std::ofstream(temp.path() / "ca.pem") << "-----BEGIN CERTIFICATE-----\n";
  struct Case {
    const char* url;
    const char* authority;
    const char* refused;  // what the refusal says; empty: taken
  };
  for (const Case& c : {Case{"mqtts://broker.local", "ca.pem", ""},
                        Case{"mqtts://broker.local", "none.pem", "Cannot read the certificate authority file"},
                        Case{"mqtt://broker.local", "ca.pem", "for a broker reached with TLS"}}) {
    SCOPED_TRACE(std::string(c.url) + " " + c.authority);
    const Result<MqttTarget> target = ParseMqttTarget({c.url, "", "", temp.path() / c.authority});
    ASSERT_EQ(target.ok(), *c.refused == '\0');
    if (!target) {
      EXPECT_NE(target.error().find(c.refused), std::string::npos) << target.error();
    }
  }
}

TEST(MqttTarget, ThePasswordComesFromAFileOnlyItsOwnerReads) {
  TempFolder temp;
  const auto file = temp.path() / "password";
  std::ofstream(file) << "p4ss\r\nsecond line\n";
  MqttOptions options;
  options.url = "mqtt://broker.local";
  options.passwordFile = file;
  EXPECT_FALSE(ParseMqttTarget(options).ok());  // no user
  options.user = "station";
  std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
  const Result<MqttTarget> shared = ParseMqttTarget(options);
  ASSERT_FALSE(shared.ok());
  EXPECT_NE(shared.error().find("chmod 600"), std::string::npos);
  std::filesystem::permissions(file, std::filesystem::perms::owner_read);
  const Result<MqttTarget> target = ParseMqttTarget(options);
  ASSERT_TRUE(target.ok()) << target.error();
  EXPECT_EQ(target->password, "p4ss");
  EXPECT_EQ(target->Shown(), "broker.local:1883");
}

}  // namespace
}  // namespace tarvin::outlets
