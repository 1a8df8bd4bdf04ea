// The WIFI Configuration dialog and its network list against the simulated
// module behind a logger, in the window on the virtual clock.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include "SimWindow.h"
#include "core/link/CSerialPort.h"
#include "gui/accessory/CWifiListDlg.h"
#include "gui/accessory/CWifiSetDlg.h"
#include "sim/ServedLogger.h"
#include "sim/SimAccessories.h"
#include "sim/SimConfig.h"

using namespace tarvin;
using namespace tarvin::gui;

namespace {

// The window connected to a logger whose WiFi module answers.
struct WifiWindow {
  // Only the accessories are served here, not the configuration, so Settle also waits out reads
  // that get no answer. What they reported is cleared, to leave the tests with their own messages.
  WifiWindow() {
    SimulatedLogger::Model model;
    model.deviceType = 64;
    connected = window.Connect(model, [this](SimulatedLogger& logger) { ServeAccessories(logger, sim); });
    window.Settle();
    window.prompts.shown.clear();
  }
  // Building the dialog is enough to route the link to the module, as Routed() shows right after
  // this call; the dialog need not be visible. The caller owns it and must let it go before the
  // window, whose engine, accessories and prompts it was given.
  std::unique_ptr<CWifiSetDlg> Open() {
    return std::make_unique<CWifiSetDlg>(Engine(), window.frame->Accessories(), window.prompts, window.frame.get());
  }
  // Advances by a fixed time instead of waiting for silence, so `ms` must cover the exchange the
  // button starts. The button has to be enabled, because click() on a disabled one does nothing
  // and the test would go on without an exchange.
  void Click(QPushButton* button, std::uint64_t ms = 3000) {
    QVERIFY(button->isEnabled());
    button->click();
    window.clock.Advance(ms);
  }
  tarvin::Engine& Engine() { return window.frame->GetEngine(); }
  bool Routed() { return window.state->WifiRouting; }

  test::SimWindow window;
  std::shared_ptr<SimAccessories> sim = std::make_shared<SimAccessories>();
  bool connected = false;
};

// With `enabled` false this asks whether all the widgets are disabled, which is more than the
// opposite of all being enabled: one of each kind fails both questions.
bool AllEnabled(std::initializer_list<QWidget*> widgets, bool enabled = true) {
  for (QWidget* widget : widgets) {
    if (widget->isEnabled() != enabled) return false;
  }
  return true;
}

}  // namespace

class WifiSetupDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void ReadsEditsAndSetsTheChangedGroups() {
    WifiWindow w;
    QVERIFY(w.connected);
    auto dialog = w.Open();
    QCOMPARE(dialog->windowTitle(), QStringLiteral("WIFI Configuration "));
    QCOMPARE(dialog->Key()->echoMode(), QLineEdit::Password);
    QVERIFY(w.Routed());
    QVERIFY(dialog->ReadButton()->isEnabled());
    // Until the first read has filled the fields there is nothing to set, so Read alone is
    // offered.
    QVERIFY(AllEnabled({dialog->SetButton(), dialog->RestartButton(), dialog->SearchButton()}, false));
    QVERIFY(AllEnabled({dialog->Ip(), dialog->Netmask(), dialog->Gateway(), dialog->Dns()}, false));

    w.Click(dialog->ReadButton());
    QCOMPARE(w.window.prompts.shown, QStringList{QStringLiteral("Read Success")});
    QCOMPARE(dialog->Mode()->currentText(), QStringLiteral("STA"));
    QCOMPARE(dialog->Channel()->currentIndex(), 0);
    QCOMPARE(dialog->Ssid()->text(), QStringLiteral("Plant-WiFi"));
    QCOMPARE(dialog->Key()->text(), QStringLiteral("s3cret-key"));
    QCOMPARE(dialog->Protocol()->currentText(), QStringLiteral("TCP"));
    QCOMPARE(dialog->NetworkMode()->currentText(), QStringLiteral("Server"));
    QCOMPARE(dialog->ServerAddress()->text(), QStringLiteral("10.0.0.5"));
    QCOMPARE(dialog->Port()->text(), QStringLiteral("8899"));
    QCOMPARE(dialog->Gateway()->text(), QStringLiteral("192.168.1.1"));
    QVERIFY(AllEnabled({dialog->SetButton(), dialog->RestartButton(), dialog->SearchButton()}));

    // Index 1 is the entry sent as STATIC below; choosing it opens the four address fields, which
    // were disabled until now.
    dialog->AddressMode()->setCurrentIndex(1);
    QVERIFY(AllEnabled({dialog->Ip(), dialog->Netmask(), dialog->Gateway(), dialog->Dns()}));
    dialog->Channel()->setCurrentIndex(6);
    // Index 1 changes the socket setting to its TCPC form, while the server address and port keep
    // the values read.
    dialog->NetworkMode()->setCurrentIndex(1);
    dialog->Ip()->setText(QStringLiteral("192.168.1.77"));

    // A comma would split the station command: refused, nothing sent.
    dialog->Key()->setText(QStringLiteral("new,key"));
    // Counted before the refused Set, to prove that no command reached the module.
    const std::size_t received = w.sim->wifi.received.size();
    w.Click(dialog->SetButton());
    QCOMPARE(w.window.prompts.shown.back(),
             QStringLiteral("The key must not hold a comma, a carriage return, a line feed or another control character."));
    QCOMPARE(w.sim->wifi.received.size(), received);

    dialog->Key()->setText(QStringLiteral("new-key"));
    w.Click(dialog->SetButton());
    QCOMPARE(w.window.prompts.shown.back(), QStringLiteral("Set Success"));
    QCOMPARE(w.sim->wifi.settings.mode, std::string("STA"));
    QCOMPARE(w.sim->wifi.settings.channel, std::string("6"));
    QCOMPARE(w.sim->wifi.settings.socket, std::string("TCPC,10.0.0.5,8899"));
    QCOMPARE(w.sim->wifi.settings.station, std::string("Plant-WiFi,new-key"));
    // Only the first address was typed. The three after it must be carried along from the read,
    // since the command holds all of them at once.
    QCOMPARE(w.sim->wifi.settings.address,
             std::string("STATIC,192.168.1.77,255.255.255.0,192.168.1.1,192.168.1.1"));

    // Nothing changed since: only the power setting goes out.
    w.sim->wifi.received.clear();
    w.Click(dialog->SetButton());
    QCOMPARE(w.sim->wifi.received, std::vector<std::string>{"AT+SLPTYPE=2,3\r\n"});
  }

  // The window's own QTimers and serial port, the eight-channel logger served
  // on a pseudo-terminal: every step of the exchange runs on a real timer.
  void ReadsOnTheWindowsOwnTimers() {
    auto sim = std::make_shared<SimAccessories>();
    SimulatedLogger::Model model;
    model.deviceType = 50;
    // Serves the logger on a real port, whose name is then the only one the window can find.
    ServedLogger served(model, [&](SimulatedLogger& logger) {
      ServeConfiguration(logger, std::make_shared<SimConfig>());
      ServeAccessories(logger, sim);
    });
    QVERIFY(!served.Port().empty());
    test::TempFolder folder;
    auto state = std::make_unique<LoggerState>();
    state->DataFolder = folder.Path().string() + "/";
    // SimWindow is not used in this test, so the folder and the state are prepared by hand.
    std::filesystem::create_directories(folder.Path() / "Logfiles");
    state->FirstConnectPending = true;
    CSerialPort port;
    FixedPortSource ports({served.Port()});
    test::RecordingPrompts prompts;
    CMainFrame frame(*state, port, ports);
    frame.SetPrompts(&prompts);
    frame.RunCommand(CommandId::Connect);
    // Being connected is not enough: the reads that follow may still await a reply, and the dialog
    // must find the link idle. These are real milliseconds, and the macro keeps the event loop
    // running while it waits.
    QTRY_VERIFY_WITH_TIMEOUT(frame.GetEngine().Connected() && !frame.GetEngine().GetScheduler().IsTimerRunning(TimerId::Reply), 20000);

    prompts.shown.clear();
    CWifiSetDlg dialog(frame.GetEngine(), frame.Accessories(), prompts, &frame);
    dialog.show();
    dialog.ReadButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(prompts.shown, QStringList{QStringLiteral("Read Success")}, 15000);
    QCOMPARE(dialog.Ssid()->text(), QStringLiteral("Plant-WiFi"));
    QVERIFY(dialog.SetButton()->isEnabled());
    // Closing takes an exchange with the module first, so the dialog may stay visible for a while
    // after reject().
    dialog.reject();
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.isVisible(), 10000);
    QVERIFY(!state->WifiRouting);
  }

  void AChannelTheListLacksIsShownBlankAndLeftAlone() {
    WifiWindow w;
    // Set on the module before the dialog reads it; the channel list has no such entry.
    w.sim->wifi.settings.channel = "13";
    auto dialog = w.Open();
    w.Click(dialog->ReadButton());
    QCOMPARE(dialog->Channel()->currentIndex(), -1);
    w.sim->wifi.received.clear();
    w.Click(dialog->SetButton());
    // With no channel selected, Set must not send a channel command, or the module would lose its
    // 13. As nothing else was edited, the power setting alone goes out.
    QCOMPARE(w.sim->wifi.received, std::vector<std::string>{"AT+SLPTYPE=2,3\r\n"});
    QCOMPARE(w.sim->wifi.settings.channel, std::string("13"));
  }

  void SearchListsAtMostThirtyNetworksAndHandsOnTheChosenSsid() {
    WifiWindow w;
    w.sim->wifi.networks.clear();
    // Five more networks than the list takes, so the count of 30 below is the limit and not the
    // supply.
    for (int n = 0; n < 35; ++n) {
      w.sim->wifi.networks.push_back({"net" + std::to_string(n), "00:00:00:00:00:00", "AES", "WPA2PSK"});
    }
    auto dialog = w.Open();
    w.Click(dialog->ReadButton());
    w.Click(dialog->SearchButton());
    CWifiListDlg* list = dialog->NetworkList();
    QCOMPARE(list->windowTitle(), QStringLiteral("WIFI Search"));
    QVERIFY(list->isVisible());
    QCOMPARE(list->List()->topLevelItemCount(), 30);
    // Column 3 shows the last of the four values given for a network.
    QCOMPARE(list->List()->topLevelItem(3)->text(3), QStringLiteral("WPA2PSK"));
    // Rows and names both count from 0, so row 3 is net3.
    list->List()->setCurrentItem(list->List()->topLevelItem(3));
    list->OkButton()->click();
    QVERIFY(!list->isVisible());
    QCOMPARE(dialog->Ssid()->text(), QStringLiteral("net3"));

    // Restart leaves only closing.
    w.Click(dialog->RestartButton());
    QCOMPARE(w.window.prompts.shown.back(), QStringLiteral("Restart Success"));
    QVERIFY(AllEnabled({dialog->ReadButton(), dialog->SetButton(), dialog->RestartButton(), dialog->SearchButton()}, false));
  }

  void ClosingLeavesCommandModeThenHandsTheLinkBack() {
    WifiWindow w;
    auto dialog = w.Open();
    dialog->show();
    w.Click(dialog->ReadButton());
    QVERIFY(w.sim->wifi.InCommandMode());
    dialog->reject();
    QVERIFY(dialog->isVisible());  // until the module confirms
    w.window.clock.Advance(500);
    QVERIFY(!dialog->isVisible());
    QVERIFY(!w.sim->wifi.InCommandMode());
    QVERIFY(!w.Routed());
  }

  void ASilentModuleStillLetsTheDialogClose() {
    WifiWindow w;
    auto dialog = w.Open();
    dialog->show();
    w.Click(dialog->ReadButton());
    // Silenced after the read, while the module is in command mode, so the request to leave it on
    // closing gets no answer.
    w.sim->wifi.behaviour = SimWifiModule::Behaviour::Silent;
    dialog->reject();
    // Long enough for the dialog to give up waiting; the link must be handed back even so.
    w.window.clock.Advance(10000);
    QVERIFY(!dialog->isVisible());
    QVERIFY(!w.Routed());
  }

  void AnAnswerAfterTheDialogWentReachesNoWindow() {
    WifiWindow w;
    auto dialog = w.Open();
    dialog->ReadButton()->click();
    // Just enough time for the read to be under way, not to finish.
    w.window.clock.Advance(1);
    dialog.reset();  // gone mid-read, whatever the step
    // Destroying the dialog gives the link back at once, without the wait for the module that
    // reject() has.
    QVERIFY(!w.Routed());
    // Gives late answers and timers time to arrive. None may touch the destroyed dialog or raise a
    // message.
    w.window.clock.Advance(5000);
    QVERIFY(w.window.prompts.shown.isEmpty());
    // The family hears the logger's frames again.
    w.window.state->Gsm = {};
    w.window.frame->Accessories().ReadGsm(w.Engine());
    w.window.clock.Advance(500);
    QCOMPARE(w.window.state->Gsm.numbers[0], std::string("13800000001"));
  }
};

QTEST_MAIN(WifiSetupDialogTest)
#include "WifiSetupDialogTest.moc"
