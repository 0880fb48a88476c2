// SPDX-License-Identifier: MIT
#pragma once

#include <QMessageBox>
#include <QString>
#include <memory>
#include <vector>

#include "uGifPlan.h"
#include "uImageFileImport.h"

class QFileDialog;
class QWidget;

// A folder a file dialog offers in its side bar, under a name of its own.
struct TSidebarPlace {
  QString sLabel;   // "Beispiele"
  QString sFolder;  // an existing folder
};

// What a file dialog is opened with.
struct TFileDialogRequest {
  QString sInitialDir;
  QString sFilter;         // in Qt's form, "Pixel Pattern (*.bin)"
  QString sDefaultSuffix;  // added by a save dialog to a chosen name without extension
  std::vector<TSidebarPlace> arSidebarPlaces = {};  // after the dialog's own places
  QString sCaption = {};  // empty: the caption of its kind, "Pixelmuster laden" or "... speichern"
};

// The answers to the question whether unsaved edits are saved first.
enum class TSaveChangesAnswer { Save, Discard, Cancel };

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
  // Asks sText with the buttons "Speichern", "Verwerfen" and "Abbrechen"; Escape or closing the
  // box answers Cancel.
  virtual TSaveChangesAnswer AskSaveChanges(QWidget* pParent, const QString& sText) = 0;
  // "Bild importieren" with its live preview of the picture oGreys as cells, starting at
  // rTuning. True on OK, rTuning then as chosen; false when the user cancels.
  virtual bool TuneImageImport(QWidget* pParent, const TImportGreys& oGreys,
                               TImportTuning& rTuning) = 0;
  // The pace and length of "Lauf als Animation speichern ...", starting at rPace. True on OK,
  // rPace then as chosen.
  virtual bool AskAnimationPace(QWidget* pParent, TGifPace& rPace) = 0;
  // A text to read, sHtml in Qt's rich text, in a box captioned sTitle that "Schließen" closes:
  // the help and "Über PixelTrace". Hosts that show no such texts need not override it.
  virtual void ShowText(QWidget* pParent, const QString& sTitle, const QString& sHtml) {
    Q_UNUSED(pParent);
    Q_UNUSED(sTitle);
    Q_UNUSED(sHtml);
  }
};

// The real dialogs. Each file dialog is made once and shown again for every request: a new
// dialog per request costs memory that Qt does not give back.
class TQtUserDialogs final : public IUserDialogs {
 public:
  TQtUserDialogs();
  ~TQtUserDialogs() override;

  void ShowError(QWidget* pParent, const QString& sText,
                 QMessageBox::StandardButtons enButtons) override;
  QString GetOpenFileName(QWidget* pParent, const TFileDialogRequest& oRequest) override;
  QString GetSaveFileName(QWidget* pParent, const TFileDialogRequest& oRequest) override;
  TSaveChangesAnswer AskSaveChanges(QWidget* pParent, const QString& sText) override;
  bool TuneImageImport(QWidget* pParent, const TImportGreys& oGreys,
                       TImportTuning& rTuning) override;
  bool AskAnimationPace(QWidget* pParent, TGifPace& rPace) override;
  void ShowText(QWidget* pParent, const QString& sTitle, const QString& sHtml) override;

 private:
  std::unique_ptr<QFileDialog> m_oOpenDialog;
  std::unique_ptr<QFileDialog> m_oSaveDialog;
};
