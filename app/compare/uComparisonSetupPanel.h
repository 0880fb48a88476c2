// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "uComparisonPlan.h"

class QLineEdit;
class QSpinBox;
class QTreeWidget;
class QTreeWidgetItem;

// What a comparison runs: a tree of the registered algorithms to tick, below each its options
// (an integer option takes a list of values, "1, 5, 10, 20" or "1..20:1"; a choice option one
// tick per choice), and the start cell the robots share, asked for once.
class TComparisonSetupPanel final : public QWidget {
  Q_OBJECT

 public:
  explicit TComparisonSetupPanel(QWidget* pParent = nullptr);

  // Ticks (or unticks) the algorithm with that key; false when there is none such.
  bool TickAlgorithm(const std::string& sKey, bool lTicked = true);
  bool IsTicked(const std::string& sKey) const;
  // The values text of an integer option of an algorithm; false when there is none such.
  bool SetOptionValues(const std::string& sAlgorithm, const std::string& sOption,
                       const QString& sValues);
  // Ticks exactly the choices of a choice option given by their indices.
  bool TickChoices(const std::string& sAlgorithm, const std::string& sOption,
                   const std::vector<int>& arChoices);
  // Every option of every algorithm at the values given (one per option), one choice each: the
  // option values on the algorithms' pages when the view opens.
  void SetPageValues(const std::function<TOptionValues(const TAlgorithmInfo&)>& fnValues);

  void SetStartCell(TCell oCell);
  TCell StartCell() const;
  // The window's last start cell, taken when it differs from the one offered before: a start
  // the user typed stays until the window has a new one.
  void OfferStartCell(TCell oCell);

  // The ticked algorithms with their values; false with a German reason for what is wrong (no
  // algorithm ticked, a value list that does not read, an option without a value).
  bool Choices(std::vector<TComparisonChoice>& rChoices, QString& sError) const;

 signals:
  // "Vergleichen" was pressed.
  void CompareRequested();

 private:
  QTreeWidgetItem* AlgorithmItem(const std::string& sKey) const;
  QTreeWidgetItem* OptionItem(const std::string& sAlgorithm, const std::string& sOption) const;
  bool ReadChoice(QTreeWidgetItem* pItem, TComparisonChoice& rChoice, QString& sError) const;

  QTreeWidget* m_pTree;
  QSpinBox* m_pStartX;
  QSpinBox* m_pStartY;
  std::optional<TCell> m_oOffered;
};
