// The accessory commands of tarvin-cli against simulated loggers on a
// pseudo-terminal, through the real serial port.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "sim/ServedLogger.h"
#include "sim/SimAccessories.h"
#include "sim/SimConfig.h"
#include "support/CliTest.h"

namespace tarvin::testing {
namespace {

class AccessoryCommandsOverPty : public CliTest {
 protected:
  std::unique_ptr<ServedLogger> Serve(std::uint8_t type) {
    SimulatedLogger::Model model;
    model.deviceType = type;
    model.serial = "ACC0000002";
    return std::make_unique<ServedLogger>(model, [this](SimulatedLogger& logger) {
      ServeConfiguration(logger, std::make_shared<SimConfig>());
      ServeAccessories(logger, sim);
    });
  }
  std::shared_ptr<SimAccessories> sim = std::make_shared<SimAccessories>();
};

TEST_F(AccessoryCommandsOverPty, GsmSetKeepsWhatIsNotGivenAndPrintsTheReadBack) {
  auto served = Serve(64);
  // Only the second number and the interval are given. The other numbers must come from what the
  // logger held before.
  const CliRun run = Run({"gsm", "set", "--port", served->Port(), "--number2", "13900000002", "--interval", "30", "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("Succeeded to setup mobile number."), std::string::npos);
  const auto gsm = nlohmann::json::parse(run.out);
  EXPECT_EQ(gsm["numbers"], nlohmann::json::array({"13800000001", "13900000002", ""}));
  // The logger reports 60 after 30 was asked for, so the JSON shows the value read back and not an
  // echo of the argument.
  EXPECT_EQ(gsm["interval_s"], 60);
  // Ends the serving before the simulator's state is looked at directly.
  served.reset();
  EXPECT_EQ(sim->phoneNumbers[1], "13900000002");
}

TEST_F(AccessoryCommandsOverPty, GprsShowsItsLayoutAndWritesInIt) {
  // Set before the command runs, because the program takes the layout from the logger's answer and
  // must write back in the same one.
  sim->longGprsLayout = true;
  auto served = Serve(64);
  const CliRun run = Run({"gprs", "set", "--port", served->Port(), "--apn", "m2m.example", "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  const auto gprs = nlohmann::json::parse(run.out);
  EXPECT_EQ(gprs["layout"], "long");
  EXPECT_EQ(gprs["apn"], "m2m.example");
  // The address and port were not given, so they show that a set carries over the settings it read
  // first.
  EXPECT_EQ(gprs["ip"], "10.0.0.2");
  EXPECT_EQ(gprs["port"], "5000");
  served.reset();
  ASSERT_EQ(sim->writes.size(), 1u);
  // Changing one field still sends the whole settings block, which is 85 bytes in the long layout.
  EXPECT_EQ(sim->writes[0].size(), 85u);
}

TEST_F(AccessoryCommandsOverPty, Co2CalibrationSetSucceedsOnlyWhenTheReadBackShowsIt) {
  auto served = Serve(64);
  CliRun run = Run({"co2-calibration", "set", "1000", "--port", served->Port(), "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(nlohmann::json::parse(run.out)["value"], 1000);
  sim->status = 0;  // the sensor refuses: the value stays
  run = Run({"co2-calibration", "set", "2000", "--port", served->Port()});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("The logger did not take the calibration value."), std::string::npos) << run.err;
  // Outside the sensor's range: a value that cannot be sent, and nothing is.
  sim->status = 1;
  const std::size_t writes = sim->writes.size();
  for (const char* value : {"5", "299", "5001"}) {
    run = Run({"co2-calibration", "set", value, "--port", served->Port()});
    EXPECT_EQ(run.status, 2) << value;
    EXPECT_NE(run.err.find("from 300 to 5000 ppm"), std::string::npos) << run.err;
  }
  EXPECT_EQ(sim->writes.size(), writes);
}

TEST_F(AccessoryCommandsOverPty, CommandsForAccessoriesTheLoggerLacksExitOne) {
  auto served = Serve(5);
  // Each command belongs to a different accessory, and the same logger must refuse all three with
  // a reason on the error stream.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"co2-calibration", "show"},
                                               std::vector<std::string>{"gprs", "show"},
                                               std::vector<std::string>{"channels", "show"}}) {
    // The loop variable is const, so the port is added to a copy.
    std::vector<std::string> withPort = args;
    withPort.insert(withPort.end(), {"--port", served->Port()});
    const CliRun run = Run(withPort);
    EXPECT_EQ(run.status, 1) << args[0];
    EXPECT_FALSE(run.err.empty());
  }
}

TEST_F(AccessoryCommandsOverPty, WifiNeverPrintsTheKeyAndTakesANewOneFromStandardInput) {
  auto served = Serve(64);
  CliRun run = Run({"wifi", "show", "--port", served->Port(), "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  const auto shown = nlohmann::json::parse(run.out);
  EXPECT_EQ(shown["key_set"], true);
  EXPECT_EQ(shown["protocol"], "TCP");
  EXPECT_EQ(shown["network"], "server");
  EXPECT_EQ(shown["server_port"], "8899");
  // The key must not leak through either stream; the JSON says merely that one is set.
  EXPECT_EQ(run.out.find("s3cret"), std::string::npos);
  EXPECT_EQ(run.err.find("s3cret"), std::string::npos);

  // The second argument of Run is the program's standard input. Passing the key there keeps it out
  // of the argument list.
  run = Run({"wifi", "set", "--port", served->Port(), "--key-stdin", "--network", "client", "--channel", "6"},
            "fresh-key\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.find("fresh-key"), std::string::npos);
  EXPECT_NE(run.err.find("Set Success"), std::string::npos);
  // The module keeps network name and key in one comma-separated text. The name was not given and
  // stays, and the key is replaced without the line end it was typed with.
  EXPECT_EQ(sim->wifi.settings.station, "Plant-WiFi,fresh-key");
  // Choosing client turns the mode word into TCPC, while address and port keep their values.
  EXPECT_EQ(sim->wifi.settings.socket, "TCPC,10.0.0.5,8899");
  EXPECT_EQ(sim->wifi.settings.channel, "6");
  EXPECT_FALSE(sim->wifi.InCommandMode());  // left again on the way out

  // A comma would split the stored text into further fields, so such a name is refused as a usage
  // error with status 2.
  run = Run({"wifi", "set", "--port", served->Port(), "--ssid", "evil,AT+Z"});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("The SSID must not hold a comma"), std::string::npos) << run.err;
}

TEST_F(AccessoryCommandsOverPty, WifiScanListsTheNetworksAndASilentModuleFails) {
  auto served = Serve(64);
  CliRun run = Run({"wifi", "scan", "--port", served->Port(), "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  const auto scan = nlohmann::json::parse(run.out);
  ASSERT_EQ(scan["networks"].size(), 2u);
  EXPECT_EQ(scan["networks"][0]["ssid"], "Plant-WiFi");
  EXPECT_EQ(scan["networks"][0]["authentication"], "WPA2PSK");
  // The running logger shares this object, so the next command meets a module that no longer
  // answers.
  sim->wifi.behaviour = SimWifiModule::Behaviour::Silent;
  run = Run({"wifi", "show", "--port", served->Port()});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("Read Failed"), std::string::npos) << run.err;
}

TEST_F(AccessoryCommandsOverPty, BirchChannelsShowAndSet) {
  auto served = Serve(21);
  // Channels are numbered from 1 on the command line, so channel 3 is index 2 in the JSON below.
  const CliRun run =
      Run({"channels", "set", "3", "work_mode=RATE", "multiplier=1.5", "unit=rpm", "--port", served->Port(), "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  const auto channels = nlohmann::json::parse(run.out);
  EXPECT_EQ(channels["kind"], "birch");
  EXPECT_EQ(channels["channels"][2]["work_mode"], "RATE");
  EXPECT_EQ(channels["channels"][2]["unit"], "rpm");
  EXPECT_EQ(channels["channels"][2]["multiplier"], 1.5);
  // A value of another channel, checked to show that the set left it alone.
  EXPECT_EQ(channels["channels"][0]["current_high"], 20);
  served.reset();
  // The logger holds the multiplier as a whole number in ten-thousandths: 1.5 becomes 15000.
  EXPECT_EQ(sim->birchMultiplier, 15000);
}

TEST_F(AccessoryCommandsOverPty, UniversalChannelsSetOneInputAndRefuseBadValues) {
  auto served = Serve(51);
  CliRun run = Run({"channels", "set", "2", "input_type=voltage", "measure_high=10", "unit=V", "--port", served->Port(),
                    "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  const auto channels = nlohmann::json::parse(run.out);
  EXPECT_EQ(channels["kind"], "universal");
  // The short word given on the command line comes back as the numbered caption.
  EXPECT_EQ(channels["channels"][1]["input_type"], "2. Voltage (V)");
  EXPECT_EQ(channels["channels"][1]["measure_high"], 10);
  // Input 1 was not named and keeps its lower limit of 4.
  EXPECT_EQ(channels["channels"][0]["measure_low"], 4);
  // 40000 is above 32767, the largest signed 16-bit value, so it is refused with status 2.
  run = Run({"channels", "set", "1", "measure_low=40000", "--port", served->Port()});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("measure_low takes a whole number from -32768 to 32767."), std::string::npos) << run.err;
}

TEST_F(AccessoryCommandsOverPty, AKeyStdinWithoutAKeyLineSendsNothingAndExitsTwo) {
  auto served = Serve(64);
  const std::string before = sim->wifi.settings.station;
  for (const std::string input : {"", "\n", "\r\n"}) {
    const CliRun run = Run({"wifi", "set", "--port", served->Port(), "--key-stdin"}, input);
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_NE(run.err.find("--key-stdin found no key"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("Set Success"), std::string::npos) << run.err;
  }
  EXPECT_TRUE(sim->wifi.received.empty());
  EXPECT_EQ(sim->wifi.settings.station, before);

  const CliRun open = Run({"wifi", "set", "--port", served->Port(), "--empty-key"});
  ASSERT_EQ(open.status, 0) << open.err;
  EXPECT_EQ(sim->wifi.settings.station, "Plant-WiFi,");
  EXPECT_EQ(Run({"wifi", "set", "--port", served->Port(), "--empty-key", "--key-stdin"}, "k\n").status, 1);
}

TEST_F(AccessoryCommandsOverPty, ControlBytesInAnyTextFieldAreRefusedWithExitTwo) {
  const struct {
    std::uint8_t type;
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {64, {"gsm", "set", "--number1", "123\r\n456"}, "Phone number 1 must not hold"},
      {64, {"gsm", "set", "--number3", "1\x1B[2J"}, "Phone number 3 must not hold"},
      {64, {"gprs", "set", "--apn", "m2m\tx"}, "The APN must not hold"},
      {64, {"gprs", "set", "--ip", "10.0.0.9\n"}, "The remote IP must not hold"},
      {64, {"wifi", "set", "--server-address", "host\x07"}, "The server address must not hold"},
      {51, {"channels", "set", "2", "unit=V\x1B"}, "The unit symbol must not hold"},
      {21, {"channels", "set", "3", "unit=\x7F"}, "The unit symbol must not hold"},
  };
  for (const auto& c : cases) {
    auto served = Serve(c.type);
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--port", served->Port()});
    const CliRun run = Run(args);
    EXPECT_EQ(run.status, 2) << c.args[0] << ' ' << c.args[2] << ": " << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    served.reset();
    EXPECT_TRUE(sim->writes.empty()) << c.args[0] << ' ' << c.args[2];
  }
  EXPECT_EQ(sim->wifi.settings.socket, "TCPS,10.0.0.5,8899");
  EXPECT_EQ(sim->phoneNumbers[0], "13800000001");
}

TEST_F(AccessoryCommandsOverPty, ControlBytesFromTheLoggerArePrintedEscaped) {
  sim->phoneNumbers[1] = "139\x1B[2J";
  sim->gprsApn = "net\x07";
  sim->wifi.settings.station = "Plant\x1B]0;x\x07,key";
  sim->wifi.networks[1].ssid = "Off\x1Bice";
  auto served = Serve(64);
  const struct {
    std::vector<std::string> args;
    const char* shown;
  } cases[] = {
      {{"gsm", "show"}, "Phone number 2: 139\\x1B[2J\n"},
      {{"gprs", "show"}, "APN: net\\x07\n"},
      {{"wifi", "show"}, "SSID: Plant\\x1B]0;x\\x07\n"},
      {{"wifi", "scan"}, "Off\\x1Bice\t"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--port", served->Port()});
    const CliRun run = Run(args);
    ASSERT_EQ(run.status, 0) << c.args[0] << ' ' << c.args[1] << ": " << run.err;
    EXPECT_NE(run.out.find(c.shown), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find_first_of("\x07\x1B\r"), std::string::npos) << run.out;
  }
}

TEST_F(AccessoryCommandsOverPty, MalformedValuesExitTwoAndOtherCommandLineFaultsOne) {
  const struct {
    std::vector<std::string> args;
    int status;
  } cases[] = {
      {{"co2-calibration", "set", "70000"}, 2},
      {{"co2-calibration", "set", "-1"}, 2},
      {{"gsm", "set", "--interval", "-1"}, 2},
      {{"gsm", "set", "--interval", "70000"}, 2},
      {{"wifi", "set", "--channel", "12"}, 2},
      {{"channels", "set", "one", "unit=V"}, 2},
      {{"gsm", "set", "--no-such-option", "1"}, 1},
      {{"co2-calibration", "set"}, 1},
      {{"gsm", "show", "--interval", "60"}, 1},
      {{"wifi", "set", "--dhcp", "--static", "1,2,3,4"}, 1},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--port", (folder / "no-such-port").string()});
    const CliRun run = Run(args);
    EXPECT_EQ(run.status, c.status) << c.args[0] << ' ' << c.args[1] << ": " << run.err;
    EXPECT_FALSE(run.err.empty());
  }
}

TEST_F(AccessoryCommandsOverPty, AnUnansweredRequestSaysWhatWentUnanswered) {
  sim->silent = true;
  auto served = Serve(64);
  const CliRun run = Run({"gsm", "show", "--port", served->Port()});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("The GSM module did not answer."), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("not search the logger"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace tarvin::testing
