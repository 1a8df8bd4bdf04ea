// The setup panes of the window against simulated loggers: what the grid
// shows, edits typed into it, and Read, Write and Sync Time.
#include <QComboBox>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>
#include <nlohmann/json.hpp>

#include "GuiTestSupport.h"
#include "SimWindow.h"
#include "core/archive/Archive.h"
#include "core/archive/AuditTrail.h"
#include "core/config/ItemStrings.h"
#include "core/crypto/SealingKey.h"
#include "core/config/SetupPanes.h"
#include "core/families/FamilyTable.h"
#include "core/state/SettingsPassword.h"
#include "gui/config/CPropertiesPane.h"
#include "gui/config/PaneItemModel.h"
#include "gui/config/PropertyGrid.h"
#include "gui/config/PropertyGridDelegate.h"
#include "gui/config/PropertyTreeView.h"
#include "sim/ServedLogger.h"
#include "sim/SimConfig.h"
#include "support/RunCli.h"

using namespace tarvin;
using namespace tarvin::gui;

namespace {

// The device type alone does not settle the family: type 1 is Spruce with an ident length of 51
// and Alder with 47. The serial and alarms are the same for each model, so differences between
// panes come from the family.
SimulatedLogger::Model ModelOf(std::uint8_t type, std::size_t identLength) {
  SimulatedLogger::Model model;
  model.deviceType = type;
  model.identLength = identLength;
  model.serial = "GRID000001";
  model.alarms = {40, -10, 80, 20};
  return model;
}

// Builds a new configuration at each call, so the command line and the window can be given equal
// ones that they do not share. Offsets are in tenths: -15 stands for -1.5.
std::shared_ptr<SimConfig> SomeConfig() {
  auto config = std::make_shared<SimConfig>();
  config->name = "Cold Room 3";
  config->sampling = 12;
  config->logInterval = 300;
  config->logCount = 42;
  config->offsets = {-15, 5, 0, 7, 1, 2, 3, 4};
  config->high = {30, 80, 25, 60};
  config->low = {-5, 10, 0, 20};
  config->channelNames = {"Front", "Back", "Door", "Floor", "E", "F", "G", "H"};
  config->delayedStart = 1;
  config->startDelay = 600;
  config->alarmEnabled = 1;
  return config;
}

// A window connected to a logger that serves `config`, its configuration read.
struct ConfigWindow : test::SimWindow {
  // Serves the configuration and the exchanges that write it, then waits out the reads made on
  // connecting. The window is shown only after that, because the tests send it real key and mouse
  // events. `connected` is true only if both the connect and the showing succeeded, so a test
  // needs to check it just once.
  ConfigWindow(const SimulatedLogger::Model& model, std::shared_ptr<SimConfig> served) : config(std::move(served)) {
    connected = Connect(model, [this](SimulatedLogger& logger) {
      ServeConfiguration(logger, config);
      ServeConfigurationExchanges(logger, config);
    });
    Settle();
    frame->show();
    connected = connected && QTest::qWaitForWindowExposed(frame.get());
  }

  // The pane must exist in the window, as the pointer is followed without a check.
  CPropertiesPane& PaneOf(Pane pane) { return *frame->SetupPane(pane); }
  // Sends a mouse click rather than calling the slot, so the button is tried as a user would.
  // Settle then finishes the exchange on the virtual clock, and the event loop runs what was
  // queued for the grid.
  void Click(QToolButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
    Settle();
    QCoreApplication::processEvents();
  }
  // Lists byte 14 of each frame sent since the last ClearSent, in the order of sending; the tests
  // compare it with codes such as 'U' and '['. A frame of fewer than 15 bytes makes at() throw
  // instead of giving a wrong code.
  std::vector<std::uint8_t> SentCodes() const {
    std::vector<std::uint8_t> codes;
    for (const auto& sent : transport.SentFrames()) codes.push_back(sent.bytes.at(14));
    return codes;
  }

  // Shared with the simulated logger: a test changes it to alter what the next read returns, and
  // looks into it to see what a write brought.
  std::shared_ptr<SimConfig> config;
  bool connected = false;
};

// Searches the two levels of the model, categories and their items, for the item id and returns
// the cell in the value column. An unknown id gives an invalid index, which has empty text and no
// flags. Look the index up anew after a read instead of keeping it, since the model may have been
// rebuilt.
QModelIndex ValueIndex(CPropertiesPane& pane, int id) {
  const QAbstractItemModel& model = *pane.Grid().Tree().model();
  for (int c = 0; c < model.rowCount(); ++c) {
    const QModelIndex category = model.index(c, 0);
    for (int r = 0; r < model.rowCount(category); ++r) {
      const QModelIndex value = model.index(r, PaneItemModel::ValueColumn, category);
      if (value.data(PaneItemModel::ItemIdRole).toInt() == id) return value;
    }
  }
  return {};
}

// The text the grid displays for the item, not the value held in the state; an unknown id gives an
// empty string.
QString Shown(CPropertiesPane& pane, int id) { return ValueIndex(pane, id).data().toString(); }

// Moves to the item and opens its editor with Enter, as a user would.
QWidget* OpenEditor(CPropertiesPane& pane, int id) {
  // Focus and current item are set first, because the key goes to the tree and acts on its current
  // index. The result is null when the item opens no editor, as for a read-only one.
  PropertyTreeView& tree = pane.Grid().Tree();
  tree.setFocus();
  tree.setCurrentIndex(ValueIndex(pane, id));
  QTest::keyClick(&tree, Qt::Key_Return);
  return pane.Grid().Delegate().OpenEditor();
}

// Types `text` over the item's value and presses Enter.
void Type(CPropertiesPane& pane, int id, const QString& text) {
  // Fails when the item is read-only or is edited with a list instead of a line; use Pick for
  // lists.
  auto* line = qobject_cast<QLineEdit*>(OpenEditor(pane, id));
  QVERIFY2(line != nullptr, qPrintable(QString::number(id)));
  // Without the selection the keys would be added to the old value: 30 typed after 12 would read
  // 1230.
  line->selectAll();
  QTest::keyClicks(line, text);
  QTest::keyClick(line, Qt::Key_Return);
  // Lets the closing of the editor and whatever the commit queued run before the caller looks at
  // the grid.
  QCoreApplication::processEvents();
}

// Picks `choice` from the item's list with the arrow keys.
void Pick(CPropertiesPane& pane, int id, const QString& choice) {
  auto* combo = qobject_cast<QComboBox*>(OpenEditor(pane, id));
  QVERIFY2(combo != nullptr, qPrintable(QString::number(id)));
  // findText gives -1 for a text that is not in the list, so a misspelt choice stops here.
  const int target = combo->findText(choice);
  QVERIFY(target >= 0);
  // Moves from the current entry towards the wanted one: from entry 0 to entry 2 it presses Down
  // twice, from 2 to 0 Up twice. The number of steps is worked out once, before the first key
  // moves the current entry.
  const Qt::Key key = target > combo->currentIndex() ? Qt::Key_Down : Qt::Key_Up;
  for (int steps = std::abs(target - combo->currentIndex()); steps > 0; --steps) QTest::keyClick(combo, key);
  QCoreApplication::processEvents();
  // A choice is committed without Enter, so the editor must be gone by now. Pick a choice that
  // differs from the one shown: for the same one no key is pressed.
  QVERIFY(pane.Grid().Delegate().OpenEditor() == nullptr);
}

// Gives the words used for "kind" in the printed configuration. Text shares the final return, so a
// value outside the enumeration also reads as "text".
const char* KindName(int kind) {
  switch (static_cast<ItemKind>(kind)) {
    case ItemKind::Number: return "number";
    case ItemKind::Choice: return "choice";
    case ItemKind::Text: break;
  }
  return "text";
}

// The grid as tarvin-cli config show --json prints a pane; also checks that
// the list hides exactly the hidden items.
nlohmann::json GridJson(ConfigWindow& w, Pane paneId) {
  // Walks the model in its own order, categories first and their items within, because JSON arrays
  // are compared by position. An item out of place therefore fails the comparison just as a wrong
  // value does.
  CPropertiesPane& pane = w.PaneOf(paneId);
  const QAbstractItemModel& model = *pane.Grid().Tree().model();
  // Made an array from the start, because a default json value is null and would not equal an
  // empty list. The same goes for the items and choices below.
  nlohmann::json categories = nlohmann::json::array();
  for (int c = 0; c < model.rowCount(); ++c) {
    const QModelIndex category = model.index(c, 0);
    nlohmann::json items = nlohmann::json::array();
    for (int r = 0; r < model.rowCount(category); ++r) {
      const QModelIndex caption = model.index(r, PaneItemModel::CaptionColumn, category);
      // Caption, description, kind and choices are read from the caption cell; the value and
      // whether it can be edited belong to the value cell.
      const QModelIndex value = model.index(r, PaneItemModel::ValueColumn, category);
      const bool hidden = caption.data(PaneItemModel::HiddenRole).toBool();
      nlohmann::json choices = nlohmann::json::array();
      for (const QString& choice : caption.data(PaneItemModel::ChoicesRole).toStringList()) {
        choices.push_back(choice.toStdString());
      }
      items.push_back({{"id", caption.data(PaneItemModel::ItemIdRole).toInt()},
                       {"caption", caption.data().toString().toStdString()},
                       {"description", caption.data(PaneItemModel::DescriptionRole).toString().toStdString()},
                       {"kind", KindName(caption.data(PaneItemModel::KindRole).toInt())},
                       {"choices", choices},
                       {"value", value.data().toString().toStdString()},
                       {"read_only", !(value.flags() & Qt::ItemIsEditable)},
                       {"hidden", hidden}});
      // A row the list shows against the model's word cannot match the printout.
      if (pane.Grid().Tree().isRowHidden(r, category) != hidden) items.back()["row_hidden"] = !hidden;
    }
    categories.push_back({{"name", category.data().toString().toStdString()}, {"items", items}});
  }
  return {{"pane", w.frame->Panes().Dock(paneId)->windowTitle().toStdString()},
          {"pane_id", static_cast<int>(paneId)},
          {"categories", categories}};
}

// Runs the command line program against a logger of its own, with settings and data in a temporary
// folder so that nothing of the user's is read. On failure the error text is returned as JSON: the
// comparison then fails and shows it, where parsing the output could throw.
nlohmann::json CliConfigShow(const SimulatedLogger::Model& model, std::shared_ptr<SimConfig> config) {
  ServedLogger served(model, [&](SimulatedLogger& logger) {
    ServeConfiguration(logger, config);
    ServeConfigurationExchanges(logger, config);
  });
  test::TempFolder folder;
  const testing::CliRun run =
      testing::RunCli(folder.Path(), {"config", "show", "--json", "--port", served.Port(), "--settings",
                                      (folder.Path() / "tarvin.ini").string(), "--data-folder", folder.Path().string()});
  if (run.status != 0) return {{"error", run.err}};
  return nlohmann::json::parse(run.out);
}

// One kind of logger: the type and ident length it answers with, and the family expected to be
// recognised from them. The name only labels failures.
struct Shape {
  const char* name;
  std::uint8_t type;
  std::size_t identLength;
  Family family;
};

constexpr Shape Shapes[] = {
    {"Willow", 5, 22, Family::Willow},       {"Gas", 103, 22, Family::Gas},
    {"Larch", 147, 23, Family::Larch},       {"Spruce", 1, 51, Family::Spruce},
    {"Alder", 1, 47, Family::Alder},         {"Cedar-Octo", 80, 22, Family::CedarOcto},
    {"Cedar-Duo", 39, 22, Family::CedarDuo}, {"Juniper", 23, 22, Family::Juniper},
    {"Birch", 21, 22, Family::Birch},        {"Rowan", 22, 22, Family::Rowan},
};

}  // namespace

// Each test builds its own window or pane and its own logger, so none depends on what another one
// wrote.
class PropertiesPaneTest : public QObject {
  Q_OBJECT

 private slots:
  void PropertyShowsWhatTheCommandLinePrints();
  void TypedEditsAreWrittenAndReadBack();
  void AWriteIsKeptInTheAuditTrailWithOldAndNewValues();
  void PickedChoiceIsWrittenWithTheLarchUnitFollowUp();
  void SpruceWriteRunsItsChain();
  void RefusedRuleShowsItsMessageAndSendsNothing();
  void CrossedLimitsAreRefusedNamingTheChannel();
  void TextTheFieldCannotHoldIsRefused();
  void ReplyDuringAnEditDropsTheEdit();
  void ManagementPasswordUnlocksTheOffsets();
  void RealtimeSamplingStopsReadAndWriteButNotSyncTime();
  void KeyboardMovesBetweenItemsAndEdits();
  void LayoutFollowsThePaneSize();
  void EveryPaneHasItsTitleButtonsAndTips();
};

void PropertiesPaneTest::PropertyShowsWhatTheCommandLinePrints() {
  for (const Shape& shape : Shapes) {
    const SimulatedLogger::Model model = ModelOf(shape.type, shape.identLength);
    // The two sides get separate configurations with equal contents, and are served through
    // separate loggers, so neither can disturb the other.
    const nlohmann::json printed = CliConfigShow(model, SomeConfig());
    ConfigWindow w(model, SomeConfig());
    QVERIFY2(w.connected, shape.name);
    // Recognising the logger must also have opened the pane of its family; a wrong family would
    // show up here before the contents are compared.
    const Pane pane = test::SetupPaneOf(shape.family);
    QVERIFY2(w.frame->Panes().IsOpen(pane), shape.name);
    const nlohmann::json shown = GridJson(w, pane);
    // Both documents go into the message, since the macro itself would only say that they differ.
    QVERIFY2(shown == printed, qPrintable(QStringLiteral("%1\nwindow: %2\ncli: %3")
                                              .arg(shape.name, QString::fromStdString(shown.dump()),
                                                   QString::fromStdString(printed.dump()))));
  }
}

void PropertiesPaneTest::TypedEditsAreWrittenAndReadBack() {
  ConfigWindow w(ModelOf(5, 22), SomeConfig());
  QVERIFY(w.connected);
  CPropertiesPane& pane = w.PaneOf(test::SetupPaneOf(Family::Willow));
  QCOMPARE(Shown(pane, 113), QStringLiteral("12"));
  const QString longName = QStringLiteral("Warehouse North Bay Freezer 07");  // 30 characters
  // Keeps the sample longer than the 24 characters the logger stores; a shorter one would leave
  // the cut below untested.
  QCOMPARE(longName.size(), 30);
  Type(pane, 106, longName);
  Type(pane, 113, QStringLiteral("30"));
  Type(pane, 151, QStringLiteral("2.5"));
  // Until the next read the grid keeps all that was typed.
  QCOMPARE(Shown(pane, 106), longName);
  // An edit goes into the state when it is committed, before anything is written to the logger.
  QCOMPARE(int(w.state->SamplingInterval), 30);

  w.Click(&pane.WriteButton());
  QVERIFY(w.prompts.shown.contains(QStringLiteral("Synchronize the configuration to the logger?")));
  QVERIFY(w.prompts.shown.contains(QStringLiteral("Success!")));
  // All three edits travel in a single write.
  QCOMPARE(int(w.config->writes.size()), 1);
  QCOMPARE(int(w.config->sampling), 30);
  // Of the 30 characters typed the logger keeps the first 24, "Warehouse North Bay Free".
  QCOMPARE(w.config->name, longName.left(24).toStdString());
  // Offsets are sent in tenths, so 2.5 arrives as 25.
  QCOMPARE(int(w.config->offsets[0]), 25);

  // Changed on the logger's side only. Seeing 43 in the grid afterwards proves that Read fetched
  // the values again and did not just redraw the state.
  w.config->logCount = 43;
  w.Click(&pane.ReadButton());
  QCOMPARE(Shown(pane, 106), longName.left(24));
  QCOMPARE(Shown(pane, 113), QStringLiteral("30"));
  QCOMPARE(Shown(pane, 151), QStringLiteral("2.5"));
  QCOMPARE(Shown(pane, 121), QStringLiteral("43"));
}

void PropertiesPaneTest::AWriteIsKeptInTheAuditTrailWithOldAndNewValues() {
  test::TempFolder folder;
  // This setting outlives the window, so it is made before the write that adds the entry and taken
  // back afterwards, to keep later tests out of this folder.
  SetSealKeyFolder(folder.Path());
  ConfigWindow w(ModelOf(5, 22), SomeConfig());
  QVERIFY(w.connected);
  // Moved to the new folder after connecting and before the edit, so the archive opened below can
  // be expected to hold this one write.
  w.state->DataFolder = folder.Path().string() + "/";
  CPropertiesPane& pane = w.PaneOf(test::SetupPaneOf(Family::Willow));
  Type(pane, 113, QStringLiteral("30"));
  w.Click(&pane.WriteButton());
  QCOMPARE(int(w.config->writes.size()), 1);
  SetSealKeyFolder({});

  Result<Archive> archive = Archive::Open(Archive::PathIn(w.state->DataFolder));
  QVERIFY(archive.ok());
  const Result<std::vector<AuditEntry>> entries = AuditEntries(archive->Database(), {});
  QVERIFY(entries.ok());
  QCOMPARE(int(entries->size()), 1);
  QCOMPARE(entries.value()[0].action, std::string("config-write"));
  const nlohmann::json changes = nlohmann::json::parse(entries.value()[0].details)["changes"];
  // Of all the values sent, only the edited one is listed: 12 as served by SomeConfig and 30 as
  // typed.
  QCOMPARE(int(changes.size()), 1);
  QCOMPARE(changes[0]["old"].get<std::string>(), std::string("12"));
  QCOMPARE(changes[0]["new"].get<std::string>(), std::string("30"));
}

void PropertiesPaneTest::PickedChoiceIsWrittenWithTheLarchUnitFollowUp() {
  ConfigWindow w(ModelOf(147, 23), SomeConfig());
  QVERIFY(w.connected);
  CPropertiesPane& pane = w.PaneOf(test::SetupPaneOf(Family::Larch));
  QCOMPARE(Shown(pane, 124), QStringLiteral("On"));
  Pick(pane, 124, QStringLiteral("Off"));
  Pick(pane, 119, QStringLiteral("Stop when full"));
  QCOMPARE(Shown(pane, 124), QStringLiteral("Off"));
  // Drops the frames of connecting and reading, so the codes below are those of the write alone.
  w.transport.ClearSent();
  w.Click(&pane.WriteButton());
  // The order counts: the configuration goes first and the follow-up after it.
  QCOMPARE(w.SentCodes(), (std::vector<std::uint8_t>{'U', 'b'}));
  // The stored flag has the opposite sense of the caption: "Off" in the grid is 1 in the logger.
  QCOMPARE(int(w.config->displayOff), 1);
  QCOMPARE(int(w.config->stopWhenFull), 1);
  QVERIFY(w.prompts.shown.contains(QStringLiteral("Successfully setup the logger.")));
  w.Click(&pane.ReadButton());
  QCOMPARE(Shown(pane, 124), QStringLiteral("Off"));
  QCOMPARE(Shown(pane, 119), QStringLiteral("Stop when full"));
}

void PropertiesPaneTest::SpruceWriteRunsItsChain() {
  ConfigWindow w(ModelOf(1, 51), SomeConfig());
  QVERIFY(w.connected);
  CPropertiesPane& pane = w.PaneOf(test::SetupPaneOf(Family::Spruce));
  // Spruce has no button for the time because its write sets the clock as well, with the last of
  // the three frames below.
  QVERIFY(pane.SyncTimeButton() == nullptr);
  Type(pane, 113, QStringLiteral("30"));
  // Switching the start mode shows its own item at once.
  QVERIFY(ValueIndex(pane, 120).data(PaneItemModel::HiddenRole).toBool());
  Pick(pane, 118, QStringLiteral("Delay to Start"));
  QVERIFY(!ValueIndex(pane, 120).data(PaneItemModel::HiddenRole).toBool());
  // The model's word and the row in the list must agree: a row left hidden could not be edited,
  // whatever the model says.
  QVERIFY(!pane.Grid().Tree().isRowHidden(ValueIndex(pane, 120).row(), ValueIndex(pane, 120).parent()));
  // Possible only now that the start mode has made the item visible.
  Type(pane, 120, QStringLiteral("600"));
  w.transport.ClearSent();
  w.Click(&pane.WriteButton());
  QVERIFY(w.prompts.shown.contains(QStringLiteral("Are you sure to set new configuration to the logger?")));
  // The last code, '[', is the one the Sync Time button of Alder sends by itself. The chain must
  // come in this order.
  QCOMPARE(w.SentCodes(), (std::vector<std::uint8_t>{'U', ']', '['}));
  QCOMPARE(int(w.config->sampling), 30);
  QCOMPARE(int(w.config->startMode), 1);
  QCOMPARE(int(w.config->startParameter), 600);
  // The time written depends on when the test runs, so the byte is only expected to differ from
  // zero.
  QVERIFY(w.logger->GetMemory().clockBcd[6] != 0);
  QCOMPARE(w.prompts.shown.last(), QStringLiteral("Success to synchronize all the configuration (including time)!"));
}

void PropertiesPaneTest::RefusedRuleShowsItsMessageAndSendsNothing() {
  ConfigWindow w(ModelOf(103, 22), SomeConfig());
  QVERIFY(w.connected);
  CPropertiesPane& pane = w.PaneOf(test::SetupPaneOf(Family::Gas));
  // The grid does not stop at the typed 0; the rule of 1 to 240 is reported when Write is clicked.
  Type(pane, 113, QStringLiteral("0"));
  w.transport.ClearSent();
  w.Click(&pane.WriteButton());
  QCOMPARE(w.prompts.shown.last(),
           QStringLiteral("Configuration is invalid.\r\n1. Sampling interval is invalid, and it must be between 1 and 240."));
  QVERIFY(w.transport.SentFrames().empty());
  // Checks the logger's side too: no frame left the window and no write arrived.
  QVERIFY(w.config->writes.empty());
  // Cancelling the prompt sends nothing either.
  Type(pane, 113, QStringLiteral("20"));
  // From here on questions are answered with No, so a valid configuration must stay unsent as
  // well.
  w.prompts.answer = false;
  w.Click(&pane.WriteButton());
  QVERIFY(w.transport.SentFrames().empty());
}

// CH1 Low 50 over High 30 once gave "Success!" and left the logger with
// limits it could not use; now nothing is asked or sent.
void PropertiesPaneTest::CrossedLimitsAreRefusedNamingTheChannel() {
  ConfigWindow w(ModelOf(5, 22), SomeConfig());
  QVERIFY(w.connected);
  CPropertiesPane& pane = w.PaneOf(test::SetupPaneOf(Family::Willow));
  // Each limit is acceptable alone, and only the pair is wrong: 50 as the low limit lies above 30
  // as the high one. So the refusal has to come from Write, not from the fields.
  Type(pane, item::HighLimit(0), QStringLiteral("30"));
  Type(pane, item::LowLimit(0), QStringLiteral("50"));
  w.transport.ClearSent();
  // Cleared so the list can be compared as a whole: the refusal must be the only message, without
  // the question that normally comes before a write.
  w.prompts.shown.clear();
  w.Click(&pane.WriteButton());
  QCOMPARE(w.prompts.shown,
           QStringList{QStringLiteral("CH1: the low limit 50 is above the high limit 30. Nothing was written to the logger.")});
  QVERIFY(w.transport.SentFrames().empty());
  QVERIFY(w.config->writes.empty());
}

void PropertiesPaneTest::TextTheFieldCannotHoldIsRefused() {
  ConfigWindow w(ModelOf(5, 22), SomeConfig());
  QVERIFY(w.connected);
  CPropertiesPane& pane = w.PaneOf(test::SetupPaneOf(Family::Willow));
  // One case for each way to fail: no number at all, a number too large for a byte, one too large
  // for 32 bits (5000000000 against 2147483647), and a word where a decimal is wanted.
  const struct {
    int item;
    const char* typed;
    const char* message;
  } cases[] = {
      {113, "abc", "\"Sampling Interval(s)\" takes a whole number from 0 to 255."},
      {113, "300", "\"Sampling Interval(s)\" takes a whole number from 0 to 255."},
      {126, "5000000000", "\"CH1 High\" takes a whole number from -2147483648 to 2147483647."},
      {151, "warm", "\"CH1\" takes a number such as 1.5 or -0.3."},
  };
  // Taken before the attempts, because the limit in the state is compared with itself rather than
  // with a fixed number.
  const std::int32_t highBefore = w.state->AlarmHigh[0];
  for (const auto& c : cases) {
    const QString before = Shown(pane, c.item);
    w.prompts.shown.clear();
    Type(pane, c.item, QString::fromLatin1(c.typed));
    // Retried for a while, since the message may be raised from the event loop after Enter was
    // handled.
    QTRY_COMPARE(w.prompts.shown, QStringList{QString::fromLatin1(c.message)});
    // The refused text must not stay in the grid: the item shows its former value again.
    QCOMPARE(Shown(pane, c.item), before);
  }
  QCOMPARE(int(w.state->SamplingInterval), 12);
  QCOMPARE(w.state->AlarmHigh[0], highBefore);
}

void PropertiesPaneTest::ReplyDuringAnEditDropsTheEdit() {
  ConfigWindow w(ModelOf(5, 22), SomeConfig());
  QVERIFY(w.connected);
  CPropertiesPane& pane = w.PaneOf(test::SetupPaneOf(Family::Willow));
  auto* line = qobject_cast<QLineEdit*>(OpenEditor(pane, 106));
  QVERIFY(line != nullptr);
  // Left without Enter, so the editor is still open with text that was not committed when the
  // reply comes in.
  QTest::keyClicks(line, QStringLiteral(" half typed"));
  w.config->name = "Renamed";
  // Started directly rather than with the Read button, so that nothing but the reply can end the
  // edit.
  w.frame->Configuration().StartConfigurationRead(w.frame->GetEngine());
  w.Settle();
  QCoreApplication::processEvents();
  QVERIFY(pane.Grid().Delegate().OpenEditor() == nullptr);
  QCOMPARE(Shown(pane, 106), QStringLiteral("Renamed"));
  // The name is a character array read up to its first zero. It must hold the logger's new name,
  // with nothing of the half typed text committed on the way.
  QCOMPARE(QString::fromLatin1(w.state->LoggerName.data()), QStringLiteral("Renamed"));
}

void PropertiesPaneTest::ManagementPasswordUnlocksTheOffsets() {
  ConfigWindow w(ModelOf(80, 22), SomeConfig());
  QVERIFY(w.connected);
  CPropertiesPane& pane = w.PaneOf(test::SetupPaneOf(Family::CedarOcto));
  // The offsets of the eight channels, whose ids are not in one run: 151 to 154 and then 169 to
  // 172.
  for (int offset : {151, 152, 153, 154, 169, 170, 171, 172}) {
    QVERIFY(!(ValueIndex(pane, offset).flags() & Qt::ItemIsEditable));
  }
  QVERIFY(SetManagementPassword(*w.state, "tvpwd"));
  // Differs from the password just set in its last character, so a near match must not unlock
  // anything.
  w.state->ManagementPassword = "tvpwx";
  w.Click(&pane.ReadButton());
  QVERIFY(!(ValueIndex(pane, 151).flags() & Qt::ItemIsEditable));
  w.state->ManagementPassword = "tvpwd";
  // The lock is judged again when the pane is refilled, so the right password is followed by a
  // Read before the items are expected to be editable.
  w.Click(&pane.ReadButton());
  for (int offset : {151, 152, 153, 154, 169, 170, 171, 172}) {
    QVERIFY(ValueIndex(pane, offset).flags() & Qt::ItemIsEditable);
  }
  // Item 172 is the eighth offset, so the value lands in offsets[7], as -35 tenths.
  Type(pane, 172, QStringLiteral("-3.5"));
  w.Click(&pane.WriteButton());
  QCOMPARE(int(w.config->writes.size()), 1);
  QCOMPARE(int(w.config->offsets[7]), -35);
}

void PropertiesPaneTest::RealtimeSamplingStopsReadAndWriteButNotSyncTime() {
  ConfigWindow w(ModelOf(1, 47), SomeConfig());
  QVERIFY(w.connected);
  CPropertiesPane& pane = w.PaneOf(test::SetupPaneOf(Family::Alder));
  QVERIFY(pane.SyncTimeButton() != nullptr);
  // Set by hand to stand for a running realtime session; no sampling takes place in this test.
  w.state->RealtimeRunning = true;
  w.transport.ClearSent();
  // Both clicks are made before the check, so an empty list clears the two buttons together.
  w.Click(&pane.ReadButton());
  w.Click(&pane.WriteButton());
  QVERIFY(w.transport.SentFrames().empty());
  w.Click(pane.SyncTimeButton());
  // The frames were empty just before, so '[' is all that Sync Time sends.
  QCOMPARE(w.SentCodes(), (std::vector<std::uint8_t>{'['}));
  QVERIFY(w.logger->GetMemory().clockBcd[6] != 0);
  QCOMPARE(w.prompts.shown.last(), QStringLiteral("Succeeded to setup logger time."));
}

void PropertiesPaneTest::KeyboardMovesBetweenItemsAndEdits() {
  ConfigWindow w(ModelOf(5, 22), SomeConfig());
  QVERIFY(w.connected);
  CPropertiesPane& pane = w.PaneOf(test::SetupPaneOf(Family::Willow));
  PropertyTreeView& tree = pane.Grid().Tree();
  // Arrows move between rows; the help area describes the current item.
  tree.setFocus();
  // Starts from the caption cell: moving with the arrows must work from there as well as from the
  // value.
  tree.setCurrentIndex(ValueIndex(pane, 106).siblingAtColumn(0));
  QTest::keyClick(&tree, Qt::Key_Down);
  // 109 is the item shown right below 106.
  QCOMPARE(tree.currentIndex().data(PaneItemModel::ItemIdRole).toInt(), 109);
  tree.setCurrentIndex(ValueIndex(pane, 113));
  QVERIFY(pane.Grid().Help().text().contains(QStringLiteral("1-240")));
  // Enter edits, Tab commits and edits the next item, Escape drops the edit.
  auto* line = qobject_cast<QLineEdit*>(OpenEditor(pane, 113));
  QVERIFY(line != nullptr);
  line->selectAll();
  QTest::keyClicks(line, QStringLiteral("45"));
  QTest::keyClick(line, Qt::Key_Tab);
  // The commit and the opening of the next editor may be queued, so the event loop runs before
  // either is checked.
  QCoreApplication::processEvents();
  // Tab has the same effect on the edited value as Enter.
  QCOMPARE(int(w.state->SamplingInterval), 45);
  QCOMPARE(tree.currentIndex().data(PaneItemModel::ItemIdRole).toInt(), 114);
  // Fetched again, because Tab closed the first editor and opened another one for item 114; the
  // old pointer must not be used.
  line = qobject_cast<QLineEdit*>(pane.Grid().Delegate().OpenEditor());
  QVERIFY(line != nullptr);
  line->selectAll();
  QTest::keyClicks(line, QStringLiteral("999"));
  QTest::keyClick(line, Qt::Key_Escape);
  QCoreApplication::processEvents();
  QVERIFY(pane.Grid().Delegate().OpenEditor() == nullptr);
  // The 999 was dropped: the log interval is still the 300 that SomeConfig serves.
  QCOMPARE(int(w.state->LogInterval), 300);
  // F2 edits too; a read-only item opens nothing.
  QTest::keyClick(&tree, Qt::Key_F2);
  QVERIFY(pane.Grid().Delegate().OpenEditor() != nullptr);
  QTest::keyClick(pane.Grid().Delegate().OpenEditor(), Qt::Key_Escape);
  // 109 is a read-only item, for which Enter must give no editor.
  QVERIFY(OpenEditor(pane, 109) == nullptr);
}

void PropertiesPaneTest::LayoutFollowsThePaneSize() {
  auto state = std::make_unique<LoggerState>();
  // The pane is built without a main window and refers to the state and to its description in
  // `panes`. Both are declared before it, so they are destroyed after it.
  tarvin::SetupPanes panes(tarvin::Families());
  CPropertiesPane pane(*panes.ById(test::SetupPaneOf(Family::Alder)), *state);
  pane.resize(100, 450);
  pane.show();
  QVERIFY(QTest::qWaitForWindowExposed(&pane));
  QCOMPARE(pane.Grid().HelpHeight(), 90);
  // The buttons start where the layout puts them, say what they do and are
  // as wide as their text; none runs into the next.
  QCOMPARE(pane.ReadButton().pos(), QPoint(11, 5));
  QCOMPARE(pane.ReadButton().height(), 29);
  QCOMPARE(pane.ReadButton().text(), QStringLiteral("Read"));
  QVERIFY(pane.ReadButton().width() >= pane.ReadButton().sizeHint().width());
  // right() is the last column inside the button, hence the + 1. If Read starts at 11 and is 40
  // wide, its right edge is 50 and Write may start at 51; a narrower Read would leave Write at 33
  // or beyond.
  QVERIFY(pane.WriteButton().x() >= std::max(33, pane.ReadButton().geometry().right() + 1));
  QVERIFY(pane.SyncTimeButton()->x() >= std::max(77, pane.WriteButton().geometry().right() + 1));
  // The help area shows whole, ending at the pane's bottom edge.
  const QRect help(pane.Grid().Help().mapTo(&pane, QPoint(0, 0)), pane.Grid().Help().size());
  QCOMPARE(help.height(), 90);
  // bottom() is the last row inside the rectangle, so 449 is the edge of a pane 450 high; the help
  // area starts at row 360.
  QCOMPARE(help.bottom(), 449);
  // The grid reaches the right and bottom edges of the pane: 2 + 98 is 100 and 39 + 411 is 450.
  QCOMPARE(pane.Grid().geometry(), QRect(2, 39, 98, 411));
  pane.resize(100, 40);
  // The window system may apply the new size of a shown window later, so the height is awaited
  // before the help area is measured.
  QTRY_COMPARE(pane.height(), 40);
  // The help area shrinks with the pane but not in proportion: a fifth of the height, as before,
  // would be 8.
  QCOMPARE(pane.Grid().HelpHeight(), 10);
}

void PropertiesPaneTest::EveryPaneHasItsTitleButtonsAndTips() {
  // No logger is connected: the panes and their titles must exist before one is recognised.
  test::SimWindow w;
  const struct {
    Pane pane;
    const char* title;
    bool syncTime;
    const char* readTip;
  } panes[] = {
      {test::SetupPaneOf(Family::Willow), "Setup", false, "Get setup information from logger."},
      {test::SetupPaneOf(Family::Gas), "Setup (USB Normal)", false, "Get setup information from logger."},
      {test::SetupPaneOf(Family::Rowan), "Setup (Rowan V1.0)", true, "Read configuration from logger."},
      {test::SetupPaneOf(Family::Spruce), "Setup (USB Normal)", false, "Get setup information from logger."},
      {test::SetupPaneOf(Family::Juniper), "IR Data Logger Setup", false, "Get setup information from logger."},
      {test::SetupPaneOf(Family::PdfData), "Setup (USB Normal)", false, "Get setup information from logger."},
      {test::SetupPaneOf(Family::Alder), "Alder Data Logger Setup", true, "Read configuration from logger."},
      {test::SetupPaneOf(Family::Birch), "Setup (USB Normal)", false, "Read configuration from logger."},
      {test::SetupPaneOf(Family::CedarDuo), "Setup (Cedar-Duo)", true, "Get setup information from logger."},
      {test::SetupPaneOf(Family::CedarOcto), "Setup (Cedar-Octo V1.0)", false, "Get setup information from logger."},
      {test::SetupPaneOf(Family::Larch), "Data Logger Setup", false, "Get setup information from logger."},
  };
  for (const auto& p : panes) {
    CPropertiesPane* pane = w.frame->SetupPane(p.pane);
    QVERIFY(pane != nullptr);
    QCOMPARE(w.frame->Panes().Dock(p.pane)->windowTitle(), QString::fromLatin1(p.title));
    // Settles whether the button exists before its tip is read below, where the pointer is used
    // only for panes expected to have it.
    QCOMPARE(pane->SyncTimeButton() != nullptr, p.syncTime);
    QCOMPARE(pane->ReadButton().toolTip(), QString::fromLatin1(p.readTip));
    QVERIFY(!pane->WriteButton().toolTip().isEmpty());
    if (p.syncTime) QCOMPARE(pane->SyncTimeButton()->toolTip(), QStringLiteral("Synchronize PC time to logger."));
  }
}

QTEST_MAIN(PropertiesPaneTest)
#include "PropertiesPaneTest.moc"
