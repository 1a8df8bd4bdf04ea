/*
 * Holds what the accessory dialogs share: registration with the session for the dialog's lifetime,
 * messages, buttons, and helpers for text and whole-number fields. Callers run WholeNumberProblem
 * over their fields before they read them with WholeNumber.
 */
#include "gui/accessory/CAccessoryDlg.h"

#include <QLineEdit>
#include <QPushButton>

#include "core/session/Engine.h"
#include "core/base/Cp936.h"

namespace tarvin::gui {

CAccessoryDlg::CAccessoryDlg(Engine& engine, AccessorySession& accessories, Prompts& prompts, QWidget* parent)
    : QDialog(parent), engine_(engine), accessories_(accessories), prompts_(prompts) {
  accessories_.AddListener(this);
}

CAccessoryDlg::~CAccessoryDlg() { accessories_.RemoveListener(this); }

LoggerState& CAccessoryDlg::State() { return engine_.State(); }

void CAccessoryDlg::Inform(const QString& text) { prompts_.Message(this, text, MessageIcon::Information); }

QPushButton* CAccessoryDlg::Button(const QString& text) {
  auto* button = new QPushButton(text, this);
  // Otherwise Qt would let Enter in a line edit press one of the dialog's buttons.
  button->setAutoDefault(false);
  return button;
}

QString ShownText(const std::string& stored) { return QString::fromStdString(Cp936ToUtf8(stored)); }

std::string StoredText(const QString& typed) { return Utf8ToCp936(typed.toStdString()); }

QLineEdit* FieldEdit(QWidget* parent, int width) {
  auto* edit = new QLineEdit(parent);
  edit->setMaxLength(width);
  return edit;
}

QString WholeNumberProblem(std::span<const WholeNumberField> fields) {
  for (const WholeNumberField& field : fields) {
    bool ok = false;
    const qint64 value = field.edit->text().trimmed().toLongLong(&ok);
    // The first field that fails ends the search, for example 300 in a field from 0 to 255.
    if (!ok || value < field.low || value > field.high) {
      return QStringLiteral("%1 must be a whole number from %2 to %3.").arg(field.name).arg(field.low).arg(field.high);
    }
  }
  return {};
}

// Text that is no number gives 0 here, so the field has to be checked first.
qint64 WholeNumber(const QLineEdit* edit) { return edit->text().trimmed().toLongLong(); }

}  // namespace tarvin::gui
