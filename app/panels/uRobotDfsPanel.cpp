// SPDX-License-Identifier: MIT
// The hand-laid panel of the depth-first robot.
#include <QButtonGroup>
#include <QRadioButton>
#include <algorithm>

#include "uAlgorithmPanel.h"
#include "uPanelLayout.h"

// Lays out fixed texts and three radio buttons for the algorithm's first option, and returns the
// panel with a reader of the choice. The button ids tie it together: each is the index of its
// choice, of its object name and of its top, and is also the value the reader returns.
TAlgorithmPanel RobotDfsPanel(const TAlgorithmInfo& oAlgorithm) {
  const TOptionSpec& rOrder = oAlgorithm.arOptions.at(0);
  auto* pPanel = NewPanel(QStringLiteral("PanelRobotMoveDFS"), 290, 406,
                          QStringLiteral("Roboterbewegungsplanung nach DFS"));
  PlaceLabel(pPanel, QStringLiteral("DFS: Depth First Search"), 9, 21);
  PlaceLabel(pPanel, QStringLiteral("Die Tiefensuche ist eine uninformierte Suche, welche"), 7, 40);
  PlaceLabel(pPanel, QStringLiteral("durch Expansion des jeweils ersten auftretenden"), 7, 55);
  PlaceLabel(pPanel, QStringLiteral("Nachfolgeknotens im Graph nach und nach vom"), 7, 71);
  PlaceLabel(pPanel, QStringLiteral("Startknoten aus weiter in die Tiefe sucht. "), 6, 86);

  // The choices in their order: left hand, west before south, south before east.
  auto* pGroup = new QButtonGroup(pPanel);
  pGroup->setObjectName(QStringLiteral("StratOptionsDFS"));
  const char* const arNames[] = {"rbxLeftHand", "rbxWestBeforeSouth", "rbxSouthBeforeEast"};
  const int arTops[] = {112, 137, 165};
  for (int i = 0; i < 3; ++i) {
    // at() throws when the option has fewer than three choices, instead of reading past their end.
    const TOptionChoice& rChoice = rOrder.arChoices.at(static_cast<std::size_t>(i));
    auto* pButton = new QRadioButton(QString::fromStdString(rChoice.sLabel), pPanel);
    pButton->setObjectName(QLatin1String(arNames[i]));
    pButton->move(16, arTops[i]);
    DescribeControl(pButton, rChoice.sLabel, rChoice.sToolTip);
    pGroup->addButton(pButton, i);
  }
  // The default must be 0 to 2, since button() returns null for an id no button has.
  pGroup->button(rOrder.iDefault)->setChecked(true);
  return {pPanel, [pGroup] { return TOptionValues{std::max(pGroup->checkedId(), 0)}; }, {}};
}
