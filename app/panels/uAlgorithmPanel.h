// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <functional>

#include "uAlgorithm.h"

class QWidget;

// The panel on top of an algorithm's detail page: its title and text, and the controls of its
// options, with their tooltips and the names a screen reader reads from the description.
struct TAlgorithmPanel {
  QWidget* pPanel = nullptr;  // owned by the page that takes it
  // The option values its controls hold now, one per option of the algorithm.
  std::function<TOptionValues()> fnValues;
  // Ends the object names of the controls of the page's run views.
  QString sViewSuffix;
};

// The panel of oAlgorithm: its own hand-laid one where it has one (uAlgorithmPanels.cpp), else
// one laid out from its description.
TAlgorithmPanel MakeAlgorithmPanel(const TAlgorithmInfo& oAlgorithm);

// A panel laid out from the description: the title, the text lines, then per integer option a
// label, a slider and the slider's value, per choice option its label and a column of radio
// buttons. The controls are named "opt" plus the option's key (a radio button adds "-" and the
// choice's key), so tests and accessibility tools find them.
TAlgorithmPanel GeneratedAlgorithmPanel(const TAlgorithmInfo& oAlgorithm);

// The helpers of the panels: the tooltip and screen-reader name of an option's control.
void DescribeControl(QWidget* pControl, const std::string& sLabel, const std::string& sToolTip);

// An integer option's slider at row y of pPanel, with its value in a label beside it that follows
// the slider, named sSliderName and sValueName; returns the reader of its value.
std::function<int()> PlaceOptionSlider(QWidget* pPanel, const TOptionSpec& oOption,
                                       const QString& sSliderName, const QString& sValueName,
                                       int y);
