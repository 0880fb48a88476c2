// SPDX-License-Identifier: MIT
// The window's desktop basics: the keys of loading, saving, quitting and the help, the help's
// German text of every key the README names, "Über PixelTrace", the files opened last, what the
// window keeps between starts and the comparison's window closed by its keys.
#include <QAction>
#include <QFile>
#include <QMenu>
#include <QRegularExpression>
#include <QSettings>

#include "uAlgorithmRegistry.h"
#include "uAppPaths.h"
#include "uAsciiPattern.h"
#include "uComparisonSetupPanel.h"
#include "uComparisonView.h"
#include "uMainFormFixture.h"
#include "uPatternFile.h"
#include "uVersion.h"

namespace {

// The keys the README's two key tables name, each on its own ("Strg+Umschalt+Z, Strg+Y" gives
// both): the first column of the grid's table, the second of the run's.
QStringList ReadmeKeys() {
  QFile oFile(QStringLiteral(PT_SOURCE_DIR "/README.md"));
  EXPECT_TRUE(oFile.open(QIODevice::ReadOnly));
  const QStringList arLines = QString::fromUtf8(oFile.readAll()).split('\n');
  QStringList arKeys;
  int iColumn = -1;
  for (const QString& sLine : arLines) {
    if (sLine.startsWith(QLatin1String("### "))) {
      iColumn = sLine.contains(QLatin1String("Keys and the grid's menu"))            ? 1
                : sLine.contains(QLatin1String("Watching a run: keys and timeline")) ? 2
                                                                                     : -1;
      continue;
    }
    if (iColumn < 0 || !sLine.startsWith('|') || sLine.startsWith(QLatin1String("|--")) ||
        sLine.startsWith(QLatin1String("| ---"))) {
      continue;
    }
    const QStringList arCells = sLine.split('|');
    const QString sCell = arCells.value(iColumn).trimmed();
    if (sCell.isEmpty() || sCell == QLatin1String("Key")) {
      continue;
    }
    for (const QString& sKey : sCell.split(QStringLiteral(", "))) {
      arKeys << sKey.trimmed();
    }
  }
  return arKeys;
}

}  // namespace

class DesktopCommands : public MainFormFixture {
 protected:
  // Closes the window as the user does and starts the program again, which takes the settings.
  void CloseAndStartAgain() {
    ASSERT_TRUE(m_oForm->close());
    RestartForm();
    m_oForm->RestoreSettings();
  }
  void Key(Qt::Key enKey, Qt::KeyboardModifiers enModifiers = Qt::ControlModifier) {
    QTest::keyClick(m_oForm.get(), enKey, enModifiers);
  }
  QMenu& RecentMenu() const { return *m_oForm->findChild<QMenu*>("RecentMenu"); }
  // The names "Zuletzt geöffnet" lists, as when it opens.
  QStringList RecentNames() const {
    emit RecentMenu().aboutToShow();
    QStringList arNames;
    for (const QAction* pAction : RecentMenu().actions()) {
      arNames << pAction->text();
    }
    return arNames;
  }
  QString WritePattern(const QString& sName) {
    const QString sPath = StartDir() + "/" + sName;
    EXPECT_TRUE(SavePatternFile(sPath, PatternFromAscii({"##"}, 3, 3)).IsOk());
    return sPath;
  }
};

// Strg+O loads, Strg+S saves in pattern-definition mode and says why not in algorithm mode, F1
// shows the help and Strg+Q closes the window the way its close button does, asking first.
TEST_F(DesktopCommands, KeysLoadSaveShowTheHelpAndQuitThroughTheSaveQuestion) {
  Key(Qt::Key_O);
  ASSERT_EQ(m_oDialogs->arOpenRequests.size(), 1u);
  EXPECT_EQ(m_oDialogs->arOpenRequests[0].sFilter, "Pixel Pattern (*.bin)");

  Key(Qt::Key_S);
  EXPECT_TRUE(m_oDialogs->arSaveRequests.empty());
  EXPECT_TRUE(Status().contains("Musterdef.")) << Status().toStdString();
  Click("btnPixelpatternDefMode");
  ClickCell(3, 3);
  Key(Qt::Key_S);  // cancelled
  EXPECT_EQ(m_oDialogs->arSaveRequests.size(), 1u);

  Key(Qt::Key_F1, Qt::NoModifier);
  ASSERT_EQ(m_oDialogs->arTexts.size(), 1u);
  EXPECT_EQ(m_oDialogs->arTexts[0].first, "PixelTrace – Hilfe");
  EXPECT_EQ(m_oDialogs->arTexts[0].second, TfrmMain::HelpText());

  m_oDialogs->arSaveAnswers = {TSaveChangesAnswer::Cancel, TSaveChangesAnswer::Discard};
  Key(Qt::Key_Q);
  EXPECT_EQ(m_oDialogs->arSaveQuestions.size(), 1u);
  EXPECT_TRUE(m_oForm->isVisible()) << "Abbrechen keeps the window";
  Key(Qt::Key_Q);
  EXPECT_EQ(m_oDialogs->arSaveQuestions.size(), 2u);
  EXPECT_FALSE(m_oForm->isVisible());
}

// The help is German and names every key of the README's key tables, the plug-ins' folders and
// their two languages; "Über PixelTrace" names the version, the licence and the copyright.
TEST_F(DesktopCommands, TheHelpNamesEveryKeyOfTheReadmeAndTheAboutBoxTheLicence) {
  const QString sHelp = TfrmMain::HelpText();
  ASSERT_FALSE(sHelp.isEmpty());
  const QStringList arKeys = ReadmeKeys();
  EXPECT_GE(arKeys.size(), 15) << arKeys.join(" / ").toStdString();
  for (const QString& sKey : arKeys) {
    EXPECT_TRUE(sHelp.contains(">" + sKey + "<") || sHelp.contains(">" + sKey + ",") ||
                sHelp.contains(", " + sKey + "<"))
        << sKey.toStdString();
  }
  for (const char* sWord : {"Plug-in", "Python", "C++", "~/.local/share/pixeltrace/plugins",
                            "Eigene Algorithmen", "Tasten"}) {
    EXPECT_TRUE(sHelp.contains(QString::fromUtf8(sWord))) << sWord;
  }

  QMenu* pMenu = m_oForm->findChild<QMenu*>("GridMenu");
  for (QAction* pAction : pMenu->actions()) {
    if (pAction->text() == "Über PixelTrace ...") {
      pAction->trigger();
    }
  }
  ASSERT_EQ(m_oDialogs->arTexts.size(), 1u);
  const QString sAbout = m_oDialogs->arTexts[0].second;
  EXPECT_EQ(m_oDialogs->arTexts[0].first, "Über PixelTrace");
  EXPECT_TRUE(sAbout.contains(QLatin1String(AppVersion))) << sAbout.toStdString();
  EXPECT_TRUE(sAbout.contains("MIT"));
  EXPECT_TRUE(sAbout.contains("© The PixelTrace developers"));
}

// Loads and saves go first in "Zuletzt geöffnet", each file once, at most eight; a file that
// has gone is dropped when the menu opens, and an entry opens its file again.
TEST_F(DesktopCommands, TheFilesOpenedLastAreListedNewestFirstAndGoneOnesDropped) {
  EXPECT_FALSE(RecentMenu().isEnabled()) << "none yet";
  for (int i = 1; i <= 10; ++i) {
    m_oForm->OpenPatternFile(WritePattern(QStringLiteral("m%1.bin").arg(i)));
  }
  m_oForm->OpenPatternFile(StartDir() + "/m9.bin");
  m_oForm->OpenPatternFile(StartDir() + "/fehlt.bin");  // not loaded: not listed
  EXPECT_EQ(RecentNames(), QStringList({"m9.bin", "m10.bin", "m8.bin", "m7.bin", "m6.bin", "m5.bin",
                                        "m4.bin", "m3.bin"}));
  QFile::remove(StartDir() + "/m10.bin");
  EXPECT_EQ(RecentNames().size(), 7);
  EXPECT_FALSE(RecentNames().contains("m10.bin"));

  Click("btnPixelpatternDefMode");
  ClickCell(10, 10);
  m_oDialogs->arFileAnswers.push_back(StartDir() + "/neu.bin");
  Click("btnSavePixelPattern");
  EXPECT_EQ(RecentNames().front(), "neu.bin");

  m_oForm->OpenPatternFile(StartDir() + "/m3.bin");
  RecentMenu().actions().at(1)->trigger();  // neu.bin
  EXPECT_TRUE(m_oForm->windowTitle().contains("neu.bin"));
  EXPECT_EQ(Cells().GetPixelColor(10, 10), cBlack);
}

// The window's place and size, the delay, the dialogs' folders, the files opened last and the
// comparison's setup come back at the next start; a window the program has not given them
// starts as at a first start.
TEST_F(DesktopCommands, WhatTheUserSetComesBackAtTheNextStart) {
  const QString sPattern = WritePattern("kreuz.bin");
  SetDelay(250);
  m_oForm->setGeometry(40, 30, 1180, 660);
  Click("btnPixelpatternDefMode");
  QDir(StartDir()).mkdir("meine");
  m_oDialogs->arFileAnswers.push_back(StartDir() + "/meine/y.bin");
  Click("btnSavePixelPattern");
  QDir(StartDir()).mkdir("laden");
  m_oDialogs->arFileAnswers.push_back(WritePattern("laden/x.bin"));
  Click("btnLoadPixelPattern");
  m_oForm->OpenPatternFile(sPattern);
  QTest::keyClick(m_oForm.get(), Qt::Key_K, Qt::ControlModifier);
  auto* pView = m_oForm->findChild<TComparisonView*>();
  ASSERT_NE(pView, nullptr);
  for (const TAlgorithmInfo& rAlgorithm : Algorithms().All()) {
    pView->Setup()->TickAlgorithm(rAlgorithm.sKey, rAlgorithm.sKey == "moore");
  }
  pView->Setup()->SetStartCell({7, 9});
  const QRect oGeometry = m_oForm->geometry();
  const QStringList arRecent = RecentNames();

  CloseAndStartAgain();
  EXPECT_EQ(m_oForm->geometry(), oGeometry);
  EXPECT_DOUBLE_EQ(Find<TRealSlider>("TrackBarStepSleepTime")->GetValue(), 250.0);
  EXPECT_EQ(RecentNames(), arRecent);
  Click("btnLoadPixelPattern");  // cancelled
  EXPECT_EQ(m_oDialogs->arOpenRequests.back().sInitialDir, StartDir() + "/laden");
  Click("btnPixelpatternDefMode");
  Click("btnSavePixelPattern");  // cancelled
  EXPECT_EQ(m_oDialogs->arSaveRequests.back().sInitialDir, StartDir() + "/meine");
  QTest::keyClick(m_oForm.get(), Qt::Key_K, Qt::ControlModifier);
  pView = m_oForm->findChild<TComparisonView*>();
  ASSERT_NE(pView, nullptr);
  for (const TAlgorithmInfo& rAlgorithm : Algorithms().All()) {
    EXPECT_EQ(pView->Setup()->IsTicked(rAlgorithm.sKey), rAlgorithm.sKey == "moore")
        << rAlgorithm.sKey;
  }
  EXPECT_EQ(pView->Setup()->StartCell(), (TCell{7, 9}));

  ASSERT_TRUE(m_oForm->close());
  RestartForm();
  EXPECT_EQ(m_oForm->size(), QSize(1146, 637));
  EXPECT_TRUE(RecentNames().isEmpty());
}

// The import's dialog starts at the choices of the last start.
TEST_F(DesktopCommands, TheImportsChoicesComeBackAtTheNextStart) {
  QImage oImage(20, 20, QImage::Format_RGB32);
  oImage.fill(Qt::black);
  ASSERT_TRUE(oImage.save(StartDir() + "/bild.png"));
  Click("btnPixelpatternDefMode");
  m_oDialogs->arTuneAnswers.push_back(TImportTuning{{90, true}, false});
  m_oForm->ImportImageFile(StartDir() + "/bild.png");
  QDeadlineTimer oDeadline(30000);
  while (m_oDialogs->arTuneRequests.empty() && !oDeadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  ASSERT_EQ(m_oDialogs->arTuneRequests.size(), 1u);

  CloseAndStartAgain();
  Click("btnPixelpatternDefMode");
  m_oForm->ImportImageFile(StartDir() + "/bild.png");
  while (m_oDialogs->arTuneRequests.size() < 2 && !oDeadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  ASSERT_EQ(m_oDialogs->arTuneRequests.size(), 2u);
  const TImportTuning& rOffered = m_oDialogs->arTuneRequests[1];
  EXPECT_EQ(rOffered.oTone.iThreshold, 90);
  EXPECT_TRUE(rOffered.oTone.lInvert);
  EXPECT_FALSE(rOffered.lKeepAspect);
}

// Esc and Strg+W close the comparison's window; it opens beside the main window where the
// screen has room for it, else over it.
TEST_F(DesktopCommands, TheComparisonClosesByItsKeysAndOpensBesideTheWindowWhereThereIsRoom) {
  for (const QKeySequence& oKey :
       {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
    QApplication::setActiveWindow(m_oForm.get());
    QTest::keyClick(m_oForm.get(), Qt::Key_K, Qt::ControlModifier);
    auto* pView = m_oForm->findChild<TComparisonView*>();
    ASSERT_NE(pView, nullptr);
    ASSERT_TRUE(pView->isVisible());
    QApplication::setActiveWindow(pView);
    QTest::keySequence(pView, oKey);
    EXPECT_FALSE(pView->isVisible()) << oKey.toString().toStdString();
  }
  auto* pView = m_oForm->findChild<TComparisonView*>();
  const QRect oRoom = m_oForm->screen()->availableGeometry();
  const QRect oMain = m_oForm->frameGeometry();
  const bool lRight = oMain.right() + 1 + pView->width() <= oRoom.right() + 1;
  const bool lLeft = oMain.left() - pView->width() >= oRoom.left();
  const QPoint oAt = pView->pos();
  if (lRight) {
    EXPECT_EQ(oAt.x(), oMain.right() + 1);
  } else if (lLeft) {
    EXPECT_EQ(oAt.x(), oMain.left() - pView->width());
  } else {
    EXPECT_EQ(oAt, oMain.topLeft()) << "no room beside it on this screen";
  }
}
