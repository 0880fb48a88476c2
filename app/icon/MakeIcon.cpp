// SPDX-License-Identifier: MIT
// Draws the program's icon, a traced stroke on a pixel grid, twice from one description: as the
// scalable SVG a desktop shows and as the PNG the window carries in its resources (so the window
// needs no SVG support of Qt).
//
// Usage: MakeIcon <icon.svg> <icon.png>

#include <QColor>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QTextStream>
#include <cstdio>
#include <vector>

namespace {

// Builds the icon as SVG text and as a painted image from the shared constants, Art and Trace,
// placing cells and trace points through ToIcon. Both drawings go from back to front in the same
// order: frame, grid, cells, trace, start dot. Line widths, the frame's inset and the dot's radius
// are literals in each, so a change to one drawing has to be repeated in the other to keep them
// alike. main writes the SVG first and the PNG only once that has succeeded.
constexpr int IconSize = 256;
constexpr int Margin = 16;
// Also the length of each string in Art, since the drawing loops index every row up to CellCount -
// 1.
constexpr int CellCount = 8;
// (256 - 2 * 16) / 8 = 28 icon units per cell; the conversion to double keeps a fraction if the
// sizes no longer divide evenly.
constexpr double CellSize = double(IconSize - 2 * Margin) / CellCount;
constexpr double CornerRadius = 24;

// The pattern cells ('#') of the drawn stroke, one string per row.
const char* const Art[CellCount] = {
    "##......", "##......", "##......", ".##.....", "..##....", "...#####", "....####", "........",
};

// The polyline a tracer would find through the stroke, in cell units.
const std::vector<QPointF> Trace = {{1.0, 0.5}, {1.0, 2.5}, {4.0, 5.5}, {7.5, 5.5}};

const QColor Background(0xFF, 0xFF, 0xFF);
const QColor Frame(0x60, 0x60, 0x60);
const QColor GridLine(0xC8, 0xC8, 0xC8);
const QColor Cell(0x20, 0x20, 0x20);
const QColor TraceLine(0x1E, 0x90, 0xFF);
const QColor TraceStart(0xD0, 0x20, 0x20);

// Whole numbers are cell corners and halves are centres: the trace's start (1.0, 0.5) becomes (44,
// 30), on the border between the two cells of the top row and halfway down it.
QPointF ToIcon(QPointF oCell) {
  return {Margin + oCell.x() * CellSize, Margin + oCell.y() * CellSize};
}

// Gives "#rrggbb" without alpha, a form SVG's fill and stroke attributes accept.
QString Hex(const QColor& oColor) {
  return oColor.name(QColor::HexRgb);
}

QString SvgIcon() {
  QString sSvg;
  QTextStream oOut(&sSvg);
  oOut << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
       << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << IconSize << "\" height=\""
       << IconSize << "\" viewBox=\"0 0 " << IconSize << ' ' << IconSize << "\">\n";
  // The stroke is centred on the edge, so at inset 4 and width 4 it covers 2..6 and is not cut off
  // at the icon's border.
  oOut << "  <rect x=\"4\" y=\"4\" width=\"" << IconSize - 8 << "\" height=\"" << IconSize - 8
       << "\" rx=\"" << CornerRadius << "\" fill=\"" << Hex(Background) << "\" stroke=\""
       << Hex(Frame) << "\" stroke-width=\"4\"/>\n";
  // Eight cells need nine lines each way, hence <=; the last lies at 16 + 8 * 28 = 240, which is
  // IconSize - Margin.
  for (int i = 0; i <= CellCount; ++i) {
    const double d = Margin + i * CellSize;
    oOut << "  <path d=\"M" << d << ' ' << Margin << "V" << IconSize - Margin << "M" << Margin
         << ' ' << d << "H" << IconSize - Margin << "\" stroke=\"" << Hex(GridLine)
         << "\" stroke-width=\"2\"/>\n";
  }
  for (int iy = 0; iy < CellCount; ++iy) {
    for (int ix = 0; ix < CellCount; ++ix) {
      if (Art[iy][ix] == '#') {
        const QPointF o = ToIcon({double(ix), double(iy)});
        oOut << "  <rect x=\"" << o.x() << "\" y=\"" << o.y() << "\" width=\"" << CellSize
             << "\" height=\"" << CellSize << "\" fill=\"" << Hex(Cell) << "\"/>\n";
      }
    }
  }
  // The points attribute stays open here for the loop to fill; the quote written after the loop
  // closes it.
  oOut << "  <polyline fill=\"none\" stroke=\"" << Hex(TraceLine)
       << "\" stroke-width=\"10\" stroke-linecap=\"round\" stroke-linejoin=\"round\" points=\"";
  for (const QPointF& oPoint : Trace) {
    const QPointF o = ToIcon(oPoint);
    oOut << o.x() << ',' << o.y() << ' ';
  }
  const QPointF oStart = ToIcon(Trace.front());
  oOut << "\"/>\n  <circle cx=\"" << oStart.x() << "\" cy=\"" << oStart.y() << "\" r=\"12\" fill=\""
       << Hex(TraceStart) << "\"/>\n</svg>\n";
  return sSvg;
}

QImage PngIcon() {
  QImage oImage(IconSize, IconSize, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds uninitialised pixels; the fill also leaves the corners outside the rounded
  // frame transparent.
  oImage.fill(Qt::transparent);
  QPainter oPainter(&oImage);
  oPainter.setRenderHint(QPainter::Antialiasing);
  oPainter.setPen(QPen(Frame, 4));
  oPainter.setBrush(Background);
  oPainter.drawRoundedRect(QRectF(4, 4, IconSize - 8, IconSize - 8), CornerRadius, CornerRadius);
  oPainter.setPen(QPen(GridLine, 2));
  for (int i = 0; i <= CellCount; ++i) {
    const double d = Margin + i * CellSize;
    oPainter.drawLine(QPointF(d, Margin), QPointF(d, IconSize - Margin));
    oPainter.drawLine(QPointF(Margin, d), QPointF(IconSize - Margin, d));
  }
  for (int iy = 0; iy < CellCount; ++iy) {
    for (int ix = 0; ix < CellCount; ++ix) {
      if (Art[iy][ix] == '#') {
        oPainter.fillRect(QRectF(ToIcon({double(ix), double(iy)}), QSizeF(CellSize, CellSize)),
                          Cell);
      }
    }
  }
  QPainterPath oPath(ToIcon(Trace.front()));
  for (const QPointF& oPoint : Trace) {
    oPath.lineTo(ToIcon(oPoint));
  }
  oPainter.setPen(QPen(TraceLine, 10, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  // Without this the Background brush set for the frame would fill the area the open path
  // encloses.
  oPainter.setBrush(Qt::NoBrush);
  oPainter.drawPath(oPath);
  // The trace's wide pen would otherwise outline the dot and make it larger than the SVG's circle
  // of radius 12.
  oPainter.setPen(Qt::NoPen);
  oPainter.setBrush(TraceStart);
  oPainter.drawEllipse(ToIcon(Trace.front()), 12, 12);
  return oImage;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <icon.svg> <icon.png>\n", argv[0]);
    return 2;
  }
  QFile oSvg(QString::fromLocal8Bit(argv[1]));
  // The flush brings out write errors that buffering may hold back, such as a full disk. A failed
  // write ends with 1, wrong usage with 2.
  if (!oSvg.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
      oSvg.write(SvgIcon().toUtf8()) < 0 || !oSvg.flush()) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  // The format is named, so the file's extension does not decide it. If this save fails, the SVG
  // written before stays in place.
  if (!PngIcon().save(QString::fromLocal8Bit(argv[2]), "PNG")) {
    std::fprintf(stderr, "cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
