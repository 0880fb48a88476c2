#include "uUserDialogs.h"

#include <QFileDialog>

void TQtUserDialogs::ShowError(QWidget* pParent, const QString& sText,
                               QMessageBox::StandardButtons enButtons) {
  QMessageBox::critical(pParent, QStringLiteral("Fehler"), sText, enButtons);
}

QString TQtUserDialogs::GetOpenFileName(QWidget* pParent, const TFileDialogRequest& oRequest) {
  // An open dialog only accepts files that exist.
  return QFileDialog::getOpenFileName(pParent, QStringLiteral("Pixelmuster laden"),
                                      oRequest.sInitialDir, oRequest.sFilter);
}

QString TQtUserDialogs::GetSaveFileName(QWidget* pParent, const TFileDialogRequest& oRequest) {
  // The save dialog asks before an existing file is overwritten.
  return QFileDialog::getSaveFileName(pParent, QStringLiteral("Pixelmuster speichern"),
                                      oRequest.sInitialDir, oRequest.sFilter);
}
