// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>
#include <atomic>

#include "uImageFileImport.h"

class QThread;

// One picture decoded and fitted on a thread of its own, so that the window goes on painting
// and answering meanwhile. Done comes on the job's own thread (the window's) once the worker has
// finished, unless the job was cancelled first; after Cancel nothing more is announced, and the
// worker stops at its next check (a decoder already at work finishes its picture first, unseen).
class TImageImportJob final : public QObject {
  Q_OBJECT

 public:
  // Starts at once.
  TImageImportJob(const QString& sFileName, QObject* pParent);
  // Cancels and waits for the worker.
  ~TImageImportJob() override;

  void Cancel() { m_lCancelled = true; }
  bool IsCancelled() const { return m_lCancelled; }
  // Whether the worker is still at work.
  bool IsWorking() const;

  // After Done: the picture fitted both ways (when the error text is empty).
  const TImportGreys& Greys() const { return m_oGreys; }

 signals:
  // The German error text, empty when the picture was read.
  void Done(const QString& sError);
  // The worker has finished, cancelled or not.
  void Stopped();

 private:
  std::atomic<bool> m_lCancelled{false};
  QThread* m_pThread = nullptr;
  // Written by the worker only, read after it has finished.
  QString m_sError;
  TImportGreys m_oGreys;
};
