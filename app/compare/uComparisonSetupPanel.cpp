// SPDX-License-Identifier: MIT
#include "uComparisonSetupPanel.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <algorithm>

#include "uAlgorithmRegistry.h"

namespace {

// Builds a tree of registered algorithms with their options, and turns what is ticked and typed
// there into the list of choices a comparison runs. The constructor lays the tree out in registry
// order: algorithms on top, options below them, choices below those. The setters find items by the
// keys stored under KeyRole, whereas ReadChoice() and TickChoices() go by position, so the order
// of children must stay that of the registry. Typed value lists are stored as plain text and are
// not parsed until Choices() is called.
constexpr int KeyRole = Qt::UserRole;

QString Text(const std::string& sText) {
  return QString::fromStdString(sText);
}

// The range is set before the value because setValue() clamps to the range in force at that
// moment. The box starts without a parent; the layout it is added to gives it one.
QSpinBox* NewSpinBox(const char* sName, const QString& sReaderName, int iMax, int iValue) {
  auto* pBox = new QSpinBox;
  pBox->setObjectName(QLatin1String(sName));
  pBox->setAccessibleName(sReaderName);
  pBox->setRange(1, iMax);
  pBox->setValue(iValue);
  return pBox;
}

}  // namespace

TComparisonSetupPanel::TComparisonSetupPanel(QWidget* pParent) : QWidget(pParent) {
  m_pTree = new QTreeWidget;
  m_pTree->setObjectName(QStringLiteral("ComparisonSetupTree"));
  m_pTree->setColumnCount(2);
  m_pTree->setHeaderLabels({QStringLiteral("Algorithmus / Option"), QStringLiteral("Werte")});
  m_pTree->setAccessibleName(QStringLiteral("Algorithmen und Parameter des Vergleichs"));
  for (const TAlgorithmInfo& rAlgorithm : Algorithms().All()) {
    auto* pItem = new QTreeWidgetItem(m_pTree, {Text(rAlgorithm.sCaption)});
    // The key, not the caption, identifies the item later: AlgorithmItem() compares it, and
    // Choices() looks the algorithm up in the registry with it.
    pItem->setData(0, KeyRole, Text(rAlgorithm.sKey));
    pItem->setCheckState(0, Qt::Unchecked);
    pItem->setToolTip(0, Text(rAlgorithm.sDescription));
    for (const TOptionSpec& rOption : rAlgorithm.arOptions) {
      // Options are appended in the order of arOptions, so child k of an algorithm is its option
      // k. ReadChoice() depends on that.
      auto* pOption = new QTreeWidgetItem(pItem, {Text(rOption.sLabel)});
      pOption->setData(0, KeyRole, Text(rOption.sKey));
      pOption->setToolTip(0, Text(rOption.sToolTip));
      if (rOption.enKind == TOptionSpec::TKind::Integer) {
        auto* pEdit = new QLineEdit(QString::number(rOption.iDefault));
        pEdit->setObjectName(Text("ed" + rAlgorithm.sKey + "-" + rOption.sKey));
        pEdit->setAccessibleName(Text(rOption.sLabel));
        pEdit->setToolTip(QStringLiteral("Werte %1 bis %2: einzelne Zahlen und Bereiche, etwa "
                                         "\"1, 5, 10, 20\" oder \"1..20:1\"")
                              .arg(rOption.iMin)
                              .arg(rOption.iMax));
        // The tree takes ownership of the editor. It sits in column 1, where SetOptionValues() and
        // ReadChoice() fetch it again; an item without such an editor counts as a choice option.
        m_pTree->setItemWidget(pOption, 1, pEdit);
        continue;
      }
      for (std::size_t i = 0; i < rOption.arChoices.size(); ++i) {
        auto* pChoice = new QTreeWidgetItem(pOption, {Text(rOption.arChoices[i].sLabel)});
        pChoice->setData(0, KeyRole, static_cast<int>(i));
        pChoice->setToolTip(0, Text(rOption.arChoices[i].sToolTip));
        // For a choice option iDefault is an index into arChoices, not a value: with three choices
        // and a default of 1, the second one starts ticked and the other two do not.
        pChoice->setCheckState(
            0, static_cast<int>(i) == rOption.iDefault ? Qt::Checked : Qt::Unchecked);
      }
    }
  }
  m_pTree->expandAll();
  m_pTree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);

  // Cells count from 1 here, so the start lies within 1..40 by 1..30 and begins near the middle,
  // at 20, 15.
  m_pStartX = NewSpinBox("spStartX", QStringLiteral("Startzelle, Spalte"), 40, 20);
  m_pStartY = NewSpinBox("spStartY", QStringLiteral("Startzelle, Zeile"), 30, 15);
  auto* pStart = new QHBoxLayout;
  pStart->addWidget(new QLabel(QStringLiteral("Startzelle der Roboter: x")));
  pStart->addWidget(m_pStartX);
  pStart->addWidget(new QLabel(QStringLiteral("y")));
  pStart->addWidget(m_pStartY);
  pStart->addStretch();

  auto* pCompare = new QPushButton(QStringLiteral("Vergleichen"));
  pCompare->setObjectName(QStringLiteral("btnCompare"));
  pCompare->setToolTip(
      QStringLiteral("Führt jeden angehakten Lauf ohne Zusehen auf dem aktuellen Muster aus"));
  pCompare->setDefault(true);
  connect(pCompare, &QPushButton::clicked, this, &TComparisonSetupPanel::CompareRequested);

  auto* pLayout = new QVBoxLayout(this);
  pLayout->setContentsMargins(0, 0, 0, 0);
  pLayout->addWidget(m_pTree, 1);
  pLayout->addLayout(pStart);
  pLayout->addWidget(pCompare);
}

QTreeWidgetItem* TComparisonSetupPanel::AlgorithmItem(const std::string& sKey) const {
  for (int i = 0; i < m_pTree->topLevelItemCount(); ++i) {
    if (m_pTree->topLevelItem(i)->data(0, KeyRole).toString() == Text(sKey)) {
      return m_pTree->topLevelItem(i);
    }
  }
  return nullptr;
}

// An unknown algorithm makes the loop end before its first pass, so both an unknown algorithm and
// an unknown option give nullptr.
QTreeWidgetItem* TComparisonSetupPanel::OptionItem(const std::string& sAlgorithm,
                                                   const std::string& sOption) const {
  QTreeWidgetItem* pItem = AlgorithmItem(sAlgorithm);
  for (int i = 0; pItem != nullptr && i < pItem->childCount(); ++i) {
    if (pItem->child(i)->data(0, KeyRole).toString() == Text(sOption)) {
      return pItem->child(i);
    }
  }
  return nullptr;
}

bool TComparisonSetupPanel::TickAlgorithm(const std::string& sKey, bool lTicked) {
  QTreeWidgetItem* pItem = AlgorithmItem(sKey);
  if (pItem != nullptr) {
    pItem->setCheckState(0, lTicked ? Qt::Checked : Qt::Unchecked);
  }
  return pItem != nullptr;
}

bool TComparisonSetupPanel::IsTicked(const std::string& sKey) const {
  const QTreeWidgetItem* pItem = AlgorithmItem(sKey);
  return pItem != nullptr && pItem->checkState(0) == Qt::Checked;
}

// A choice option has no editor in column 1, so the cast gives nullptr and the call returns false.
// The text is taken as it is: a list that does not parse still returns true here and is reported
// by Choices().
bool TComparisonSetupPanel::SetOptionValues(const std::string& sAlgorithm,
                                            const std::string& sOption, const QString& sValues) {
  QTreeWidgetItem* pItem = OptionItem(sAlgorithm, sOption);
  auto* pEdit =
      pItem != nullptr ? qobject_cast<QLineEdit*>(m_pTree->itemWidget(pItem, 1)) : nullptr;
  if (pEdit != nullptr) {
    pEdit->setText(sValues);
  }
  return pEdit != nullptr;
}

// Works by position, and unticks what is not listed: {0, 2} on three choices ticks the first and
// third and clears the second. Indices beyond the children are ignored. An integer option has no
// children and gives false.
bool TComparisonSetupPanel::TickChoices(const std::string& sAlgorithm, const std::string& sOption,
                                        const std::vector<int>& arChoices) {
  QTreeWidgetItem* pItem = OptionItem(sAlgorithm, sOption);
  for (int i = 0; pItem != nullptr && i < pItem->childCount(); ++i) {
    const bool lTick = std::find(arChoices.begin(), arChoices.end(), i) != arChoices.end();
    pItem->child(i)->setCheckState(0, lTick ? Qt::Checked : Qt::Unchecked);
  }
  return pItem != nullptr && pItem->childCount() > 0;
}

// Replaces the option values but leaves the ticks of the algorithms themselves alone. If fnValues
// gives fewer values than there are options, the remaining options keep what they had.
void TComparisonSetupPanel::SetPageValues(
    const std::function<TOptionValues(const TAlgorithmInfo&)>& fnValues) {
  for (const TAlgorithmInfo& rAlgorithm : Algorithms().All()) {
    const TOptionValues arValues = fnValues(rAlgorithm);
    for (std::size_t i = 0; i < rAlgorithm.arOptions.size() && i < arValues.size(); ++i) {
      const TOptionSpec& rOption = rAlgorithm.arOptions[i];
      if (rOption.enKind == TOptionSpec::TKind::Integer) {
        SetOptionValues(rAlgorithm.sKey, rOption.sKey, QString::number(arValues[i]));
      } else {
        // The value is the index of the choice, and the one-element list clears the ticks of its
        // siblings.
        TickChoices(rAlgorithm.sKey, rOption.sKey, {arValues[i]});
      }
    }
  }
}

// The spin boxes clamp what they are given: a cell of 45, 12 ends up as 40, 12. This does not
// touch m_oOffered.
void TComparisonSetupPanel::SetStartCell(TCell oCell) {
  m_pStartX->setValue(oCell.ix);
  m_pStartY->setValue(oCell.iy);
}

void TComparisonSetupPanel::OfferStartCell(TCell oCell) {
  // Compares with the last offer, not with the boxes. After an offer of 5, 5 the user may type 8,
  // 8; a second offer of 5, 5 changes nothing, while an offer of 6, 5 overwrites the typed cell.
  if (!m_oOffered || !(*m_oOffered == oCell)) {
    m_oOffered = oCell;
    SetStartCell(oCell);
  }
}

TCell TComparisonSetupPanel::StartCell() const {
  return {m_pStartX->value(), m_pStartY->value()};
}

// One ticked algorithm's values, option by option.
bool TComparisonSetupPanel::ReadChoice(QTreeWidgetItem* pItem, TComparisonChoice& rChoice,
                                       QString& sError) const {
  // The caller must have set rChoice.pAlgorithm to the algorithm that pItem stands for.
  const TAlgorithmInfo& rAlgorithm = *rChoice.pAlgorithm;
  for (std::size_t k = 0; k < rAlgorithm.arOptions.size(); ++k) {
    const TOptionSpec& rOption = rAlgorithm.arOptions[k];
    QTreeWidgetItem* pOption = pItem->child(static_cast<int>(k));
    std::vector<int> arValues;
    if (rOption.enKind == TOptionSpec::TKind::Integer) {
      const auto* pEdit = qobject_cast<QLineEdit*>(m_pTree->itemWidget(pOption, 1));
      std::string sReason;
      if (!ParseOptionValues(pEdit->text().toStdString(), rOption, arValues, sReason)) {
        // The reason comes from the parser; the caption in front tells the user which algorithm it
        // concerns.
        sError = Text(rAlgorithm.sCaption + ", " + sReason);
        return false;
      }
    } else {
      // Walking the children in order gives the ticked indices in ascending order: ticks on the
      // first and third choice become {0, 2}.
      for (int i = 0; i < pOption->childCount(); ++i) {
        if (pOption->child(i)->checkState(0) == Qt::Checked) {
          arValues.push_back(i);
        }
      }
      if (arValues.empty()) {
        sError = Text(rAlgorithm.sCaption + ", " + rOption.sLabel + ": keine Wahl angehakt.");
        return false;
      }
    }
    // One list per option, in option order, so arValues[k] belongs to arOptions[k]. After a
    // failure the lists read so far remain in rChoice, which Choices() then drops.
    rChoice.arValues.push_back(std::move(arValues));
  }
  return true;
}

bool TComparisonSetupPanel::Choices(std::vector<TComparisonChoice>& rChoices,
                                    QString& sError) const {
  // Results of an earlier call are discarded first. When a later algorithm fails, the ones already
  // read stay in rChoices, so the list counts for something only if the call returns true.
  rChoices.clear();
  for (int i = 0; i < m_pTree->topLevelItemCount(); ++i) {
    QTreeWidgetItem* pItem = m_pTree->topLevelItem(i);
    // Options of an unticked algorithm are not read, so a faulty value list there does not stop
    // the comparison.
    if (pItem->checkState(0) != Qt::Checked) {
      continue;
    }
    TComparisonChoice oChoice;
    oChoice.pAlgorithm = Algorithms().FindByKey(pItem->data(0, KeyRole).toString().toStdString());
    if (oChoice.pAlgorithm == nullptr || !ReadChoice(pItem, oChoice, sError)) {
      return false;
    }
    rChoices.push_back(std::move(oChoice));
  }
  if (rChoices.empty()) {
    sError = QStringLiteral("Es ist kein Algorithmus zum Vergleich angehakt.");
    return false;
  }
  return true;
}
