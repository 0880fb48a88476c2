// SPDX-License-Identifier: MIT
#include "uRunPbm.h"

// Packs the visible cells into one string, a text header followed by one bit per cell.
std::string RunPbm(const TPixelCellStore& oCells) {
  const int iWidth = oCells.GetGridWidth();
  const int iHeight = oCells.GetGridHeight();
  std::string sPbm = "P4\n" + std::to_string(iWidth) + " " + std::to_string(iHeight) + "\n";
  // P4 pads each row to whole bytes: 10 cells take 2.
  const std::size_t iRowBytes = (static_cast<std::size_t>(iWidth) + 7) / 8;
  const std::size_t iHead = sPbm.size();
  sPbm.resize(iHead + iRowBytes * static_cast<std::size_t>(iHeight), '\0');
  auto* pOut = reinterpret_cast<unsigned char*>(sPbm.data() + iHead);
  for (int iy = 1; iy <= iHeight; ++iy, pOut += iRowBytes) {
    const TAlphaColor* pRow = oCells.Row(iy);
    for (int x = 0; x < iWidth; ++x) {
      if (pRow[x + 1] != TAlphaColors::White) {
        // The leftmost cell is the highest bit: x = 10 sets 0x20 in byte 1.
        pOut[x / 8] = static_cast<unsigned char>(pOut[x / 8] | 0x80u >> (x % 8));
      }
    }
  }
  return sPbm;
}
