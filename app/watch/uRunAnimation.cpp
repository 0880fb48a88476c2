// SPDX-License-Identifier: MIT
#include "uRunAnimation.h"

#include <QDir>
#include <QGuiApplication>

#include "uFileIO.h"
#include "uRunGif.h"
#include "uRunTimeline.h"
#include "uUserDialogs.h"

namespace {

// Only a dot after the last slash counts as a suffix: "/a.b/run" becomes "/a.b/run.gif", while
// "run.gif" and "run.txt" stay. Without a slash iSlash is -1 and the search starts at 0.
QString WithGifSuffix(const QString& sFileName) {
  const int iSlash = sFileName.lastIndexOf(QLatin1Char('/'));
  return sFileName.indexOf(QLatin1Char('.'), iSlash + 1) >= 0 ? sFileName
                                                              : sFileName + QStringLiteral(".gif");
}

}  // namespace

TPixelCellStore TimelineStartCells(const TRunTimeline& oTimeline) {
  TPixelCellStore oCells = oTimeline.GetCells();
  // Newest first: from position 3 the steps 2, 1 and 0 are undone, so a cell changed twice ends
  // with its oldest value. k is unsigned, hence the test before k - 1 is formed.
  for (std::size_t k = oTimeline.GetPosition(); k > 0; --k) {
    oTimeline.Record().Undo(oCells, k - 1);
  }
  return oCells;
}

void SaveRunAnimation(QWidget* pParent, IUserDialogs& rDialogs, const QString& sFolder,
                      const TRunTimeline& oTimeline, const IStepOverlay* pOverlay,
                      TGifPace& rPace) {
  // The test of the run comes first, so an unfinished run opens no dialog.
  if (!oTimeline.IsFinished() || !rDialogs.AskAnimationPace(pParent, rPace)) {
    return;
  }
  TFileDialogRequest oRequest{sFolder, QStringLiteral("GIF-Animation (*.gif)"),
                              QStringLiteral("gif")};
  oRequest.sCaption = QStringLiteral("Lauf als Animation speichern");
  const QString sChosen = rDialogs.GetSaveFileName(pParent, oRequest);
  if (sChosen.isEmpty()) {
    return;
  }
  const QString sFile = WithGifSuffix(sChosen);
  std::string sGif;
  std::string sReason;
  // Qt stacks override cursors, so each set needs its restore; no return may come between the two.
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  const bool lMade = EncodeGrowingRunGif(TimelineStartCells(oTimeline), oTimeline.Record(), rPace,
                                         pOverlay, sGif, sReason);
  QGuiApplication::restoreOverrideCursor();
  QString sError;
  // The file is touched only after the encoding succeeded, so a failed encoding leaves an existing
  // file as it was. Both kinds of failure leave their reason in sError.
  if (lMade) {
    const TFileIOResult oWrite =
        WriteFileReplacing(sFile, QByteArray(sGif.data(), static_cast<qsizetype>(sGif.size())));
    if (!oWrite.IsOk()) {
      sError = oWrite.sReason;
    }
  } else {
    sError = QString::fromStdString(sReason);
  }
  if (!sError.isEmpty()) {
    rDialogs.ShowError(pParent,
                       QStringLiteral("Die Datei \"%1\" konnte nicht gespeichert werden: %2")
                           .arg(QDir::toNativeSeparators(sFile), sError),
                       QMessageBox::Ok);
  }
}
