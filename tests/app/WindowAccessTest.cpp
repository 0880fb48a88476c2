// SPDX-License-Identifier: MIT
// The window by keyboard and screen reader, and what its title and file dialogs remember: the
// file's name and unsaved edits in the title, the folder last used, Return on a focused button, a
// visible focus frame, names for every control, the tab order, wrapped tooltips, the status
// line's answer to an edit key that cannot act, the grid's and the mode buttons' meaning to a
// screen reader, and texts that follow the desktop's font size.
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTextDocument>

#include "uAlgorithmRegistry.h"
#include "uAsciiPattern.h"
#include "uClippedTexts.h"
#include "uComparisonSetupPanel.h"
#include "uComparisonView.h"
#include "uMainFormFixture.h"
#include "uPatternFile.h"
#include "uVersion.h"

namespace {

const QString Caption =
    QStringLiteral("Pixel Trace Algorithmen Test - Version ") + QLatin1String(AppVersion);

}  // namespace

class WindowAccess : public MainFormFixture {
 protected:
  void TabFocus(QWidget* pWidget) {
    m_oForm->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_oForm.get()));
    pWidget->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(pWidget->hasFocus());
  }
  QString Folder(const char* sName) {
    QDir(StartDir()).mkpath(QLatin1String(sName));
    return StartDir() + "/" + sName;
  }
};

// The described caption first and unchanged, then the file; Qt's marker for unsaved edits.
TEST_F(WindowAccess, TitleNamesTheFileAndMarksUnsavedEdits) {
  EXPECT_TRUE(m_oForm->windowTitle().startsWith(Caption)) << m_oForm->windowTitle().toStdString();
  EXPECT_FALSE(m_oForm->isWindowModified());
  Click("btnPixelpatternDefMode");
  ClickCell(3, 3);
  EXPECT_TRUE(m_oForm->isWindowModified());

  m_oDialogs->arFileAnswers.push_back(Folder("a") + "/kreis.bin");
  Click("btnSavePixelPattern");
  EXPECT_EQ(m_oForm->windowTitle(), Caption + " - kreis.bin[*]");
  EXPECT_FALSE(m_oForm->isWindowModified());
  ClickCell(4, 4);
  EXPECT_TRUE(m_oForm->isWindowModified());
  m_oDialogs->arSaveAnswers.push_back(TSaveChangesAnswer::Discard);
  Click("btnPixelPatternClear");
  EXPECT_EQ(m_oForm->windowTitle(), Caption + "[*]") << "a cleared pattern has no file";
}

// Load and import dialogs open where the user last chose a file in any dialog, save and SVG
// dialogs where the user last saved; the first opens in its own folder.
TEST_F(WindowAccess, FileDialogsOpenInTheFolderLastUsed) {
  Click("btnPixelpatternDefMode");
  ClickCell(3, 3);
  m_oDialogs->arFileAnswers.push_back(Folder("a") + "/eins.bin");
  Click("btnSavePixelPattern");
  EXPECT_EQ(m_oDialogs->arSaveRequests.back().sInitialDir, StartDir() + "/Files");

  Click("btnLoadPixelPattern");  // cancelled
  EXPECT_EQ(m_oDialogs->arOpenRequests.back().sInitialDir, Folder("a"));
  QTest::keyClick(m_oForm.get(), Qt::Key_I, Qt::ControlModifier);  // import, cancelled
  EXPECT_EQ(m_oDialogs->arOpenRequests.back().sInitialDir, Folder("a"));

  m_oDialogs->arFileAnswers.push_back(Folder("b") + "/eins.bin");
  Click("btnLoadPixelPattern");
  Click("btnAlgoritmenRunMode");
  SetPattern(PatternFromAscii({"############"}, 3, 3));
  ChooseItem("Linientrace 1");
  Click("btnTraceStart");
  Click("btnSaveSvg1");  // cancelled
  EXPECT_EQ(m_oDialogs->arSaveRequests.back().sInitialDir, Folder("a")) << "saved there last";
}

// A pattern loaded from a folder the user does not write in (the installed examples) leaves the
// save dialogs where they were: in the pattern folder, or the folder saved to last while it can
// still be written. The load dialog may go back to the examples.
TEST_F(WindowAccess, SaveDialogsStartOnlyInFoldersSavedTo) {
  const QString sExamples = Folder("beispiele");
  ASSERT_TRUE(SavePatternFile(sExamples + "/kreuz.bin", PatternFromAscii({"###"}, 3, 3)).IsOk());
  QFile::setPermissions(sExamples, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  m_oDialogs->arFileAnswers.push_back(sExamples + "/kreuz.bin");
  Click("btnLoadPixelPattern");
  ASSERT_TRUE(m_oDialogs->arErrors.empty()) << m_oDialogs->LastError().toStdString();
  const auto LastSaveFolder = [this] { return m_oDialogs->arSaveRequests.back().sInitialDir; };
  const auto SaveEach = [&](const char* sWhen, const QString& sFolder) {
    Click("btnPixelpatternDefMode");
    Click("btnSavePixelPattern");  // cancelled
    EXPECT_EQ(LastSaveFolder(), sFolder) << sWhen << ": pattern";
    Click("btnAlgoritmenRunMode");
    ChooseItem("Linientrace 1");
    Click("btnTraceStart");
    Click("btnSaveSvg1");  // cancelled
    EXPECT_EQ(LastSaveFolder(), sFolder) << sWhen << ": SVG";
    Click("btnTimelineGif");  // cancelled
    EXPECT_EQ(LastSaveFolder(), sFolder) << sWhen << ": GIF";
    ClickBack();
  };
  SaveEach("after loading an example", StartDir() + "/Files");
  Click("btnLoadPixelPattern");  // cancelled
  EXPECT_EQ(m_oDialogs->arOpenRequests.back().sInitialDir, sExamples);

  Click("btnPixelpatternDefMode");
  m_oDialogs->arFileAnswers.push_back(Folder("meine") + "/kreuz.bin");
  Click("btnSavePixelPattern");
  ASSERT_TRUE(QFileInfo::exists(Folder("meine") + "/kreuz.bin"));
  Click("btnAlgoritmenRunMode");
  SaveEach("after saving to a folder of the user's", Folder("meine"));
  ASSERT_TRUE(QDir(Folder("meine")).removeRecursively());
  SaveEach("once that folder is gone", StartDir() + "/Files");
  QFile::setPermissions(sExamples,
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// In algorithm mode the edit keys cannot act; the status line says why instead of nothing.
TEST_F(WindowAccess, EditKeysInAlgorithmModeSayWhyNothingHappens) {
  const struct {
    Qt::Key enKey;
    const char* sCommand;
  } arKeys[] = {
      {Qt::Key_Z, "Rückgängig"}, {Qt::Key_Y, "Wiederherstellen"}, {Qt::Key_I, "Bild importieren"}};
  for (const auto& rKey : arKeys) {
    QTest::keyClick(m_oForm.get(), rKey.enKey, Qt::ControlModifier);
    EXPECT_TRUE(Status().contains(QString::fromUtf8(rKey.sCommand)) &&
                Status().contains(QStringLiteral("Musterdef.")))
        << Status().toStdString();
  }
  EXPECT_TRUE(m_oDialogs->arOpenRequests.empty()) << "no import";

  Click("btnPixelpatternDefMode");
  QTest::keyClick(m_oForm.get(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(Status().contains(QStringLiteral("keine Änderung"))) << Status().toStdString();
}

// Return and Enter press the focused button, as Space does: a mode button and "Trace Start".
TEST_F(WindowAccess, ReturnAndEnterPressAFocusedButton) {
  TabFocus(Find("btnPixelpatternDefMode"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_TRUE(m_oForm->IsPatternDefinitionMode());
  TabFocus(Find("btnAlgoritmenRunMode"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
  EXPECT_FALSE(m_oForm->IsPatternDefinitionMode());
  TabFocus(Find("btnTraceStart"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(m_oDialogs->LastError(), QString::fromUtf8("Es wurde kein Algoritmus ausgewählt!"));
}

// The frame in the highlight colour lies round the focused control: the pressed mode button and
// the list, whose own marks are faint.
TEST_F(WindowAccess, FocusFrameIsDrawnRoundThePressedModeButtonAndTheList) {
  const QColor oHighlight = m_oForm->palette().color(QPalette::Active, QPalette::Highlight);
  for (QWidget* pControl :
       {Find("btnAlgoritmenRunMode"),
        static_cast<QWidget*>(Find<TCategoryListView>("TableViewMain")->GetList())}) {
    TabFocus(pControl);
    QCoreApplication::processEvents();
    const QWidget* pFrame = Find("FocusFrame");
    ASSERT_TRUE(pFrame->isVisible()) << pControl->objectName().toStdString();
    const QRect oControl(pControl->mapTo(m_oForm.get(), QPoint()), pControl->size());
    EXPECT_TRUE(pFrame->geometry().contains(oControl));
    const QImage oShot = m_oForm->grab().toImage();
    const QPoint oEdge(pFrame->geometry().center().x(), pFrame->geometry().top());
    EXPECT_EQ(QColor(oShot.pixel(oEdge)), oHighlight) << pControl->objectName().toStdString();
  }
}

// Every control that takes the focus has a name a screen reader reads, on every page.
TEST_F(WindowAccess, EveryFocusableControlHasAnAccessibleName) {
  for (QWidget* pWidget : m_oForm->findChildren<QWidget*>()) {
    if ((pWidget->focusPolicy() & Qt::TabFocus) == 0) {
      continue;
    }
    QAccessibleInterface* pAccessible = QAccessible::queryAccessibleInterface(pWidget);
    ASSERT_NE(pAccessible, nullptr);
    EXPECT_FALSE(pAccessible->text(QAccessible::Name).isEmpty())
        << pWidget->metaObject()->className() << " " << pWidget->objectName().toStdString()
        << " in " << pWidget->parentWidget()->metaObject()->className() << " "
        << pWidget->parentWidget()->objectName().toStdString();
  }
}

// Tab goes through the tool bar from left to right, then down the list's column, then the grid
// and the strip under it from left to right, and so round.
TEST_F(WindowAccess, TabOrderFollowsTheWindowFromTopToBottom) {
  SetPattern(PatternFromAscii({"############"}, 3, 3));
  ChooseItem("Linientrace 2");
  Click("btnTraceStart");  // the timeline's buttons and the SVG export take the focus now
  TabFocus(Find("TrackBarStepSleepTime")->focusProxy() ? Find("TrackBarStepSleepTime")->focusProxy()
                                                       : Find("TrackBarStepSleepTime"));
  const QWidget* pFirst = QApplication::focusWidget();
  std::vector<const QWidget*> arOrder{pFirst};
  for (int i = 0; i < 80; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    if (QApplication::focusWidget() == pFirst) {
      break;
    }
    arOrder.push_back(QApplication::focusWidget());
  }
  std::string sOrder;
  for (const QWidget* pWidget : arOrder) {
    sOrder += pWidget->metaObject()->className() + std::string(" ") +
              pWidget->objectName().toStdString() + ", ";
  }
  ASSERT_EQ(QApplication::focusWidget(), pFirst) << "Tab comes round: " << sOrder;
  const QWidget* pList = Find("TableViewMain");
  // Which part of the window a control is in, in reading order, and where in it.
  const auto Part = [&](const QWidget* pWidget) {
    const QPoint oAt = pWidget->mapTo(m_oForm.get(), QPoint());
    if (oAt.y() < 40) {
      return 0;
    }
    return pList->isAncestorOf(pWidget) ? 1 : 2;
  };
  for (std::size_t i = 1; i < arOrder.size(); ++i) {
    const QWidget* a = arOrder[i - 1];
    const QWidget* b = arOrder[i];
    const std::string sPair =
        a->objectName().toStdString() + " -> " + b->objectName().toStdString();
    ASSERT_LE(Part(a), Part(b)) << sPair;
    const QPoint oA = a->mapTo(m_oForm.get(), QPoint());
    const QPoint oB = b->mapTo(m_oForm.get(), QPoint());
    if (Part(a) != Part(b)) {
      continue;
    }
    if (Part(a) == 1) {
      EXPECT_LE(oA.y(), oB.y()) << sPair << ": down the list's column";
    } else {
      EXPECT_LE(oA.x(), oB.x()) << sPair << ": the tool bar and the strip from left to right";
    }
  }
  EXPECT_GE(arOrder.size(), 15u) << sOrder;
}

// Tooltips longer than a short line wrap (Qt wraps rich text) instead of running across the
// screen.
TEST_F(WindowAccess, LongTooltipsWrap) {
  int iLong = 0;
  for (const QWidget* pWidget : m_oForm->findChildren<QWidget*>()) {
    const QString sTip = pWidget->toolTip();
    if (sTip.size() >= 60) {
      ++iLong;
      EXPECT_TRUE(Qt::mightBeRichText(sTip)) << pWidget->objectName().toStdString();
    }
  }
  EXPECT_GE(iLong, 5);
}

namespace {

QString Described(QObject* pObject) {
  return QAccessible::queryAccessibleInterface(pObject)->text(QAccessible::Description);
}

}  // namespace

// The grid is a named canvas to a screen reader, not an empty filler, and tells the keyboard
// cursor's cell and what it holds, in the chosen algorithm's words, each time either changes.
TEST_F(WindowAccess, TheGridTellsAScreenReaderTheCursorsCellAndItsState) {
  QAccessibleInterface* pGrid = QAccessible::queryAccessibleInterface(&Grid());
  ASSERT_NE(pGrid, nullptr);
  EXPECT_EQ(pGrid->role(), QAccessible::Canvas);
  EXPECT_EQ(pGrid->text(QAccessible::Name), "Pixelraster");
  EXPECT_EQ(Described(&Grid()), "Zelle x=1, y=1: leer");

  Click("btnPixelpatternDefMode");
  TabFocus(&Grid());
  const QSignalSpy oTold(&Grid(), &TPixelGrid::CursorCellTextChanged);
  QTest::keyClick(&Grid(), Qt::Key_Right);
  QTest::keyClick(&Grid(), Qt::Key_Down);
  EXPECT_EQ(Described(&Grid()), "Zelle x=2, y=2: leer");
  EXPECT_EQ(oTold.count(), 2);
  QTest::keyClick(&Grid(), Qt::Key_Space);
  EXPECT_EQ(Described(&Grid()), "Zelle x=2, y=2: Musterzelle");
  EXPECT_EQ(oTold.count(), 3);

  SetPattern(PatternFromAscii({"####"}, 2, 2));
  Click("btnAlgoritmenRunMode");
  ChooseItem("DFS");
  Click("btnTraceStart");
  ClickCell(2, 2);
  EXPECT_EQ(Described(&Grid()), "Zelle x=2, y=2: 2 Besuche") << "named by the robot's legend";
}

// The mode buttons are toggle buttons to a screen reader, pressed or not, not check boxes; its
// press action switches the mode as a click does.
TEST_F(WindowAccess, ModeButtonsAreToggleButtonsToAScreenReader) {
  for (const char* sName : {"btnAlgoritmenRunMode", "btnPixelpatternDefMode"}) {
    SCOPED_TRACE(sName);
    QAccessibleInterface* pButton = QAccessible::queryAccessibleInterface(Find(sName));
    ASSERT_NE(pButton, nullptr);
    EXPECT_EQ(pButton->role(), QAccessible::Button);
    EXPECT_TRUE(pButton->state().checkable);
    EXPECT_EQ(pButton->state().checked, Find<QAbstractButton>(sName)->isChecked());
    EXPECT_FALSE(pButton->text(QAccessible::Name).isEmpty());
  }
  QAccessibleInterface* pDefine =
      QAccessible::queryAccessibleInterface(Find("btnPixelpatternDefMode"));
  ASSERT_NE(pDefine->actionInterface(), nullptr);
  pDefine->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_TRUE(m_oForm->IsPatternDefinitionMode());
  EXPECT_TRUE(pDefine->state().checked);
}

// Every control Tab reaches in the comparison window, on either tab and with runs shown, has a
// name; none is a nameless pane.
TEST_F(WindowAccess, EveryFocusableControlOfTheComparisonWindowHasAName) {
  m_oForm->OpenPatternFile(QStringLiteral(PT_EXAMPLES_BUILD_DIR "/synthetisch/kreuz.bin"));
  QTest::keyClick(m_oForm.get(), Qt::Key_K, Qt::ControlModifier);
  auto* pView = m_oForm->findChild<TComparisonView*>();
  ASSERT_NE(pView, nullptr);
  for (const TAlgorithmInfo& rAlgorithm : Algorithms().All()) {
    pView->Setup()->TickAlgorithm(rAlgorithm.sKey, rAlgorithm.sKey == "line1");
  }
  QTest::mouseClick(pView->findChild<QPushButton*>(QStringLiteral("btnCompare")), Qt::LeftButton);
  auto* pTabs = pView->findChild<QTabWidget*>();
  ASSERT_NE(pTabs, nullptr);
  int iControls = 0;
  for (int iTab = 0; iTab < pTabs->count(); ++iTab) {
    pTabs->setCurrentIndex(iTab);
    for (QWidget* pWidget : pView->findChildren<QWidget*>()) {
      if ((pWidget->focusPolicy() & Qt::TabFocus) == 0 || !pWidget->isVisible() ||
          pWidget->focusProxy() != nullptr) {
        continue;
      }
      ++iControls;
      QAccessibleInterface* pAccessible = QAccessible::queryAccessibleInterface(pWidget);
      ASSERT_NE(pAccessible, nullptr);
      EXPECT_FALSE(pAccessible->text(QAccessible::Name).isEmpty())
          << pWidget->metaObject()->className() << " " << pWidget->objectName().toStdString();
    }
  }
  EXPECT_GE(iControls, 10);
}

// The window's texts are sized relative to the application's font: a desktop's larger font makes
// the status line, the tool bar, "Trace Start", the legend, a page's title and the polyline table
// larger alike, not only the texts that take the font as it is; the tool bar widens its places.
TEST_F(WindowAccess, ALargerApplicationFontEnlargesEveryText) {
  const char* arNames[] = {"lbStatus",    "btnReset",      "btnTraceStart",
                           "ColorLegend", "tblPolylines1", "lbTimelineKeys"};
  const auto PixelSizes = [&] {
    std::vector<int> arSizes;
    for (const char* sName : arNames) {
      arSizes.push_back(QFontInfo(Find(sName)->font()).pixelSize());
    }
    return arSizes;
  };
  const std::vector<int> arNormal = PixelSizes();
  const QFont oNormal = QApplication::font();
  QFont oLarge = oNormal;
  oLarge.setPointSizeF(oNormal.pointSizeF() * 1.5);
  QApplication::setFont(oLarge);
  RestartForm();
  const std::vector<int> arLarge = PixelSizes();
  const QStringList arCut = ClippedTexts(*Find("ToolBar1"));
  QApplication::setFont(oNormal);
  EXPECT_TRUE(arCut.isEmpty()) << "the tool bar makes room: " << arCut.join("; ").toStdString();
  for (std::size_t i = 0; i < arLarge.size(); ++i) {
    EXPECT_GE(arLarge[i], arNormal[i] * 1.5 - 1) << arNames[i] << ": " << arNormal[i] << " px";
  }
}
