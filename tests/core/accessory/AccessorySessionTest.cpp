// The GSM, GPRS, CO2 calibration and channel setup exchanges against a
// simulated logger: what each read stores, what each write leaves in the
// logger, and what a refusal or silence shows.
#include <functional>

#include "AccessoryFixture.h"

namespace tarvin::testing {
namespace {

// Logger types handed to Connect, each chosen for the exchanges it takes: 64 for GSM, GPRS and
// calibration, 21 for the birch channels, 51 for the universal inputs.
constexpr std::uint8_t GasCo2 = 64;
constexpr std::uint8_t BirchType = 21;
constexpr std::uint8_t UniversalType = 51;

class AccessorySessionTest : public AccessoryFixture {};

TEST_F(AccessorySessionTest, GsmReadThenWriteLeavesTheNewNumbersInTheLogger) {
  Connect(GasCo2);
  // The call only starts the exchange. Run lets it play out, so events and stored values are
  // checked after Run and not before.
  accessories.ReadGsm(s.engine);
  Run();
  ASSERT_TRUE(events.Heard(AccessoryEvent::GsmRead));
  EXPECT_EQ(s.state->Gsm.numbers[0], "13800000001");
  EXPECT_EQ(s.state->Gsm.intervalSeconds, 300);
  // The answer must stop the timer. Left running, it would later report a silent module, as the
  // test of the unanswered read shows.
  EXPECT_FALSE(s.clock.IsTimerRunning(TimerId::Reply));

  // Only the second number is given, and the interval is shorter than the logger ends up with.
  GsmSettings wanted{{"", "13900000002", ""}, 30};
  ASSERT_TRUE(accessories.WriteGsm(s.engine, wanted));
  Run();
  EXPECT_TRUE(events.Heard(AccessoryEvent::GsmWritten));
  EXPECT_EQ(s.host.Texts(), std::vector<std::string>{"Succeeded to setup mobile number."});
  // A write replaces all three numbers: the empty first slot clears the 13800000001 that was read
  // above.
  EXPECT_EQ(sim->phoneNumbers, (std::array<std::string, 3>{"", "13900000002", ""}));
  // 30 seconds were asked for and 60 arrive, so a short interval is raised on the way instead of
  // being refused.
  EXPECT_EQ(sim->alarmInterval, 60);
}

TEST_F(AccessorySessionTest, GsmWriteWithoutANumberSendsNothing) {
  Connect(GasCo2);
  // One number is enough for a write, but three empty ones are refused before a frame goes out.
  // The frame list is empty even after Connect, so it shows only what the accessory calls sent.
  EXPECT_FALSE(accessories.WriteGsm(s.engine, GsmSettings{{"", "", ""}, 120}));
  EXPECT_EQ(s.host.Texts(), std::vector<std::string>{"Please input a mobile phone number first."});
  EXPECT_TRUE(s.transport.SentFrames().empty());
}

TEST_F(AccessorySessionTest, RefusalsShowTheFailureTextsAndKeepTheState) {
  Connect(GasCo2);
  // With status 0 the simulated logger still answers, but refuses reads and writes alike.
  sim->status = 0;
  // A marker that a refused read must not overwrite.
  s.state->Gsm.numbers[0] = "kept";
  accessories.ReadGsm(s.engine);
  Run();
  accessories.WriteGsm(s.engine, GsmSettings{{"1", "", ""}, 60});
  Run();
  accessories.ReadGprs(s.engine);
  Run();
  accessories.WriteGprs(s.engine, GprsSettings{"1.2.3.4", "80", "apn"});
  Run();
  // One text for each of the four requests, in their order and compared letter for letter. The
  // reads name what could not be fetched, while the writes give a code, 12 for GSM and 13 for
  // GPRS.
  EXPECT_EQ(s.host.Texts(), (std::vector<std::string>{"\r\nFailed to get GSM setup information. Please try again!",
                                                       "Communication errorr, code 12.",
                                                       "\r\nFailed to get GPRS setup information. Please try again!",
                                                       "Communication errorr, code 13."}));
  EXPECT_EQ(s.state->Gsm.numbers[0], "kept");
  // A refused write still raises its event, with false as the result, so a listener learns that
  // the exchange is over.
  EXPECT_TRUE(events.Heard(AccessoryEvent::GsmWritten, false));
  EXPECT_TRUE(events.Heard(AccessoryEvent::GprsWritten, false));
}

// The parameter says whether the simulated logger uses the long GPRS layout.
class GprsLayouts : public AccessoryFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(GprsLayouts, WritesGoInTheLayoutTheReadCameIn) {
  const bool longLayout = GetParam();
  sim->longGprsLayout = longLayout;
  Connect(GasCo2);
  accessories.ReadGprs(s.engine);
  Run();
  ASSERT_TRUE(events.Heard(AccessoryEvent::GprsRead));
  // The read records the layout here, and the write below has no other hint of which one to use. A
  // write in the wrong layout would not be taken.
  EXPECT_EQ(s.state->LongGprsLayout, longLayout);
  EXPECT_EQ(s.state->Gprs.ip, "10.0.0.2");
  // The address has 26 characters, more than the short layout can carry.
  accessories.WriteGprs(s.engine, GprsSettings{"logger-gateway.example.org", "8080", "m2m"});
  Run();
  // The simulated firmware takes only its own layout.
  EXPECT_EQ(s.host.Texts().back(), "Succeeded to setup GPRS.");
  // The long layout keeps all 26 characters. The short one cuts the address after 15, which leaves
  // "logger-gateway." with its dot.
  EXPECT_EQ(sim->gprsIp, longLayout ? "logger-gateway.example.org" : "logger-gateway.");
  EXPECT_EQ(sim->gprsApn, "m2m");
  ASSERT_EQ(sim->writes.size(), 1u);
  // The size of the one write proves the layout apart from its content: 85 bytes for the long one,
  // 72 for the short.
  EXPECT_EQ(sim->writes[0].size(), longLayout ? 85u : 72u);
}

INSTANTIATE_TEST_SUITE_P(ShortAndLong, GprsLayouts, ::testing::Bool());

TEST_F(AccessorySessionTest, AnUnansweredReadIsResentThenGivenUpByTheReplyTimer) {
  Connect(GasCo2);
  sim->silent = true;
  accessories.ReadGsm(s.engine);
  // Three waits of 1300 ms and a margin of 200: the first frame, two resends, and then the timer
  // gives up.
  Run(1300 * 3 + 200);
  EXPECT_EQ(s.transport.SentFrames().size(), 3u);
  EXPECT_FALSE(s.clock.IsTimerRunning(TimerId::Reply));
  EXPECT_FALSE(events.Heard(AccessoryEvent::GsmRead));
  // The logger answered who it is: only the module is silent.
  EXPECT_EQ(s.host.Texts(), std::vector<std::string>{"The GSM module did not answer."});
  EXPECT_TRUE(s.engine.Connected());
}

// A write whose text holds a control byte, for the logger type that takes it.
struct RefusedText {
  std::uint8_t type;
  // A function, as each row calls a different write method with its own arguments. It returns
  // false when the write is refused.
  std::function<bool(AccessorySession&, Engine&)> write;
  // How the message begins. Numbers in it count from one, so index 3 is "channel 4".
  const char* subject;
};

class RefusedTexts : public AccessoryFixture, public ::testing::WithParamInterface<RefusedText> {};

TEST_P(RefusedTexts, AreNotSentAndSayWhichText) {
  Connect(GetParam().type);
  EXPECT_FALSE(GetParam().write(accessories, s.engine));
  EXPECT_EQ(s.host.Texts(), std::vector<std::string>{std::string(GetParam().subject) +
                                                     " must not hold a carriage return, a line feed or another "
                                                     "control character."});
  EXPECT_TRUE(s.transport.SentFrames().empty());
}

// One row for each method that writes text, each with a different control byte: a line break, an
// escape, a tab and a bell. The other texts of a row are acceptable, so the message must name the
// right one.
INSTANTIATE_TEST_SUITE_P(
    EveryAccessoryText, RefusedTexts,
    ::testing::Values(
        RefusedText{GasCo2, [](AccessorySession& a, Engine& e) { return a.WriteGsm(e, {{"1", "2\r\n3", ""}, 60}); },
                    "Phone number 2"},
        RefusedText{GasCo2, [](AccessorySession& a, Engine& e) { return a.WriteGprs(e, {"1.2.3.4", "80", "apn\x1B"}); },
                    "The APN"},
        RefusedText{UniversalType,
                    [](AccessorySession& a, Engine& e) {
                      UniversalInputs inputs{};
                      // The tab stands before an ordinary letter: one control byte anywhere in the
                      // text is enough for a refusal.
                      inputs[3].unit = "\tV";
                      return a.WriteUniversalInputs(e, inputs);
                    },
                    "The unit symbol of channel 4"},
        RefusedText{BirchType,
                    [](AccessorySession& a, Engine& e) { return a.WriteBirchChannels(e, {}, {"mA", "\x07", ""}); },
                    "The unit symbol"}));

TEST_F(AccessorySessionTest, CalibrationReadAndWriteRoundTrip) {
  Connect(GasCo2);
  accessories.ReadCalibration(s.engine);
  Run();
  EXPECT_TRUE(events.Heard(AccessoryEvent::CalibrationRead));
  EXPECT_EQ(s.state->Co2Calibration, 400);
  accessories.WriteCalibration(s.engine, 1000);
  Run();
  EXPECT_TRUE(events.Heard(AccessoryEvent::CalibrationWritten));
  EXPECT_EQ(sim->co2Calibration, 1000);
  // The write is checked in the simulator, and this second read shows that the new value also
  // comes back into the state, 1000 in place of 400.
  accessories.ReadCalibration(s.engine);
  Run();
  EXPECT_EQ(s.state->Co2Calibration, 1000);
  // No reply timer guards it, as the logger answers at once or not at all.
  EXPECT_FALSE(s.clock.IsTimerRunning(TimerId::Reply));
}

TEST_F(AccessorySessionTest, UniversalInputsBecomeTheChannelUnitsAndSurviveAWrite) {
  Connect(UniversalType);
  sim->universal[1].unit = "V";
  accessories.ReadUniversalInputs(s.engine);
  Run();
  ASSERT_TRUE(events.Heard(AccessoryEvent::UniversalInputsRead));
  EXPECT_EQ(s.state->UniversalInputs[0].measureLow, 4);
  EXPECT_EQ(s.state->UniversalInputs[0].displayHigh, 100);
  EXPECT_EQ(s.state->UnitText[1], "V");
  // One unit read from the logger fills both the text and the label of its channel.
  EXPECT_EQ(s.state->UnitLabel[1], "V");
  EXPECT_EQ(s.host.progressText, "Read Cedar-Uni configuration...");

  // The edit is made on a copy, so the state can show the new values only through the read that
  // follows the write.
  UniversalInputs edited = s.state->UniversalInputs;
  edited[2].measureLow = 1;
  edited[2].unit = "Pa";
  accessories.WriteUniversalInputs(s.engine, edited);
  // Checked before Run: the write notes the reply it waits for at once, and the reply sets the
  // note back to 0.
  EXPECT_EQ(s.state->ExpectedReply, 0xA5);
  Run();
  EXPECT_TRUE(events.Heard(AccessoryEvent::UniversalInputsWritten));
  EXPECT_EQ(s.state->ExpectedReply, 0);
  accessories.ReadUniversalInputs(s.engine);
  Run();
  EXPECT_EQ(s.state->UniversalInputs[2].measureLow, 1);
  EXPECT_EQ(s.state->UnitText[2], "Pa");
}

TEST_F(AccessorySessionTest, BirchChannelsReadWriteAndTheUnitsOfTheUserKinds) {
  Connect(BirchType);
  accessories.ReadBirchChannels(s.engine);
  Run();
  ASSERT_TRUE(events.Heard(AccessoryEvent::BirchChannelsRead));
  EXPECT_EQ(s.state->UserUnitTexts[2], "Hz");
  EXPECT_EQ(s.state->UnitText[2], "Hz");  // channel 3 is of kind 19
  EXPECT_FLOAT_EQ(s.state->BirchChannels.multiplier, 1.0f);

  BirchChannelSetup setup = s.state->BirchChannels;
  setup.currents[0].displayLow = -5;
  setup.multiplier = 1.5f;
  // "kPa1" has four characters, one over the limit, so nothing is written. The same setup goes
  // through below once the unit is "kPa".
  EXPECT_FALSE(accessories.WriteBirchChannels(s.engine, setup, {"mA", "kPa1", "Hz"}));
  EXPECT_EQ(s.host.Texts().back(), "Error: The UNIT SYMBOL must be no more than 3 characters.");
  ASSERT_TRUE(accessories.WriteBirchChannels(s.engine, setup, {"mA", "kPa", "rpm"}));
  Run();
  EXPECT_EQ(s.host.Texts().back(), "Succeeded to setup birch channels setup.");
  EXPECT_EQ(sim->birchCurrents[0].displayLow, -5);
  // The logger holds the multiplier as a whole number of ten-thousandths: 1.5 becomes 15000.
  EXPECT_EQ(sim->birchMultiplier, 15000);
  EXPECT_EQ(sim->birchUnits[2], "rpm");
  // The units written also reach the channel texts, without another read.
  EXPECT_EQ(s.state->UnitText[1], "kPa");
}

TEST_F(AccessorySessionTest, AListenerThatLeftHearsNothing) {
  Connect(GasCo2);
  HeardEvents closedDialog;
  accessories.AddListener(&closedDialog);
  accessories.ReadCalibration(s.engine);
  // The listener leaves after the request went out and before the answer comes, as when a dialog
  // is closed early. The answer must then reach only the listener that is still there.
  accessories.RemoveListener(&closedDialog);
  Run();
  EXPECT_TRUE(closedDialog.heard.empty());
  EXPECT_TRUE(events.Heard(AccessoryEvent::CalibrationRead));
}

}  // namespace
}  // namespace tarvin::testing
