// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "uImageImport.h"
#include "uInputSize.h"
#include "uPixelCellStore.h"

// The patterns a run can start from: pattern files (.bin), text boards (.txt), PBM bitmaps
// (.pbm), pictures (.png, .bmp, .jpg, .jpeg), the benchmarks' grid maps (.map, always at their own
// size, see uGridMap.h), folders of those, and "-", any of these kinds on
// standard input, told by its content. Text boards and PBMs are read here; pattern files and
// pictures need Qt and go through loaders the caller supplies, so that a program without them
// starts without Qt.

enum class TInputKind { PatternFile, TextBoard, Pbm, Picture, GridMap, Stdin, Other };

// A file or folder inside a folder that is no input, and why: --verbose names them.
struct TPassedOver {
  std::string sPath;
  std::string sWhy;  // German, e.g. "übergangen: kein Textbrett"
};

// One pattern to run, or the reason why a named input yields none.
struct TPatternInput {
  std::string sPath;   // as named by the user, or the folder joined with the file's name
  std::string sError;  // empty when the input can be loaded
  // The start of the names of its runs' files in an output folder, unique among the inputs; empty
  // for the file's own name ("stdin" for "-").
  std::string sOutputName;
};

// Text boards are read whole and refused above this size; a PBM is read only up to the end of its
// pixels, and refused when that takes more. A text board of the largest pattern, 8192 lines of
// 8192 cells ending in CR LF, is some 64 MiB.
constexpr std::uintmax_t MaxPlainInputBytes = 72 * 1024 * 1024;

// The largest PBMs of each kind the byte limit lets through, each side at most MaxPbmSide: a P4
// holds a bit per pixel, its rows padded to whole bytes; a P1 at least a character per pixel
// (none between them), so the P1 given is the widest that comes closest to a square.
struct TPbmBounds {
  int iP4Width = 0;
  int iP4Height = 0;
  int iP1Width = 0;
  int iP1Height = 0;
};
TPbmBounds LargestPbms();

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
// unreadable folder give an entry with an error in their place. What the folders held that is no
// input goes to pPassedOver, where given.
std::vector<TPatternInput> ExpandPatternInputs(const std::vector<std::string>& arNames,
                                               bool lRecursive = false,
                                               std::vector<TPassedOver>* pPassedOver = nullptr);

// Whether a .txt file found in a folder is worth reading as a text board: its first line holds
// only a board's characters ('.', '#', digits), so that a folder's CMakeLists.txt or notes are no
// inputs. True as well where the file cannot be looked into (not a regular file, not readable):
// its reading then says why.
bool MayBeTextBoard(const std::string& sPath);

// Loads one input into oCells. "-" is read to its end into a temporary file, named by the kind
// its first bytes show, which then goes through that kind's reader like a named file. False with
// sReason when nothing was loaded (also when the loader the kind needs is missing); oCells is then
// unchanged.
bool LoadPatternInput(const std::string& sPath, const TPatternLoaders& oLoaders,
                      TPixelCellStore& oCells, std::string& sReason);
