// SPDX-License-Identifier: MIT
#include "uImageImportJob.h"

#include <QThread>

TImageImportJob::TImageImportJob(const QString& sFileName, QObject* pParent) : QObject(pParent) {
  m_pThread = QThread::create([this, sFileName] {
    m_sError = ImportImageGreys(sFileName, m_oGreys, [this] { return !m_lCancelled; });
  });
  m_pThread->setObjectName(QStringLiteral("ImageImport"));
  // Queued to this object's thread: the worker's results are complete by then.
  connect(m_pThread, &QThread::finished, this, [this] {
    // Asked again on delivery: a Cancel that came after the worker finished still holds back Done.
    if (!m_lCancelled) {
      emit Done(m_sError);
    }
    emit Stopped();
  });
  m_pThread->start(QThread::LowPriority);
}

TImageImportJob::~TImageImportJob() {
  // The flag goes first to keep the wait short; without the wait the worker would write into
  // members already destroyed.
  m_lCancelled = true;
  m_pThread->wait();
  delete m_pThread;
}

bool TImageImportJob::IsWorking() const {
  return m_pThread->isRunning();
}
