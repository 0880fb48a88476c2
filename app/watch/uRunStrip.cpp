// SPDX-License-Identifier: MIT
#include "uRunStrip.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>


// Builds all pages up front, each a row of timeline, dividing line and commands, and keeps both
// layouts' pointers by page index, so callers can fill them later.
TRunStrip::TRunStrip(int iPages, QWidget* pParent) : QStackedWidget(pParent) {
  setObjectName(QStringLiteral("RunStrip"));
  setFixedHeight(RunStripHeight);
  for (int i = 0; i < iPages; ++i) {
    auto* pPage = new QWidget(this);
    auto* pRow = new QHBoxLayout(pPage);
    pRow->setContentsMargins(8, 4, 8, 4);
    pRow->setSpacing(12);
    TSlots oSlots;
    oSlots.pTimeline = new QHBoxLayout;
    // Factor 0 leaves the width to widgets inserted before it with a larger factor.
    oSlots.pTimeline->addStretch(0);
    pRow->addLayout(oSlots.pTimeline, 1);
    // A thin line keeps the commands on the run apart from its course.
    auto* pLine = new QFrame(pPage);
    pLine->setFrameShape(QFrame::VLine);
    pLine->setFrameShadow(QFrame::Sunken);
    pRow->addWidget(pLine);
    oSlots.pCommands = new QVBoxLayout;
    oSlots.pCommands->addStretch(1);
    pRow->addLayout(oSlots.pCommands);
    addWidget(pPage);
    m_arSlots.push_back(oSlots);
  }
}

QBoxLayout* TRunStrip::GetTimelineSlot(int iPage) const {
  // A negative iPage turns into a huge index, so at() throws for it as well.
  return m_arSlots.at(static_cast<std::size_t>(iPage)).pTimeline;
}

QBoxLayout* TRunStrip::GetCommandSlot(int iPage) const {
  return m_arSlots.at(static_cast<std::size_t>(iPage)).pCommands;
}
