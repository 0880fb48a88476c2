// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QMimeData;
class QWidget;

// Lets files be dropped on a window: a drag of exactly one local file is offered to fnAccepts
// while it moves over the window, and a drop that fnAccepts takes goes to fnOpen, from the
// event loop right after the drop. Anything else is refused (the drag shows that no drop is
// possible); a file that fnAccepts refuses goes to fnRefused as the drag enters and at its drop,
// so that the window can say why.
class TFileDrop final : public QObject {
  Q_OBJECT

 public:
  using TAccepts = std::function<bool(const QString& sFileName)>;
  using TOpen = std::function<void(const QString& sFileName)>;

  TFileDrop(QWidget& oWindow, TAccepts fnAccepts, TOpen fnOpen, TOpen fnRefused = nullptr);

  // The one local file the data names, or an empty string.
  static QString DroppedFile(const QMimeData* pData);

 protected:
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

 private:
  TAccepts m_fnAccepts;
  TOpen m_fnOpen;
  TOpen m_fnRefused;
};
