// SPDX-License-Identifier: MIT
#include "uStepDetailView.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "uColorSwatch.h"

// Builds a fixed set of labels and two colour swatches once and from then on changes only their
// contents. The legend and the activity function are copied from oAlgorithm, so no reference to it
// is kept. ShowStep turns the figures of one step into texts, with colour names from ColorName,
// and ShowNoRun empties the same widgets. Both finish through SetText, which keeps the line that
// GetText returns and a screen reader gets. The constructor calls ShowNoRun last, because that
// writes to every label and swatch.
TStepDetailView::TStepDetailView(const TAlgorithmInfo& oAlgorithm, QWidget* pParent)
    : QWidget(pParent),
      m_arLegend(oAlgorithm.arLegend),
      m_fnActivityText(oAlgorithm.fnActivityText) {
  setObjectName(QStringLiteral("StepDetail"));
  setAccessibleName(QStringLiteral("Was der Schritt tat"));
  auto* pLayout = new QVBoxLayout(this);
  pLayout->setContentsMargins(0, 0, 0, 0);
  pLayout->setSpacing(2);

  m_pCell = new QLabel(this);
  m_pCell->setObjectName(QStringLiteral("lbStepCell"));
  pLayout->addWidget(m_pCell);

  // The colour before and after on a line each, so that long names from a legend fit.
  const auto ColorRow = [&](TColorSwatch*& pSwatch, QLabel*& pName, QLabel* pAfter) {
    // pSwatch and pName are references to the members, so each call fills in the pointers for its
    // own row; pAfter must exist already.
    auto* pRow = new QHBoxLayout;
    pRow->setSpacing(4);
    pSwatch = new TColorSwatch(this);
    pName = new QLabel(this);
    pRow->addWidget(pSwatch);
    pRow->addWidget(pName);
    if (pAfter != nullptr) {
      pRow->addWidget(pAfter);
    }
    pRow->addStretch(1);
    pLayout->addLayout(pRow);
  };
  // Made before the rows, since the first call places it behind the colour before the change.
  m_pArrow = new QLabel(this);
  ColorRow(m_pFrom, m_pFromName, m_pArrow);
  ColorRow(m_pTo, m_pToName, nullptr);

  m_pActivity = new QLabel(this);
  m_pActivity->setObjectName(QStringLiteral("lbStepActivity"));
  m_pActivity->setWordWrap(true);
  pLayout->addWidget(m_pActivity);
  pLayout->addStretch(1);
  ShowNoRun();
}

QSize TStepDetailView::minimumSizeHint() const {
  // Measures what could appear, not the present texts, so the width does not jump from step to
  // step. "#DDDDDD" stands in for a colour without a name.
  const QFontMetrics oMetrics(m_pFromName->font());
  int iName = 0;
  QStringList arNames{QStringLiteral("Musterzelle"), QStringLiteral("leer"),
                      QStringLiteral("#DDDDDD")};
  for (const TLegendEntry& rEntry : m_arLegend) {
    arNames << QString::fromStdString(rEntry.sLabel);
  }
  for (const QString& sName : arNames) {
    iName = std::max(iName, oMetrics.horizontalAdvance(sName));
  }
  // The two 4s repeat the spacing set in ColorRow: swatch, 4, name, 4, arrow. Change them
  // together.
  const int iRow = m_pFrom->sizeHint().width() + 4 + iName + 4 +
                   QFontMetrics(m_pArrow->font()).horizontalAdvance(QStringLiteral("→"));
  const int iCell = std::max(
      QFontMetrics(m_pCell->font()).horizontalAdvance(QStringLiteral("Zelle x=40, y=30")),
      QFontMetrics(m_pCell->font()).horizontalAdvance(QStringLiteral("Noch keine Farbänderung")));
  // Only the width is worked out here; the height comes from the layout.
  return {std::max(iRow, iCell), QWidget::minimumSizeHint().height()};
}

QString TStepDetailView::ColorName(const std::vector<TLegendEntry>& arLegend, TAlphaColor oColor) {
  // The first matching entry wins. Entries marked lPatternCells are passed over, so their colours
  // get the fixed names below or a hexadecimal value.
  for (const TLegendEntry& rEntry : arLegend) {
    if (!rEntry.lPatternCells && std::find(rEntry.arColors.begin(), rEntry.arColors.end(),
                                           oColor) != rEntry.arColors.end()) {
      return QString::fromStdString(rEntry.sLabel);
    }
  }
  if (oColor == TAlphaColors::Black) {
    return QStringLiteral("Musterzelle");
  }
  if (oColor == TAlphaColors::White) {
    return QStringLiteral("leer");
  }
  // The mask drops the alpha byte and the padding keeps leading zeros: 0xFF00A0FF gives "#00A0FF".
  return QStringLiteral("#%1").arg(oColor & 0xFFFFFFu, 6, 16, QLatin1Char('0')).toUpper();
}

// Sets only what changed: a watched step shows this at every change. Nothing is hidden or shown,
// which would lay the strip out anew each time.
void TStepDetailView::ShowStep(const TRunFigures& oFigures) {
  if (!oFigures.lHasChange) {
    // Empties what an earlier step left in the names and swatches. It clears the one-line text
    // too, so the notice has to be set after it.
    ShowNoRun();
    m_pCell->setText(QStringLiteral("Noch keine Farbänderung"));
    SetText(m_pCell->text());
    return;
  }
  const TCellChange& rChange = oFigures.oChange;
  const QString sCell = QStringLiteral("Zelle x=%1, y=%2").arg(rChange.ix).arg(rChange.iy);
  const QString sFrom = ColorName(m_arLegend, rChange.oFrom);
  const QString sTo = ColorName(m_arLegend, rChange.oTo);
  // An algorithm may come without an activity function, and calling an empty std::function would
  // throw.
  const QString sActivity =
      m_fnActivityText ? QString::fromStdString(m_fnActivityText(oFigures.oActivity)) : QString();
  m_pCell->setText(sCell);
  m_pFrom->SetColor(rChange.oFrom);
  m_pTo->SetColor(rChange.oTo);
  m_pFromName->setText(sFrom);
  m_pToName->setText(sTo);
  m_pActivity->setText(sActivity);
  m_pArrow->setText(QStringLiteral("→"));
  // The three texts go in with one arg call, so a "%1" inside a legend's name is not taken for a
  // placeholder.
  QString sText = QStringLiteral("%1: %2 → %3").arg(sCell, sFrom, sTo);
  if (!sActivity.isEmpty()) {
    sText += QStringLiteral("; ") + sActivity;
  }
  SetText(sText);
}

void TStepDetailView::ShowNoRun() {
  m_pCell->clear();
  m_pFromName->clear();
  m_pToName->clear();
  m_pActivity->clear();
  m_pArrow->clear();
  m_pFrom->SetColor(TColorSwatch::NoColor);
  m_pTo->SetColor(TColorSwatch::NoColor);
  SetText(QString());
}

void TStepDetailView::SetText(const QString& sText) {
  // An unchanged text is not handed to the accessibility description again.
  if (sText != m_sText) {
    m_sText = sText;
    setAccessibleDescription(sText);
  }
}
