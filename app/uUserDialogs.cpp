#include "uUserDialogs.h"

#include <QFileDialog>
#include <QLineEdit>

namespace {

// The dialog held in oDialog, made on first use as a child of pParent (moved there when a later
// request names another parent), set up for oRequest and shown modally. Returns the chosen file,
// or an empty string when the user cancels.
QString ShowFileDialog(std::unique_ptr<QFileDialog>& oDialog, QWidget* pParent,
                       const QString& sCaption, const TFileDialogRequest& oRequest,
                       bool lForSaving) {
  if (!oDialog) {
    oDialog = std::make_unique<QFileDialog>(pParent, sCaption);
    // Only the one option each kind needs: an open dialog accepts existing files only, a save
    // dialog asks before an existing file is overwritten (Qt's default for saving).
    oDialog->setOptions(QFileDialog::Options());
    oDialog->setFileMode(lForSaving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    oDialog->setAcceptMode(lForSaving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  } else if (oDialog->parentWidget() != pParent) {
    oDialog->setParent(pParent, oDialog->windowFlags());
  }
  oDialog->setNameFilter(oRequest.sFilter);
  oDialog->setDefaultSuffix(oRequest.sDefaultSuffix);
  oDialog->setDirectory(oRequest.sInitialDir);
  // A shown-again dialog starts, like a new one, without the name chosen last time.
  if (auto* pName = oDialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
    pName->clear();
  }
  if (oDialog->exec() != QDialog::Accepted || oDialog->selectedFiles().isEmpty()) {
    return QString();
  }
  return oDialog->selectedFiles().constFirst();
}

}  // namespace

TQtUserDialogs::TQtUserDialogs() = default;

TQtUserDialogs::~TQtUserDialogs() = default;

void TQtUserDialogs::ShowError(QWidget* pParent, const QString& sText,
                               QMessageBox::StandardButtons enButtons) {
  QMessageBox::critical(pParent, QStringLiteral("Fehler"), sText, enButtons);
}

QString TQtUserDialogs::GetOpenFileName(QWidget* pParent, const TFileDialogRequest& oRequest) {
  return ShowFileDialog(m_oOpenDialog, pParent, QStringLiteral("Pixelmuster laden"), oRequest,
                        false);
}

QString TQtUserDialogs::GetSaveFileName(QWidget* pParent, const TFileDialogRequest& oRequest) {
  return ShowFileDialog(m_oSaveDialog, pParent, QStringLiteral("Pixelmuster speichern"), oRequest,
                        true);
}
