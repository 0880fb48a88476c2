// SPDX-License-Identifier: MIT
#include "uImportDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

#include "uGridPainter.h"

// The cells painted as the window's grid paints them, at the preview's size.
class TImportPreview final : public QWidget {
 public:
  explicit TImportPreview(QWidget* pParent) : QWidget(pParent) {
    setObjectName(QStringLiteral("ImportPreview"));
    // The window's grid is 809 x 566 when it opens: the same shape, smaller.
    setFixedSize(405, 283);
    setAccessibleName(QStringLiteral("Vorschau des Pixelmusters"));
  }
  void SetCells(const TPixelCellStore& oCells) {
    // Keeps its own copy, so the caller's cells may go away. update() only schedules the painting,
    // and several calls before the next event round end in one repaint.
    m_oCells = oCells;
    update();
  }
  const TPixelCellStore& Cells() const { return m_oCells; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter oCanvas(this);
    oCanvas.fillRect(rect(), Qt::white);
    TGridLineOptions oLines;
    oLines.oBackground = QColor(Qt::white).rgba();
    PaintPixelGrid(oCanvas, QSizeF(size()), m_oCells, oLines);
  }

 private:
  TPixelCellStore m_oCells;
};

// The greys are kept by reference and read again at every change, so they must outlive the dialog.
// oTuning only supplies the starting values.
TImportDialog::TImportDialog(const TImportGreys& oGreys, const TImportTuning& oTuning,
                             QWidget* pParent)
    : QDialog(pParent), m_oGreys(oGreys) {
  setObjectName(QStringLiteral("ImportDialog"));
  setWindowTitle(QStringLiteral("Bild importieren"));
  auto* pLayout = new QVBoxLayout(this);
  m_pPreview = new TImportPreview(this);
  pLayout->addWidget(m_pPreview, 0, Qt::AlignHCenter);
  m_pCount = new QLabel(this);
  m_pCount->setObjectName(QStringLiteral("lbImportCount"));
  pLayout->addWidget(m_pCount);

  auto* pForm = new QFormLayout;
  auto* pThresholdRow = new QHBoxLayout;
  m_pThreshold = new QSlider(Qt::Horizontal, this);
  m_pThreshold->setObjectName(QStringLiteral("sldImportThreshold"));
  m_pThreshold->setRange(0, 255);
  m_pThreshold->setAccessibleName(QStringLiteral("Schwelle"));
  m_pThresholdValue = new QSpinBox(this);
  m_pThresholdValue->setObjectName(QStringLiteral("spnImportThreshold"));
  // Must match the slider's range: with a narrower one, the box would clamp a value and push it
  // back to the slider.
  m_pThresholdValue->setRange(0, 255);
  m_pThresholdValue->setAccessibleName(QStringLiteral("Schwelle als Zahl"));
  const QString sThresholdTip = QStringLiteral(
      "Zellen mit einer mittleren Helligkeit bis zu diesem Wert (0 schwarz bis "
      "255 weiß) werden Musterzellen");
  m_pThreshold->setToolTip(sThresholdTip);
  m_pThresholdValue->setToolTip(sThresholdTip);
  pThresholdRow->addWidget(m_pThreshold, 1);
  pThresholdRow->addWidget(m_pThresholdValue);
  auto* pThresholdLabel = new QLabel(QStringLiteral("&Schwelle:"), this);
  // Set by hand because the row's field is a layout, for which the form sets no buddy; without it
  // the label's Alt+S would lead nowhere.
  pThresholdLabel->setBuddy(m_pThreshold);
  pForm->addRow(pThresholdLabel, pThresholdRow);
  pLayout->addLayout(pForm);

  m_pInvert =
      new QCheckBox(QStringLiteral("&Invertieren: helle Stellen werden Musterzellen"), this);
  m_pInvert->setObjectName(QStringLiteral("chkImportInvert"));
  pLayout->addWidget(m_pInvert);
  m_pKeepAspect = new QCheckBox(QStringLiteral("Seitenverhältnis &beibehalten"), this);
  m_pKeepAspect->setObjectName(QStringLiteral("chkImportKeepAspect"));
  m_pKeepAspect->setToolTip(QStringLiteral("Aus: das Bild wird auf alle 40 × 30 Zellen gestreckt"));
  pLayout->addWidget(m_pKeepAspect);

  auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  pButtons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
  pButtons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
  connect(pButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  pLayout->addWidget(pButtons);

  // The starting values are set before the signals are connected, so they do not each compute a
  // preview; the call at the end does it once.
  m_pThreshold->setValue(oTuning.oTone.iThreshold);
  m_pThresholdValue->setValue(oTuning.oTone.iThreshold);
  m_pInvert->setChecked(oTuning.oTone.lInvert);
  m_pKeepAspect->setChecked(oTuning.lKeepAspect);
  // Slider and box mirror each other without looping, since valueChanged is sent only on a real
  // change: moving the slider to 100 sets the box to 100, which sets the slider to the 100 it
  // already has, and it ends there.
  connect(m_pThreshold, &QSlider::valueChanged, m_pThresholdValue, &QSpinBox::setValue);
  connect(m_pThresholdValue, &QSpinBox::valueChanged, m_pThreshold, &QSlider::setValue);
  // Only the slider is connected to the preview. A number typed into the box arrives through the
  // slider, so one change computes the cells once.
  connect(m_pThreshold, &QSlider::valueChanged, this, &TImportDialog::UpdatePreview);
  connect(m_pInvert, &QCheckBox::toggled, this, &TImportDialog::UpdatePreview);
  connect(m_pKeepAspect, &QCheckBox::toggled, this, &TImportDialog::UpdatePreview);
  UpdatePreview();
}

// Reads the controls as they stand. The preview is computed from this same function, which is what
// keeps the cells shown and the tuning handed out in agreement.
TImportTuning TImportDialog::Tuning() const {
  TImportTuning oTuning;
  oTuning.oTone.iThreshold = m_pThreshold->value();
  oTuning.oTone.lInvert = m_pInvert->isChecked();
  oTuning.lKeepAspect = m_pKeepAspect->isChecked();
  return oTuning;
}

// The reference points into the preview widget: its contents change with the next update, and it
// ends with the dialog.
const TPixelCellStore& TImportDialog::PreviewCells() const {
  return m_pPreview->Cells();
}

// 1,200 comparisons: fast enough for every step of the slider.
void TImportDialog::UpdatePreview() {
  // Starts from the original greys each time, not from the cells shown, so a threshold moved up
  // and back again gives the same cells as before.
  const TPixelCellStore oCells = CellsOfImport(m_oGreys, Tuning());
  int iPattern = 0;
  // Cell coordinates start at 1 and include the upper bound. The total of 1200 in the text below
  // is written out, not computed, so it has to follow any change of the default size.
  for (int iy = 1; iy <= TPixelCellStore::DefaultHeight; ++iy) {
    for (int ix = 1; ix <= TPixelCellStore::DefaultWidth; ++ix) {
      iPattern += oCells.IsEmptyPixelColor(ix, iy) ? 0 : 1;
    }
  }
  m_pCount->setText(QStringLiteral("%1 von 1200 Zellen werden Musterzellen").arg(iPattern));
  m_pPreview->SetCells(oCells);
}
