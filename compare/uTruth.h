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
// 40 x 30 -0.5 to 40.5 and -0.5 to 30.5).
struct TTruth {
  std::vector<TPolylineD> arPolylines;
};

// The sidecar's name for a pattern file: its name without its last suffix, then ".truth.json".
std::string TruthPathOf(const std::string& sPatternPath);

// Reads a truth of a pattern of iWidth x iHeight cells from its JSON text; false with a German
// reason.
bool ParseTruth(const std::string& sJson, TTruth& rTruth, std::string& sError,
                int iWidth = TPixelCellStore::DefaultWidth,
                int iHeight = TPixelCellStore::DefaultHeight);
// Reads a truth file; false with a German reason (the file's name is not in it).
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
