// SPDX-License-Identifier: MIT
#include "uUserDialogs.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTextBrowser>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>
#include <QVariantMap>
#include <algorithm>

#include "uAnimationPaceDialog.h"
#include "uImportDialog.h"

namespace {

// Where a dialog keeps what its side bar had before any request and the names of the request's
// places, by URL.
const char* const DefaultSidebarProperty = "ptDefaultSidebarUrls";
const char* const PlaceLabelsProperty = "ptSidebarPlaceLabels";
// The role under which Qt's side bar model holds an entry's URL.
constexpr int SidebarUrlRole = Qt::UserRole + 1;

// The side bar at least as wide as its widest entry, with room for a scroll bar, so that no
// place's name is cut.
void FitSidebarToPlaces(QListView& oSidebar) {
  int iWidest = 0;
  for (int iRow = 0; iRow < oSidebar.model()->rowCount(); ++iRow) {
    iWidest =
        std::max(iWidest, oSidebar.sizeHintForIndex(oSidebar.model()->index(iRow, 0)).width());
  }
  oSidebar.setMinimumWidth(iWidest + 2 * oSidebar.frameWidth() +
                           oSidebar.style()->pixelMetric(QStyle::PM_ScrollBarExtent));
}

// Gives each side bar entry of a requested place its name. Qt names an entry after its folder
// and names it so again whenever the folder's file information changes, so this runs after each
// change of the side bar's model as well. Does nothing when the dialog has no side bar of its own
// (a platform's native dialog).
void NameSidebarPlaces(QFileDialog& oDialog) {
  auto* pSidebar = oDialog.findChild<QListView*>(QStringLiteral("sidebar"));
  if (pSidebar == nullptr || pSidebar->model() == nullptr) {
    return;
  }
  QAbstractItemModel* pModel = pSidebar->model();
  const QVariantMap arLabels = oDialog.property(PlaceLabelsProperty).toMap();
  for (int iRow = 0; iRow < pModel->rowCount(); ++iRow) {
    const QModelIndex oIndex = pModel->index(iRow, 0);
    const QString sUrl = oIndex.data(SidebarUrlRole).toUrl().toString();
    const auto it = arLabels.constFind(sUrl);
    // Only a changed name is set: setting one is itself a change of the model.
    if (it != arLabels.constEnd() && oIndex.data().toString() != it->toString()) {
      pModel->setData(oIndex, it->toString());
    }
  }
  FitSidebarToPlaces(*pSidebar);
}

// The dialog's own side bar places followed by the request's, each named as requested.
void SetSidebarPlaces(QFileDialog& oDialog, const std::vector<TSidebarPlace>& arPlaces) {
  QList<QUrl> arUrls = oDialog.property(DefaultSidebarProperty).value<QList<QUrl>>();
  QVariantMap arLabels;
  for (const TSidebarPlace& oPlace : arPlaces) {
    const QUrl oUrl = QUrl::fromLocalFile(oPlace.sFolder);
    arUrls.append(oUrl);
    arLabels.insert(oUrl.toString(), oPlace.sLabel);
  }
  oDialog.setProperty(PlaceLabelsProperty, arLabels);
  oDialog.setSidebarUrls(arUrls);
  NameSidebarPlaces(oDialog);
}

// The name field's completion list is a popup window of its own. Still open when the dialog
// accepts (Enter while it shows), it would stay over the main window and take the next click.
void CloseCompletionList(QFileDialog& oDialog) {
  for (QLineEdit* pEdit : oDialog.findChildren<QLineEdit*>()) {
    if (pEdit->completer() != nullptr && pEdit->completer()->popup() != nullptr) {
      pEdit->completer()->popup()->hide();
    }
  }
}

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
    oDialog->setProperty(DefaultSidebarProperty, QVariant::fromValue(oDialog->sidebarUrls()));
    if (auto* pSidebar = oDialog->findChild<QListView*>(QStringLiteral("sidebar"));
        pSidebar != nullptr && pSidebar->model() != nullptr) {
      QFileDialog* pDialog = oDialog.get();
      QObject::connect(pSidebar->model(), &QAbstractItemModel::dataChanged, pDialog,
                       [pDialog] { NameSidebarPlaces(*pDialog); });
    }
  } else if (oDialog->parentWidget() != pParent) {
    oDialog->setParent(pParent, oDialog->windowFlags());
  }
  oDialog->setWindowTitle(oRequest.sCaption.isEmpty() ? sCaption : oRequest.sCaption);
  oDialog->setNameFilter(oRequest.sFilter);
  oDialog->setDefaultSuffix(oRequest.sDefaultSuffix);
  oDialog->setDirectory(oRequest.sInitialDir);
  SetSidebarPlaces(*oDialog, oRequest.arSidebarPlaces);
  // A shown-again dialog starts, like a new one, without the name chosen last time and without a
  // choice in its list. Qt takes the emptied name field for the folder itself and selects that
  // folder; left selected, it would come first among the chosen files when the user types a name
  // and presses Enter, and the dialog would go into the folder instead of opening the file.
  if (auto* pName = oDialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
    pName->clear();
  }
  if (auto* pFiles = oDialog->findChild<QListView*>(QStringLiteral("listView"));
      pFiles != nullptr && pFiles->selectionModel() != nullptr) {
    pFiles->selectionModel()->clearSelection();
  }
  const int iResult = oDialog->exec();
  CloseCompletionList(*oDialog);
  if (iResult != QDialog::Accepted || oDialog->selectedFiles().isEmpty()) {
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

// The buttons carry German texts of their own, whatever language Qt's translations give.
TSaveChangesAnswer TQtUserDialogs::AskSaveChanges(QWidget* pParent, const QString& sText) {
  QMessageBox oBox(QMessageBox::Question, QStringLiteral("Pixelmuster speichern?"), sText,
                   QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, pParent);
  oBox.setObjectName(QStringLiteral("SaveChangesBox"));
  oBox.button(QMessageBox::Save)->setText(QStringLiteral("Speichern"));
  oBox.button(QMessageBox::Discard)->setText(QStringLiteral("Verwerfen"));
  oBox.button(QMessageBox::Cancel)->setText(QStringLiteral("Abbrechen"));
  oBox.setDefaultButton(QMessageBox::Save);
  oBox.setEscapeButton(QMessageBox::Cancel);
  oBox.exec();
  if (oBox.clickedButton() == oBox.button(QMessageBox::Save)) {
    return TSaveChangesAnswer::Save;
  }
  if (oBox.clickedButton() == oBox.button(QMessageBox::Discard)) {
    return TSaveChangesAnswer::Discard;
  }
  return TSaveChangesAnswer::Cancel;
}

bool TQtUserDialogs::TuneImageImport(QWidget* pParent, const TImportGreys& oGreys,
                                     TImportTuning& rTuning) {
  TImportDialog oDialog(oGreys, rTuning, pParent);
  if (oDialog.exec() != QDialog::Accepted) {
    return false;
  }
  rTuning = oDialog.Tuning();
  return true;
}

bool TQtUserDialogs::AskAnimationPace(QWidget* pParent, TGifPace& rPace) {
  TAnimationPaceDialog oDialog(rPace, pParent);
  if (oDialog.exec() != QDialog::Accepted) {
    return false;
  }
  rPace = oDialog.Pace();
  return true;
}

// Links open in the desktop's browser; the box is as large as a page of help wants.
void TQtUserDialogs::ShowText(QWidget* pParent, const QString& sTitle, const QString& sHtml) {
  QDialog oDialog(pParent);
  oDialog.setObjectName(QStringLiteral("TextBox"));
  oDialog.setWindowTitle(sTitle);
  auto* pLayout = new QVBoxLayout(&oDialog);
  auto* pText = new QTextBrowser(&oDialog);
  pText->setOpenExternalLinks(true);
  pText->setHtml(sHtml);
  pLayout->addWidget(pText);
  auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Close, &oDialog);
  pButtons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Schließen"));
  QObject::connect(pButtons, &QDialogButtonBox::rejected, &oDialog, &QDialog::reject);
  pLayout->addWidget(pButtons);
  oDialog.resize(640, 520);
  oDialog.exec();
}
