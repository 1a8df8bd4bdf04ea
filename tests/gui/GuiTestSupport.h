#pragma once
#include <QDialog>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "core/families/FamilyTable.h"
#include "core/state/LoggerState.h"
#include "gui/dialogs/Prompts.h"

namespace tarvin::test {

// The key of the family's setup pane, as its profile names it.
inline Pane SetupPaneOf(Family family) { return Families().Find(family)->setupPane; }

// Readings of the given channel kinds: n rows a minute apart from
// 2024-01-01 12:34:56, each channel a slow wave of its own, statistics
// computed with the dew point shown and, when asked, the combined layout.
// Shown flags set for every channel.
std::unique_ptr<LoggerState> MakeReadings(const std::vector<std::uint8_t>& kinds, int n, bool combined = false);

// A fresh temporary folder, removed with the object.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Records what the window would have asked or shown, answering as told.
class RecordingPrompts : public gui::Prompts {
 public:
  void Message(QWidget*, const QString& text, MessageIcon) override { shown << text; }
  bool MessageDialog(QWidget*, const QString& text) override {
    shown << text;
    return answer;
  }
  bool YesNo(QWidget*, const QString& text, const QString&) override {
    shown << text;
    return answer;
  }
  bool Confirm(QWidget*, const QString& text) override {
    shown << text;
    return answer;
  }
  ThreeWayAnswer ThreeWay(QWidget*, const QString& text, const QString&, const QString&, const QString&) override {
    shown << text;
    return ThreeWayAnswer::Cancel;
  }
  QString SaveFileName(QWidget*, const QString&, const QString& suggestion) override {
    suggested << suggestion;
    return saveAs;
  }
  gui::PdfSaveChoice SavePdfFileName(QWidget*, const QString&, const QString& suggestion,
                                     const QString& whyNoSignature) override {
    suggested << suggestion;
    signatureNotes << whyNoSignature;
    return {saveAs, signAs, meaning};
  }
  QString OpenFileName(QWidget*, const QString&) override { return openFile; }
  bool OpenExternally(const QString& file) override {
    opened << file;
    return openSucceeds;
  }
  // Dialogs of the window are handed to `fill`, which works them as a user
  // would and closes them; without it they are cancelled.
  int Run(QDialog& dialog) override {
    if (!fill) return QDialog::Rejected;
    fill(dialog);
    return dialog.result();
  }
  std::function<void(QDialog&)> fill;
  QStringList shown;
  bool answer = true;
  QString saveAs;    // the name "chosen" in save dialogs; empty cancels
  QString openFile;  // the same for open dialogs
  QString signAs;    // the printed name Save To PDF signs with; empty: unsigned
  QString meaning;
  QStringList signatureNotes;  // why each Save To PDF could not sign, empty when it could
  QStringList opened;     // documents handed to the desktop
  QStringList suggested;  // where each save dialog started
  bool openSucceeds = true;
};

// Saves what `widget` shows as <name>.png in the folder TARVIN_SCREENSHOTS
// names, when it names one, so the look can be checked by eye.
void SaveScreenshot(QWidget& widget, const QString& name);

// Share of differing pixels between two images of one size inside a
// rectangle; channels differing by at most `tolerance` count as equal.
double DifferingShare(const QImage& a, const QImage& b, const QRect& area, int tolerance = 3);

}  // namespace tarvin::test
