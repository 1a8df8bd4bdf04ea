/*
 * Fills a form of captioned values once, in the constructor, from the logger state, an optional
 * seal check and an optional attestation trail. Each row goes through one local helper, which
 * leaves out empty values and names the label after its caption; Value() later finds the label by
 * that name. The dialog keeps none of its arguments, so a change of the state while it is open
 * does not show.
 */
#include "gui/records/CRecordPropertiesDlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/archive/RecordAttestations.h"
#include "core/base/Cp936.h"
#include "core/records/RecordSeal.h"
#include "core/state/LoggerState.h"

namespace tarvin::gui {
namespace {

QString FromStd(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

CRecordPropertiesDlg::CRecordPropertiesDlg(const LoggerState& state, const std::optional<SealCheck>& seal,
                                           QWidget* parent, const RecordAttestations* trail)
    : QDialog(parent) {
  setWindowTitle(QStringLiteral("Properties"));
  auto* form = new QFormLayout;
  // Returning before the label exists avoids a bare caption and makes Value() give an empty string
  // for it. The object name is the caption without its colon, so two rows must not share a
  // caption.
  const auto add = [this, form](const char* caption, const QString& value) {
    if (value.isEmpty()) return;
    auto* label = new QLabel(value, this);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setObjectName(QString::fromLatin1(caption));
    form->addRow(QString::fromLatin1(caption) + QLatin1Char(':'), label);
  };
  add("File", FromStd(state.OpenFilePath));
  add("Logger", FromStd(ShownText({state.LoggerName.data(), state.LoggerName.size()})));
  add("Serial number", FromStd(ShownText({state.SerialNumber.data(), state.SerialNumber.size()})));
  add("Readings", QString::number(state.ReadingCount));
  if (const auto& metadata = state.FileMetadata) {
    add("Downloaded at", FromStd(metadata->downloadedAt));
    add("Time zone", FromStd(metadata->zone));
    add("Program", FromStd(metadata->program));
    add("Model", FromStd(metadata->model));
    add("Firmware", FromStd(metadata->firmware));
  }
  add("Seal", seal ? FromStd(SealVerdict(*seal)) : QStringLiteral("Not sealed"));
  // A check can be present and still say NotSealed; the hash, key and note rows are then left out.
  if (seal && seal->state != SealState::NotSealed) {
    add("SHA-256", FromStd(seal->sha256));
    add("Key", FromStd(seal->keyFingerprint));
    add("Seal note", FromStd(seal->why));
  }
  if (seal && seal->derivedFrom) add("Derived from", FromStd(seal->derivedFrom->file));
  if (trail != nullptr) {
    QStringList signatures;
    for (const RecordSignature& s : trail->signatures) {
      // The four texts go in with a single arg() call, so a "%2" inside a name is not taken for a
      // placeholder.
      signatures << QStringLiteral("%1, meaning: %2, on %3 (user %4)")
                        .arg(FromStd(s.name), FromStd(s.meaning), FromStd(s.at), FromStd(s.by));
    }
    add("Signatures", signatures.join(QLatin1Char('\n')));
    // No signatures join to an empty text, which add() drops by itself; a count of zero would show
    // as "0", hence this test.
    if (!trail->acknowledgements.empty()) {
      add("Acknowledgements", QString::number(trail->acknowledgements.size()));
    }
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  // Close has the reject role, so accepted never comes from this box.
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);
}

QString CRecordPropertiesDlg::Value(const QString& caption) const {
  const auto* label = findChild<QLabel*>(caption);
  return label == nullptr ? QString() : label->text();
}

}  // namespace tarvin::gui
