// SPDX-License-Identifier: MIT
#pragma once

#include <QDeadlineTimer>
#include <QObject>

class QEventLoop;
class QSocketNotifier;

// Waits in a local event loop until a deadline or until Quit(), the window staying responsive
// meanwhile. On Linux the wake-up comes from a kernel timer (timerfd) that the event loop watches
// like a socket, so it lands within tens of microseconds of the deadline, where the event loop's
// own timers may wake a millisecond late, and no time is spent polling. Elsewhere a precise Qt
// timer wakes it.
class TPreciseWait final : public QObject {
 public:
  explicit TPreciseWait(QObject* pParent = nullptr);
  ~TPreciseWait() override;

  // Returns once oDeadline has passed (at once when it has already) or Quit() was called; a
  // deadline that never expires waits for Quit() alone. A wait started from within another's
  // events ends the outer one too when it returns, as the two share one kernel timer: callers
  // wait in a loop on their own condition and deadline.
  void Wait(const QDeadlineTimer& oDeadline);
  // Ends the innermost wait now going on; nothing when none is.
  void Quit();

 private:
  void Arm(const QDeadlineTimer& oDeadline);
  void TimerFired();

  int m_iTimerFd = -1;  // -1 where no kernel timer is available
  QSocketNotifier* m_pNotifier = nullptr;
  QEventLoop* m_pLoop = nullptr;  // the innermost wait, if any
};
