// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "uHersheyFont.h"
#include "uPixelCellStore.h"
#include "uTruth.h"

// A corpus of glyphs of a Hershey font: each glyph drawn on the cells as strokes of a width,
// with its strokes as its truth, written as NAME.bin and NAME.truth.json into a folder.

struct TCorpusSettings {
  std::string sCharacters = "0-9A-Za-z";  // the glyphs, as characters and ranges "a-z"
  int iStroke = 1;                        // the strokes' width in cells
  double dHeight = 0.0;                   // the set's height in cells; 0: as large as fits
};

struct TCorpusGlyph {
  std::string sName;  // the file's name without suffix: "ziffer-0", "gross-A", "klein-a"
  TTruth oTruth;
  TPixelCellStore oCells;
};

// The characters sText names, its ranges "a-z" spelt out, each once, in order; false with a
// German reason for a character that is no printable ASCII.
bool ExpandCharacters(const std::string& sText, std::string& rCharacters, std::string& sError);

// The glyphs of oSettings.sCharacters from a font of the printable ASCII characters (glyph k is
// character ' ' + k), laid out together on the grid of the cell store and drawn; false with a
// German reason.
bool MakeCorpus(const std::vector<THersheyGlyph>& arFont, const TCorpusSettings& oSettings,
                std::vector<TCorpusGlyph>& rGlyphs, std::string& sError);

// Writes each glyph's pattern and truth into sFolder, which it creates; false with a German
// reason naming the file.
bool WriteCorpus(const std::vector<TCorpusGlyph>& arGlyphs, const std::string& sFolder,
                 std::string& sError);
