// SPDX-License-Identifier: MIT
#include "uRunTimelineView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyle>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "uFontScale.h"
#include "uStepDetailView.h"

namespace {

// German decimals without grouping: "0,05 ms", "38697 ms".
QString Milliseconds(double dMs) {
  QLocale oGerman(QLocale::German);
  oGerman.setNumberOptions(QLocale::OmitGroupSeparator);
  return oGerman.toString(dMs, 'f', dMs < 10 ? 2 : 0) + QStringLiteral(" ms");
}

// One figure as its description says to show it; a cell not yet known shows nothing.
QString FigureText(const TFigureSpec& oFigure, int iValue) {
  const QString sText = QString::fromStdString(oFigure.sText);
  if (oFigure.enKind == TFigureSpec::TKind::Cell) {
    const TCell oCell = UnpackCell(iValue);
    return oCell.ix > 0 || oCell.iy > 0 ? sText.arg(oCell.ix).arg(oCell.iy) : QString();
  }
  return sText.arg(iValue);
}

// The figures' lines for their values, a figure on the line of the one before it where it says
// so; a cell not yet known leaves its figure out.
QStringList FigureLines(const std::vector<TFigureSpec>& arFigures,
                        const std::vector<int>& arValues) {
  QStringList arLines;
  for (std::size_t i = 0; i < arFigures.size() && i < arValues.size(); ++i) {
    const QString sLine = FigureText(arFigures[i], arValues[i]);
    if (sLine.isEmpty()) {
      continue;
    }
    if (arFigures[i].lSameLine && !arLines.isEmpty()) {
      arLines.back() += QStringLiteral(", ") + sLine;
    } else {
      arLines << sLine;
    }
  }
  return arLines;
}

// The figures' lines as the label shows them: one column while they fit the strip's height, else
// side by side in columns of that many lines (an algorithm may report many figures).
QString FiguresInColumns(const QStringList& arLines) {
  constexpr int LinesPerColumn = 6;
  if (arLines.size() <= LinesPerColumn) {
    return arLines.join(QLatin1Char('\n'));
  }
  QString sTable = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"0\"><tr>");
  for (int iFirst = 0; iFirst < arLines.size(); iFirst += LinesPerColumn) {
    QStringList arColumn;
    for (int i = iFirst; i < std::min<int>(iFirst + LinesPerColumn, arLines.size()); ++i) {
      arColumn << arLines[i].toHtmlEscaped();
    }
    sTable += QStringLiteral("<td style=\"padding-right: 12px\">") +
              arColumn.join(QStringLiteral("<br>")) + QStringLiteral("</td>");
  }
  return sTable + QStringLiteral("</tr></table>");
}

// The figures' label: it wraps a line only when the room is narrower than the line. It asks for
// its lines' width, found from the font's widths, and never for a height for its width: the
// strip's height is fixed, and the wrapped height a label works out at each new text would cost
// more than the text.
class TFiguresLabel final : public QLabel {
 public:
  using QLabel::QLabel;

  QSize sizeHint() const override {
    if (Qt::mightBeRichText(text())) {
      return QLabel::sizeHint();
    }
    const QStringList arLines = text().split(QLatin1Char('\n'));
    int iWidest = 0;
    for (const QString& sLine : arLines) {
      iWidest = std::max(iWidest, fontMetrics().horizontalAdvance(sLine));
    }
    const QMargins oMargins = contentsMargins();
    return {iWidest + oMargins.left() + oMargins.right(),
            static_cast<int>(arLines.size()) * fontMetrics().lineSpacing() + oMargins.top() +
                oMargins.bottom()};
  }
  QSize minimumSizeHint() const override { return {LeastWidth, sizeHint().height()}; }
  bool hasHeightForWidth() const override { return false; }

 private:
  static constexpr int LeastWidth = 110;
};

}  // namespace

TRunTimelineView::TIcons TRunTimelineView::MakeIcons(const QStyle& oStyle) {
  return {oStyle.standardIcon(QStyle::SP_MediaSkipBackward),
          oStyle.standardIcon(QStyle::SP_MediaSeekBackward),
          oStyle.standardIcon(QStyle::SP_MediaPlay),
          oStyle.standardIcon(QStyle::SP_MediaPause),
          oStyle.standardIcon(QStyle::SP_MediaSeekForward),
          oStyle.standardIcon(QStyle::SP_MediaSkipForward)};
}

TRunTimelineView::TRunTimelineView(const TAlgorithmInfo& oAlgorithm, const TIcons& arIcons,
                                   QWidget* pParent)
    : QWidget(pParent), m_arFigures(oAlgorithm.arFigures), m_arIcons(arIcons) {
  setObjectName(QStringLiteral("RunTimelineView"));
  setAccessibleName(QStringLiteral("Verlauf des Laufs"));
  auto* pLayout = new QVBoxLayout(this);
  pLayout->setContentsMargins(0, 0, 0, 0);
  pLayout->setSpacing(2);
  auto* pRow = new QHBoxLayout;
  pRow->setSpacing(12);
  pLayout->addLayout(pRow, 1);

  auto* pCourse = new QVBoxLayout;
  pCourse->setSpacing(4);
  m_pStep = new QLabel(this);
  m_pStep->setObjectName(QStringLiteral("lbTimelineStep"));
  QFont oBold = m_pStep->font();
  oBold.setBold(true);
  m_pStep->setFont(oBold);
  pCourse->addWidget(m_pStep);

  m_pSlider = new QSlider(Qt::Horizontal, this);
  m_pSlider->setObjectName(QStringLiteral("sldTimeline"));
  m_pSlider->setToolTip(QStringLiteral("Zeigt das Raster nach k Farbänderungen des Laufs"));
  m_pSlider->setAccessibleName(QStringLiteral("Schritt des Laufs"));
  m_pSlider->setFocusPolicy(Qt::ClickFocus);  // the arrow keys stay with the grid's cursor
  m_pSlider->setMinimumWidth(190);
  connect(m_pSlider, &QSlider::valueChanged, this, &TRunTimelineView::GoToRequested);
  pCourse->addWidget(m_pSlider);

  auto* pButtons = new QHBoxLayout;
  pButtons->setSpacing(4);
  m_pStart = NewButton("btnTimelineStart", m_arIcons[0], QStringLiteral("Zum Anfang"),
                       QStringLiteral("Zum Anfang des Laufs (Pos1)"));
  m_pBack = NewButton("btnTimelineBack", m_arIcons[1], QStringLiteral("Einen Schritt zurück"),
                      QStringLiteral("Einen Schritt zurück (Komma)"));
  m_pPlay = NewButton("btnTimelinePlay", m_arIcons[2], QStringLiteral("Abspielen oder Pause"),
                      QStringLiteral("Abspielen oder anhalten (P, während des Laufs Leertaste)"));
  m_pForward = NewButton("btnTimelineForward", m_arIcons[4], QStringLiteral("Einen Schritt vor"),
                         QStringLiteral("Einen Schritt vor (Punkt)"));
  m_pEnd = NewButton("btnTimelineEnd", m_arIcons[5], QStringLiteral("Zum Ende"),
                     QStringLiteral("Zum Ende des Laufs (Ende)"));
  for (QToolButton* pButton : {m_pStart, m_pBack, m_pPlay, m_pForward, m_pEnd}) {
    pButtons->addWidget(pButton);
  }
  pButtons->addStretch(1);
  m_pSaveAnimation = new QToolButton(this);
  m_pSaveAnimation->setObjectName(QStringLiteral("btnTimelineGif"));
  m_pSaveAnimation->setText(QStringLiteral("GIF ..."));
  m_pSaveAnimation->setAccessibleName(QStringLiteral("Lauf als Animation speichern"));
  m_pSaveAnimation->setToolTip(
      QStringLiteral("Lauf als Animation speichern ... (ein animiertes GIF vom ersten bis zum "
                     "letzten Schritt)"));
  m_pSaveAnimation->setEnabled(false);
  pButtons->addWidget(m_pSaveAnimation);
  connect(m_pSaveAnimation, &QToolButton::clicked, this, &TRunTimelineView::SaveAnimationRequested);
  pCourse->addLayout(pButtons);
  m_pTimes = new QLabel(this);
  m_pTimes->setObjectName(QStringLiteral("lbTimelineTimes"));
  m_pTimes->setAccessibleName(QStringLiteral("Zeiten des Laufs"));
  m_pTimes->setToolTip(
      QStringLiteral("Zeit des Algorithmus: ohne das Zeigen seiner Schritte; zugesehen: mit "
                     "Verzögerung und Pausen"));
  pCourse->addWidget(m_pTimes);
  pCourse->addStretch(1);
  pRow->addLayout(pCourse, 3);
  connect(m_pStart, &QToolButton::clicked, this, &TRunTimelineView::StartRequested);
  connect(m_pBack, &QToolButton::clicked, this, &TRunTimelineView::BackRequested);
  connect(m_pPlay, &QToolButton::clicked, this, &TRunTimelineView::PlayRequested);
  connect(m_pForward, &QToolButton::clicked, this, &TRunTimelineView::ForwardRequested);
  connect(m_pEnd, &QToolButton::clicked, this, &TRunTimelineView::EndRequested);

  // Both at a width of their own: what they show must never widen the window. The step detail is
  // at least as wide as its algorithm's longest colour name asks; a figure too long for the room
  // left wraps.
  m_pDetail = new TStepDetailView(oAlgorithm, this);
  m_pDetail->setMinimumWidth(m_pDetail->minimumSizeHint().width());
  pRow->addWidget(m_pDetail, 3);

  m_pFigures = new TFiguresLabel(this);
  m_pFigures->setObjectName(QStringLiteral("lbTimelineFigures"));
  m_pFigures->setAccessibleName(QStringLiteral("Kennzahlen des Laufs"));
  m_pFigures->setTextInteractionFlags(Qt::TextSelectableByMouse);
  m_pFigures->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  m_pFigures->setWordWrap(true);
  pRow->addWidget(m_pFigures, 4);
}

QLabel* TRunTimelineView::NewKeysHint(QWidget* pParent) {
  auto* pKeys = new QLabel(
      QStringLiteral("Tasten im Lauf: Leertaste anhalten, Punkt Einzelschritt, Esc ohne "
                     "Verzögerung zu Ende. Danach: Pos1 Anfang, Komma zurück, P abspielen, "
                     "Punkt vor, Ende zum Ende."),
      pParent);
  pKeys->setObjectName(QStringLiteral("lbTimelineKeys"));
  pKeys->setWordWrap(true);
  pKeys->setFont(FontOfScale(pKeys->font(), 0.9));
  return pKeys;
}

QToolButton* TRunTimelineView::NewButton(const char* sName, const QIcon& oIcon,
                                         const QString& sAccessibleName, const QString& sToolTip) {
  auto* pButton = new QToolButton(this);
  pButton->setObjectName(QLatin1String(sName));
  pButton->setIcon(oIcon);
  pButton->setAccessibleName(sAccessibleName);
  pButton->setToolTip(sToolTip);
  pButton->setAutoRaise(false);
  return pButton;
}

void TRunTimelineView::ShowFigures(const TRunFigures& oFigures, bool lRunning, bool lPlaying) {
  const int iSteps = static_cast<int>(oFigures.iSteps);
  const int iStep = static_cast<int>(oFigures.iStep);
  m_pStep->setText(QStringLiteral("Schritt %1 von %2").arg(iStep).arg(iSteps));
  {
    const QSignalBlocker oQuiet(m_pSlider);
    m_pSlider->setRange(0, iSteps);
    m_pSlider->setValue(iStep);
  }
  // After a run without a step there is nothing to move to, play or save; during a run pause and
  // single step apply before its first change.
  const bool lMoves = !lRunning && iSteps > 0;
  m_pSlider->setEnabled(lMoves);
  for (QToolButton* pButton : {m_pStart, m_pBack, m_pEnd}) {
    pButton->setEnabled(lMoves);
  }
  m_pPlay->setEnabled(lRunning || lMoves);
  m_pForward->setEnabled(lRunning || lMoves);
  m_pSaveAnimation->setEnabled(lMoves);
  // The shared icons, never new ones: each new icon painted leaves its pixmaps in Qt's cache.
  m_pPlay->setIcon(m_arIcons[lPlaying ? 3 : 2]);

  const QStringList arLines = FigureLines(m_arFigures, oFigures.arValues);
  QStringList arTimes{
      QStringLiteral("Zeit des Algorithmus: %1").arg(Milliseconds(oFigures.dOwnMs))};
  if (oFigures.lWatched) {
    arTimes << QStringLiteral("Zugesehen: %1").arg(Milliseconds(oFigures.dElapsedMs));
  }
  const QString sTimes = arTimes.join(QLatin1Char('\n'));
  if (sTimes != m_pTimes->text()) {
    m_pTimes->setText(sTimes);
    m_pTimes->setAccessibleDescription(sTimes);
  }
  const QString sFigures = arLines.join(QLatin1Char('\n'));
  if (sFigures != m_sFigures) {
    m_sFigures = sFigures;
    m_pFigures->setText(FiguresInColumns(arLines));
    // A screen reader reads the figures themselves, not only the label's name.
    m_pFigures->setAccessibleDescription(sFigures);
  }
  m_pDetail->ShowStep(oFigures);
}

void TRunTimelineView::ShowNoRun() {
  m_pStep->setText(QStringLiteral("Kein Lauf seit dem letzten Reset"));
  {
    const QSignalBlocker oQuiet(m_pSlider);
    m_pSlider->setRange(0, 0);
  }
  m_pSlider->setEnabled(false);
  for (QToolButton* pButton : {m_pStart, m_pBack, m_pPlay, m_pForward, m_pEnd, m_pSaveAnimation}) {
    pButton->setEnabled(false);
  }
  m_pPlay->setIcon(m_arIcons[2]);
  m_pFigures->clear();
  m_pFigures->setAccessibleDescription(QString());
  m_sFigures.clear();
  m_pTimes->clear();
  m_pTimes->setAccessibleDescription(QString());
  m_pDetail->ShowNoRun();
}

QString TRunTimelineView::GetStepText() const {
  return m_pStep->text();
}

QString TRunTimelineView::GetFiguresText() const {
  return m_sFigures.isEmpty() ? m_pTimes->text()
                              : m_sFigures + QLatin1Char('\n') + m_pTimes->text();
}

QString TRunTimelineView::GetStepDetailText() const {
  return m_pDetail->GetText();
}
