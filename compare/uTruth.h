// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "uPolylineGeometry.h"

// The known answer of a pattern: the polylines a perfect trace would give, in cell coordinates.
// It lies beside the pattern as a sidecar, NAME.truth.json beside NAME.bin:
//
//   {"polylines": [[[8, 15], [32, 15]], [[20, 4], [20, 26]]]}
//
// Each polyline is a list of [x, y] points; coordinates may have fractions and lie on the cell
// array, border included (-0.5 to 40.5 and -0.5 to 30.5). Polylines without points are left out.
struct TTruth {
  std::vector<TPolylineD> arPolylines;
};

// A truth may also be drawn in another program and saved as SVG beside the pattern,
// NAME.truth.svg (uTruthSvg.h); where both lie beside it, the JSON counts.

// Whether a point lies on the cell array, border included.
bool OnCellArray(TPointD p);

// The JSON sidecar's name for a pattern file: its name without its last suffix, then
// ".truth.json".
std::string TruthJsonPathOf(const std::string& sPatternPath);
// The sidecar a pattern's truth is read from: the JSON one, or the SVG one where only that lies
// beside the pattern.
std::string TruthPathOf(const std::string& sPatternPath);

// Reads a truth from its JSON text (uTruthJson.h); false with a German reason.
bool ParseTruth(const std::string& sJson, TTruth& rTruth, std::string& sError);
// Reads a truth file, JSON or (by its name's end, ".svg") SVG; false with a German reason (the
// file's name is not in it).
bool ReadTruthFile(const std::string& sPath, TTruth& rTruth, std::string& sError);
// The JSON text of a truth, one polyline a line.
std::string TruthJson(const TTruth& oTruth);

// Whether the pattern at sPatternPath has a sidecar; then it is read into rTruth. A sidecar that
// cannot be read gives true with the reason in sError.
bool FindTruth(const std::string& sPatternPath, TTruth& rTruth, std::string& sError);
