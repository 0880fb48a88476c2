// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractButton>
#include <QImage>
#include <memory>

#include "uComparison.h"

class IGridOverlay;

// One run of a comparison as a small picture: the cells as the run left them with its polylines
// or path drawn over them, painted as the window paints its grid, and its label under them (the
// algorithm, its parameters, how it ended). A click on it is the button's click.
class TRunThumbnail final : public QAbstractButton {
  Q_OBJECT

 public:
  TRunThumbnail(int iNumber, const TComparedRun& oRun, QWidget* pParent = nullptr);
  ~TRunThumbnail() override;

  QSize sizeHint() const override;
  // The picture of the cells and their drawing, GridSize large; painted when first asked for
  // (shown, at the latest), so a long sweep pays only for the thumbnails in sight.
  const QImage& Picture() const;

  static constexpr QSize GridSize{200, 150};

 protected:
  void paintEvent(QPaintEvent* pEvent) override;

 private:
  TPixelCellStore m_oCells;
  TRunOutput m_oOutput;
  bool m_lOverlay = false;  // its polylines or path drawn over the cells
  mutable QImage m_oPicture;
};

// The drawing of a run's polylines or path over the grid, as the window's overlay draws it.
std::unique_ptr<IGridOverlay> RunOverlay(const TRunOutput& oOutput);
