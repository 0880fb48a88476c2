// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>
#include <memory>
#include <vector>

#include "uAlgorithm.h"
#include "uPolylineRows.h"

class QCheckBox;
class QGraphicsView;
class QPushButton;
class QTableView;
class TPaintBox2D;
class TPolylineTableModel;

// The view of an algorithm's last run: for a line trace the table of its polylines and the paint
// box's preview, in its detail page, and its commands, a switch for the drawing over the grid and
// the SVG export, which the owner places where they stay in sight (GetCommands). It only shows
// and reports; what a choice does is decided by its owner.
class TRunView : public QWidget {
  Q_OBJECT

 public:
  // For runs that produce enProduct: polylines get a table and, with lPreview, the vector
  // preview. sSuffix ends the object names of its controls ("1", "2", "Robot"), so tests and
  // accessibility tools tell the pages apart.
  TRunView(TRunProduct enProduct, bool lPreview, const QString& sSuffix,
           QWidget* pParent = nullptr);
  ~TRunView() override;

  // The switch and the SVG export, in a widget of their own for the owner to place; until then
  // in this view.
  QWidget* GetCommands() const { return m_pCommands; }
  // Whether the view shows anything besides its commands: a robot's view does not.
  bool HasContents() const { return m_pTable != nullptr; }

  bool IsOverlayChecked() const;
  // One row per entry, in order; an empty list empties the table.
  void ShowPolylines(std::vector<TPolylineRow> arRows);
  // Marks the row of polyline iIndex (a list index; -1 or an index without a row marks none)
  // without reporting it as a choice.
  void MarkPolyline(int iIndex);
  // The list index of the marked row, -1 for none.
  int GetMarkedPolyline() const;
  const TPolylineTableModel* GetTableModel() const { return m_pModel; }
  // An empty paint box in place of the preview's last one (a fresh scene: clearing one scene
  // over and over keeps memory); null for a robot's view.
  TPaintBox2D* NewPaintBox();
  TPaintBox2D* GetPaintBox() { return m_oPaintBox.get(); }
  // Scales the preview so the paint box fits it whole.
  void FitPreview();
  void SetSaveEnabled(bool lEnabled);

 signals:
  // The user chose the row of polyline iIndex.
  void PolylineChosen(int iIndex);
  void OverlayToggled(bool lChecked);
  void SaveSvgClicked();

 protected:
  void resizeEvent(QResizeEvent* pEvent) override;

 private:
  void CreateTable(const QString& sSuffix);
  void CreatePreview(const QString& sSuffix);
  void RowChanged();

  std::unique_ptr<TPaintBox2D> m_oPaintBox;
  QWidget* m_pCommands = nullptr;
  QCheckBox* m_pShowOverlay = nullptr;
  TPolylineTableModel* m_pModel = nullptr;
  QTableView* m_pTable = nullptr;
  QGraphicsView* m_pPreview = nullptr;
  QPushButton* m_pSaveSvg = nullptr;
};
