// SPDX-License-Identifier: MIT
#include "uColorLegend.h"

#include <QPainter>
#include <QStringList>

namespace {

constexpr int Swatch = 11;    // a colour square's side
constexpr int SwatchGap = 3;  // between a square and the next square or its name
constexpr int EntryGap = 12;  // between entries
constexpr int SideMargin = 6;

}  // namespace

TColorLegend::TColorLegend(QWidget* pParent) : QWidget(pParent) {
  setObjectName(QStringLiteral("ColorLegend"));
  QFont oFont = font();
  oFont.setPixelSize(11);
  setFont(oFont);
  setAccessibleName(QStringLiteral("Farblegende"));
  // The width is fixed to the size hint, so the layout gives the legend just the room its entries
  // need.
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
}

void TColorLegend::ShowEntries(const std::vector<TLegendEntry>& arEntries) {
  m_arEntries.clear();
  for (const TLegendEntry& rEntry : arEntries) {
    m_arEntries.push_back({rEntry.arColors, QString::fromStdString(rEntry.sLabel)});
  }
  setToolTip(m_arEntries.empty() ? QString() : QStringLiteral("Farben der Zellen: ") + GetText());
  // The size hint depends on the entries, so the layout has to ask for it again; update() repaints
  // even when the size stays the same.
  updateGeometry();
  update();
}

QString TColorLegend::GetText() const {
  QStringList lstNames;
  for (const TEntry& rEntry : m_arEntries) {
    lstNames << rEntry.sName;
  }
  return lstNames.join(QStringLiteral(", "));
}

// Adds up the same steps as paintEvent takes, so a change to one needs the same change in the
// other. An entry with two colours and a name 40 pixels wide gives 12 + 2 * 14 + 40 + 12 = 92.
QSize TColorLegend::sizeHint() const {
  int iWidth = 2 * SideMargin;
  for (const TEntry& rEntry : m_arEntries) {
    iWidth += static_cast<int>(rEntry.arColors.size()) * (Swatch + SwatchGap) +
              fontMetrics().horizontalAdvance(rEntry.sName) + EntryGap;
  }
  return {iWidth, fontMetrics().height() + 4};
}

void TColorLegend::paintEvent(QPaintEvent*) {
  QPainter oCanvas(this);
  const int iTop = (height() - Swatch) / 2;
  int x = SideMargin;
  oCanvas.setPen(palette().color(QPalette::WindowText));
  for (const TEntry& rEntry : m_arEntries) {
    for (const TAlphaColor oColor : rEntry.arColors) {
      const QRect oSwatch(x, iTop, Swatch, Swatch);
      oCanvas.fillRect(oSwatch, QColor::fromRgba(oColor));
      // A one-pixel outline reaches one pixel past the rectangle's width and height, so the
      // rectangle is shrunk by one to keep it inside the square.
      oCanvas.drawRect(oSwatch.adjusted(0, 0, -1, -1));
      x += Swatch + SwatchGap;
    }
    const int iText = fontMetrics().horizontalAdvance(rEntry.sName);
    oCanvas.drawText(QRect(x, 0, iText, height()), Qt::AlignLeft | Qt::AlignVCenter, rEntry.sName);
    x += iText + EntryGap;
  }
}
