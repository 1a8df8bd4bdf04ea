#pragma once
#include <QDialog>
#include <optional>

namespace tarvin {
struct LoggerState;
struct SealCheck;
struct RecordAttestations;
}  // namespace tarvin

namespace tarvin::gui {

// File > Properties: the record file in view, what its metadata remembers
// of how it was taken, whether it is as it was sealed, and the signatures
// and acknowledgements the audit trail holds for it (`trail`).
class CRecordPropertiesDlg : public QDialog {
  Q_OBJECT
 public:
  CRecordPropertiesDlg(const LoggerState& state, const std::optional<SealCheck>& seal, QWidget* parent = nullptr,
                       const RecordAttestations* trail = nullptr);
  // The value shown for a caption ("SHA-256", "Seal", ...); empty when absent.
  QString Value(const QString& caption) const;
};

}  // namespace tarvin::gui
