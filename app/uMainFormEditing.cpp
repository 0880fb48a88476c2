// SPDX-License-Identifier: MIT
// The window's pattern editing beyond the grid's own: undo and redo, clearing, saving and loading
// with the folders of their dialogs, the image import's command, files dropped on the window or
// named at the start, the question before unsaved edits are lost, and the status bar's field for
// the cell under the mouse.

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QStatusBar>
#include <QToolButton>
#include <QWidgetAction>

#include "uAppPaths.h"
#include "uCellUnderMouse.h"
#include "uFileDrop.h"
#include "uImageFileImport.h"
#include "uMainForm.h"
#include "uPatternEdits.h"
#include "uPatternFile.h"
#include "uPixelGrid.h"
#include "uStickyButton.h"

namespace {

const QString PatternFilter = QStringLiteral("Pixel Pattern (*.bin)");
const QString PatternSuffix = QStringLiteral("bin");

QAction* NewAction(QWidget* pWindow, const char* sName, const QString& sText,
                   const QString& sToolTip, const QList<QKeySequence>& arKeys) {
  auto* pAction = new QAction(sText, pWindow);
  pAction->setObjectName(QLatin1String(sName));
  pAction->setToolTip(sToolTip);
  pAction->setShortcuts(arKeys);
  pAction->setShortcutContext(Qt::WindowShortcut);
  pWindow->addAction(pAction);
  return pAction;
}

// The context menu of a widget by keyboard only: the menu key as the window system reports it,
// and Shift+F10, which not every window system turns into a request. The right button's press is
// a click on its cell and nothing more, so its request is dropped.
class TKeyboardContextMenuOnly final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override {
    if (pEvent->type() == QEvent::ContextMenu &&
        static_cast<QContextMenuEvent*>(pEvent)->reason() != QContextMenuEvent::Keyboard) {
      pEvent->accept();
      return true;
    }
    auto* pWidget = qobject_cast<QWidget*>(pWatched);
    if (pEvent->type() == QEvent::KeyPress && pWidget != nullptr &&
        static_cast<QKeyEvent*>(pEvent)->keyCombination() ==
            QKeyCombination(Qt::ShiftModifier, Qt::Key_F10)) {
      const QPoint oCentre = pWidget->rect().center();
      QContextMenuEvent oRequest(QContextMenuEvent::Keyboard, oCentre,
                                 pWidget->mapToGlobal(oCentre), Qt::ShiftModifier);
      QCoreApplication::sendEvent(pWidget, &oRequest);
      return true;
    }
    return QObject::eventFilter(pWatched, pEvent);
  }
};

}  // namespace

// The history is the session's; here its steps become the commands' states and the title's
// modified marker.
void TfrmMain::CreateEditing() {
  connect(m_oHistory, &TPatternHistory::Changed, this, &TfrmMain::UpdateEditActions);
  // The steps change only between strokes: asking ends none.
  connect(m_oHistory, &TPatternHistory::Changed, this,
          [this] { setWindowModified(m_oHistory->IsModified()); });

  actUndo = NewAction(this, "actUndo", QStringLiteral("Rückgängig"),
                      QStringLiteral("Macht die letzte Änderung des Pixelmusters rückgängig"),
                      {QKeySequence(Qt::CTRL | Qt::Key_Z)});
  connect(actUndo, &QAction::triggered, this, &TfrmMain::UndoClick);
  actRedo = NewAction(
      this, "actRedo", QStringLiteral("Wiederherstellen"),
      QStringLiteral("Stellt die zuletzt rückgängig gemachte Änderung wieder her"),
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
  connect(actRedo, &QAction::triggered, this, &TfrmMain::RedoClick);
  actImportImage =
      NewAction(this, "actImportImage", QStringLiteral("Bild importieren ..."),
                QStringLiteral("Liest ein Bild (PNG, JPEG, BMP, GIF) als Pixelmuster ein: dunkle "
                               "Stellen werden Musterzellen"),
                {QKeySequence(Qt::CTRL | Qt::Key_I)});
  connect(actImportImage, &QAction::triggered, this, &TfrmMain::ImportImageClick);
  for (QAction* pAction : {actUndo, actRedo, actImportImage}) {
    AddEditKeyHints(pAction);
  }

  // The tool bar has no room left at the window's first width for the commands themselves: they
  // are in the grid's menu, opened by the tool bar's menu button or by keyboard on the grid, and
  // on their keys.
  m_oPixelGrid->setContextMenuPolicy(Qt::CustomContextMenu);
  m_oPixelGrid->installEventFilter(new TKeyboardContextMenuOnly(m_oPixelGrid));
  connect(m_oPixelGrid, &QWidget::customContextMenuRequested, this, &TfrmMain::ShowGridMenu);
  CreateGridMenuButton();

  new TFileDrop(
      *this, [this](const QString& sFile) { return AcceptsDroppedFile(sFile); },
      [this](const QString& sFile) { OpenDroppedFile(sFile); },
      [this](const QString& sFile) { lbStatus->setText(DropRefusal(sFile)); });

  lbCell = new QLabel;
  lbCell->setObjectName(QStringLiteral("lbCell"));
  lbCell->setMinimumWidth(90);
  lbCell->setToolTip(QStringLiteral("Die Zelle unter dem Mauszeiger"));
  lbCell->setAccessibleName(QStringLiteral("Zelle unter dem Mauszeiger"));
  findChild<QStatusBar*>(QStringLiteral("StatusBar1"))->addPermanentWidget(lbCell);
  new TCellUnderMouse(*m_oPixelGrid, *lbCell);
}

// The most colour changes a plug-in's run may make, as a spin box in the menu: a plug-in may
// never end by itself.
QWidgetAction* TfrmMain::PluginStepsAction(QMenu* pMenu) {
  auto* pAction = new QWidgetAction(pMenu);
  auto* pBox = new QSpinBox;
  pBox->setObjectName(QStringLiteral("spnPluginSteps"));
  pBox->setRange(1, 1000000000);
  pBox->setSingleStep(100000);
  pBox->setGroupSeparatorShown(true);
  pBox->setValue(static_cast<int>(TBenchSession::DefaultMaxPluginSteps));
  pBox->setPrefix(QStringLiteral("Schrittgrenze für Plug-ins: "));
  pBox->setToolTip(QStringLiteral(
      "So viele Farbänderungen darf der Lauf eines Plug-ins höchstens machen; danach endet er "
      "mit einem Fehler"));
  pBox->setAccessibleName(QStringLiteral("Schrittgrenze für Plug-ins"));
  pBox->findChild<QLineEdit*>()->setAccessibleName(pBox->accessibleName());
  connect(pBox, &QSpinBox::valueChanged, this,
          [this](int iSteps) { m_oSession->SetMaxPluginSteps(static_cast<std::size_t>(iSteps)); });
  pAction->setText(pBox->accessibleName());
  pAction->setDefaultWidget(pBox);
  return pAction;
}

// A small button before the pattern's commands in the tool bar; its menu is the grid's.
void TfrmMain::CreateGridMenuButton() {
  auto* pToolBar = findChild<QWidget*>(QStringLiteral("ToolBar1"));
  auto* pMenu = new QMenu(this);
  pMenu->setObjectName(QStringLiteral("GridMenu"));
  pMenu->addAction(actUndo);
  pMenu->addAction(actRedo);
  pMenu->addSeparator();
  pMenu->addAction(actImportImage);
  pMenu->addSeparator();
  pMenu->addAction(actCompare);
  pMenu->addSeparator();
  pMenu->addAction(PluginStepsAction(pMenu));
  connect(pMenu, &QMenu::aboutToShow, this, &TfrmMain::UpdateEditActions);

  btnGridMenu = new QToolButton(pToolBar);
  btnGridMenu->setObjectName(QStringLiteral("btnGridMenu"));
  btnGridMenu->setText(QStringLiteral("\u2630"));  // the "hamburger" sign of a menu
  btnGridMenu->setToolTip(
      QStringLiteral("Menü des Pixelmusters: Rückgängig, Wiederherstellen, Bild importieren ..., "
                     "Vergleich ..."));
  btnGridMenu->setAccessibleName(QStringLiteral("Menü des Pixelmusters"));
  btnGridMenu->setPopupMode(QToolButton::InstantPopup);
  btnGridMenu->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; }"));
  btnGridMenu->setMenu(pMenu);
  // In the gap between the mode buttons and the pattern's commands, which stay where they are.
  const QRect oMode = btnPixelpatternDefMode->geometry();
  const QRect oClear = btnPixelPatternClear->geometry();
  const int iWidth = 26;
  btnGridMenu->setGeometry((oMode.right() + oClear.left() - iWidth) / 2, oClear.top(), iWidth,
                           oClear.height());
}

// A key of a command that is off would do nothing at all; the status line says why instead.
void TfrmMain::AddEditKeyHints(QAction* pAction) {
  for (const QKeySequence& oKey : pAction->shortcuts()) {
    auto* pHint = new QShortcut(oKey, this);
    pHint->setContext(Qt::WindowShortcut);
    pHint->setEnabled(false);
    connect(pHint, &QShortcut::activated, this, [this, pAction] { ExplainEditKey(pAction); });
    m_arEditKeyHints.emplace_back(pAction, pHint);
  }
}

void TfrmMain::UpdateEditActions() {
  // Edits are made in pattern-definition mode while no run is in progress, whatever the mouse's
  // route: after a switch by "Algoritmen" a stroke whose press starts a robot run or selects a
  // polyline paints with its drag, and is one step like any other. The run's colours are no edit.
  const bool lEdit = m_oSession->CanEditPattern();
  actUndo->setEnabled(lEdit && m_oHistory->CanUndo());
  actRedo->setEnabled(lEdit && m_oHistory->CanRedo());
  actImportImage->setEnabled(lEdit);
  // The comparison works on the pattern in either mode.
  actCompare->setEnabled(!IsRunInProgress());
  if (actSave != nullptr) {
    actSave->setEnabled(lEdit);
    actLoad->setEnabled(!IsRunInProgress());
  }
  if (btnGridMenu != nullptr) {
    SetButtonEnabled(!IsRunInProgress(), btnGridMenu);
  }
  for (const auto& [pAction, pHint] : m_arEditKeyHints) {
    pHint->setEnabled(!pAction->isEnabled());
  }
}

void TfrmMain::ExplainEditKey(QAction* pAction) {
  QString sCommand = pAction->text();
  sCommand.remove(QStringLiteral(" ..."));
  QString sWhy;
  if (IsRunInProgress()) {
    sWhy = QStringLiteral("„%1“ geht nicht, solange ein Lauf läuft.").arg(sCommand);
  } else if (!IsPatternDefinitionMode()) {
    sWhy = QStringLiteral(
               "„%1“ geht nur im Modus „Musterdef.“ – die Farben eines Laufs sind "
               "keine Änderung des Pixelmusters.")
               .arg(sCommand);
  } else if (pAction == actUndo) {
    sWhy =
        QStringLiteral("Es gibt keine Änderung des Pixelmusters, die rückgängig zu machen wäre.");
  } else {
    sWhy =
        QStringLiteral("Es gibt keine rückgängig gemachte Änderung, die wiederherzustellen wäre.");
  }
  lbStatus->setText(sWhy);
}

// The menu outside a run; its editing commands only in pattern-definition mode.
void TfrmMain::ShowGridMenu(const QPoint& oPos) {
  if (IsRunInProgress()) {
    return;
  }
  btnGridMenu->menu()->exec(m_oPixelGrid->mapToGlobal(oPos));
}

// Undo and redo act like a load: the runs' colours go first, then the pattern changes.
void TfrmMain::UndoClick() {
  if (m_oSession->CanEditPattern()) {
    m_oSession->Reset();
    m_oHistory->Undo();
  }
}

void TfrmMain::RedoClick() {
  if (m_oSession->CanEditPattern()) {
    m_oSession->Reset();
    m_oHistory->Redo();
  }
}

void TfrmMain::ImportImageClick() {
  if (!m_oSession->CanEditPattern()) {
    return;
  }
  TFileDialogRequest oRequest{DialogFolder(m_sActDir), ImageFileFilter(), QString()};
  oRequest.sCaption = QStringLiteral("Bild importieren");
  const QString sFileName = m_oDialogs->GetOpenFileName(this, oRequest);
  if (!sFileName.isEmpty()) {
    RememberFolder(sFileName);
    ImportImageFile(sFileName);
  }
}

void TfrmMain::OpenStartupFile(const QString& sFileName) {
  if (LooksLikeImageFile(sFileName)) {
    // As the user presses "Musterdef.".
    if (!IsPatternDefinitionMode()) {
      m_oSession->ResetIntoMode(TBenchSession::TMode::PatternDefinition);
    }
    ImportImageFile(sFileName);
  } else {
    OpenPatternFile(sFileName);
  }
}

// A picture goes to the image import, any other file to the pattern loader, which reports what
// it cannot load. Nothing while a run is in progress, and pictures only in pattern-definition
// mode.
bool TfrmMain::AcceptsDroppedFile(const QString& sFileName) const {
  if (IsRunInProgress()) {
    return false;
  }
  return IsPatternDefinitionMode() || !LooksLikeImageFile(sFileName);
}

QString TfrmMain::DropRefusal(const QString& sFileName) const {
  if (IsRunInProgress()) {
    return QStringLiteral("Solange ein Lauf läuft, wird keine Datei geöffnet.");
  }
  if (LooksLikeImageFile(sFileName)) {
    return QStringLiteral(
        "Ein Bild wird nur im Modus „Musterdef.“ importiert: „Musterdef.“ wählen und das Bild "
        "noch einmal ablegen.");
  }
  return QString();
}

void TfrmMain::OpenDroppedFile(const QString& sFileName) {
  if (!AcceptsDroppedFile(sFileName)) {
    return;
  }
  if (LooksLikeImageFile(sFileName)) {
    ImportImageFile(sFileName);
  } else {
    OpenPatternFile(sFileName);
  }
}

// Asks before edits that were never saved are lost. "Speichern" saves as "Pixelmuster speichern
// ..." does, the pattern as a reset would leave it, without touching the window's run; true when
// the window may close.
bool TfrmMain::ConfirmClose() {
  if (!m_oHistory->IsModified()) {
    return true;
  }
  const TSaveChangesAnswer enAnswer = m_oDialogs->AskSaveChanges(
      this, QStringLiteral("Das Pixelmuster wurde geändert und nicht gespeichert. Sollen die "
                           "Änderungen gespeichert werden?"));
  switch (enAnswer) {
    case TSaveChangesAnswer::Save:
      return SavePattern(true);
    case TSaveChangesAnswer::Discard:
      return true;
    case TSaveChangesAnswer::Cancel:
      break;
  }
  return false;
}

void TfrmMain::btnPixelPatternClearClick() {
  m_oSession->ClearPattern();
}

void TfrmMain::btnLoadPixelPatternClick() {
  m_oSession->Reset();
  const QString sFolder = GetPatternFolder();
  TFileDialogRequest oRequest{DialogFolder(ExistingFolderAt(sFolder)), PatternFilter, QString()};
  const QString sExamples = FindExamplesFolder(QCoreApplication::applicationDirPath());
  if (!sExamples.isEmpty()) {
    oRequest.arSidebarPlaces.push_back({QStringLiteral("Beispiele"), sExamples});
  }
  const QString sFileName = m_oDialogs->GetOpenFileName(this, oRequest);
  if (sFileName.isEmpty()) {
    return;
  }
  RememberFolder(sFileName);
  OpenPatternFile(sFileName);
}

void TfrmMain::OpenPatternFile(const QString& sFileName) {
  if (m_oSession->LoadPattern(sFileName)) {
    RememberRecent(sFileName);
  }
}

// Saves only in pattern-definition mode.
void TfrmMain::btnSavePixelPatternClick() {
  if (m_oPixelGrid->IsPixelGridDefineMode()) {
    SavePattern();
  }
}

// Saves into the pattern folder, which it creates; a folder that cannot be created is reported, as
// the user would otherwise believe the pattern stored. True when the pattern is saved; false when
// the user cancelled or an error was shown.
bool TfrmMain::SavePattern(bool lWithoutRun) {
  m_oSession->ShowRunEnd();
  const QString sFolder = GetPatternFolder();
  const TPatternFileResult oFolder = CreatePatternFolder(sFolder);
  if (!oFolder.IsOk()) {
    ShowError(oFolder.sMessage);
    return false;
  }
  const QString sChosen =
      m_oDialogs->GetSaveFileName(this, {SaveFolder(), PatternFilter, PatternSuffix});
  if (sChosen.isEmpty()) {
    return false;
  }
  RememberSaveFolder(sChosen);
  if (!m_oSession->SavePattern(sChosen, lWithoutRun)) {
    return false;
  }
  RememberRecent(m_oSession->GetPatternFile());
  return true;
}

QString TfrmMain::DialogFolder(const QString& sDefault) const {
  return m_sLastFolder.isEmpty() ? sDefault : m_sLastFolder;
}

QString TfrmMain::SaveFolder() {
  const QFileInfo oLast(m_sLastSaveFolder);
  if (!m_sLastSaveFolder.isEmpty() && oLast.isDir() && oLast.isWritable()) {
    return m_sLastSaveFolder;
  }
  return ExistingFolderAt(GetPatternFolder());
}

void TfrmMain::RememberFolder(const QString& sFileName) {
  m_sLastFolder = QFileInfo(sFileName).absolutePath();
}

void TfrmMain::RememberSaveFolder(const QString& sFileName) {
  RememberFolder(sFileName);
  m_sLastSaveFolder = m_sLastFolder;
}

// A folder other than "Files" below the start folder is named once, so the user finds the
// patterns again.
QString TfrmMain::GetPatternFolder() {
  const TPatternFolder oFolder = ChoosePatternFolder(m_sActDir);
  if (oFolder.lFallback && !m_lPatternFolderNamed) {
    m_lPatternFolderNamed = true;
    lbStatus->setText(PatternFolderNotice(oFolder));
  }
  return oFolder.sPath;
}
