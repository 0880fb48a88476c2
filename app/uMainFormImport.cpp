// SPDX-License-Identifier: MIT
// The window's picture import, read on a worker thread and tuned in its dialog, and the run saved
// as an animation.

#include <QProgressDialog>
#include <QPushButton>

#include "uImageImportJob.h"
#include "uMainForm.h"
#include "uRunAnimation.h"
#include "uRunGif.h"
#include "uRunOverlays.h"
#include "uRunWatch.h"
#include "uTitleRoom.h"

void TfrmMain::HideImportBusy() {
  if (m_pImportBusy != nullptr) {
    m_pImportBusy->hide();
    m_pImportBusy->reset();
  }
}

void TfrmMain::ImportImageFile(const QString& sFileName) {
  if (!IsPatternDefinitionMode() || IsRunInProgress() || IsImportRunning()) {
    return;
  }
  m_pImportJob = new TImageImportJob(sFileName, this);
  connect(m_pImportJob, &TImageImportJob::Done, this,
          [this, sFileName](const QString& sError) { ImportRead(sFileName, sError); });
  if (m_pImportBusy == nullptr) {
    // Made once: every new dialog would cost memory that Qt does not give back.
    m_pImportBusy = new QProgressDialog(this);
    m_pImportBusy->setObjectName(QStringLiteral("ImportBusy"));
    m_pImportBusy->setWindowTitle(QStringLiteral("Bild importieren"));
    KeepTitleWhole(*m_pImportBusy);
    m_pImportBusy->setLabelText(QStringLiteral("Das Bild wird gelesen ..."));
    m_pImportBusy->setCancelButtonText(QStringLiteral("Abbrechen"));
    m_pImportBusy->setRange(0, 0);  // no steps to count: a busy bar
    m_pImportBusy->setWindowModality(Qt::WindowModal);
    m_pImportBusy->setAutoReset(false);
    m_pImportBusy->setAutoClose(false);
    connect(m_pImportBusy, &QProgressDialog::canceled, this, &TfrmMain::CancelImport);
  }
  // Shown at once, so that "Abbrechen" is there from the start. Qt's own timed showing stays
  // off: it would show the box again after the import has hidden it.
  m_pImportBusy->reset();
  m_pImportBusy->open();
}

bool TfrmMain::IsImportRunning() const {
  return m_pImportJob != nullptr && !m_pImportJob->IsCancelled();
}

// The worker has finished; nothing has changed so far. The job goes once the dialog is done.
void TfrmMain::ImportRead(const QString& sFileName, const QString& sError) {
  TImageImportJob* pJob = m_pImportJob;
  m_pImportJob = nullptr;
  HideImportBusy();
  if (pJob == nullptr) {
    return;
  }
  pJob->deleteLater();
  if (!sError.isEmpty()) {
    ShowError(sError);
    return;
  }
  TImportTuning oTuning = m_oImportTuning;
  if (!m_oDialogs->TuneImageImport(this, pJob->Greys(), oTuning)) {
    return;
  }
  m_oImportTuning = oTuning;
  m_oSession->ApplyImport(sFileName, CellsOfImport(pJob->Greys(), oTuning));
  if (m_oSession->GetPatternFile() == sFileName) {
    RememberRecent(sFileName);
  }
}

// "Abbrechen" of the busy box: the worker's result is never used, and it goes once it stops.
void TfrmMain::CancelImport() {
  HideImportBusy();
  TImageImportJob* pJob = m_pImportJob;
  m_pImportJob = nullptr;
  if (pJob == nullptr) {
    return;
  }
  pJob->Cancel();
  if (!pJob->IsWorking()) {
    pJob->deleteLater();
  } else {
    connect(pJob, &TImageImportJob::Stopped, pJob, &QObject::deleteLater);
  }
}

void TfrmMain::SaveRunAnimationClick() {
  const TRunTimeline* pTimeline = m_pRunWatch->GetTimeline();
  if (pTimeline == nullptr || !pTimeline->IsFinished() || IsRunInProgress()) {
    return;
  }
  m_oAnimationPace.iStepMs = m_oSession->GetStepDelayMs();
  const std::unique_ptr<IStepOverlay> oOverlay =
      m_oRunOverlays->NewAnimationOverlay(pTimeline->Record());
  SaveRunAnimation(this, *m_oDialogs, SaveFolder(), *pTimeline, oOverlay.get(), m_oAnimationPace);
}
