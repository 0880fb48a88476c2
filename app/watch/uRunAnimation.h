// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include "uGifPlan.h"
#include "uPixelCellStore.h"

class IStepOverlay;
class IUserDialogs;
class QWidget;
class TRunTimeline;

// The cells before the run's first step: the cells at the timeline's present position with
// every step up to it taken back.
TPixelCellStore TimelineStartCells(const TRunTimeline& oTimeline);

// "Lauf als Animation speichern ...": asks the pace (starting at rPace, which keeps what the user
// chose) and the file, then writes the finished run of oTimeline as an animated GIF with
// pOverlay over its frames, each as it stood at the frame's step (none: null). A file that cannot
// be written is reported in the error box; nothing happens when the user cancels either dialog.
void SaveRunAnimation(QWidget* pParent, IUserDialogs& rDialogs, const QString& sFolder,
                      const TRunTimeline& oTimeline, const IStepOverlay* pOverlay, TGifPace& rPace);
