// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include "uPixelCellStore.h"

// Cells between NumPy and the program: a 2-D array (bool, uint8 with a threshold, uint32 colours
// 0xAARRGGBB) or a pattern file's name becomes a cell store with its border; a store's visible
// cells become an H x W uint32 array.

// The largest uint8 value that counts as dark unless another threshold is given.
constexpr int DefaultThreshold = 127;

// Whether oObject names a file (str, bytes or os.PathLike) rather than holding cells.
bool IsFileName(const pybind11::handle& oObject);
// The file name oObject gives, in the file system's encoding (os.fsencode).
std::string FileNameOf(const pybind11::handle& oObject);

// The cells of a 2-D array: bool True is dark, uint8 dark where value <= iThreshold, uint32 the
// colours themselves; the border is empty. A C-contiguous bool or uint8 array is read in place,
// row by row, without a Python call per cell. Throws std::invalid_argument (ValueError) for
// another shape, type or size.
TPixelCellStore CellsOfArray(const pybind11::handle& oArray, int iThreshold);

// The cells of a pattern file at the size it declares. Throws TPyOsError for a file that cannot
// be opened, std::invalid_argument for one that is damaged, a picture or too large.
TPixelCellStore ReadPatternCellsFile(const std::string& sPath);

// Cells from either a file name or an array, as the run takes them.
TPixelCellStore CellsOf(const pybind11::handle& oCells, int iThreshold);

// The visible cells, H x W, as 0xAARRGGBB.
pybind11::array_t<std::uint32_t> ArrayOfCells(const TPixelCellStore& oCells);

// Saves every cell as the pattern file sPath, replacing it only once the whole pattern is
// written. Throws TPyOsError with the German reason.
void WritePatternCellsFile(const std::string& sPath, const TPixelCellStore& oCells);
