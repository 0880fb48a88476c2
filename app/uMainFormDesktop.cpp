// SPDX-License-Identifier: MIT
// The window's desktop commands: the keys of loading, saving and quitting, the help and "Über
// PixelTrace" in the grid's menu, the files opened last, and the comparison's window closed by
// its keys and placed beside the main window.

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QToolButton>

#include "uComparisonView.h"
#include "uImageFileImport.h"
#include "uMainForm.h"
#include "uVersion.h"

namespace {

QAction* NewKeyAction(QWidget* pWindow, const char* sName, const QString& sText,
                      const QKeySequence& oKey) {
  auto* pAction = new QAction(sText, pWindow);
  pAction->setObjectName(QLatin1String(sName));
  pAction->setShortcut(oKey);
  pAction->setShortcutContext(Qt::WindowShortcut);
  pWindow->addAction(pAction);
  return pAction;
}

}  // namespace

// Loading and saving act as their buttons do, and are off when they are; quitting goes the way
// of closing the window, with its question about unsaved edits.
void TfrmMain::CreateDesktopCommands() {
  actLoad = NewKeyAction(this, "actLoad", QStringLiteral("Pixelmuster laden ..."),
                         QKeySequence(Qt::CTRL | Qt::Key_O));
  connect(actLoad, &QAction::triggered, btnLoadPixelPattern, &QPushButton::click);
  actSave = NewKeyAction(this, "actSave", QStringLiteral("Pixelmuster speichern ..."),
                         QKeySequence(Qt::CTRL | Qt::Key_S));
  connect(actSave, &QAction::triggered, btnSavePixelPattern, &QPushButton::click);
  actQuit =
      NewKeyAction(this, "actQuit", QStringLiteral("Beenden"), QKeySequence(Qt::CTRL | Qt::Key_Q));
  connect(actQuit, &QAction::triggered, this, &QWidget::close);
  actHelp = NewKeyAction(this, "actHelp", QStringLiteral("Hilfe ..."), QKeySequence(Qt::Key_F1));
  connect(actHelp, &QAction::triggered, this, &TfrmMain::ShowHelp);
  actAbout = new QAction(QStringLiteral("Über PixelTrace ..."), this);
  actAbout->setObjectName(QStringLiteral("actAbout"));
  connect(actAbout, &QAction::triggered, this, &TfrmMain::ShowAbout);
  AddEditKeyHints(actSave);
  AddEditKeyHints(actLoad);

  QMenu* pMenu = btnGridMenu->menu();
  m_pRecentMenu = new QMenu(QStringLiteral("Zuletzt geöffnet"), this);
  m_pRecentMenu->setObjectName(QStringLiteral("RecentMenu"));
  connect(m_pRecentMenu, &QMenu::aboutToShow, this, &TfrmMain::UpdateRecentMenu);
  pMenu->addSeparator();
  pMenu->addMenu(m_pRecentMenu);
  pMenu->addSeparator();
  pMenu->addAction(actHelp);
  pMenu->addAction(actAbout);
  UpdateRecentMenu();
}

QString TfrmMain::HelpText() {
  QFile oFile(QStringLiteral(":/help/hilfe.html"));
  return oFile.open(QIODevice::ReadOnly) ? QString::fromUtf8(oFile.readAll()) : QString();
}

void TfrmMain::ShowHelp() {
  m_oDialogs->ShowText(this, QStringLiteral("PixelTrace – Hilfe"), HelpText());
}

void TfrmMain::ShowAbout() {
  const QString sText =
      QStringLiteral(
          "<h3>PixelTrace</h3><p>Pixel Trace Algorithmen Test, Version %1</p>"
          "<p>Ein Prüfstand für Algorithmen, die Pixelmuster nachzeichnen.</p>"
          "<p>Freie Software unter der MIT-Lizenz.<br>© The PixelTrace developers</p>")
          .arg(QLatin1String(AppVersion));
  m_oDialogs->ShowText(this, QStringLiteral("Über PixelTrace"), sText);
}

// The menu lists the files that are still there, newest first; none leaves it off.
void TfrmMain::UpdateRecentMenu() {
  m_oRecent.DropMissing();
  m_pRecentMenu->clear();
  for (const QString& sFile : m_oRecent.Files()) {
    QAction* pEntry = m_pRecentMenu->addAction(QFileInfo(sFile).fileName());
    pEntry->setToolTip(sFile);
    pEntry->setData(sFile);
    connect(pEntry, &QAction::triggered, this, [this, sFile] { OpenRecentFile(sFile); });
  }
  m_pRecentMenu->setEnabled(!m_oRecent.Files().isEmpty() && !IsRunInProgress());
}

// As the file was opened the first time: a picture is imported in pattern-definition mode, a
// pattern loaded. One that has gone since the menu was shown is reported by the loader.
void TfrmMain::OpenRecentFile(const QString& sFile) {
  if (IsRunInProgress()) {
    return;
  }
  if (QFileInfo(sFile).isFile()) {
    RememberFolder(sFile);
  }
  OpenStartupFile(sFile);
}

void TfrmMain::RememberRecent(const QString& sFile) {
  m_oRecent.Add(sFile);
  UpdateRecentMenu();
}

// Esc and Strg+W close the comparison's window, as they close other windows of the desktop.
void TfrmMain::AddComparisonKeys() {
  for (const QKeySequence& oKey :
       {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
    auto* pKey = new QShortcut(oKey, m_pComparison);
    pKey->setContext(Qt::WindowShortcut);
    connect(pKey, &QShortcut::activated, m_pComparison, &QWidget::close);
  }
}

// Beside the main window where the screen has room, to its right or else to its left, at the
// same height; over it where there is none.
void TfrmMain::PlaceComparison() {
  const QScreen* pScreen = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
  if (pScreen == nullptr) {
    return;
  }
  const QRect oRoom = pScreen->availableGeometry();
  const QRect oMain = frameGeometry();
  const QSize oSize = m_pComparison->frameGeometry().size().expandedTo(m_pComparison->size());
  const int iTop =
      std::clamp(oMain.top(), oRoom.top(), std::max(oRoom.top(), oRoom.bottom() - oSize.height()));
  if (oMain.right() + 1 + oSize.width() <= oRoom.right() + 1) {
    m_pComparison->move(oMain.right() + 1, iTop);
  } else if (oMain.left() - oSize.width() >= oRoom.left()) {
    m_pComparison->move(oMain.left() - oSize.width(), iTop);
  } else {
    m_pComparison->move(oMain.topLeft());
  }
}
