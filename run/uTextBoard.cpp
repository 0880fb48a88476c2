#include "uTextBoard.h"

#include <QList>
#include <algorithm>
#include <cmath>

#include "uImageImport.h"

namespace {

constexpr int BoardWidth = TPixelCellStore::GridWidth;
constexpr int BoardHeight = TPixelCellStore::GridHeight;
constexpr int DigitStep = 28;

// The board's lines without their ends; a final line end does not start another line.
QList<QByteArray> BoardLines(const QByteArray& arText) {
  QList<QByteArray> arLines = arText.split('\n');
  if (!arLines.isEmpty() && arLines.back().isEmpty()) {
    arLines.pop_back();
  }
  for (QByteArray& sLine : arLines) {
    if (sLine.endsWith('\r')) {
      sLine.chop(1);
    }
  }
  return arLines;
}

}  // namespace

TAlphaColor BoardDigitColor(int iDigit) {
  const auto c = static_cast<TAlphaColor>(DigitStep * iDigit);
  return 0xFF000000u | (c << 16) | (c << 8) | c;
}

bool ReadTextBoard(const QByteArray& arText, TPixelCellStore& oCells, QString& sReason) {
  const QList<QByteArray> arLines = BoardLines(arText);
  if (arLines.size() != BoardHeight) {
    sReason =
        QStringLiteral("a board has %1 lines, this one %2").arg(BoardHeight).arg(arLines.size());
    return false;
  }
  TPixelCellStore oRead;
  for (int iy = 1; iy <= BoardHeight; ++iy) {
    const QByteArray& sLine = arLines[iy - 1];
    if (sLine.size() != BoardWidth) {
      sReason = QStringLiteral("line %1 has %2 characters instead of %3")
                    .arg(iy)
                    .arg(sLine.size())
                    .arg(BoardWidth);
      return false;
    }
    for (int ix = 1; ix <= BoardWidth; ++ix) {
      const char c = sLine[ix - 1];
      if (c == '#') {
        oRead.SetPixelColor(ix, iy, TAlphaColors::Black);
      } else if (c >= '0' && c <= '9') {
        oRead.SetPixelColor(ix, iy, BoardDigitColor(c - '0'));
      } else if (c != '.') {
        sReason = QStringLiteral("line %1, column %2: '%3' is none of '.', '#' and 0-9")
                      .arg(iy)
                      .arg(ix)
                      .arg(QString::fromLatin1(&c, 1));
        return false;
      }
    }
  }
  oCells = oRead;
  return true;
}

std::string WriteTextBoard(const IPixelCells& oCells) {
  std::string sText;
  sText.reserve((BoardWidth + 1) * BoardHeight);
  for (int iy = 1; iy <= BoardHeight; ++iy) {
    for (int ix = 1; ix <= BoardWidth; ++ix) {
      const TAlphaColor oColor = oCells.GetPixelColor(ix, iy);
      if (oColor == TAlphaColors::White) {
        sText += '.';
      } else if (oColor == TAlphaColors::Black) {
        sText += '#';
      } else {
        const double dDigit = std::round(ColorLuminance(oColor) / DigitStep);
        sText += static_cast<char>('0' + std::clamp(static_cast<int>(dDigit), 0, 9));
      }
    }
    sText += '\n';
  }
  return sText;
}
