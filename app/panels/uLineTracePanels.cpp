// SPDX-License-Identifier: MIT
// The hand-laid panels of the two line tracers.
#include "uAlgorithmPanel.h"
#include "uPanelLayout.h"

TAlgorithmPanel LineTrace1Panel(const TAlgorithmInfo&) {
  auto* pPanel =
      NewPanel(QStringLiteral("PaneLinetrace1"), 282, 382, QStringLiteral("Linientrace 1"));
  PlaceLabel(pPanel, QStringLiteral("Einfaches Linien-Tracing aller Pixel."), 4, 19);
  return {pPanel, [] { return TOptionValues{}; }, {}};
}

// The line width is read when a run starts: moving the slider during or after the run changes
// only its label.
TAlgorithmPanel LineTrace2Panel(const TAlgorithmInfo& oAlgorithm) {
  const TOptionSpec& rWidth = oAlgorithm.arOptions.at(0);
  auto* pPanel =
      NewPanel(QStringLiteral("PaneLinetrace2"), 282, 406, QStringLiteral("Linientrace 2"));
  PlaceLabel(pPanel, QStringLiteral("Dieser Algorithmus zum Inline Tracing basiert auf BFS."), 4,
             19);
  PlaceLabel(pPanel, QStringLiteral("Berücksichtigt werden zusätzlich die Liniendicke und "), 4,
             36);
  PlaceLabel(pPanel, QStringLiteral("Farbunterschiede (Graustufen)."), 4, 52);
  PlaceLabel(pPanel, QStringLiteral("Die Graphen werden entsprechend gewichtet."), 4, 68);
  PlaceLabel(pPanel, QStringLiteral("Max. Liniendicke"), 8, 104);
  auto fnWidth = PlaceOptionSlider(pPanel, rWidth, QStringLiteral("TrackBarMaxLiniendicke2"),
                                   QStringLiteral("lbLiniendicke2"), 104);
  PlaceLabel(pPanel, QStringLiteral("Ein realer Wert verbessert das Ergebnis!"), 8, 123);
  return {pPanel, [fnWidth] { return TOptionValues{fnWidth()}; }, {}};
}
