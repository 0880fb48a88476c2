// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

// Enables or disables a button and shows a disabled one dimmed (opacity 0.4).
void SetButtonEnabled(bool lEnable, QWidget* oButton);
// The opacity SetButtonEnabled gave the button: 1.0 or 0.4.
double GetButtonOpacity(const QWidget* oButton);
