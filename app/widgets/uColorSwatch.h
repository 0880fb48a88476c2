// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

#include "uPixelCells.h"

// A small square of one cell colour with a dark frame, as the colour legend draws its swatches.
class TColorSwatch final : public QWidget {
 public:
  // Fully transparent: the swatch shows nothing, not even its frame.
  static constexpr TAlphaColor NoColor = 0x00000000;

  explicit TColorSwatch(QWidget* pParent = nullptr);
  // Repaints only when the colour changes.
  void SetColor(TAlphaColor oColor);
  TAlphaColor GetColor() const { return m_oColor; }
  QSize sizeHint() const override { return {14, 14}; }

 protected:
  void paintEvent(QPaintEvent* pEvent) override;

 private:
  TAlphaColor m_oColor = 0xFFFFFFFF;
};
