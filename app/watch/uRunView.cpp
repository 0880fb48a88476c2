// SPDX-License-Identifier: MIT
#include "uRunView.h"

#include <QCheckBox>
#include <QGraphicsPathItem>
#include <QGraphicsView>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>
#include <utility>

#include "uFontScale.h"
#include "uPaintBox2D.h"
#include "uPolylineTableModel.h"

namespace {

// Heights that leave a detail page room for the table, the preview and the button.
constexpr int PreviewHeight = 180;
constexpr int TableHeight = 170;

}  // namespace

TRunView::TRunView(TRunProduct enProduct, bool lPreview, const QString& sSuffix, QWidget* pParent)
    : QWidget(pParent) {
  setObjectName(QStringLiteral("RunView") + sSuffix);
  auto* pLayout = new QVBoxLayout(this);
  pLayout->setContentsMargins(0, 0, 0, 0);
  pLayout->setSpacing(4);

  const bool lTrace = enProduct != TRunProduct::RobotPath;
  m_pCommands = new QWidget(this);
  m_pCommands->setObjectName(QStringLiteral("RunCommands") + sSuffix);
  auto* pCommands = new QVBoxLayout(m_pCommands);
  pCommands->setContentsMargins(0, 0, 0, 0);
  pCommands->setSpacing(4);
  pLayout->addWidget(m_pCommands);
  m_pShowOverlay = new QCheckBox(
      lTrace ? QStringLiteral("Polylinien zeigen") : QStringLiteral("Roboterpfad zeigen"),
      m_pCommands);
  m_pShowOverlay->setObjectName(QStringLiteral("cbxShowOverlay") + sSuffix);
  m_pShowOverlay->setChecked(true);
  m_pShowOverlay->setToolTip(
      lTrace
          ? QStringLiteral("Zeichnet die Polylinien des letzten Laufs als Linien über das Raster")
          : QStringLiteral("Zeichnet den Weg des Roboters über das Raster, jeder 10. Schritt "
                           "nummeriert"));
  m_pShowOverlay->setAccessibleName(m_pShowOverlay->text());
  connect(m_pShowOverlay, &QCheckBox::toggled, this, &TRunView::OverlayToggled);
  pCommands->addWidget(m_pShowOverlay);

  if (lTrace) {
    CreateTable(sSuffix);
    pLayout->addWidget(m_pTable);
  }
  if (lTrace && lPreview) {
    CreatePreview(sSuffix);
    pLayout->addWidget(m_pPreview);
  }

  m_pSaveSvg = new QPushButton(QStringLiteral("Als SVG speichern ..."), m_pCommands);
  m_pSaveSvg->setObjectName(QStringLiteral("btnSaveSvg") + sSuffix);
  m_pSaveSvg->setToolTip(
      lTrace ? QStringLiteral("Speichert das Raster mit den Polylinien als SVG-Grafik")
             : QStringLiteral("Speichert das Raster mit dem Weg des Roboters als SVG-Grafik"));
  m_pSaveSvg->setAccessibleName(QStringLiteral("Als SVG speichern"));
  m_pSaveSvg->setEnabled(false);
  // Whole even on a page of the strip never shown yet, which no layout has sized.
  m_pSaveSvg->setMinimumWidth(m_pSaveSvg->sizeHint().width());
  connect(m_pSaveSvg, &QPushButton::clicked, this, &TRunView::SaveSvgClicked);
  pCommands->addWidget(m_pSaveSvg, 0, Qt::AlignLeft);
  pCommands->addStretch(1);
}

TRunView::~TRunView() {
  // The preview shows the paint box's scene: let go of it before the scene goes.
  if (m_pPreview != nullptr) {
    m_pPreview->setScene(nullptr);
  }
}

void TRunView::CreateTable(const QString& sSuffix) {
  m_pModel = new TPolylineTableModel(this);
  m_pTable = new QTableView(this);
  m_pTable->setObjectName(QStringLiteral("tblPolylines") + sSuffix);
  m_pTable->setModel(m_pModel);
  m_pTable->verticalHeader()->hide();
  // A little smaller than the page's text, so that the seven columns of a polyline with
  // two-digit cells fit the page's width.
  m_pTable->setFont(FontOfScale(m_pTable->font(), 0.9));
  m_pTable->horizontalHeader()->setFont(m_pTable->font());  // a header may have a font of its own
  m_pTable->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  m_pTable->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_pTable->setSelectionMode(QAbstractItemView::SingleSelection);
  m_pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_pTable->setTabKeyNavigation(false);  // Tab leaves the table; the arrow keys move in it
  m_pTable->setFixedHeight(TableHeight);
  m_pTable->setToolTip(
      QStringLiteral("Die Polylinien des letzten Laufs; eine Zeile wählen "
                     "selektiert ihre Polylinie wie ein Klick auf ihre Zelle"));
  m_pTable->setAccessibleName(QStringLiteral("Polylinien"));
  connect(m_pTable->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          &TRunView::RowChanged);
}

void TRunView::CreatePreview(const QString& sSuffix) {
  m_pPreview = new QGraphicsView(this);
  m_pPreview->setObjectName(QStringLiteral("gvPreview") + sSuffix);
  m_pPreview->setFixedHeight(PreviewHeight);
  // The drawing's page is white in every theme, and so is what the view shows beside it.
  m_pPreview->setBackgroundBrush(Qt::white);
  m_pPreview->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_pPreview->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_pPreview->setRenderHint(QPainter::Antialiasing);
  m_pPreview->setInteractive(false);
  // A picture, not a control: Tab passes it by.
  m_pPreview->setFocusPolicy(Qt::NoFocus);
  m_pPreview->viewport()->setFocusPolicy(Qt::NoFocus);
  m_pPreview->setToolTip(QStringLiteral("Vektorvorschau der Polylinien"));
  m_pPreview->setAccessibleName(QStringLiteral("Vektorvorschau"));
  NewPaintBox();
}

TPaintBox2D* TRunView::NewPaintBox() {
  if (m_pPreview == nullptr) {
    return nullptr;
  }
  auto oBox = std::make_unique<TPaintBox2D>();
  m_pPreview->setScene(oBox->GetScene());
  m_oPaintBox = std::move(oBox);
  return m_oPaintBox.get();
}

bool TRunView::IsOverlayChecked() const {
  return m_pShowOverlay->isChecked();
}

void TRunView::ShowPolylines(std::vector<TPolylineRow> arRows) {
  if (m_pModel != nullptr) {
    const QSignalBlocker oBlock(m_pTable->selectionModel());
    m_pModel->SetRows(std::move(arRows));
  }
}

void TRunView::MarkPolyline(int iIndex) {
  if (m_pModel == nullptr) {
    return;
  }
  const QSignalBlocker oBlock(m_pTable->selectionModel());
  const int iRow = m_pModel->RowOf(iIndex);
  if (iRow < 0) {
    m_pTable->selectionModel()->clear();
    return;
  }
  const QModelIndex oCell = m_pModel->index(iRow, 0);
  m_pTable->selectionModel()->setCurrentIndex(
      oCell, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  m_pTable->scrollTo(oCell);
}

int TRunView::GetMarkedPolyline() const {
  if (m_pModel == nullptr) {
    return -1;
  }
  const QModelIndexList lstRows = m_pTable->selectionModel()->selectedRows();
  return lstRows.isEmpty() ? -1 : m_pModel->PolylineAt(lstRows.front().row());
}

void TRunView::RowChanged() {
  const int iIndex = m_pModel->PolylineAt(m_pTable->selectionModel()->currentIndex().row());
  if (iIndex >= 0) {
    emit PolylineChosen(iIndex);
  }
}

// The paint box's page is larger than what the tracer draws on it (at least 100 x 100 units for
// 40 × 30 cells, under a white page of its own): the view shows the polylines and dots themselves,
// with a margin of half a cell, as large as the frame allows without distorting them. The drawing
// is not changed, only the view's transform.
void TRunView::FitPreview() {
  if (m_pPreview == nullptr) {
    return;
  }
  const QGraphicsScene* pScene = m_oPaintBox->GetScene();
  QRectF oDrawn;
  for (const QGraphicsItem* pItem : pScene->items()) {
    if (pItem->type() == QGraphicsPathItem::Type) {
      oDrawn |= pItem->sceneBoundingRect();
    }
  }
  const QRectF oShown =
      oDrawn.isEmpty() ? pScene->sceneRect() : oDrawn.adjusted(-0.5, -0.5, 0.5, 0.5);
  // The view's own scene rect, not the paint box's: the view then has nothing to scroll to.
  m_pPreview->setSceneRect(oShown);
  m_pPreview->fitInView(oShown, Qt::KeepAspectRatio);
}

void TRunView::SetSaveEnabled(bool lEnabled) {
  m_pSaveSvg->setEnabled(lEnabled);
}

void TRunView::resizeEvent(QResizeEvent* pEvent) {
  QWidget::resizeEvent(pEvent);
  FitPreview();
}
