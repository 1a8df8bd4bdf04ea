// The mass-storage logger in the session: Connect, its configuration read and
// write, the download worker and unplugging, on the virtual clock with the
// simulated logger behind the SCSI link.
#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>
#include <mutex>

#include "core/config/ConfigSession.h"
#include "core/families/FamilyTable.h"
#include "core/families/pdf_data/MassStorageSession.h"
#include "core/families/pdf_data/PdfDataPane.h"
#include "core/link/SgIoLink.h"
#include "core/operations/OperationHooks.h"
#include "core/session/ThreadTasks.h"
#include "sim/SimMassStorageLogger.h"
#include "support/InlineTasks.h"
#include "support/Session.h"

namespace tarvin::testing {
namespace {

// 14 readings a minute apart from 15 March 2024 10:20:30: packets of 6, 6 and 2.
std::vector<SimMassStorageReading> FourteenReadings() {
  std::vector<SimMassStorageReading> readings;
  for (int i = 0; i < 14; ++i) {
    // The values are tenths: channel 1 climbs from 21.5 to 22.8, while channel 2 stays at -3.2.
    // The minutes end at 33, so no carry into the hour is needed; more than 40 readings would need
    // one.
    readings.push_back({{2024, 3, 15, 10, 20 + i, 30}, static_cast<std::int16_t>(215 + i), static_cast<std::int16_t>(-32)});
  }
  return readings;
}

// Puts a session with a simulated logger behind the mass-storage hooks of the engine. The engine,
// host, clock and state come from Session, and a test drives them by advancing the virtual clock.
// Tests that need a faulty logger build their own MassStorageSession, hook it in for a while and
// then put this one back.
class MassStorage : public ::testing::Test, public Session {
 protected:
  // The clock starts at 09:00:00 on 20 March 2024, and the write test expects this very time in
  // the block it sends.
  MassStorage() : Session({2024, 3, 20, 9, 0, 0, 0}) {
    loggerSession.Plug({.operations = true, .configuration = true});
    // The hooks must be in place before the first Connect. Taking the address here is fine, as the
    // members with initialisers below are already built when the constructor body runs.
    engine.SetMassStorageHooks(&massStorage);
    state->FirstConnectPending = true;
    logger.SetReadings(FourteenReadings());
  }

  bool Connect() {
    engine.Connect();
    // The connection is judged only after 100 virtual milliseconds, which gives work timed on the
    // clock a chance to run.
    clock.Advance(100);
    return engine.Connected();
  }
  bool Download() {
    if (!operations.Download().Start(engine)) return false;
    // True means that the download ended within 60 virtual seconds, not that it succeeded; callers
    // look at LastEnd().succeeded for that.
    return clock.RunUntil([this] { return massStorage.LastEnd().finished; }, 60000);
  }
  // Readings from before the download, to show that a failed one keeps them.
  void HoldEarlierReadings() {
    // The 99.5 lies outside the 21.5 to 22.8 of the simulated readings, so even a partly replaced
    // set would show.
    state->ReadingCount = 3;
    state->ReadingValues[0][0] = 99.5f;
  }

  ConfigSession& config = loggerSession.Configuration();
  OperationHooks& operations = loggerSession.Operations();
  // The order of these members matters: massStorage is built from logger and tasks, so both must
  // be declared before it, and they are destroyed after it.
  SimMassStorageLogger logger;
  InlineTasks tasks{clock};
  MassStorageSession massStorage{logger.Devices(), [this] { return logger.MakeLink(); }, tasks};
};

TEST_F(MassStorage, ConnectTakesItBeforeAnySerialPortWhateverTheLetterCaseOfItsInquiry) {
  for (auto [vendor, product] : {std::pair{"Holtek", "DataLogger"}, {"HOLTEK", "DATALOGGER"}, {"holtek", "datalogger"}}) {
    SCOPED_TRACE(vendor);
    SimMassStorageSettings settings;
    settings.vendor = vendor;
    settings.product = product;
    logger.SetSettings(settings);
    // Each round has to connect anew, or the later spellings would pass on the connection made
    // with the first one.
    engine.Disconnect();
    host.messages.clear();
    // A serial port is on offer too. That no frame goes out over the transport shows that the
    // mass-storage logger was taken before the port was tried.
    ports.ports = {"/dev/ttyACM0"};
    ASSERT_TRUE(Connect());
    EXPECT_TRUE(state->MassStorageMode);
    EXPECT_EQ(state->LoggerFamily, Family::PdfData);
    EXPECT_EQ(state->DeviceState, RunStateStandby);
    EXPECT_FALSE(state->FirstConnectPending);
    EXPECT_EQ(host.Texts(), std::vector<std::string>{"Connect USB Success"});
    EXPECT_TRUE(transport.SentFrames().empty());
    EXPECT_EQ(host.panes.back(), PdfDataSetupPane);
    EXPECT_GE(host.refreshes, 1);
  }
}

TEST_F(MassStorage, WithoutItConnectGoesOnToTheSerialPorts) {
  SimMassStorageSettings other;
  other.vendor = "Generic";
  // Covers two ways of not finding the logger: nothing is plugged in, or a device is there whose
  // vendor text does not match.
  for (bool unplugged : {true, false}) {
    logger.SetSettings(unplugged ? SimMassStorageSettings{} : other);
    if (unplugged) logger.Unplug(); else logger.PlugIn();
    host.messages.clear();
    EXPECT_FALSE(Connect());
    EXPECT_FALSE(state->MassStorageMode);
    ASSERT_EQ(host.messages.size(), 1u);
    // With start position 0, rfind can match only at the very beginning, so this is a prefix test
    // and the rest of the message is free to vary.
    EXPECT_EQ(host.messages[0].text.rfind("Did not find any devices", 0), 0u);
  }
}

TEST_F(MassStorage, ARefusedOpenSaysWhichDeviceAndWhatIsMissing) {
  logger.RefuseOpen({OpenStatus::PermissionDenied, ScsiPermissionAdvice(SimMassStorageLogger::DevicePath)});
  // The port is offered so that the empty list of sent frames below means something: Connect
  // stopped although it had somewhere else to go.
  ports.ports = {"/dev/ttyACM0"};
  EXPECT_FALSE(Connect());
  // The serial ports are not tried: their failure would hide the reason.
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_NE(host.messages[0].text.find("/dev/sgSIM"), std::string::npos);
  EXPECT_NE(host.messages[0].text.find("udev rule"), std::string::npos);
  EXPECT_TRUE(transport.SentFrames().empty());
}

TEST_F(MassStorage, RefusedConfigurationBlocksLeaveTheStateAsItWas) {
  struct Case {
    const char* name;
    std::function<void(SimMassStorageLogger&)> spoil;
    const char* message;  // nullptr: refused without a word
  } cases[] = {
      {"wrong CRC", [](SimMassStorageLogger& l) { l.CorruptConfigCrc(); }, "\n CRC error"},
      {"wrong head", [](SimMassStorageLogger& l) { l.EditConfig([](auto& b) { b[0] = 0xA5; }); }, nullptr},
      {"start mode 9", [](SimMassStorageLogger& l) { l.EditConfig([](auto& b) { b[39] = 9; }); },
       "\n The logger's configuration names a start mode this program does not know; it was not taken."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own logger, so one fault does not carry over into the next. It is
    // declared before the session that uses it and so outlives it.
    SimMassStorageLogger spoilt;
    c.spoil(spoilt);
    InlineTasks spoiltTasks{clock};
    MassStorageSession spoiltSession{spoilt.Devices(), [&spoilt] { return spoilt.MakeLink(); }, spoiltTasks};
    engine.SetMassStorageHooks(&spoiltSession);
    host.messages.clear();
    EXPECT_FALSE(Connect());
    EXPECT_FALSE(state->MassStorageMode);
    // These four checks guard against a block that is decoded halfway: family, channel count and
    // serial number must all still be as before the refusal.
    EXPECT_EQ(state->LoggerFamily, Family::None);
    EXPECT_EQ(state->ChannelCount, 0u);
    EXPECT_EQ(state->SerialNumber[0], '\0');
    // Then, as without the logger, the serial ports.
    ASSERT_EQ(host.messages.size(), c.message ? 2u : 1u);
    if (c.message) {
      EXPECT_EQ(host.messages[0].text, c.message);
    }
    // spoiltSession dies at the end of this round, and the engine must not be left pointing at it.
    engine.SetMassStorageHooks(&massStorage);
  }
}

TEST_F(MassStorage, DownloadOfThreePacketsBringsFourteenReadingsAndSavesThem) {
  ASSERT_TRUE(Connect());
  ASSERT_TRUE(Download());
  EXPECT_TRUE(massStorage.LastEnd().succeeded);
  // Fourteen readings at six to a packet make 6 + 6 + 2, so three packets are asked for, counted
  // from 1.
  EXPECT_EQ(logger.PacketsAsked(), (std::vector<std::uint16_t>{1, 2, 3}));
  // The total is known only once a packet has come in, so the first progress line says 1 and the
  // later ones 3. The last packet is followed by the success line instead of another count.
  EXPECT_EQ(host.dialog, (std::vector<std::string>{"Downloading data, please wait...",
                                                   "\r\nDownloading 0 packages, total 1 packages...",
                                                   "\r\nDownloading 1 packages, total 3 packages...",
                                                   "\r\nDownloading 2 packages, total 3 packages...", "\r\nSuccess."}));
  EXPECT_TRUE(host.finished);
  ASSERT_EQ(state->ReadingCount, 14);
  // The time text is built from begin and end, fourteen digits from year to second, so the
  // comparison does not depend on a terminating zero.
  EXPECT_EQ(std::string(state->ReadingTimes[0].begin(), state->ReadingTimes[0].end()), "20240315102030");
  EXPECT_EQ(std::string(state->ReadingTimes[13].begin(), state->ReadingTimes[13].end()), "20240315103330");
  EXPECT_FLOAT_EQ(state->ReadingValues[13][0], 22.8f);
  EXPECT_FLOAT_EQ(state->ReadingValues[13][1], -3.2f);
  EXPECT_EQ(SavedFiles().size(), 1u);
  EXPECT_TRUE(massStorage.LastEnd().finish.saved);
}

TEST_F(MassStorage, APacketWithAWrongCrcIsAskedAgain) {
  // Packet 2 is spoilt once. Only that packet is asked for a second time, and the download then
  // goes on to 3 instead of starting over.
  logger.CorruptCrc(2, 1);
  ASSERT_TRUE(Connect());
  ASSERT_TRUE(Download());
  EXPECT_EQ(logger.PacketsAsked(), (std::vector<std::uint16_t>{1, 2, 2, 3}));
  EXPECT_TRUE(host.DialogShows("\r\n USB communication anomaly..."));
  EXPECT_EQ(host.dialog.back(), "\r\nSuccess.");
  EXPECT_EQ(state->ReadingCount, 14);
}

TEST_F(MassStorage, FailedDownloadsKeepTheReadingsInViewAndSaveNothing) {
  struct Case {
    const char* name;
    std::function<void(SimMassStorageLogger&)> fault;
    bool anomalyShown;
  } cases[] = {
      // The fifth CRC error ends the download, on the last packet as on any other.
      {"five CRC errors", [](SimMassStorageLogger& l) { l.CorruptCrc(2, 5); }, true},
      {"five CRC errors on the last packet", [](SimMassStorageLogger& l) { l.CorruptCrc(3, 5); }, true},
      {"vanished mid-download", [](SimMassStorageLogger& l) { l.VanishAfterPacket(2); }, true},
      {"seven records", [](SimMassStorageLogger& l) { l.EditPacket(2, [](auto& p) { p[8] = 7; }); }, true},
      {"total 65535", [](SimMassStorageLogger& l) { l.EditPacket(2, [](auto& p) { p[6] = p[7] = 0xFF; }); }, true},
      {"packet marked invalid", [](SimMassStorageLogger& l) { l.EditPacket(2, [](auto& p) { p[3] = 0; }); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimMassStorageLogger faulty;
    faulty.SetReadings(FourteenReadings());
    c.fault(faulty);
    InlineTasks faultyTasks{clock};
    MassStorageSession faultySession{faulty.Devices(), [&faulty] { return faulty.MakeLink(); }, faultyTasks};
    // The connection through the previous session has to end first, so that Connect below really
    // goes through faultySession.
    engine.Disconnect();
    engine.SetMassStorageHooks(&faultySession);
    ASSERT_TRUE(Connect());
    // Set after Connect and before the download, so that whatever happens to these readings is the
    // download's doing.
    HoldEarlierReadings();
    ASSERT_TRUE(operations.Download().Start(engine));
    ASSERT_TRUE(clock.RunUntil([&] { return faultySession.LastEnd().finished; }, 60000));
    EXPECT_FALSE(faultySession.LastEnd().succeeded);
    // A packet that the logger itself marks invalid ends the download without the anomaly line. In
    // the other cases that line comes before the closing one.
    EXPECT_EQ(host.DialogShows("\r\n USB communication anomaly..."), c.anomalyShown);
    EXPECT_EQ(host.dialog.back(), "\r\n data packet download exception...");
    EXPECT_TRUE(host.finished);
    EXPECT_EQ(state->ReadingCount, 3);
    EXPECT_FLOAT_EQ(state->ReadingValues[0][0], 99.5f);
    EXPECT_EQ(SavedFiles().size(), 0u);
    engine.SetMassStorageHooks(&massStorage);
  }
}

TEST_F(MassStorage, AnEmptyLoggerHasNoData) {
  logger.SetReadings({});
  ASSERT_TRUE(Connect());
  ASSERT_TRUE(Download());
  // Having nothing to download counts as success; only the dialog text and the missing file tell
  // it from a normal download.
  EXPECT_TRUE(massStorage.LastEnd().succeeded);
  EXPECT_EQ(host.dialog.back(), "\r\n no data...");
  EXPECT_EQ(SavedFiles().size(), 0u);
}

TEST_F(MassStorage, DownloadOfAGoneLoggerSaysSo) {
  ASSERT_TRUE(Connect());
  logger.Unplug();
  host.messages.clear();
  // The missing logger is noticed when the download starts, so Start itself returns false and
  // there is no end to wait for.
  EXPECT_FALSE(operations.Download().Start(engine));
  EXPECT_EQ(host.Texts(), std::vector<std::string>{"Failed to open datalog device!"});
}

TEST_F(MassStorage, UnpluggingEndsTheConnectionQuietlyWithin600Ms) {
  ASSERT_TRUE(Connect());
  host.messages.clear();
  // A full second with the logger plugged in comes first, to show that the watch does not end a
  // good connection. It is longer than the 600 ms allowed for noticing the unplugging.
  clock.Advance(1000);
  EXPECT_TRUE(engine.Connected()) << "still plugged in";
  logger.Unplug();
  const std::uint64_t unpluggedAt = clock.ElapsedMs();
  ASSERT_TRUE(clock.RunUntil([&] { return !engine.Connected(); }, 600));
  EXPECT_LE(clock.ElapsedMs() - unpluggedAt, 600u);
  EXPECT_FALSE(state->MassStorageMode);
  EXPECT_TRUE(host.messages.empty());
  // The watch must stop with the connection, or it would go on running with nothing to watch.
  EXPECT_FALSE(clock.IsTimerRunning(TimerId::MassStorageWatch));
  EXPECT_TRUE(engine.CanConnect());
}

TEST_F(MassStorage, PropertyReadsTheConfigurationAgain) {
  ASSERT_TRUE(Connect());
  host.messages.clear();
  engine.RunPropertyCommand();
  EXPECT_EQ(host.Texts(), std::vector<std::string>{"Successful property acquisition"});
}

TEST_F(MassStorage, WriteSendsTheBlockWithTheClockAfterTheConfirmation) {
  ASSERT_TRUE(Connect());
  host.messages.clear();
  // Start mode 1 carries a parameter, here a delay of 600, which makes the block 50 bytes long;
  // without one it has 46.
  state->StartMode = 1;
  state->StartParameter = 600;
  EXPECT_EQ(config.Write(engine), WriteState::Succeeded);
  EXPECT_EQ(host.questions.back(), "Are you sure to set new configuration to the logger,will delete data?");
  EXPECT_EQ(host.Texts(), std::vector<std::string>{"Successful synchronous configuration"});
  const auto writes = logger.ConfigWrites();
  ASSERT_EQ(writes.size(), 1u);
  ASSERT_EQ(writes[0].size(), 50u);
  // The clock starts at byte 22, after head and command (3), name (10), type (1), model (5) and
  // the two intervals (3). It is BCD: second, minute, hour, day, month, century, year, here
  // 09:00:00 on 20 March 2024.
  EXPECT_EQ(std::vector<std::uint8_t>(writes[0].begin() + 22, writes[0].begin() + 29),
            (std::vector<std::uint8_t>{0x00, 0x00, 0x09, 0x20, 0x03, 0x20, 0x24}));
}

TEST_F(MassStorage, WriteRefusesAnInvalidConfigurationWithNumberedLines) {
  ASSERT_TRUE(Connect());
  host.messages.clear();
  // Each value is chosen to break a rule. With both intervals at 0, the log interval is neither
  // above the sampling interval nor at least 2. In channel 1 the upper limit does exceed the
  // lower, but 200 and -40 lie outside -30 to 158. All the faults come in one message, and nothing
  // is sent.
  state->SamplingInterval = 0;
  state->LogInterval = 0;
  state->AlarmHigh = {200, 100};
  state->AlarmLow = {-40, 0};
  EXPECT_EQ(config.Write(engine), WriteState::Refused);
  EXPECT_EQ(host.Texts(), std::vector<std::string>{
                         "Configuration is invalid."
                         "\r\n1. Sampling interval is invalid, and it must be between 1 and 240."
                         "\r\n2. Log interval must be more than Sampling interval."
                         "\r\n3. Log interval must be between 2 and 86400."
                         "\r\n4. The upper limit of the channel should be greater than the lower limit.And it must be "
                         "between -30 and 158."});
  EXPECT_TRUE(logger.ConfigWrites().empty());
}

TEST_F(MassStorage, WriteFailuresAreSaid) {
  ASSERT_TRUE(Connect());
  logger.FailWrites();
  host.messages.clear();
  EXPECT_EQ(config.Write(engine), WriteState::Failed);
  // FailWrites is still in force, but the second write gets no further than opening the device,
  // hence the different message.
  logger.Unplug();
  EXPECT_EQ(config.Write(engine), WriteState::Failed);
  EXPECT_EQ(host.Texts(), (std::vector<std::string>{"Failed to write setting information", "Failed to open datalog device!"}));
}

// The real worker thread: what it reports reaches the test's thread through
// a queue, as the window's queued calls would.
TEST_F(MassStorage, TheWorkerThreadHandsItsResultsToTheEngineThread) {
  // These three are declared before threads and so are destroyed after it; the posting function
  // uses them by reference.
  std::mutex lock;
  std::condition_variable posted;
  std::deque<std::function<void()>> queue;
  ThreadTasks threads([&](std::function<void()> work) {
    std::lock_guard guard(lock);
    queue.push_back(std::move(work));
    posted.notify_one();
  });
  MassStorageSession threaded{logger.Devices(), [this] { return logger.MakeLink(); }, threads};
  engine.SetMassStorageHooks(&threaded);
  ASSERT_TRUE(Connect());
  ASSERT_TRUE(operations.Download().Start(engine));
  // This loop plays the part of the window's event loop: it takes one piece of work at a time and
  // runs it on the test's thread until the download has ended.
  while (!threaded.LastEnd().finished) {
    std::unique_lock guard(lock);
    // The condition covers both a wake-up without cause and work queued before the wait began. The
    // 30 seconds are real time, as a real thread does not follow the virtual clock.
    ASSERT_TRUE(posted.wait_for(guard, std::chrono::seconds(30), [&] { return !queue.empty(); }));
    auto work = std::move(queue.front());
    queue.pop_front();
    // The lock is released before the work runs. Otherwise the worker could not post meanwhile,
    // and work that posts again from this thread would block on a mutex it already holds.
    guard.unlock();
    work();
  }
  EXPECT_EQ(state->ReadingCount, 14);
  EXPECT_EQ(host.dialog.back(), "\r\nSuccess.");
  engine.SetMassStorageHooks(&massStorage);
}

}  // namespace
}  // namespace tarvin::testing
