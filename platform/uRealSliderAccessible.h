// SPDX-License-Identifier: MIT
#pragma once

class QAccessibleInterface;
class QObject;
class QString;
class TRealSlider;

// What a screen reader learns of a TRealSlider: its track, the control that takes the focus,
// reports the slider's real value (the delay in ms, not the track's hundredfold steps), its range
// and its name, and takes a value set through it. The name is the track's accessible name, or the
// TRealSlider's when the track has none.

// The accessibility factory Qt asks for each object; null for anything but a TRealSlider's track.
QAccessibleInterface* RealSliderAccessibleFactory(const QString& sClassName, QObject* pObject);

// Tells a listening screen reader the slider's new real value.
void NotifyRealSliderValue(TRealSlider& oSlider);

// Installs the factory once per program; later calls do nothing.
void InstallRealSliderAccessible();
