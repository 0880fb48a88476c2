// SPDX-License-Identifier: MIT
#include "uPreciseWait.h"

#include <QEventLoop>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <utility>

#ifdef Q_OS_LINUX
#include <sys/timerfd.h>
#include <unistd.h>
#endif

TPreciseWait::TPreciseWait(QObject* pParent) : QObject(pParent) {
#ifdef Q_OS_LINUX
  m_iTimerFd = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
  if (m_iTimerFd >= 0) {
    m_pNotifier = new QSocketNotifier(m_iTimerFd, QSocketNotifier::Read, this);
    connect(m_pNotifier, &QSocketNotifier::activated, this, &TPreciseWait::TimerFired);
  }
#endif
}

TPreciseWait::~TPreciseWait() {
#ifdef Q_OS_LINUX
  if (m_iTimerFd >= 0) {
    delete m_pNotifier;
    ::close(m_iTimerFd);
  }
#endif
}

void TPreciseWait::Wait(const QDeadlineTimer& oDeadline) {
  if (oDeadline.hasExpired()) {
    return;
  }
  QEventLoop oLoop;
  QEventLoop* pOuter = std::exchange(m_pLoop, &oLoop);
  Arm(oDeadline);
  QTimer oFallback;  // only where no kernel timer is available
  if (m_iTimerFd < 0 && !oDeadline.isForever()) {
    oFallback.setTimerType(Qt::PreciseTimer);
    oFallback.setSingleShot(true);
    connect(&oFallback, &QTimer::timeout, &oLoop, &QEventLoop::quit);
    oFallback.start(static_cast<int>(oDeadline.remainingTime()));
  }
  oLoop.exec();
  m_pLoop = pOuter;
  // This wait re-armed the one kernel timer, so an outer wait would miss its deadline: end it,
  // and its caller's loop waits again for what is left.
  if (m_pLoop != nullptr) {
    m_pLoop->quit();
  }
}

void TPreciseWait::Quit() {
  if (m_pLoop != nullptr) {
    m_pLoop->quit();
  }
}

// Sets the kernel timer to oDeadline, or disarms it for a wait without deadline.
void TPreciseWait::Arm(const QDeadlineTimer& oDeadline) {
#ifdef Q_OS_LINUX
  if (m_iTimerFd < 0) {
    return;
  }
  itimerspec oSpec{};
  if (!oDeadline.isForever()) {
    const qint64 iLeftNs = std::max<qint64>(oDeadline.remainingTimeNSecs(), 1);
    oSpec.it_value.tv_sec = static_cast<time_t>(iLeftNs / 1'000'000'000);
    oSpec.it_value.tv_nsec = static_cast<long>(iLeftNs % 1'000'000'000);
  }
  timerfd_settime(m_iTimerFd, 0, &oSpec, nullptr);
#else
  Q_UNUSED(oDeadline);
#endif
}

void TPreciseWait::TimerFired() {
#ifdef Q_OS_LINUX
  std::uint64_t iExpirations = 0;
  [[maybe_unused]] const ssize_t iRead = ::read(m_iTimerFd, &iExpirations, sizeof iExpirations);
#endif
  Quit();
}
