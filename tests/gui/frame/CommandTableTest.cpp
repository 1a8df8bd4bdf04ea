/*
 * Checks that the command table, the toolbar and the menu agree with one another. One test walks
 * the table and the toolbar groups as plain data. The other two build a simulated window, look up
 * actions by their shown text, and trigger them to see that the engine or the download reacts.
 * Command states depend on the connection, so each of those two tests checks its action as
 * disabled first, then connects, then checks it as enabled before triggering it.
 */
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QToolBar>
#include <QtTest>
#include <set>

#include "SimWindow.h"
#include "gui/frame/CommandTable.h"
#include "sim/SimDemoReadings.h"
#include "sim/SimReadingsServer.h"

using namespace tarvin;
using namespace tarvin::gui;

class CommandTableTest : public QObject {
  Q_OBJECT

 private slots:
  void EveryRowRunsAndEveryButtonNamesARow();
  void ToolbarShowsTheButtonsInGroups();
  void MenuItemAndButtonOfACommandAreOne();
};

namespace {

// What a user calls a command: its text without mnemonic, key or ellipsis.
QString CommandName(const char* text) {
  // For example, "Open(&O)...\tCtrl+O" loses the key after the tab, then "(&O)" and the closing
  // dots, and comes out as "open". Lower case makes names that differ only in capitals count as
  // one.
  QString name = QString::fromLatin1(text).section('\t', 0, 0);
  name.remove(QRegularExpression(QStringLiteral("\\(&.\\)|&|\\.\\.\\.$")));
  return name.trimmed().toLower();
}

// Matches the menu title and item text exactly, mnemonics included, and does not descend into
// submenus. Returns null when nothing matches, so callers check before use.
QAction* MenuItem(const QMainWindow& window, const char* menuTitle, const QString& text) {
  for (QAction* popup : window.menuBar()->actions()) {
    if (popup->text() != QString::fromLatin1(menuTitle)) continue;
    for (QAction* item : popup->menu()->actions()) {
      if (item->text() == text) return item;
    }
  }
  return nullptr;
}

}  // namespace

void CommandTableTest::EveryRowRunsAndEveryButtonNamesARow() {
  std::set<CommandId> ids;
  for (const CommandEntry& entry : Commands()) {
    QVERIFY2(ids.insert(entry.id).second, entry.text);
    QVERIFY2(entry.enabled != nullptr && entry.run != nullptr, entry.text);
    // Compares addresses: the lookup has to return the table's own row, not an equal copy.
    QCOMPARE(FindCommand(entry.id), &entry);
  }
  std::set<CommandId> buttons;
  for (std::span<const CommandId> group : ToolbarGroups()) {
    QVERIFY(!group.empty());
    for (CommandId id : group) {
      const CommandEntry* entry = FindCommand(id);
      QVERIFY2(entry != nullptr, qPrintable(QString::number(static_cast<int>(id))));
      QVERIFY2(entry->icon.has_value(), entry->text);
      // The set spans all groups, so a command placed in two groups fails just like one repeated
      // within a group.
      QVERIFY2(buttons.insert(id).second, entry->text);
    }
  }
}

void CommandTableTest::ToolbarShowsTheButtonsInGroups() {
  test::SimWindow w;
  const QToolBar* toolbar = w.frame->findChild<QToolBar*>(QStringLiteral("Standard"));
  QVERIFY(toolbar != nullptr);
  QStringList shown;
  for (const QAction* button : toolbar->actions()) {
    // Separators become "|", so one string comparison covers order, grouping and text together.
    shown << (button->isSeparator() ? QStringLiteral("|") : button->text());
    if (!button->isSeparator()) QVERIFY2(!button->icon().isNull(), qPrintable(button->text()));
  }
  QCOMPARE(shown.join(QLatin1Char(',')),
           QStringLiteral("Open,Save,|,Connect,Disconnect,Property,Download,Delete,Realtime,Stop,|,"
                          "File List,Data List,Query,Original,|,Excel,PDF,BMP,|,About"));

  // A button follows its command's rule and runs it.
  const auto button = [toolbar](const QString& text) {
    for (QAction* action : toolbar->actions()) {
      if (action->text() == text) return action;
    }
    return static_cast<QAction*>(nullptr);
  };
  QVERIFY(!button(QStringLiteral("Disconnect"))->isEnabled());
  QVERIFY(button(QStringLiteral("Connect"))->isEnabled());
  QVERIFY(w.Connect(SimulatedLogger::Model{}));
  QVERIFY(button(QStringLiteral("Disconnect"))->isEnabled());
  button(QStringLiteral("Disconnect"))->trigger();
  // The disconnect is given time to finish before the engine and the button are looked at.
  w.Settle();
  QVERIFY(!w.frame->GetEngine().Connected());
  QVERIFY(!button(QStringLiteral("Disconnect"))->isEnabled());
}

void CommandTableTest::MenuItemAndButtonOfACommandAreOne() {
  // Two rows of one name would be two commands with rules of their own.
  std::set<QString> names;
  for (const CommandEntry& entry : Commands()) QVERIFY2(names.insert(CommandName(entry.text)).second, entry.text);

  test::SimWindow w;
  QAction* menuDownload = MenuItem(*w.frame, "Comm(&C)", QStringLiteral("Download(&L)"));
  QVERIFY(menuDownload != nullptr);
  QVERIFY(!menuDownload->isEnabled());
  QVERIFY(w.Connect({.deviceType = 103, .identLength = 22, .serial = "DEMO000001"}, [](SimulatedLogger& logger) {
    auto stored = std::make_shared<SimReadings>();
    FillDemoReadings(*stored, 120);
    ServeReadings(logger, stored, ReadingsModelOf(logger));
  }));
  w.Settle();
  w.frame->UpdateCommandStates();
  QVERIFY(w.Enabled(CommandId::Download));
  QVERIFY(menuDownload->isEnabled());
  menuDownload->trigger();
  // Triggering only starts the download; the simulated clock has to run before any readings
  // arrive, and the limit turns a hang into a failure.
  QVERIFY(w.clock.RunUntil([&] { return w.frame->Operations().Download().LastEnd().finished; }, 600000));
  QCOMPARE(w.state->ReadingCount, 120);
}

QTEST_MAIN(CommandTableTest)
#include "CommandTableTest.moc"
