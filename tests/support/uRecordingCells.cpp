// SPDX-License-Identifier: MIT
#include "uRecordingCells.h"

#include <ios>

std::ostream& operator<<(std::ostream& os, const TColorWrite& rWrite) {
  // The hex flag stays set on a stream, so it is reset here; otherwise the next write's
  // coordinates would print in hex.
  return os << "(" << rWrite.ix << "," << rWrite.iy << " 0x" << std::hex << std::uppercase
            << rWrite.oColor << std::dec << std::nouppercase << ")";
}

std::vector<TColorWrite> RowWrites(int iy, int ixFirst, int ixLast, TAlphaColor oColor) {
  std::vector<TColorWrite> arWrites;
  // Both ends count: 2 to 4 gives three writes, 4 to 2 none.
  for (int ix = ixFirst; ix <= ixLast; ++ix) {
    arWrites.push_back({ix, iy, oColor});
  }
  return arWrites;
}
