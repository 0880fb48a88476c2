// SPDX-License-Identifier: MIT
#include "uRunThumbnail.h"

#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

#include "uComparisonPlan.h"
#include "uGridPainter.h"
#include "uRobotPathOverlay.h"
#include "uTraceOverlay.h"

namespace {

// Turns one finished run into a clickable tile. The constructor copies the run's cells and result
// and composes the label, Picture() paints the grid and the overlay chosen by RunOverlay() into an
// image on first demand, and paintEvent() puts frame, image and label together. The image is
// cached and not repainted, which holds because nothing changes the copied cells and result after
// construction. sizeHint() and paintEvent() build on the same margin and label height, so their
// arithmetic has to change together.
constexpr int LabelHeight = 50;  // three lines
constexpr int Margin = 3;

}  // namespace

std::unique_ptr<IGridOverlay> RunOverlay(const TRunOutput& oOutput) {
  if (oOutput.oRobot) {
    ArrayOfGridPos arPath;
    arPath.reserve(oOutput.oRobot->arPath.size());
    for (const auto& [x, y] : oOutput.oRobot->arPath) {
      arPath.push_back(TGridPos{x, y});
    }
    return std::make_unique<TRobotPathOverlay>(arPath);
  }
  // Reached only without a robot result; a robot with an empty path still gets the path overlay
  // above.
  return std::make_unique<TTraceOverlay>(oOutput, !oOutput.arDirs90.empty());
}

TRunThumbnail::TRunThumbnail(int iNumber, const TComparedRun& oRun, QWidget* pParent)
    : QAbstractButton(pParent),
      m_oCells(oRun.oResult.oCells),
      m_oOutput(oRun.oResult),
      // A failed run shows its cells only, as the window shows no polylines after one.
      m_lOverlay(oRun.oResult.lOk || oRun.oResult.oRobot.has_value()) {
  const std::string sParameters = ReadableParameters(oRun.oSetup);
  QString sText = QStringLiteral("%1. %2").arg(iNumber).arg(
      QString::fromStdString(oRun.oSetup.pAlgorithm->sCaption));
  QString sSecond = QString::fromStdString(sParameters);
  // Each further part brings its own separator only if something precedes it: no parameters, start
  // cell 3, 4 and a failure give "Start 3, 4 – fehlgeschlagen", without a leading comma.
  if (oRun.oSetup.pAlgorithm->lNeedsStartCell) {
    sSecond += (sSecond.isEmpty() ? QString() : QStringLiteral(", ")) +
               QStringLiteral("Start %1, %2").arg(oRun.oSetup.oStart.ix).arg(oRun.oSetup.oStart.iy);
  }
  if (!oRun.oResult.lOk) {
    sSecond +=
        (sSecond.isEmpty() ? QString() : QStringLiteral(" – ")) + QStringLiteral("fehlgeschlagen");
  }
  setText(sText + QLatin1Char('\n') + sSecond);
  setToolTip(
      QStringLiteral("%1\nKlicken öffnet den Lauf im Hauptfenster mit seiner Zeitleiste")
          .arg(oRun.oResult.sMessage.empty()
                   ? text()
                   : text() + QLatin1Char('\n') + QString::fromStdString(oRun.oResult.sMessage)));
  setAccessibleName(text());
  // Makes Qt repaint on entering and leaving, without which the underMouse() highlight in
  // paintEvent() would lag.
  setAttribute(Qt::WA_Hover);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
}

TRunThumbnail::~TRunThumbnail() = default;

const QImage& TRunThumbnail::Picture() const {
  if (m_oPicture.isNull()) {
    // A new QImage has undefined pixels, so it is filled before anything is drawn.
    m_oPicture = QImage(GridSize, QImage::Format_ARGB32_Premultiplied);
    m_oPicture.fill(Qt::white);
    QPainter oCanvas(&m_oPicture);
    PaintPixelGrid(oCanvas, QSizeF(GridSize), m_oCells, TGridLineOptions{});
    if (m_lOverlay) {
      RunOverlay(m_oOutput)->PaintOverlay(oCanvas, QSizeF(GridSize));
    }
  }
  return m_oPicture;
}

QSize TRunThumbnail::sizeHint() const {
  // 200 + 6 = 206 wide and 150 + 50 + 6 = 206 high.
  return {GridSize.width() + 2 * Margin, GridSize.height() + LabelHeight + 2 * Margin};
}

void TRunThumbnail::paintEvent(QPaintEvent*) {
  QStylePainter oPainter(this);
  // drawRect() with a one-pixel pen reaches one pixel past the rectangle's width and height, so
  // the frame is shrunk to stay inside the widget.
  const QRect oFrame = rect().adjusted(0, 0, -1, -1);
  oPainter.fillRect(rect(), underMouse() || hasFocus() ? palette().highlight().color().lighter(170)
                                                       : palette().base().color());
  oPainter.setPen(palette().mid().color());
  oPainter.drawRect(oFrame);
  oPainter.drawImage(QPoint(Margin, Margin), Picture());
  oPainter.setPen(palette().text().color());
  const QRect oLabel(Margin, Margin + GridSize.height(), GridSize.width(), LabelHeight);
  oPainter.drawText(oLabel, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, text());
  if (hasFocus()) {
    QStyleOptionFocusRect oFocus;
    oFocus.initFrom(this);
    oPainter.drawPrimitive(QStyle::PE_FrameFocusRect, oFocus);
  }
}
