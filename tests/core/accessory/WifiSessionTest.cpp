// The WiFi module exchange against a simulated module behind the logger: the
// read through command mode, the set sequence, restart, scan, closing, the
// timeouts and the refusals of values the text commands cannot carry.
#include "AccessoryFixture.h"
#include "core/accessory/WifiScanList.h"

namespace tarvin::testing {
namespace {

// Drives the WiFi part of the accessory session. Most tests start from OpenAndRead, which leaves
// the module in command mode with its settings in the state; those about failing reads open the
// dialog themselves.
class WifiSessionTest : public AccessoryFixture {
 protected:
  WifiSession& Wifi() { return accessories.Wifi(); }

  // Opens the dialog and reads the module to "Read Success".
  void OpenAndRead() {
    Connect(64);
    // Open goes before Read: it is what starts the dialog that the read belongs to.
    Wifi().Open(s.engine);
    Wifi().Read(s.engine);
    Run(2000);
    ASSERT_TRUE(events.Heard(AccessoryEvent::WifiRead));
    // What the read sent and showed is dropped, so a test compares only what its own calls cause.
    s.transport.ClearSent();
    s.host.messages.clear();
  }

  // The bytes the trace showed, back as text.
  std::string TracedText() const {
    std::string text;
    for (const TraceRow& row : s.host.traceRows) {
      for (const std::string& cell : row.cells) {
        // A cell holds one byte as hexadecimal text, so "41" gives the letter A. Empty cells are
        // skipped because std::stoi throws on text without a number.
        if (!cell.empty()) text += static_cast<char>(std::stoi(cell, nullptr, 16));
      }
    }
    return text;
  }
};

TEST_F(WifiSessionTest, ReadEntersCommandModeAndFillsEverySetting) {
  OpenAndRead();
  const WifiSettings& w = s.state->Wifi;
  EXPECT_EQ(w.mode, "STA");
  EXPECT_EQ(w.channel, "Auto");
  EXPECT_EQ(w.ssid, "Plant-WiFi");
  EXPECT_EQ(w.key, "s3cret-key");
  EXPECT_EQ(w.protocol, "TCP");
  EXPECT_EQ(w.networkMode, "S");
  EXPECT_EQ(w.serverAddress, "10.0.0.5");
  EXPECT_EQ(w.port, "8899");
  EXPECT_EQ(w.addressMode, "DHCP");
  EXPECT_EQ(w.gateway, "192.168.1.1");
  EXPECT_EQ(Wifi().Step(), WifiStep::Ready);
  // The module stays in command mode after the read, so a later set, scan or restart need not
  // enter it again.
  EXPECT_TRUE(sim->wifi.InCommandMode());
  EXPECT_FALSE(s.clock.IsTimerRunning(TimerId::Accessory));
}

TEST_F(WifiSessionTest, SetWithoutChangesSendsOnlyThePowerSetting) {
  OpenAndRead();
  // Set compares the wanted settings with those in the state and skips each stage that is the
  // same. The power setting goes even when nothing else has changed.
  EXPECT_TRUE(Wifi().Set(s.engine, s.state->Wifi).ok());
  Run(500);
  EXPECT_EQ(SentTexts(), std::vector<std::string>{"AT+SLPTYPE=2,3\r\n"});
  EXPECT_EQ(s.host.Texts(), std::vector<std::string>{"Set Success"});
  EXPECT_TRUE(events.Heard(AccessoryEvent::WifiSet));
}

TEST_F(WifiSessionTest, SetSendsTheChangedStagesInOrderAndMasksTheKeyInTheTrace) {
  OpenAndRead();
  // Switched on only after the read, so the rows hold the set sequence alone.
  s.engine.SetTraceEnabled(true);
  WifiSettings wanted = s.state->Wifi;
  wanted.channel = "6";
  // The socket command joins protocol and network mode: "TCP" and "C" give TCPC, followed by the
  // unchanged address and port.
  wanted.networkMode = "C";
  // Only the key changes, yet the SSID goes with it, since one command carries both.
  wanted.key = "new-secret";
  wanted.addressMode = "STATIC";
  ASSERT_TRUE(Wifi().Set(s.engine, wanted).ok());
  Run(2000);
  EXPECT_EQ(SentTexts(), (std::vector<std::string>{"AT+CHANNEL=6\r\n", "AT+SOCKA=TCPC,10.0.0.5,8899\r\n",
                                                   "AT+WSTA=Plant-WiFi,new-secret\r\n",
                                                   "AT+WANN=STATIC,192.168.1.50,255.255.255.0,192.168.1.1,192.168.1.1\r\n",
                                                   "AT+SLPTYPE=2,3\r\n"}));
  EXPECT_EQ(s.host.Texts(), std::vector<std::string>{"Set Success"});
  // The module got the real key. Only the trace below shows it as three asterisks.
  EXPECT_EQ(sim->wifi.settings.station, "Plant-WiFi,new-secret");
  // After the set the state holds the new values, so the next Set compares with these.
  EXPECT_EQ(s.state->Wifi.key, "new-secret");
  const std::string traced = TracedText();
  EXPECT_NE(traced.find("AT+WSTA=Plant-WiFi,***\r\n"), std::string::npos) << traced;
  EXPECT_EQ(traced.find("new-secret"), std::string::npos);
}

TEST_F(WifiSessionTest, ValuesThatWouldChangeTheCommandAreRefused) {
  OpenAndRead();
  const struct {
    // A pointer to the member, so that one loop can spoil a different setting in each row.
    std::string WifiSettings::*field;
    const char* value;
    const char* subject;
  } cases[] = {
      {&WifiSettings::ssid, "a,b", "The SSID"},
      {&WifiSettings::key, "x\r\nAT+Z", "The key"},
      {&WifiSettings::serverAddress, "h\n", "The server address"},
      {&WifiSettings::port, "1,2", "The port"},
      {&WifiSettings::dns, "8.8.8.8,", "The DNS"},
      {&WifiSettings::ssid, "Plant\x1B[2J", "The SSID"},
      {&WifiSettings::key, "tab\tbed", "The key"},
      {&WifiSettings::gateway, "10.0.0.1\x7F", "The gateway"},
  };
  for (const auto& c : cases) {
    // A fresh copy each time keeps the earlier bad values out, so the error can only be about this
    // row's field. A comma would split one value into two, as "a,b" would push the key one place
    // on, and a line break would end the command early.
    WifiSettings wanted = s.state->Wifi;
    wanted.*c.field = c.value;
    EXPECT_EQ(Wifi().Set(s.engine, wanted).error(),
              std::string(c.subject) + " must not hold a comma, a carriage return, a line feed or another control character.");
  }
  // Time passes before the check, so a command sent late would show as well.
  Run(500);
  EXPECT_TRUE(SentTexts().empty());
}

TEST_F(WifiSessionTest, RepliesWithoutOkFourTimesEndTheReadWithReadFailed) {
  Connect(64);
  // The module answers but does not say OK, which counts as a refusal and not as silence.
  sim->wifi.behaviour = SimWifiModule::Behaviour::NoOk;
  Wifi().Open(s.engine);
  Wifi().Read(s.engine);
  Run(4000);
  // The four refusals give one message, at the end, and not one each.
  EXPECT_EQ(s.host.Texts(), std::vector<std::string>{"Read Failed"});
  EXPECT_TRUE(events.Heard(AccessoryEvent::WifiRead, false));
  // "+++" and "a", then "a" sent again on each of three refusals.
  const std::vector<std::string> sent = SentTexts();
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "a"), 4);
}

TEST_F(WifiSessionTest, ASilentModuleEndsEachStepAtItsTimeout) {
  Connect(64);
  sim->wifi.behaviour = SimWifiModule::Behaviour::Silent;
  Wifi().Open(s.engine);
  Wifi().Read(s.engine);
  // The entry text is sent, then twice more at the resend interval, and only after the last one
  // does the step timeout count. The run stops 100 ms short of that.
  Run(2 * WifiSession::EntryResendMs + WifiSession::StepTimeoutMs - 100);
  EXPECT_TRUE(s.host.Texts().empty());
  // 200 ms more passes the limit by 100, and the read fails.
  Run(200);
  // The "a" that follows an answered "+++" is not sent, as no answer came.
  EXPECT_EQ(SentTexts(), (std::vector<std::string>{"+++", "+++", "+++"}));
  EXPECT_EQ(s.host.Texts(), std::vector<std::string>{"Read Failed"});
  EXPECT_EQ(Wifi().Step(), WifiStep::Idle);
  EXPECT_FALSE(s.clock.IsTimerRunning(TimerId::Accessory));
}

TEST_F(WifiSessionTest, ClosingLeavesCommandModeFirstAndRoutingReturnsToTheFamily) {
  OpenAndRead();
  EXPECT_TRUE(s.state->WifiRouting);
  // False means that the dialog cannot close yet: the module must leave command mode first. The
  // WifiClosed event tells when it has.
  EXPECT_FALSE(Wifi().RequestClose(s.engine));
  Run(500);
  EXPECT_TRUE(events.Heard(AccessoryEvent::WifiClosed));
  EXPECT_FALSE(s.state->WifiRouting);
  EXPECT_FALSE(sim->wifi.InCommandMode());
  // Frames reach the family again: a GSM read is answered.
  accessories.ReadGsm(s.engine);
  Run();
  EXPECT_TRUE(events.Heard(AccessoryEvent::GsmRead));
}

TEST_F(WifiSessionTest, EndingInTheMiddleOfAStepStopsEverything) {
  Connect(64);
  sim->wifi.behaviour = SimWifiModule::Behaviour::Silent;
  Wifi().Open(s.engine);
  Wifi().Read(s.engine);
  Run(100);
  // End waits for nothing and reports nothing: no message and no event, not even a failed read,
  // though a step was under way.
  Wifi().End(s.engine);
  Run(WifiSession::StepTimeoutMs);
  EXPECT_FALSE(s.state->WifiRouting);
  EXPECT_TRUE(s.host.Texts().empty());
  EXPECT_TRUE(events.heard.empty());
}

TEST_F(WifiSessionTest, RestartAndScan) {
  OpenAndRead();
  Wifi().Scan(s.engine);
  Run(500);
  ASSERT_TRUE(events.Heard(AccessoryEvent::WifiScanned));
  ASSERT_EQ(Wifi().Networks().size(), 2u);
  // The second network: the list keeps the order in which the module named them.
  EXPECT_EQ(Wifi().Networks()[1].ssid, "Office");
  EXPECT_EQ(Wifi().Networks()[1].authentication, "WPAPSK");
  Wifi().Restart(s.engine);
  Run(500);
  EXPECT_EQ(s.host.Texts(), std::vector<std::string>{"Restart Success"});
  // A restart takes the module out of command mode, and the session must know it, or it would try
  // to leave that mode on closing.
  EXPECT_FALSE(Wifi().InCommandMode());
  EXPECT_EQ(sim->wifi.restarts, 1);
  // Out of command mode, the dialog closes at once.
  EXPECT_TRUE(Wifi().RequestClose(s.engine));
  EXPECT_FALSE(s.state->WifiRouting);
}

TEST(WifiScanList, HeadingSkippedUnendedTailIgnoredAndAtMostThirtyNetworks) {
  // Lines end with a line feed and then a carriage return. The first two, the status and the
  // column names, are no networks.
  std::string reply = "+OK=\n\rSSID,BSSID,Encryption,Authentication\n\r";
  for (int i = 0; i < 40; ++i) reply += "net" + std::to_string(i) + ",bssid,AES,WPA2PSK\n\r";
  // No line end follows, so this may be half a network and is not taken.
  reply += "tail-without-end";
  const std::vector<WifiNetwork> networks = ParseWifiScan(reply);
  ASSERT_EQ(networks.size(), MaxWifiNetworks);
  EXPECT_EQ(networks[0].ssid, "net0");
  // Of the 40 networks the first 30 stay, net0 to net29. The rest are dropped without an error.
  EXPECT_EQ(networks[29].ssid, "net29");
  EXPECT_EQ(networks[0].encryption, "AES");
  // The only line after the heading is unended, which leaves nothing.
  EXPECT_TRUE(ParseWifiScan("+OK=\n\rheading\n\rlast-unended").empty());
  EXPECT_TRUE(ParseWifiScan("").empty());
  // A line with a single column still makes a network, with the columns it lacks left empty.
  const std::vector<WifiNetwork> short_ = ParseWifiScan("+OK=\n\rh\n\ronly\n\r");
  ASSERT_EQ(short_.size(), 1u);
  EXPECT_EQ(short_[0].ssid, "only");
  EXPECT_EQ(short_[0].bssid, "");
}

}  // namespace
}  // namespace tarvin::testing
