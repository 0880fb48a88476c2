#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

// What a file dialog is opened with.
struct TFileDialogRequest {
  QString sInitialDir;
  QString sFilter;  // in Qt's form, "Pixel Pattern (*.bin)"
};

// The modal dialogs of the main window. The program shows real Qt dialogs; tests put in answers
// of their own without a modal loop.
class IUserDialogs {
 public:
  virtual ~IUserDialogs() = default;

  // A modal box of the error kind with the caption "Fehler"; which button closed it is not asked.
  virtual void ShowError(QWidget* pParent, const QString& sText,
                         QMessageBox::StandardButtons enButtons) = 0;
  // The chosen existing file, or an empty string when the user cancels.
  virtual QString GetOpenFileName(QWidget* pParent, const TFileDialogRequest& oRequest) = 0;
  // The chosen file (the dialog asks before an existing one is overwritten), or an empty string.
  virtual QString GetSaveFileName(QWidget* pParent, const TFileDialogRequest& oRequest) = 0;
};

class TQtUserDialogs final : public IUserDialogs {
 public:
  void ShowError(QWidget* pParent, const QString& sText,
                 QMessageBox::StandardButtons enButtons) override;
  QString GetOpenFileName(QWidget* pParent, const TFileDialogRequest& oRequest) override;
  QString GetSaveFileName(QWidget* pParent, const TFileDialogRequest& oRequest) override;
};
