// SPDX-License-Identifier: MIT
#pragma once

#include "uPatternFormat.h"

class QIODevice;

// The pixel pattern file (see uPatternFormat.h) on Qt I/O devices.

// Writes every cell of oCells, border included, at the device's position, a row at a time.
// Returns false when the device took fewer than all bytes; what was written then is the caller's
// to discard.
bool WritePixelPattern(const TPixelCellStore& oCells, QIODevice& oDevice);

// Reads a pattern from the device's position into oCells, as ReadPixelPattern on a byte source
// does; a sequential device is read through where a seekable one is skipped by its size.
// On anything but Ok, oCells is left unchanged.
TPatternReadResult ReadPixelPattern(QIODevice& oDevice, TPixelCellStore& oCells,
                                    TPatternFit enFit = TPatternFit::Kept);
