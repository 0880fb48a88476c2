// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

// What the window adds to Qt's own keyboard handling so that every control is usable and visible
// by keyboard: Return and Enter press a focused button (Qt leaves them to a dialog's default
// button), and a clear frame in the highlight colour marks the focused control, whatever its
// style draws (a pressed mode button or the list show little of their own).
class TKeyboardAids final : public QObject {
  Q_OBJECT

 public:
  // Works on oWindow's controls; a child of it.
  explicit TKeyboardAids(QWidget& oWindow);

  // The control the frame marks now, or null.
  QWidget* GetFramedWidget() const { return m_pFramed; }
  // The frame itself, a child of the window, for tests.
  QWidget* GetFrame() const { return m_pFrame; }

 protected:
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

 private:
  void FocusChanged(QWidget* pOld, QWidget* pNow);
  void PlaceFrame();

  QWidget& m_oWindow;
  QWidget* m_pFrame = nullptr;
  QPointer<QWidget> m_pFramed;
};

// sText as a tooltip that wraps at a readable width (Qt wraps a rich-text tooltip at about 80
// characters and shows a plain one on one line); short texts and rich ones stay as they are.
QString WrappedToolTip(const QString& sText);
// Makes the tooltip of every widget below pRoot wrap.
void WrapToolTips(QWidget& oRoot);
