// SPDX-License-Identifier: MIT
#include "uQtMessageCapture.h"

#include <QString>
#include <QtGlobal>
#include <mutex>

namespace {

// The innermost capture of this thread, or null outside any; being per thread, it needs no lock.
thread_local TQtMessageCapture* pActiveCapture = nullptr;
QtMessageHandler fnPreviousHandler = nullptr;

void Handler(QtMsgType enType, const QMessageLogContext& oContext, const QString& sText) {
  // A captured line is not passed on, even when Take ignores it as mere information.
  if (pActiveCapture != nullptr) {
    pActiveCapture->Take(enType == QtWarningMsg || enType == QtCriticalMsg || enType == QtFatalMsg,
                         sText.toStdString());
  } else if (fnPreviousHandler != nullptr) {
    fnPreviousHandler(enType, oContext, sText);
  }
}

// Installed once, whichever thread reads first; the handler itself asks its own thread.
void InstallHandler() {
  static std::once_flag oOnce;
  std::call_once(oOnce, [] { fnPreviousHandler = qInstallMessageHandler(&Handler); });
}

}  // namespace

void TQtMessageCapture::Take(bool lWarning, const std::string& sText) {
  if (lWarning && !m_lWarning) {
    m_lWarning = true;
    m_sFirstWarning = sText;
  }
}

// The enclosing capture is remembered and put back by the destructor, so captures may nest but
// must end in reverse order of their creation, as local objects do.
TQtMessageCapture::TQtMessageCapture() : m_pOuter(pActiveCapture) {
  InstallHandler();
  pActiveCapture = this;
}

TQtMessageCapture::~TQtMessageCapture() {
  pActiveCapture = m_pOuter;
}
