// SPDX-License-Identifier: MIT
// What the window keeps between starts, in the user's configuration folder
// ($XDG_CONFIG_HOME/PixelTrace/PixelTrace.conf): taken by the program when it starts, written
// when the window closes.

#include <QSettings>

#include "uAlgorithmRegistry.h"
#include "uAppPaths.h"
#include "uComparisonSetupPanel.h"
#include "uComparisonView.h"
#include "uMainForm.h"
#include "uRealSlider.h"

namespace {

// Moves the window's state to and from the QSettings object that AppSettings() returns, with one
// set of key constants for both directions so that writer and reader agree. RestoreSettings and
// SaveSettings handle the same window, folder, import and recent-file values. The comparison's
// ticks and start cell are written by SaveSettings but read back by LoadComparisonSettings. That
// method uses m_pComparison without a null test, so the comparison must exist before it is called.
const QString KeyGeometry = QStringLiteral("Fenster/Geometrie");
const QString KeyDelay = QStringLiteral("Fenster/Verzoegerung");
const QString KeyLastFolder = QStringLiteral("Ordner/Zuletzt");
const QString KeySaveFolder = QStringLiteral("Ordner/Gespeichert");
const QString KeyThreshold = QStringLiteral("Import/Schwelle");
const QString KeyInvert = QStringLiteral("Import/Invertieren");
const QString KeyKeepAspect = QStringLiteral("Import/Seitenverhaeltnis");
const QString KeyRecent = QStringLiteral("Dateien/ZuletztGeoeffnet");
const QString KeyCompared = QStringLiteral("Vergleich/Algorithmen");
const QString KeyStartX = QStringLiteral("Vergleich/StartX");
const QString KeyStartY = QStringLiteral("Vergleich/StartY");

}  // namespace

// A value that does not read keeps the window's default.
void TfrmMain::RestoreSettings() {
  const std::unique_ptr<QSettings> oSettings = AppSettings();
  if (oSettings->contains(KeyGeometry)) {
    restoreGeometry(oSettings->value(KeyGeometry).toByteArray());
  }
  bool lNumber = false;
  const double dDelay = oSettings->value(KeyDelay).toDouble(&lNumber);
  if (lNumber) {
    TrackBarStepSleepTime->SetValue(dDelay);
  }
  m_sLastFolder = oSettings->value(KeyLastFolder).toString();
  m_sLastSaveFolder = oSettings->value(KeySaveFolder).toString();
  // A reference, so the assignments below change m_oImportTuning itself, and its present values
  // serve as the fallbacks.
  TImportTone& rTone = m_oImportTuning.oTone;
  // The stored number is limited to 0..255: 300 becomes 255 and -5 becomes 0.
  rTone.iThreshold = std::clamp(oSettings->value(KeyThreshold, rTone.iThreshold).toInt(), 0, 255);
  rTone.lInvert = oSettings->value(KeyInvert, rTone.lInvert).toBool();
  m_oImportTuning.lKeepAspect = oSettings->value(KeyKeepAspect, true).toBool();
  m_oRecent.SetFiles(oSettings->value(KeyRecent).toStringList());
  UpdateRecentMenu();
}

void TfrmMain::SaveSettings() const {
  const std::unique_ptr<QSettings> oSettings = AppSettings();
  oSettings->setValue(KeyGeometry, saveGeometry());
  oSettings->setValue(KeyDelay, TrackBarStepSleepTime->GetValue());
  oSettings->setValue(KeyLastFolder, m_sLastFolder);
  oSettings->setValue(KeySaveFolder, m_sLastSaveFolder);
  oSettings->setValue(KeyThreshold, m_oImportTuning.oTone.iThreshold);
  oSettings->setValue(KeyInvert, m_oImportTuning.oTone.lInvert);
  oSettings->setValue(KeyKeepAspect, m_oImportTuning.lKeepAspect);
  oSettings->setValue(KeyRecent, m_oRecent.Files());
  // A comparison never opened keeps the setup of an earlier start.
  if (m_pComparison != nullptr) {
    QStringList arTicked;
    // Ticks are kept by algorithm key, not by position, so a changed registry order does not move
    // them to other algorithms.
    for (const TAlgorithmInfo& rAlgorithm : Algorithms().All()) {
      if (m_pComparison->Setup()->IsTicked(rAlgorithm.sKey)) {
        arTicked << QString::fromStdString(rAlgorithm.sKey);
      }
    }
    oSettings->setValue(KeyCompared, arTicked);
    const TCell oStart = m_pComparison->Setup()->StartCell();
    oSettings->setValue(KeyStartX, oStart.ix);
    oSettings->setValue(KeyStartY, oStart.iy);
  }
}

// The algorithms ticked last time, exactly, and the robots' start cell; the setup's own choice
// before any comparison was kept.
void TfrmMain::LoadComparisonSettings() {
  const std::unique_ptr<QSettings> oSettings = AppSettings();
  // Tests for the key, not for an empty list: a setup kept with nothing ticked must untick
  // everything.
  if (oSettings->contains(KeyCompared)) {
    const QStringList arTicked = oSettings->value(KeyCompared).toStringList();
    // Walks the registry, not the stored list, so unlisted algorithms are unticked and stored keys
    // that are no longer registered are ignored.
    for (const TAlgorithmInfo& rAlgorithm : Algorithms().All()) {
      m_pComparison->Setup()->TickAlgorithm(
          rAlgorithm.sKey, arTicked.contains(QString::fromStdString(rAlgorithm.sKey)));
    }
  }
  // Half a cell is useless, so both coordinates must be present.
  if (oSettings->contains(KeyStartX) && oSettings->contains(KeyStartY)) {
    m_pComparison->Setup()->SetStartCell(
        {oSettings->value(KeyStartX).toInt(), oSettings->value(KeyStartY).toInt()});
  }
}
