/*
 * Builds a fixed dialog with an icon, a version line, a web link, a mail link and an OK button.
 * Both links come from one helper that makes a rich text label and restyles it under the mouse.
 */
#include "gui/dialogs/CAboutDlg.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QStyle>

namespace tarvin::gui {
namespace {

#ifndef TARVIN_WEB_LINK
// Used only when the build does not define the macro itself; the mail default below works the same
// way.
#define TARVIN_WEB_LINK "https://tarvin.example.org"
#endif
#ifndef TARVIN_MAIL_LINK
#define TARVIN_MAIL_LINK "support@tarvin.example.org"
#endif

QLabel* Link(const QString& target, const QString& text, QWidget* parent) {
  auto* label = new QLabel(parent);
  // Target and text are escaped, so a & or a quote in either cannot break the markup.
  label->setText(QStringLiteral("<a href=\"%1\" style=\"color:#0080ff; text-decoration:none\">%2</a>")
                     .arg(target.toHtmlEscaped(), text.toHtmlEscaped()));
  label->setOpenExternalLinks(true);
  label->setCursor(Qt::PointingHandCursor);
  // The signal brings the link under the mouse, or an empty string once the mouse leaves it, and
  // that picks the style. The style sits inside the markup, so the whole text is set again.
  QObject::connect(label, &QLabel::linkHovered, label, [label, target, text](const QString& hovered) {
    const QString style = hovered.isEmpty() ? QStringLiteral("color:#0080ff; text-decoration:none")
                                            : QStringLiteral("color:#0000ff; text-decoration:underline");
    label->setText(QStringLiteral("<a href=\"%1\" style=\"%2\">%3</a>")
                       .arg(target.toHtmlEscaped(), style, text.toHtmlEscaped()));
  });
  return label;
}

}  // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("About Tarvin"));
  auto* icon = new QLabel(this);
  icon->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(32, 32));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  auto* layout = new QGridLayout(this);
  // The icon spans the three text rows, 0 to 2, and the buttons follow in row 3.
  layout->addWidget(icon, 0, 0, 3, 1, Qt::AlignTop);
  layout->addWidget(new QLabel(QStringLiteral("Tarvin Version 1.4.0"), this), 0, 1);
  layout->addWidget(Link(QStringLiteral(TARVIN_WEB_LINK), QStringLiteral(TARVIN_WEB_LINK), this), 1, 1);
  layout->addWidget(
      Link(QStringLiteral("mailto:" TARVIN_MAIL_LINK), QStringLiteral(TARVIN_MAIL_LINK), this), 2, 1);
  layout->addWidget(buttons, 3, 0, 1, 2);
}

}  // namespace tarvin::gui
