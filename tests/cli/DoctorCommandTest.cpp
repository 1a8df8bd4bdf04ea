/*
 * Runs the doctor command on a pseudo-terminal opened for each test and checks its JSON report
 * against its exit status. One test runs it as the current user, who may open the port. The other
 * runs it as nobody through setpriv and expects a reason for the refusal; it skips itself without
 * root or setpriv.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <string>

#include "core/link/PseudoTerminal.h"
#include "support/CliTest.h"

namespace tarvin::testing {
namespace {

using nlohmann::json;

class DoctorCommandTest : public CliTest {
 protected:
  // ASSERT stops a test whose terminal could not be opened, since its port path would mean
  // nothing.
  void SetUp() override {
    const Result<void> opened = pty_.Open();
    ASSERT_TRUE(opened.ok()) << opened.error();
  }
  const std::string& Port() const { return pty_.SlavePath(); }

  // Returns a pointer into `report`, so the report must outlive it; null when the port is not
  // listed. The report also holds the machine's other ports, hence the search by name.
  static const json* Find(const json& report, const std::string& port) {
    for (const json& entry : report["ports"]) {
      if (entry["port"] == port) return &entry;
    }
    return nullptr;
  }

 private:
  // A member, so the terminal stays open while the program under test looks at it.
  PseudoTerminal pty_;
};

TEST_F(DoctorCommandTest, ReportsAPortTheUserCanOpenAndTheFoldersInUse) {
  const CliRun run = Run({"doctor", "--json", "--port", Port()});
  // With exceptions turned off, bad JSON gives a discarded value, and the failure can print what
  // the program wrote.
  const json report = json::parse(run.out, nullptr, false);
  ASSERT_FALSE(report.is_discarded()) << run.out << run.err;
  const json* port = Find(report, Port());
  ASSERT_NE(port, nullptr) << run.out;
  EXPECT_EQ((*port)["openable"], true);
  EXPECT_EQ((*port)["reason"], "");
  EXPECT_TRUE((*port)["kind"].is_string());
  EXPECT_TRUE(report["udev_rule"].is_boolean());
  EXPECT_EQ(report["data_folder"], data.string() + "/");
  EXPECT_EQ(report["settings_folder"], folder.string());
  EXPECT_EQ(report["writable"], true);
  // Ready, and exit 0, exactly when every port found opens and both folders are writable.
  bool allOpen = true;
  for (const json& entry : report["ports"]) allOpen = allOpen && entry["openable"] == true;
  // The machine may have other ports this user cannot open, so the expected status is worked out
  // from the report and not fixed at 0.
  EXPECT_EQ(run.status, allOpen ? 0 : 1);
  EXPECT_EQ(report["ready"], allOpen);
}

TEST_F(DoctorCommandTest, SaysWhyAnotherUserCannotOpenThePort) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to run the check as user nobody";
  if (std::system("command -v setpriv >/dev/null") != 0) GTEST_SKIP() << "setpriv is missing";
  // The pseudo-terminal belongs to root and the tty group: nobody may not open it.
  std::string command = "setpriv --reuid=nobody --regid=nogroup --clear-groups " + Quoted(TARVIN_CLI_PROGRAM) +
                        " doctor --json --port " + Quoted(Port()) + " --settings " +
                        Quoted((folder / "tarvin.ini").string()) + " >" + Quoted((folder / "out").string());
  // The shell opens the output file before setpriv changes the user, so nobody needs no write
  // access to the folder.
  const int raw = std::system(command.c_str());
  // The exit status has a meaning only if the process ended normally.
  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(WEXITSTATUS(raw), 1);
  const json report = json::parse(ReadFile(folder / "out"), nullptr, false);
  ASSERT_FALSE(report.is_discarded());
  const json* port = Find(report, Port());
  ASSERT_NE(port, nullptr);
  EXPECT_EQ((*port)["openable"], false);
  EXPECT_NE((*port)["reason"].get<std::string>().find("You may not open " + Port()), std::string::npos)
      << (*port)["reason"];
  EXPECT_EQ(report["writable"], false);  // the test's folders are root's
}

}  // namespace
}  // namespace tarvin::testing
