#pragma once
#include <QString>

#include "core/session/Host.h"

class QDialog;
class QWidget;

namespace tarvin::gui {

// What Save To PDF's dialog was given: the file (empty when cancelled) and,
// when the report is to be signed, the printed name and what it means.
struct PdfSaveChoice {
  QString file;
  QString signAs;
  QString meaning;
};

// The modal questions and messages of the window. The defaults show dialogs;
// tests put in their own to record what the user would have been shown.
class Prompts {
 public:
  virtual ~Prompts() = default;
  virtual void Message(QWidget* parent, const QString& text, MessageIcon icon);
  // The "Message" dialog; true when closed with OK.
  virtual bool MessageDialog(QWidget* parent, const QString& text);
  // Every Yes/No question of the window destroys something on Yes (the
  // logs, the logger's settings), so Enter answers No.
  virtual bool YesNo(QWidget* parent, const QString& text, const QString& title);
  // The message dialog asking OK or Cancel before a write or a delete:
  // true for OK; Enter answers Cancel.
  virtual bool Confirm(QWidget* parent, const QString& text);
  virtual ThreeWayAnswer ThreeWay(QWidget* parent, const QString& text, const QString& title, const QString& first,
                                  const QString& second);
  // The file chosen in a save dialog (which asks before replacing a file),
  // starting at `suggested`, or an open dialog showing `filter`; empty when
  // cancelled.
  virtual QString SaveFileName(QWidget* parent, const QString& filter, const QString& suggested);
  // Save To PDF's save dialog, which also asks for an optional signature;
  // `whyNoSignature` says why the report cannot be signed, empty when it can.
  virtual PdfSaveChoice SavePdfFileName(QWidget* parent, const QString& filter, const QString& suggested,
                                        const QString& whyNoSignature);
  virtual QString OpenFileName(QWidget* parent, const QString& filter);
  // Hands a document to the desktop's program for it; false when none took it.
  virtual bool OpenExternally(const QString& file);
  // Runs a dialog of the window's own; its result code.
  virtual int Run(QDialog& dialog);
};

}  // namespace tarvin::gui
