// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

// Gives the window's buttons, the delay slider, the algorithm list and the grid their German
// tooltips and the names a screen reader reads. Controls are found by their object names;
// one that is missing is skipped.
void AddHelpTexts(QWidget& oForm);
