// SPDX-License-Identifier: MIT
#pragma once

#include <QStackedWidget>
#include <vector>

class QBoxLayout;

// The strip's height: it keeps a run's course in sight under the grid.
constexpr int RunStripHeight = 116;

// The strip under the grid that keeps a run's course in sight whatever the window's size: per
// algorithm a page with the timeline of its runs (step counter, slider, buttons, step detail,
// figures) and the commands on its last run (the drawing's switch, the SVG export). It shows the
// page of the algorithm chosen in the list. Its height is fixed, so the grid keeps its size when
// runs come and go and the runner's pictures have the grid's size.
class TRunStrip final : public QStackedWidget {
  Q_OBJECT

 public:
  explicit TRunStrip(int iPages, QWidget* pParent = nullptr);

  // Where page iPage's timeline and commands go: before each layout's last item, a stretch.
  QBoxLayout* GetTimelineSlot(int iPage) const;
  QBoxLayout* GetCommandSlot(int iPage) const;

 private:
  struct TSlots {
    QBoxLayout* pTimeline = nullptr;
    QBoxLayout* pCommands = nullptr;
  };
  std::vector<TSlots> m_arSlots;
};
