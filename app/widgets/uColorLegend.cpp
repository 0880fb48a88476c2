// SPDX-License-Identifier: MIT
#include "uColorLegend.h"
#include "uFontScale.h"

#include <QPainter>
#include <QStringList>
#include <algorithm>

#include "uKeyboardAids.h"

namespace {

// EntryWidth and paintEvent both build on these sizes, so the measured width and the painted
// squares stay in step.
constexpr int Swatch = 11;    // a colour square's side
constexpr int SwatchGap = 3;  // between a square and the next square or its name
constexpr int EntryGap = 12;  // between entries
constexpr int SideMargin = 6;

const QString Ellipsis = QStringLiteral("…");

}  // namespace

TColorLegend::TColorLegend(QWidget* pParent) : QWidget(pParent) {
  setObjectName(QStringLiteral("ColorLegend"));
  setFont(FontOfScale(font(), 11.0 / 12));  // 11 pixels where the window's text has 12
  setAccessibleName(QStringLiteral("Farblegende"));
  // Narrower than its one line when its neighbours need the room; never wider.
  setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
}

void TColorLegend::ShowEntries(const std::vector<TLegendEntry>& arEntries) {
  m_arEntries.clear();
  for (const TLegendEntry& rEntry : arEntries) {
    m_arEntries.push_back({rEntry.arColors, QString::fromStdString(rEntry.sLabel)});
  }
  setToolTip(m_arEntries.empty()
                 ? QString()
                 : WrappedToolTip(QStringLiteral("Farben der Zellen: ") + GetText()));
  // New entries change sizeHint, so the layout has to ask again; update repaints even if the size
  // stays the same.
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

int TColorLegend::GetShownCount() const {
  return static_cast<int>(ArrangeHere().arPlaces.size());
}

int TColorLegend::GetLineCount() const {
  return ArrangeHere().iLines;
}

int TColorLegend::EntryWidth(const TEntry& rEntry) const {
  // Each square brings its gap, the last one parting it from the name: two colours take 2 * (11 +
  // 3) = 28 pixels before the text.
  return static_cast<int>(rEntry.arColors.size()) * (Swatch + SwatchGap) +
         fontMetrics().horizontalAdvance(rEntry.sName);
}

int TColorLegend::LinePitch() const {
  // Squares on neighbouring lines stay at least 2 pixels apart even with a small font.
  return std::max(fontMetrics().height(), Swatch + 2);
}

QSize TColorLegend::sizeHint() const {
  int iWidth = 2 * SideMargin;
  for (const TEntry& rEntry : m_arEntries) {
    // The gap stands only between entries, so the first, found by its address, adds none. Entries
    // 50 and 60 wide give 12 + 50 + 12 + 60 = 134, just what Arrange needs for one line.
    iWidth += EntryWidth(rEntry) + (&rEntry == &m_arEntries.front() ? 0 : EntryGap);
  }
  return {iWidth, fontMetrics().height() + 4};
}

QSize TColorLegend::minimumSizeHint() const {
  if (m_arEntries.empty()) {
    return sizeHint();
  }
  return {2 * SideMargin + fontMetrics().horizontalAdvance(Ellipsis), sizeHint().height()};
}

// Line by line, each entry whole; once an entry fits on no line left, it and all after it are
// cut, and entries from the end give way until the ellipsis fits behind the last one shown.
TColorLegend::TArrangement TColorLegend::Arrange(int iWidth, int iMaxLines) const {
  TArrangement oResult;
  const int iRight = iWidth - SideMargin;
  int iLine = 0;
  int x = SideMargin;
  for (const TEntry& rEntry : m_arEntries) {
    const int iEntry = EntryWidth(rEntry);
    // An entry already at the left margin does not wrap, since a new line would give it no more
    // room.
    if (x > SideMargin && x + iEntry > iRight) {
      ++iLine;
      x = SideMargin;
    }
    // Cuts when the lines are used up or when the entry is wider than a whole line.
    if (iLine >= iMaxLines || x + iEntry > iRight) {
      oResult.lCut = true;
      break;
    }
    oResult.arPlaces.push_back({iLine, x});
    x += iEntry + EntryGap;
  }
  if (oResult.lCut) {
    const int iDots = fontMetrics().horizontalAdvance(Ellipsis);
    // Each pass drops one entry, so the loop ends at the latest with the ellipsis alone on the
    // first line. With entries 50 and 60 wide placed in 134 pixels, a third one cut and an
    // ellipsis of 10, the second would end at 131 + 10 > 128 and goes; the ellipsis then stands at
    // 6 + 50 + 3 = 59.
    for (;;) {
      if (oResult.arPlaces.empty()) {
        oResult.oEllipsis = {0, SideMargin};
        break;
      }
      const TPlace oLast = oResult.arPlaces.back();
      const int xEnd = oLast.x + EntryWidth(m_arEntries[oResult.arPlaces.size() - 1]) + SwatchGap;
      if (xEnd + iDots <= iRight) {
        oResult.oEllipsis = {oLast.iLine, xEnd};
        break;
      }
      oResult.arPlaces.pop_back();
    }
  }
  oResult.iLines = oResult.arPlaces.empty() ? 0 : oResult.arPlaces.back().iLine + 1;
  if (oResult.lCut) {
    // With every entry dropped the count above is 0, yet the ellipsis still takes a line.
    oResult.iLines = std::max(oResult.iLines, oResult.oEllipsis.iLine + 1);
  }
  return oResult;
}

TColorLegend::TArrangement TColorLegend::ArrangeHere() const {
  // Worked out anew from the present size for painting and for both counts, so they agree. A
  // widget lower than one line pitch still gets one line.
  return Arrange(width(), std::max(1, height() / LinePitch()));
}

void TColorLegend::paintEvent(QPaintEvent*) {
  const TArrangement oArrangement = ArrangeHere();
  const int iPitch = LinePitch();
  const int iTop = (height() - oArrangement.iLines * iPitch) / 2;
  QPainter oCanvas(this);
  oCanvas.setPen(palette().color(QPalette::WindowText));
  const auto DrawText = [&](const TPlace& oAt, const QString& sText) {
    const int iText = fontMetrics().horizontalAdvance(sText);
    oCanvas.drawText(QRect(oAt.x, iTop + oAt.iLine * iPitch, iText, iPitch),
                     Qt::AlignLeft | Qt::AlignVCenter, sText);
  };
  for (std::size_t i = 0; i < oArrangement.arPlaces.size(); ++i) {
    // A copy, moved right past each square, so that it ends where the name begins.
    TPlace oAt = oArrangement.arPlaces[i];
    const int ySwatch = iTop + oAt.iLine * iPitch + (iPitch - Swatch) / 2;
    for (const TAlphaColor oColor : m_arEntries[i].arColors) {
      const QRect oSwatch(oAt.x, ySwatch, Swatch, Swatch);
      oCanvas.fillRect(oSwatch, QColor::fromRgba(oColor));
      // A one-pixel outline reaches one pixel beyond its rectangle to the right and below, so the
      // rectangle is shrunk to keep the frame on the square.
      oCanvas.drawRect(oSwatch.adjusted(0, 0, -1, -1));
      oAt.x += Swatch + SwatchGap;
    }
    DrawText(oAt, m_arEntries[i].sName);
  }
  if (oArrangement.lCut) {
    DrawText(oArrangement.oEllipsis, Ellipsis);
  }
}
