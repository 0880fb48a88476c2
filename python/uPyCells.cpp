// SPDX-License-Identifier: MIT
#include "uPyCells.h"

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "uFileReplace.h"
#include "uPatternFormat.h"
#include "uPatternLoad.h"
#include "uPyErrors.h"

namespace py = pybind11;

namespace {

// The store for an array of iHeight rows of iWidth cells; ValueError for a size no pattern has.
TPixelCellStore StoreOfSize(py::ssize_t iHeight, py::ssize_t iWidth) {
  // Both bounds are tested before the casts below, while the sizes are still py::ssize_t: a width
  // of 4294967297 would otherwise shrink to 1 as an int and pass. An array of shape (0, 5) ends
  // here with "(0 × 5)" in the text.
  if (iWidth < 1 || iHeight < 1) {
    throw std::invalid_argument("das Muster hat keine Zellen (" + std::to_string(iHeight) + " × " +
                                std::to_string(iWidth) + ")");
  }
  if (iWidth > TPixelCellStore::MaxSide || iHeight > TPixelCellStore::MaxSide) {
    throw std::invalid_argument("das Muster ist zu groß: " + PatternTooLargeText());
  }
  return TPixelCellStore(static_cast<int>(iWidth), static_cast<int>(iHeight));
}

// Copies the rows of a C-contiguous H x W array of T into the visible cells, each value through
// fnColor.
template <typename T, typename FColor>
void CopyRows(const py::array_t<T, py::array::c_style>& arCells, TPixelCellStore& rStore,
              FColor&& fnColor) {
  const int iWidth = rStore.GetGridWidth();
  const T* pIn = arCells.data();
  for (int iy = 1; iy <= rStore.GetGridHeight(); ++iy) {
    // Element 0 of a store row is the left border, so the visible cells begin one further on:
    // array element [0, 0] lands in cell (1, 1).
    TAlphaColor* pRow = rStore.Row(iy) + 1;
    for (int ix = 0; ix < iWidth; ++ix) {
      pRow[ix] = fnColor(pIn[ix]);
    }
    // Holds only for an array without gaps between its rows, which c_style ensures: at width 3 the
    // third row begins at element 6.
    pIn += iWidth;
  }
}

// The array as a C-contiguous one of T, copied only when it is not one already.
template <typename T>
py::array_t<T, py::array::c_style> Contiguous(const py::array& oArray) {
  // The callers have matched the dtype to T already, so only the memory layout can call for a
  // copy, as with a transposed or strided view.
  return py::array_t<T, py::array::c_style>::ensure(oArray);
}

}  // namespace

bool IsFileName(const py::handle& oObject) {
  // isinstance against os.PathLike accepts each object whose type defines __fspath__, such as
  // pathlib.Path.
  static const py::object oPathLike = py::module_::import("os").attr("PathLike");
  return py::isinstance<py::str>(oObject) || py::isinstance<py::bytes>(oObject) ||
         py::isinstance(oObject, oPathLike);
}

std::string FileNameOf(const py::handle& oObject) {
  // fsencode passes bytes through and encodes a str so that undecodable bytes in a name survive
  // the round trip.
  return py::module_::import("os").attr("fsencode")(oObject).cast<std::string>();
}

TPixelCellStore CellsOfArray(const py::handle& oObject, int iThreshold) {
  if (!py::isinstance<py::array>(oObject)) {
    throw std::invalid_argument(
        "die Zellen sind weder ein NumPy-Feld noch der Name einer Pixelmuster-Datei");
  }
  const py::array oArray = py::reinterpret_borrow<py::array>(oObject);
  if (oArray.ndim() != 2) {
    throw std::invalid_argument("die Zellen brauchen ein zweidimensionales Feld, nicht " +
                                std::to_string(oArray.ndim()) + " Dimensionen");
  }
  TPixelCellStore oStore = StoreOfSize(oArray.shape(0), oArray.shape(1));
  const py::dtype oType = oArray.dtype();
  // The dtypes are compared by identity with NumPy's built-in ones, so a uint32 array in foreign
  // byte order matches no branch and ends in the error below.
  if (oType.is(py::dtype::of<bool>())) {
    CopyRows(Contiguous<bool>(oArray), oStore,
             [](bool lDark) { return lDark ? TAlphaColors::Black : TAlphaColors::White; });
  } else if (oType.is(py::dtype::of<std::uint8_t>())) {
    // The threshold itself still counts as dark: with 127, the value 127 turns black and 128
    // white.
    CopyRows(Contiguous<std::uint8_t>(oArray), oStore, [iThreshold](std::uint8_t iValue) {
      return iValue <= iThreshold ? TAlphaColors::Black : TAlphaColors::White;
    });
  } else if (oType.is(py::dtype::of<std::uint32_t>())) {
    CopyRows(Contiguous<std::uint32_t>(oArray), oStore,
             [](std::uint32_t iColor) { return static_cast<TAlphaColor>(iColor); });
  } else {
    throw std::invalid_argument("Zellen vom Typ " +
                                py::str(static_cast<py::handle>(oType)).cast<std::string>() +
                                " werden nicht unterstützt: bool, uint8 oder uint32");
  }
  return oStore;
}

TPixelCellStore ReadPatternCellsFile(const std::string& sPath) {
  // Only a placeholder to load into; TPatternFit::Native makes the file decide the size.
  TPixelCellStore oCells(1, 1);
  const TPatternLoadOutcome oOutcome = LoadPatternCells(sPath, oCells, TPatternFit::Native);
  if (oOutcome.enStatus == TPatternFileStatus::Ok) {
    return oCells;
  }
  const std::string sMessage = PatternLoadMessage(oOutcome, sPath);
  // Only a failed open carries an errno, from which Python picks the OSError subclass. The case
  // after it passes 0 and gets a plain OSError with the text alone; what remains is a fault of the
  // content and becomes ValueError.
  if (oOutcome.enStatus == TPatternFileStatus::OpenFailed) {
    throw TPyOsError(sMessage, oOutcome.iErrno, sPath);
  }
  if (oOutcome.enStatus == TPatternFileStatus::NotAFile) {
    throw TPyOsError("Die Datei \"" + sPath + "\" ist keine reguläre Datei.", 0, sPath);
  }
  throw std::invalid_argument(sMessage);
}

TPixelCellStore CellsOf(const py::handle& oCells, int iThreshold) {
  // Tested for each kind of input, so a threshold of 300 is refused even with a file name or a
  // bool array, where it has no effect.
  if (iThreshold < 0 || iThreshold > 255) {
    throw std::invalid_argument("threshold: " + std::to_string(iThreshold) +
                                " ist keine ganze Zahl von 0 bis 255");
  }
  return IsFileName(oCells) ? ReadPatternCellsFile(FileNameOf(oCells))
                            : CellsOfArray(oCells, iThreshold);
}

py::array_t<std::uint32_t> ArrayOfCells(const TPixelCellStore& oCells) {
  const int iWidth = oCells.GetGridWidth();
  const int iHeight = oCells.GetGridHeight();
  // Rows come first in the shape, so cell (x, y) is element [y - 1, x - 1].
  py::array_t<std::uint32_t> arOut({iHeight, iWidth});
  std::uint32_t* pOut = arOut.mutable_data();
  for (int iy = 1; iy <= iHeight; ++iy) {
    std::memcpy(pOut, oCells.Row(iy) + 1, sizeof(std::uint32_t) * static_cast<std::size_t>(iWidth));
    pOut += iWidth;
  }
  return arOut;
}

void WritePatternCellsFile(const std::string& sPath, const TPixelCellStore& oCells) {
  // Encoded in memory before the file is opened, so a failure here touches nothing on disk.
  const std::vector<unsigned char> arBytes = EncodePixelPattern(oCells);
  TReplacingFile oFile;
  // The chain stops at the first step that fails, so Commit is reached only after a complete
  // Write, and Error is read while oFile still exists.
  const bool lWritten =
      oFile.Open(sPath) &&
      oFile.Write(reinterpret_cast<const char*>(arBytes.data()), arBytes.size()) && oFile.Commit();
  if (!lWritten) {
    const TFileWriteError& rError = oFile.Error();
    throw TPyOsError(
        "Die Datei \"" + sPath + "\" konnte nicht gespeichert werden: " + rError.sReason,
        rError.iErrno, sPath);
  }
}
