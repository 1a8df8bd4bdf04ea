/*
 * Declares the GSM setup dialog, whose child widgets are owned by Qt and handed out as plain
 * pointers.
 */
#pragma once
#include <array>

#include "gui/accessory/CAccessoryDlg.h"

namespace tarvin::gui {

// The GSM module's three administrator phone numbers and alarm interval.
class CGsmSetupDlg : public CAccessoryDlg {
  Q_OBJECT
 public:
  CGsmSetupDlg(Engine& engine, AccessorySession& accessories, Prompts& prompts, QWidget* parent = nullptr);
  // The index is not checked; i must be 0 to 2.
  QLineEdit* Number(std::size_t i) const { return numbers_[i]; }
  QLineEdit* Interval() const { return interval_; }
  QPushButton* ReadButton() const { return read_; }
  QPushButton* SyncButton() const { return sync_; }

  void OnAccessoryEvent(AccessoryEvent event, bool succeeded) override;

 private:
  // Sends the phone numbers and interval together, or warns and sends nothing.
  void Sync();

  std::array<QLineEdit*, 3> numbers_{};
  QLineEdit* interval_;
  QPushButton* read_;
  QPushButton* sync_;
};

}  // namespace tarvin::gui
