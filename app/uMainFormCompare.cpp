// SPDX-License-Identifier: MIT
// The window's side of the comparison view: its command in the grid's menu and on its key, what
// the view reads of the window, and a compared run opened in the grid with its timeline.

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QKeySequence>
#include <cmath>

#include "uAlgorithmRegistry.h"
#include "uAppPaths.h"
#include "uCategoryListView.h"
#include "uComparisonSetupPanel.h"
#include "uComparisonView.h"
#include "uMainForm.h"
#include "uPatternEdits.h"
#include "uRealSlider.h"

namespace {

// Sets the controls of an algorithm's panel to the option values: its sliders, in the order they
// were made, take the integer options, its button groups the choice options. Every panel, laid
// out by hand or from the description, makes them in the order of the options.
void SetPanelValues(QWidget& oPanel, const TAlgorithmInfo& oAlgorithm,
                    const TOptionValues& arValues) {
  const auto arSliders = oPanel.findChildren<TRealSlider*>(Qt::FindDirectChildrenOnly);
  const auto arGroups = oPanel.findChildren<QButtonGroup*>(Qt::FindDirectChildrenOnly);
  qsizetype iSlider = 0;
  qsizetype iGroup = 0;
  for (std::size_t i = 0; i < oAlgorithm.arOptions.size() && i < arValues.size(); ++i) {
    if (oAlgorithm.arOptions[i].enKind == TOptionSpec::TKind::Integer) {
      if (iSlider < arSliders.size()) {
        arSliders[iSlider++]->SetValue(arValues[i]);
      }
    } else if (iGroup < arGroups.size()) {
      if (QAbstractButton* pButton = arGroups[iGroup++]->button(arValues[i])) {
        pButton->setChecked(true);
      }
    }
  }
}

}  // namespace

void TfrmMain::CreateComparison() {
  actCompare = new QAction(QStringLiteral("Vergleich ..."), this);
  actCompare->setObjectName(QStringLiteral("actCompare"));
  actCompare->setToolTip(QStringLiteral(
      "Vergleicht Algorithmen und Parameter auf dem aktuellen Muster: Vorschaubilder, "
      "Kennzahlen und Diagramm"));
  actCompare->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
  actCompare->setShortcutContext(Qt::WindowShortcut);
  addAction(actCompare);
  connect(actCompare, &QAction::triggered, this, &TfrmMain::ComparisonClick);
}

// Opens the view, made once and kept with what the user last compared. The robots' start cell is
// offered from the window's last start.
void TfrmMain::ComparisonClick() {
  if (m_pComparison == nullptr) {
    TComparisonHooks oHooks;
    oHooks.fnPattern = [this] { return m_oHistory->Pattern(); };
    oHooks.fnPatternFile = [this] { return m_oSession->GetTruthFile(); };
    oHooks.fnSaveFolder = [this] { return SaveFolder(); };
    oHooks.fnOpenRun = [this](const TRunSetup& oSetup) { OpenComparedRun(oSetup); };
    m_pComparison = new TComparisonView(*m_oDialogs, std::move(oHooks), this);
    m_pComparison->Setup()->SetPageValues([this](const TAlgorithmInfo& rAlgorithm) {
      return m_arPanels.at(static_cast<std::size_t>(Algorithms().IndexOf(rAlgorithm))).fnValues();
    });
    LoadComparisonSettings();
    AddComparisonKeys();
    PlaceComparison();
  }
  if (const std::optional<TCell> oStart = m_oSession->GetLastStartCell()) {
    m_pComparison->Setup()->OfferStartCell(*oStart);
  }
  m_pComparison->show();
  m_pComparison->raise();
  m_pComparison->activateWindow();
}

// As the user would: "Algoritmen", the algorithm's item, its options on its page, "Trace Start"
// and, for a robot, the click on its start cell; the run is not watched, whatever the delay, so
// its timeline is there at once.
void TfrmMain::OpenComparedRun(const TRunSetup& oSetup) {
  if (IsRunInProgress()) {
    return;
  }
  m_oSession->SwitchMode(TBenchSession::TMode::Algorithms);
  for (int i = 0; i < TableViewMain->GetItemCount(); ++i) {
    if (std::lround(TableViewMain->GetItem(i).dDataValue) == oSetup.pAlgorithm->iId) {
      TableViewMain->ChooseItem(i);
    }
  }
  const int iPage = Algorithms().IndexOf(*oSetup.pAlgorithm);
  SetPanelValues(*m_arPanels.at(static_cast<std::size_t>(iPage)).pPanel, *oSetup.pAlgorithm,
                 oSetup.arOptions);
  m_oSession->StartRun(*oSetup.pAlgorithm, false);
  m_oSession->StartFrom(oSetup.oStart);
  raise();
  activateWindow();
}
