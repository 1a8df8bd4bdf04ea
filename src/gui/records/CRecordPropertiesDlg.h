#pragma once
#include <QDialog>
#include <optional>

namespace tarvin {
struct LoggerState;
struct SealCheck;
}  // namespace tarvin

namespace tarvin::gui {

// File > Properties: the record file in view, what its metadata remembers
// of how it was taken, and whether it is as it was sealed.
class CRecordPropertiesDlg : public QDialog {
  Q_OBJECT
 public:
  CRecordPropertiesDlg(const LoggerState& state, const std::optional<SealCheck>& seal, QWidget* parent = nullptr);
  // The value shown for a caption ("SHA-256", "Seal", ...); empty when absent.
  QString Value(const QString& caption) const;
};

}  // namespace tarvin::gui
