// SPDX-License-Identifier: MIT
#include "uRunTimelineView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// German decimals without grouping: "0,05 ms", "38697 ms".
QString Milliseconds(double dMs) {
  QLocale oGerman(QLocale::German);
  oGerman.setNumberOptions(QLocale::OmitGroupSeparator);
  // The unrounded value decides the decimals: 9.5 gives "9,50 ms" and 12.4 gives "12 ms", but
  // 9.996 gives "10,00 ms".
  return oGerman.toString(dMs, 'f', dMs < 10 ? 2 : 0) + QStringLiteral(" ms");
}

// One figure as its description says to show it; a cell not yet known shows nothing.
QString FigureText(const TFigureSpec& oFigure, int iValue) {
  const QString sText = QString::fromStdString(oFigure.sText);
  if (oFigure.enKind == TFigureSpec::TKind::Cell) {
    // A cell figure arrives packed in one int, and its text needs two placeholders, for column and
    // row.
    const TCell oCell = UnpackCell(iValue);
    // Only (0, 0) counts as not yet known; (0, 5) is shown. The empty string makes ShowFigures
    // leave the figure out.
    return oCell.ix > 0 || oCell.iy > 0 ? sText.arg(oCell.ix).arg(oCell.iy) : QString();
  }
  return sText.arg(iValue);
}

}  // namespace

TRunTimelineView::TIcons TRunTimelineView::MakeIcons(const QStyle& oStyle) {
  // The order is fixed, because the constructor and ShowFigures pick icons by number: 0 start, 1
  // back, 2 play, 3 pause, 4 forward, 5 end.
  return {oStyle.standardIcon(QStyle::SP_MediaSkipBackward),
          oStyle.standardIcon(QStyle::SP_MediaSeekBackward),
          oStyle.standardIcon(QStyle::SP_MediaPlay),
          oStyle.standardIcon(QStyle::SP_MediaPause),
          oStyle.standardIcon(QStyle::SP_MediaSeekForward),
          oStyle.standardIcon(QStyle::SP_MediaSkipForward)};
}

// Builds the column from top to bottom: title, step line, slider, buttons, figures and key help.
// The widgets are children of this view, so Qt deletes them with it. The step line stays empty and
// most buttons stay enabled until ShowFigures or ShowNoRun is called, so one of them should follow
// before the view is used.
TRunTimelineView::TRunTimelineView(std::vector<TFigureSpec> arFigures, const TIcons& arIcons,
                                   QWidget* pParent)
    : QWidget(pParent), m_arFigures(std::move(arFigures)), m_arIcons(arIcons) {
  setObjectName(QStringLiteral("RunTimelineView"));
  setAccessibleName(QStringLiteral("Verlauf des Laufs"));
  auto* pLayout = new QVBoxLayout(this);
  pLayout->setContentsMargins(0, 0, 0, 0);
  pLayout->setSpacing(4);

  auto* pTitle = new QLabel(QStringLiteral("Verlauf des Laufs"), this);
  QFont oFont = pTitle->font();
  oFont.setBold(true);
  pTitle->setFont(oFont);
  pLayout->addWidget(pTitle);

  m_pStep = new QLabel(this);
  m_pStep->setObjectName(QStringLiteral("lbTimelineStep"));
  pLayout->addWidget(m_pStep);

  m_pSlider = new QSlider(Qt::Horizontal, this);
  m_pSlider->setObjectName(QStringLiteral("sldTimeline"));
  m_pSlider->setToolTip(QStringLiteral("Zeigt das Raster nach k Farbänderungen des Laufs"));
  m_pSlider->setAccessibleName(QStringLiteral("Schritt des Laufs"));
  m_pSlider->setFocusPolicy(Qt::ClickFocus);  // the arrow keys stay with the grid's cursor
  // valueChanged also fires when code moves the slider, which is why ShowFigures and ShowNoRun
  // block its signals while they set it.
  connect(m_pSlider, &QSlider::valueChanged, this, &TRunTimelineView::GoToRequested);
  pLayout->addWidget(m_pSlider);

  auto* pButtons = new QHBoxLayout;
  pButtons->setSpacing(4);
  m_pStart = NewButton("btnTimelineStart", m_arIcons[0], QStringLiteral("Zum Anfang"),
                       QStringLiteral("Zum Anfang des Laufs (Pos1)"));
  m_pBack = NewButton("btnTimelineBack", m_arIcons[1], QStringLiteral("Einen Schritt zurück"),
                      QStringLiteral("Einen Schritt zurück (Komma)"));
  // Starts with the play icon; ShowFigures swaps in the pause icon, number 3, while a run plays.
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
  // There is nothing to save before a run; ShowFigures enables it once a run is no longer going
  // on.
  m_pSaveAnimation->setEnabled(false);
  pButtons->addWidget(m_pSaveAnimation);
  pLayout->addLayout(pButtons);
  // Clicks are only passed on as requests. The view does not move a step by itself but waits for
  // the next ShowFigures call to show the new state.
  connect(m_pSaveAnimation, &QToolButton::clicked, this, &TRunTimelineView::SaveAnimationRequested);
  connect(m_pStart, &QToolButton::clicked, this, &TRunTimelineView::StartRequested);
  connect(m_pBack, &QToolButton::clicked, this, &TRunTimelineView::BackRequested);
  connect(m_pPlay, &QToolButton::clicked, this, &TRunTimelineView::PlayRequested);
  connect(m_pForward, &QToolButton::clicked, this, &TRunTimelineView::ForwardRequested);
  connect(m_pEnd, &QToolButton::clicked, this, &TRunTimelineView::EndRequested);

  m_pFigures = new QLabel(this);
  m_pFigures->setObjectName(QStringLiteral("lbTimelineFigures"));
  m_pFigures->setAccessibleName(QStringLiteral("Kennzahlen des Laufs"));
  m_pFigures->setTextInteractionFlags(Qt::TextSelectableByMouse);
  pLayout->addWidget(m_pFigures);

  auto* pKeys = new QLabel(
      QStringLiteral("Im Lauf: Leertaste Pause, . Einzelschritt, Esc fertig. "
                     "Danach: Pos1 Anfang, Komma zurück, P abspielen, . vor, Ende zum Ende."),
      this);
  pKeys->setObjectName(QStringLiteral("lbTimelineKeys"));
  pKeys->setWordWrap(true);
  QFont oSmall = pKeys->font();
  // Nine tenths of the normal size, so 10 points become 9.
  oSmall.setPointSizeF(oSmall.pointSizeF() * 0.9);
  pKeys->setFont(oSmall);
  pLayout->addWidget(pKeys);
}

// Makes a child button with the given name, icon and texts but does not place it; the constructor
// adds it to the button row and connects it.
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
    // Without the blocker, setting the slider would send GoToRequested, as if the user had asked
    // for that step. The braces end the blocking as soon as range and value are set.
    const QSignalBlocker oQuiet(m_pSlider);
    // The range comes before the value because QSlider limits a value to its range: after
    // ShowNoRun's 0..0, step 7 would otherwise end up as 0. Both ends count, so a run of 10 steps
    // has 11 positions.
    m_pSlider->setRange(0, iSteps);
    m_pSlider->setValue(iStep);
  }
  // During a run the slider, start, back, end and the GIF export are locked. Play and forward stay
  // usable, as they serve for pause and single step.
  m_pSlider->setEnabled(!lRunning);
  for (QToolButton* pButton : {m_pStart, m_pBack, m_pEnd}) {
    pButton->setEnabled(!lRunning);
  }
  // Enabled explicitly because ShowNoRun disables these two as well.
  m_pPlay->setEnabled(true);
  m_pForward->setEnabled(true);
  m_pSaveAnimation->setEnabled(!lRunning);
  // The shared icons, never new ones: each new icon painted leaves its pixmaps in Qt's cache.
  m_pPlay->setIcon(m_arIcons[lPlaying ? 3 : 2]);

  QStringList arLines;
  // Descriptions and values belong together by index; the shorter list ends the loop, so a surplus
  // in either is ignored.
  for (std::size_t i = 0; i < m_arFigures.size() && i < oFigures.arValues.size(); ++i) {
    const QString sLine = FigureText(m_arFigures[i], oFigures.arValues[i]);
    if (sLine.isEmpty()) {
      continue;
    }
    // Joins the last line that was actually written: "A" followed by a same-line "B" gives "A, B".
    // If figures before it were left out, it joins an earlier line, or starts its own when there
    // is none.
    if (m_arFigures[i].lSameLine && !arLines.isEmpty()) {
      arLines.back() += QStringLiteral(", ") + sLine;
    } else {
      arLines << sLine;
    }
  }
  arLines << QStringLiteral("Zeit des Algorithmus: %1").arg(Milliseconds(oFigures.dOwnMs));
  // The elapsed time, which includes delays and pauses, gets a line only for a watched run; the
  // algorithm's own time above is shown for every run.
  if (oFigures.lWatched) {
    arLines << QStringLiteral("Zugesehen: %1 (mit Verzögerung und Pausen)")
                   .arg(Milliseconds(oFigures.dElapsedMs));
  }
  m_pFigures->setText(arLines.join(QLatin1Char('\n')));
}

void TRunTimelineView::ShowNoRun() {
  m_pStep->setText(QStringLiteral("Kein Lauf seit dem letzten Reset"));
  {
    // Shrinking the range to 0..0 pulls the slider back to 0, which would otherwise send
    // GoToRequested with no run to go to.
    const QSignalBlocker oQuiet(m_pSlider);
    m_pSlider->setRange(0, 0);
  }
  m_pSlider->setEnabled(false);
  // Play and forward are included here, unlike the locking in ShowFigures, since without a run
  // there is nothing to pause or step.
  for (QToolButton* pButton : {m_pStart, m_pBack, m_pPlay, m_pForward, m_pEnd, m_pSaveAnimation}) {
    pButton->setEnabled(false);
  }
  // The pause icon may still be set if the run was dropped while playing.
  m_pPlay->setIcon(m_arIcons[2]);
  m_pFigures->clear();
}

// Reads the label itself, so the result is what was last displayed.
QString TRunTimelineView::GetStepText() const {
  return m_pStep->text();
}

// The lines are separated by newlines; after ShowNoRun the text is empty.
QString TRunTimelineView::GetFiguresText() const {
  return m_pFigures->text();
}
