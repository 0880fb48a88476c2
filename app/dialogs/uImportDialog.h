// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

#include "uImageFileImport.h"

class QCheckBox;
class QLabel;
class QSlider;
class QSpinBox;
class TImportPreview;

// "Bild importieren": the picture, already read and fitted, as the 40 x 30 cells it will become,
// shown anew at every change of the threshold (0..255), "Invertieren" and "Seitenverhältnis
// beibehalten". It only chooses; the window applies the cells after OK.
class TImportDialog final : public QDialog {
  Q_OBJECT

 public:
  TImportDialog(const TImportGreys& oGreys, const TImportTuning& oTuning,
                QWidget* pParent = nullptr);

  TImportTuning Tuning() const;
  // The cells the preview shows now: those OK would apply.
  const TPixelCellStore& PreviewCells() const;

 private:
  void UpdatePreview();

  const TImportGreys& m_oGreys;
  TImportPreview* m_pPreview = nullptr;
  QSlider* m_pThreshold = nullptr;
  QSpinBox* m_pThresholdValue = nullptr;
  QCheckBox* m_pInvert = nullptr;
  QCheckBox* m_pKeepAspect = nullptr;
  QLabel* m_pCount = nullptr;
};
