#pragma once
#include <QDialog>
#include <QString>
#include <span>

#include "core/accessory/AccessorySession.h"
#include "gui/dialogs/Prompts.h"

class QLineEdit;
class QPushButton;

namespace tarvin {
class Engine;
struct LoggerState;
}  // namespace tarvin

namespace tarvin::gui {

// What every accessory dialog shares: the session it drives, and hearing the
// session's reports only while it exists.
class CAccessoryDlg : public QDialog, public AccessoryListener {
  Q_OBJECT
 public:
  CAccessoryDlg(Engine& engine, AccessorySession& accessories, Prompts& prompts, QWidget* parent);
  ~CAccessoryDlg() override;

 protected:
  Engine& engine_;
  AccessorySession& accessories_;
  Prompts& prompts_;
  LoggerState& State();
  void Inform(const QString& text);
  QPushButton* Button(const QString& text);
};

// Stored code page 936 text as shown, and typed text as stored.
QString ShownText(const std::string& stored);
std::string StoredText(const QString& typed);
// A line edit whose text is cut at `width` characters as the logger's field is.
QLineEdit* FieldEdit(QWidget* parent, int width);

// An edit that must hold a whole number the logger's field can carry.
struct WholeNumberField {
  const QLineEdit* edit;
  QString name;
  qint64 low;
  qint64 high;
};
// The message for the first field that does not; empty when all do.
QString WholeNumberProblem(std::span<const WholeNumberField> fields);
qint64 WholeNumber(const QLineEdit* edit);

}  // namespace tarvin::gui
