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

}  // namespace tarvin::gui
