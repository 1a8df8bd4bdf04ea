#pragma once
#include <QFileDialog>

class QComboBox;
class QLabel;
class QLineEdit;

namespace tarvin::gui {

// Save To PDF: where the report goes and, when a printed name is given, the
// signature it carries (the name and what it means) on its last page.
class CSavePdfDlg : public QFileDialog {
  Q_OBJECT
 public:
  // `whyNoSignature` is empty when the report may be signed, else the
  // reason it may not, shown in place of the signature's fields.
  CSavePdfDlg(QWidget* parent, const QString& filter, const QString& suggested, const QString& whyNoSignature);
  QLineEdit* SignAsEdit() const { return signAs_; }
  QComboBox* MeaningBox() const { return meaning_; }
  QLabel* SignatureNote() const { return note_; }
  // Both without the blanks around them; no name: the report is not signed.
  QString SignAs() const;
  QString Meaning() const;

 private:
  QLineEdit* signAs_;
  QComboBox* meaning_;
  QLabel* note_;
};

}  // namespace tarvin::gui
