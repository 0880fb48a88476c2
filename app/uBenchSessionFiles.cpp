// SPDX-License-Identifier: MIT
// The session's pattern files: loading, saving, clearing and a picture's import, each one undo
// step, and the file the pattern came from with the names derived from it.

#include <QFileInfo>

#include "uBenchGrid.h"
#include "uBenchSession.h"
#include "uImageFileImport.h"
#include "uPatternEdits.h"
#include "uPatternFile.h"
#include "uRunRecorder.h"

const QString& TBenchSession::GetPatternFile() const {
  return m_rHistory.File();
}

QString TBenchSession::GetPatternName() const {
  const QString& sFile = GetPatternFile();
  return sFile.isEmpty() ? QString() : QFileInfo(sFile).fileName();
}

// A picture's sidecar holds no truth of the cells made from it.
QString TBenchSession::GetTruthFile() const {
  const QString& sFile = GetPatternFile();
  return sFile.isEmpty() || LooksLikeImageFile(sFile) ? QString() : sFile;
}

// A file that cannot be loaded is reported and leaves the grid as it was, after the reset.
bool TBenchSession::LoadPattern(const QString& sFileName) {
  if (IsRunInProgress()) {
    return false;
  }
  Reset();
  TPixelCellStore oLoaded;
  const TPatternFileResult oResult = LoadPatternFile(sFileName, oLoaded);
  if (!oResult.IsOk()) {
    RaiseError(oResult.sMessage);
    return false;
  }
  m_rHistory.Record(
      QStringLiteral("Pixelmuster laden"), [&] { m_rGrid.SetCells(oLoaded); }, sFileName);
  m_rHistory.MarkSaved();
  return true;
}

bool TBenchSession::SavePattern(const QString& sFileName, bool lWithoutRun) {
  if (IsRunInProgress()) {
    return false;
  }
  m_rRecorder.ShowEnd();
  const QString sFile = WithPatternSuffix(sFileName);
  const TPatternFileResult oResult =
      SavePatternFile(sFile, lWithoutRun ? m_rHistory.Pattern() : m_rGrid.Store());
  if (!oResult.IsOk()) {
    RaiseError(oResult.sMessage);
    return false;
  }
  m_rHistory.SetFile(sFile);
  m_rHistory.MarkSaved();
  return true;
}

void TBenchSession::ClearPattern() {
  if (IsRunInProgress()) {
    return;
  }
  m_rRecorder.ShowEnd();
  m_rHistory.Record(
      QStringLiteral("Pixelmuster löschen"),
      [this] {
        m_oPluginCells.reset();  // no colour of a plug-in's run is left to give back
        m_rGrid.ClearCells();
        m_rGrid.Repaint();
      },
      QString());
}

// The mode may have changed while the import's dialog was open (by a file named to a running
// program, say): only an editable pattern takes the picture.
void TBenchSession::ApplyImport(const QString& sFileName, const TPixelCellStore& oCells) {
  if (!CanEditPattern()) {
    return;
  }
  Reset();
  m_rHistory.Record(
      QStringLiteral("Bild importieren"), [&] { m_rGrid.SetCells(oCells); }, sFileName);
}
