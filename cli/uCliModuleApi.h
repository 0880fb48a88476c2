// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "uGifPlan.h"
#include "uImageImport.h"
#include "uInputSize.h"
#include "uPixelCellStore.h"
#include "uStepRecord.h"

// What the runner's Qt module offers. The program itself links no Qt, so it starts as fast as a
// plain program; it loads the module only when an input or output needs it. Program and module
// are built together, so they share this layout and the C++ types in it.

// pixeltrace-cli-qtgui: pictures and PNGs (QtGui, no window system).
struct TCliQtGuiApi {
  bool (*ReadPicture)(const std::string& sPath, TPixelCellStore& oCells, std::string& sReason,
                      const TImportTone& oTone, const TInputSize& oSize);
  // The PNG of the cells as the window paints them (one pixel per cell for patterns above the
  // window's 40 x 30); false with a German reason.
  bool (*EncodePng)(const TPixelCellStore& oCells, std::string& sPng, std::string& sReason);
  // The run from oStart through oRecord's changes as an animated GIF; false with a German reason.
  bool (*EncodeGif)(const TPixelCellStore& oStart, const TStepRecord& oRecord,
                    const TGifPace& oPace, std::string& sGif, std::string& sReason);
  // The PNG of the visible cells, one pixel each; false with a German reason.
  bool (*EncodeCellsPng)(const TPixelCellStore& oCells, std::string& sPng, std::string& sReason);
};

// The one symbol each module exports, returning its table.
#define PT_CLI_QTGUI_ENTRY "PixelTraceCliQtGui"
extern "C" const TCliQtGuiApi* PixelTraceCliQtGui();
