/*
 * Builds a fixed dialog in its constructor: an icon beside two lines of text, with an OK button
 * below that closes it.
 */
#include "gui/dialogs/CAboutDlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QStyle>

namespace tarvin::gui {

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("About Tarvin"));
  auto* icon = new QLabel(this);
  icon->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(32, 32));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  auto* layout = new QGridLayout(this);
  // Spans rows 0 and 1, so the icon stands beside both labels.
  layout->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
  // TARVIN_VERSION must be a string literal, since it is joined to the text when compiled.
  layout->addWidget(new QLabel(QStringLiteral("Tarvin Version " TARVIN_VERSION), this), 0, 1);
  layout->addWidget(new QLabel(QStringLiteral("Reads, configures and downloads USB data loggers.\n"
                                              "The manual opens from About > Manual (F1)."),
                               this),
                    1, 1);
  layout->addWidget(buttons, 2, 0, 1, 2);
}

}  // namespace tarvin::gui
