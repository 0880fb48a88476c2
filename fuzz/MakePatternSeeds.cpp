// SPDX-License-Identifier: MIT
// Writes the seed corpus of the pattern file fuzzer into the folder given as its argument: a
// pattern as the program writes it, and files of other dimensions, damaged files and absurd
// headers. Cell values are numbered by place (0xFF000000 + iy * 1000 + ix) where the file is
// not a written pattern, so a value out of place is easy to spot.

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "uPatternBytes.h"
#include "uPixelPattern.h"

namespace {

constexpr std::int32_t Max32 = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t Min32 = std::numeric_limits<std::int32_t>::min();

// A small drawing: a frame, a diagonal, a filled block, marks in other colours and a coloured
// border cell, written as the program writes it.
QByteArray WrittenPattern() {
  TPixelCellStore oCells;
  for (int ix = 3; ix <= 20; ++ix) {
    oCells.SetPixelColor(ix, 3, TAlphaColors::Black);
    oCells.SetPixelColor(ix, 12, TAlphaColors::Black);
  }
  for (int iy = 3; iy <= 12; ++iy) {
    oCells.SetPixelColor(3, iy, TAlphaColors::Black);
    oCells.SetPixelColor(20, iy, TAlphaColors::Black);
  }
  for (int i = 0; i < 25; ++i) {
    oCells.SetPixelColor(14 + i, 5 + i, TAlphaColors::Black);
  }
  for (int ix = 30; ix <= 40; ++ix) {
    for (int iy = 1; iy <= 4; ++iy) {
      oCells.SetPixelColor(ix, iy, TAlphaColors::Black);
    }
  }
  oCells.SetPixelColor(5, 20, 0xFF8B0000);
  oCells.SetPixelColor(6, 20, 0xFFADD8E6);
  oCells.SetPixelColor(40, 30, 0xFF00FF00);
  oCells.SetPixelColor(0, 0, 0x12345678);

  QByteArray arBytes;
  QBuffer oBuffer(&arBytes);
  oBuffer.open(QIODevice::WriteOnly);
  WritePixelPattern(oCells, oBuffer);
  return arBytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  const QDir oDir(QString::fromLocal8Bit(argv[1]));
  if (!oDir.mkpath(QStringLiteral("."))) {
    std::fprintf(stderr, "cannot create %s\n", argv[1]);
    return 1;
  }

  const QByteArray arWritten = WrittenPattern();
  const QByteArray arLarge = NumberedPatternFile(50, 40);
  const struct {
    const char* sName;
    QByteArray arBytes;
  } arSeeds[] = {
      {"written_40x30.bin", arWritten},
      {"dims_20x10.bin", NumberedPatternFile(20, 10)},
      {"dims_50x40.bin", arLarge},
      {"dims_0x0.bin", NumberedPatternFile(0, 0)},
      {"height_minus1.bin", PatternBytes(40, -1) + arWritten.mid(8, 4 * 41)},
      {"width_minus1.bin", PatternBytes(-1, 30) + arWritten.mid(8, 4 * 41)},
      {"extra_bytes.bin", arWritten + QByteArray(17, '\x55')},
      {"short_header.bin", arWritten.left(6)},
      {"short_cells.bin", arWritten.left(8 + 4 * (12 * 41 + 7) + 2)},
      {"short_last_cell.bin", arWritten.left(arWritten.size() - 1)},
      {"short_rows_beyond_30.bin", arLarge.left(8 + 4 * 51 * 35 + 12)},
      {"short_last_byte_beyond_30.bin", arLarge.left(arLarge.size() - 1)},
      {"huge_2147483647x2147483647.bin", NumberedPatternBytes(Max32, Max32, 300)},
      {"huge_width_one_row.bin", NumberedPatternBytes(Max32, 0, 100)},
      {"huge_height.bin", NumberedPatternBytes(1, Max32, 200)},
      {"int_min.bin", PatternBytes(Min32, Min32) + arWritten.mid(8, 64)},
      {"int_min_width.bin", PatternBytes(Min32, 30) + arWritten.mid(8, 64)},
  };
  for (const auto& oSeed : arSeeds) {
    QFile oFile(oDir.filePath(QString::fromLatin1(oSeed.sName)));
    if (!oFile.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        oFile.write(oSeed.arBytes) != oSeed.arBytes.size()) {
      std::fprintf(stderr, "cannot write %s\n", oSeed.sName);
      return 1;
    }
  }
  return 0;
}
