// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

// Makes the window oWindow at least as wide as a window system's title bar needs to show its
// title whole: the title in a bold font a little larger than the window's, beside the bar's icon
// and buttons. To be called once the title is set.
void KeepTitleWhole(QWidget& oWindow);
