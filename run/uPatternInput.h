// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "uImageImport.h"
#include "uInputSize.h"
#include "uPixelCellStore.h"

// The patterns a run can start from: pattern files (.bin), text boards (.txt), PBM bitmaps
// (.pbm), pictures (.png, .bmp, .jpg, .jpeg), folders of those, and "-", any of these kinds on
// standard input, told by its content. Text boards and PBMs are read here; pattern files and
// pictures need Qt and go through loaders the caller supplies, so that a program without them
// starts without Qt.

enum class TInputKind { PatternFile, TextBoard, Pbm, Picture, Stdin, Other };

// One pattern to run, or the reason why a named input yields none.
struct TPatternInput {
  std::string sPath;   // as named by the user, or the folder joined with the file's name
  std::string sError;  // empty when the input can be loaded
  // The start of the names of its runs' files in an output folder, unique among the inputs; empty
  // for the file's own name ("stdin" for "-").
  std::string sOutputName;
};

// Loads sPath into oCells; false with a reason, oCells then unchanged.
using TCellLoader =
    std::function<bool(const std::string& sPath, TPixelCellStore& oCells, std::string& sReason)>;

struct TPatternLoaders {
  TCellLoader fnPatternFile;  // the program's own pattern file loader, with all its checks
  TCellLoader fnPicture;      // PNG, BMP and JPEG, with oTone and oSize in it
  TImportTone oTone;          // how a PBM's pixels become cells
  TInputSize oSize;           // the size of a text board's and a PBM's cells
};

// The kind of an input by its name: "-", or the suffix (case ignored).
TInputKind InputKindOf(const std::string& sPath);

// The inputs behind the names given: a file name as it is (whatever its first character), a
// folder as its pattern inputs sorted by name (byte order; other files and names starting with "."
// skipped; with lRecursive its subfolders' in their place, see AppendFolderInputs), "-" as it is.
// A name that is neither a file nor a folder, a file of another kind, a second "-" and an
// unreadable folder give an entry with an error in their place.
std::vector<TPatternInput> ExpandPatternInputs(const std::vector<std::string>& arNames,
                                               bool lRecursive = false);

// Loads one input into oCells. "-" is read to its end into a temporary file, named by the kind
// its first bytes show, which then goes through that kind's reader like a named file. False with
// sReason when nothing was loaded (also when the loader the kind needs is missing); oCells is then
// unchanged.
bool LoadPatternInput(const std::string& sPath, const TPatternLoaders& oLoaders,
                      TPixelCellStore& oCells, std::string& sReason);
