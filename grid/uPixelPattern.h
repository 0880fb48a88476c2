// SPDX-License-Identifier: MIT
#pragma once

#include "uPatternFormat.h"

class QIODevice;

// The pixel pattern file (see uPatternFormat.h) on Qt I/O devices.

// Writes all 41 x 31 cells at the device's position. Returns false when the device took fewer
// than all bytes; what was written then is the caller's to discard.
bool WritePixelPattern(const TPixelCellStore::ArrayOfArrayOfColor& arCells, QIODevice& oDevice);

// Reads a pattern from the device's position into arCells, as ReadPixelPattern on a byte source
// does; a sequential device is read through where a seekable one is skipped by its size.
// On Damaged, arCells is left unchanged.
TPatternReadResult ReadPixelPattern(QIODevice& oDevice,
                                    TPixelCellStore::ArrayOfArrayOfColor& arCells);
