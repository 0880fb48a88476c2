// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "uTruth.h"

// The JSON sidecar of a truth, read as strict JSON (RFC 8259: no leading zeros, valid UTF-8,
// nothing after the value) by nlohmann's JSON library through its event interface: the points go
// straight into the truth's polylines, with no document built beside them, so a truth costs a
// few dozen bytes per point however large its file. Of two "polylines" keys the last counts, as
// most JSON readers take it; an empty polyline is allowed and adds nothing.

// Reads a truth from its JSON text; false with a German reason naming the line (and column) of
// a syntax error, or the polyline and point at fault.
// The points must lie on the cell array of a pattern of iWidth x iHeight cells.
bool ParseTruthJson(const std::string& sJson, TTruth& rTruth, std::string& sError,
                    int iWidth = TPixelCellStore::DefaultWidth,
                    int iHeight = TPixelCellStore::DefaultHeight);
