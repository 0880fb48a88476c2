// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "uPixelCellStore.h"
#include "uPolylineGeometry.h"

// The known answer of a pattern: the polylines a perfect trace would give, in cell coordinates.
// It lies beside the pattern as a sidecar, NAME.truth.json beside NAME.bin:
//
//   {"polylines": [[[8, 15], [32, 15]], [[20, 4], [20, 26]]]}
//
// Each polyline is a list of [x, y] points; coordinates may have fractions and lie on the cell
// array of the pattern's W x H cells, border included (-0.5 to W + 0.5 and -0.5 to H + 0.5; at
// 40 x 30 -0.5 to 40.5 and -0.5 to 30.5). Polylines without points are left out.
struct TTruth {
  std::vector<TPolylineD> arPolylines;
};

// A truth may also be drawn in another program and saved as SVG beside the pattern,
// NAME.truth.svg (uTruthSvg.h); where both lie beside it, the JSON counts.

// Whether a point lies on the cell array of iWidth x iHeight cells, border included.
bool OnCellArray(TPointD p, int iWidth = TPixelCellStore::DefaultWidth,
                 int iHeight = TPixelCellStore::DefaultHeight);
// What the message of a point off that array says of the array: "x -0,5 bis 40,5, y -0,5 bis 30,5".
std::string CellArrayText(int iWidth, int iHeight);

// The JSON sidecar's name for a pattern file: its name without its last suffix, then
// ".truth.json".
std::string TruthJsonPathOf(const std::string& sPatternPath);
// The sidecar a pattern's truth is read from: the JSON one, or the SVG one where only that lies
// beside the pattern.
std::string TruthPathOf(const std::string& sPatternPath);

// Reads a truth of a pattern of iWidth x iHeight cells from its JSON text (uTruthJson.h); false
// with a German reason.
bool ParseTruth(const std::string& sJson, TTruth& rTruth, std::string& sError,
                int iWidth = TPixelCellStore::DefaultWidth,
                int iHeight = TPixelCellStore::DefaultHeight);
// Reads a truth file, JSON or (by its name's end, ".svg") SVG, of a pattern of iWidth x iHeight
// cells; false with a German reason (the file's name is not in it).
bool ReadTruthFile(const std::string& sPath, TTruth& rTruth, std::string& sError,
                   int iWidth = TPixelCellStore::DefaultWidth,
                   int iHeight = TPixelCellStore::DefaultHeight);
// The JSON text of a truth, one polyline a line.
std::string TruthJson(const TTruth& oTruth);

// Whether the pattern at sPatternPath has a sidecar; then it is read into rTruth. A sidecar that
// cannot be read gives true with the reason in sError.
bool FindTruth(const std::string& sPatternPath, TTruth& rTruth, std::string& sError,
               int iWidth = TPixelCellStore::DefaultWidth,
               int iHeight = TPixelCellStore::DefaultHeight);
