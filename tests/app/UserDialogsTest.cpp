// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QApplication>
#include <QCompleter>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>
#include <functional>

#include "uTranslations.h"
#include "uUserDialogs.h"

namespace {

// Runs fnWhileShown on the file dialog once it is shown modally, then closes it with reject()
// unless fnWhileShown has closed it already.
void WhileDialogShows(std::function<void(QFileDialog&)> fnWhileShown) {
  auto* pPoll = new QTimer;
  QObject::connect(pPoll, &QTimer::timeout, [pPoll, fnWhileShown] {
    auto* pDialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (pDialog == nullptr) {
      return;
    }
    pPoll->stop();
    pPoll->deleteLater();
    fnWhileShown(*pDialog);
    if (pDialog->isVisible()) {
      pDialog->reject();
    }
  });
  pPoll->start(10);
}

QString Label(const QFileDialog& oDialog, const char* sName) {
  const auto* pLabel = oDialog.findChild<QLabel*>(QLatin1String(sName));
  return pLabel == nullptr ? QString() : pLabel->text();
}

// The name the dialog's side bar shows for oFolder, or an empty string when it does not show it.
QString SidebarName(const QFileDialog& oDialog, const QString& sFolder) {
  const auto* pSidebar = oDialog.findChild<QListView*>(QStringLiteral("sidebar"));
  if (pSidebar == nullptr) {
    return QString();
  }
  const QAbstractItemModel* pModel = pSidebar->model();
  for (int iRow = 0; iRow < pModel->rowCount(); ++iRow) {
    const QModelIndex oIndex = pModel->index(iRow, 0);
    if (oIndex.data(Qt::UserRole + 1).toUrl() == QUrl::fromLocalFile(sFolder)) {
      return oIndex.data().toString();
    }
  }
  return QString();
}

}  // namespace

// Qt's own texts in German, whatever the locale the program starts in.
TEST(Translations, QtsOwnTextsAreGermanInAnyLocale) {
  const QLocale oPrevious;
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  EXPECT_TRUE(InstallGermanTranslations(*QCoreApplication::instance()));
  QLocale::setDefault(oPrevious);
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), "Suchen in:");
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Abbrechen");
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), "&Ja");
}

// One dialog of each kind for the window's life: made on first use, shown again with each
// request's folder, and set up as the commands need it.
TEST(UserDialogs, EachFileDialogIsMadeOnceAndReused) {
  InstallGermanTranslations(*QCoreApplication::instance());
  QTemporaryDir oDir;
  ASSERT_TRUE(oDir.isValid());
  QDir(oDir.path()).mkdir("Files");
  QWidget oWindow;
  oWindow.show();
  TQtUserDialogs oDialogs;
  const TFileDialogRequest oOpenRequest{oDir.path(), "Pixel Pattern (*.bin)", QString()};
  const TFileDialogRequest oSaveRequest{oDir.filePath("Files"), "Pixel Pattern (*.bin)", "bin"};

  QPointer<QFileDialog> pOpen;
  WhileDialogShows([&](QFileDialog& oDialog) {
    pOpen = &oDialog;
    EXPECT_EQ(oDialog.parentWidget(), &oWindow);
    EXPECT_EQ(oDialog.windowTitle(), "Pixelmuster laden");
    EXPECT_EQ(oDialog.fileMode(), QFileDialog::ExistingFile);
    EXPECT_EQ(oDialog.acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(oDialog.nameFilters(), QStringList{"Pixel Pattern (*.bin)"});
    EXPECT_EQ(oDialog.directory().absolutePath(), oDir.path());
    EXPECT_EQ(Label(oDialog, "lookInLabel"), "Suchen in:");
  });
  EXPECT_EQ(oDialogs.GetOpenFileName(&oWindow, oOpenRequest), QString()) << "cancelled";
  ASSERT_FALSE(pOpen.isNull()) << "the open dialog is kept after use";

  QPointer<QFileDialog> pSave;
  for (int iRound = 0; iRound < 2; ++iRound) {
    WhileDialogShows([&](QFileDialog& oDialog) {
      if (iRound == 0) {
        pSave = &oDialog;
      }
      EXPECT_EQ(&oDialog, pSave.data()) << "the same save dialog again";
      EXPECT_NE(&oDialog, pOpen.data());
      EXPECT_EQ(oDialog.windowTitle(), "Pixelmuster speichern");
      EXPECT_EQ(oDialog.acceptMode(), QFileDialog::AcceptSave);
      EXPECT_FALSE(oDialog.testOption(QFileDialog::DontConfirmOverwrite));
      EXPECT_EQ(oDialog.defaultSuffix(), "bin");
      EXPECT_EQ(oDialog.directory().absolutePath(), oDir.filePath("Files"));
      QApplication::processEvents();
      // As the user does it: the name typed into the name field, then Enter.
      auto* pName = oDialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      ASSERT_NE(pName, nullptr);
      QTest::keyClicks(pName, "muster1");
      QTest::keyClick(pName, Qt::Key_Return);
    });
    EXPECT_EQ(oDialogs.GetSaveFileName(&oWindow, oSaveRequest), oDir.filePath("Files/muster1.bin"));
  }

  // A request with a caption of its own (the SVG export) shows it with its filter and suffix; the
  // next request without one has the kind's caption again.
  TFileDialogRequest oSvgRequest{oDir.path(), "SVG-Grafik (*.svg)", "svg"};
  oSvgRequest.sCaption = "Als SVG speichern";
  WhileDialogShows([&](QFileDialog& oDialog) {
    EXPECT_EQ(&oDialog, pSave.data());
    EXPECT_EQ(oDialog.windowTitle(), "Als SVG speichern");
    EXPECT_EQ(oDialog.nameFilters(), QStringList{"SVG-Grafik (*.svg)"});
    EXPECT_EQ(oDialog.defaultSuffix(), "svg");
  });
  EXPECT_EQ(oDialogs.GetSaveFileName(&oWindow, oSvgRequest), QString());
  WhileDialogShows([&](QFileDialog& oDialog) {
    EXPECT_EQ(oDialog.windowTitle(), "Pixelmuster speichern");
    EXPECT_EQ(oDialog.defaultSuffix(), "bin");
  });
  EXPECT_EQ(oDialogs.GetSaveFileName(&oWindow, oSaveRequest), QString());

  WhileDialogShows([&](QFileDialog& oDialog) {
    EXPECT_EQ(&oDialog, pOpen.data()) << "the same open dialog again";
    EXPECT_EQ(oDialog.directory().absolutePath(), oDir.filePath("Files"));
  });
  oDialogs.GetOpenFileName(&oWindow, {oDir.filePath("Files"), "Pixel Pattern (*.bin)", QString()});
  EXPECT_EQ(oWindow.findChildren<QFileDialog*>().size(), 2);
}

// A requested place joins the side bar under its own name, also once Qt has looked at the folder,
// and leaves it with the next request that does not ask for it.
TEST(UserDialogs, OpenDialogOffersRequestedPlacesUnderTheirNames) {
  QTemporaryDir oDir;
  ASSERT_TRUE(oDir.isValid());
  const QString sExamples = oDir.filePath("examples");
  ASSERT_TRUE(QDir().mkpath(sExamples));
  QWidget oWindow;
  oWindow.show();
  TQtUserDialogs oDialogs;
  TFileDialogRequest oRequest{oDir.path(), "Pixel Pattern (*.bin)", QString()};
  oRequest.arSidebarPlaces.push_back({"Beispiele", sExamples});

  QList<QUrl> arOwnPlaces;
  for (int iRound = 0; iRound < 2; ++iRound) {
    WhileDialogShows([&](QFileDialog& oDialog) {
      arOwnPlaces = oDialog.sidebarUrls();
      EXPECT_TRUE(arOwnPlaces.contains(QUrl::fromLocalFile(sExamples)));
      QTest::qWait(300);  // Qt reads the folder's details meanwhile and names its entry anew
      EXPECT_EQ(SidebarName(oDialog, sExamples), "Beispiele");
    });
    oDialogs.GetOpenFileName(&oWindow, oRequest);
  }
  arOwnPlaces.removeAll(QUrl::fromLocalFile(sExamples));

  WhileDialogShows([&](QFileDialog& oDialog) {
    EXPECT_EQ(oDialog.sidebarUrls(), arOwnPlaces) << "the dialog's own places only";
  });
  oDialogs.GetOpenFileName(&oWindow, {oDir.path(), "Pixel Pattern (*.bin)", QString()});
}

namespace {

// Empty files muster1.bin and muster2.bin in the folder, for the file dialogs to list.
void PutTwoPatternFiles(const QTemporaryDir& oDir) {
  ASSERT_TRUE(oDir.isValid());
  for (const char* sName : {"muster1.bin", "muster2.bin"}) {
    QFile oFile(oDir.filePath(sName));
    ASSERT_TRUE(oFile.open(QIODevice::WriteOnly));
  }
}

}  // namespace

// The file name's completion list, open when the dialog accepts, closes with it: the user's next
// click goes to the window, not to closing a list left over the grid.
TEST(UserDialogs, TheNextClickAfterAFileDialogReachesTheWindow) {
  QTemporaryDir oDir;
  ASSERT_NO_FATAL_FAILURE(PutTwoPatternFiles(oDir));
  QWidget oWindow;
  oWindow.resize(600, 400);
  auto* pButton = new QPushButton("Algoritmen", &oWindow);
  pButton->setGeometry(10, 10, 100, 30);
  int iClicks = 0;
  QObject::connect(pButton, &QPushButton::clicked, [&iClicks] { ++iClicks; });
  oWindow.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&oWindow));
  TQtUserDialogs oDialogs;
  const TFileDialogRequest oRequest{oDir.path(), "Pixel Pattern (*.bin)", QString()};
  for (int iRound = 0; iRound < 2; ++iRound) {
    bool lListShown = false;
    WhileDialogShows([&](QFileDialog& oDialog) {
      auto* pName = oDialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      ASSERT_NE(pName, nullptr);
      ASSERT_NE(pName->completer(), nullptr);
      pName->setText(QStringLiteral("muster1.bin"));
      // The list as typing opens it; shown directly when the folder is still being read in the
      // background and the list has no names yet.
      pName->completer()->complete();
      if (!pName->completer()->popup()->isVisible()) {
        pName->completer()->popup()->show();
      }
      lListShown = QApplication::activePopupWidget() == pName->completer()->popup();
      static_cast<QDialog&>(oDialog).accept();  // as Enter or "Öffnen" does
    });
    EXPECT_EQ(oDialogs.GetOpenFileName(&oWindow, oRequest), oDir.filePath("muster1.bin"));
    EXPECT_TRUE(lListShown) << "the list was open when the dialog accepted";
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    QTest::mouseClick(oWindow.windowHandle(), Qt::LeftButton, {}, pButton->geometry().center());
    EXPECT_EQ(iClicks, iRound + 1) << "round " << iRound;
  }
}

// The open dialog shown again opens the file whose name the user types and enters, each time: the
// name field emptied for the new request must not leave the folder itself chosen, which Enter would
// go into instead of opening the file.
TEST(UserDialogs, ATypedNameOpensItsFileEachTimeTheDialogIsShown) {
  QTemporaryDir oDir;
  ASSERT_NO_FATAL_FAILURE(PutTwoPatternFiles(oDir));
  QWidget oWindow;
  oWindow.show();
  TQtUserDialogs oDialogs;
  const TFileDialogRequest oRequest{oDir.path(), "Pixel Pattern (*.bin)", QString()};
  for (int iRound = 0; iRound < 3; ++iRound) {
    SCOPED_TRACE(iRound);
    WhileDialogShows([&](QFileDialog& oDialog) {
      EXPECT_TRUE(oDialog.selectedFiles().isEmpty()) << "nothing chosen yet, as in a new dialog";
      auto* pName = oDialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      ASSERT_NE(pName, nullptr);
      // The user types once the name field has the keyboard.
      ASSERT_TRUE(QTest::qWaitFor([pName] { return pName->hasFocus(); }));
      QTest::keyClicks(pName, "muster2.bin");
      QTest::keyClick(pName, Qt::Key_Return);
    });
    EXPECT_EQ(oDialogs.GetOpenFileName(&oWindow, oRequest), oDir.filePath("muster2.bin"));
  }
}

// Each of the three German buttons gives its answer; Escape cancels.
TEST(UserDialogs, SaveChangesQuestionHasGermanButtonsWithTheirAnswers) {
  struct TCase {
    const char* sButton;  // null: Escape
    TSaveChangesAnswer enAnswer;
  };
  const TCase arCases[] = {{"Speichern", TSaveChangesAnswer::Save},
                           {"Verwerfen", TSaveChangesAnswer::Discard},
                           {"Abbrechen", TSaveChangesAnswer::Cancel},
                           {nullptr, TSaveChangesAnswer::Cancel}};
  TQtUserDialogs oDialogs;
  for (const TCase& oCase : arCases) {
    SCOPED_TRACE(oCase.sButton ? oCase.sButton : "Escape");
    QStringList arTexts;
    auto* pPoll = new QTimer;
    QObject::connect(pPoll, &QTimer::timeout, [pPoll, &arTexts, oCase] {
      auto* pBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (pBox == nullptr) {
        return;
      }
      pPoll->stop();
      pPoll->deleteLater();
      for (QAbstractButton* pButton : pBox->buttons()) {
        arTexts << pButton->text();
        if (oCase.sButton != nullptr && pButton->text() == QLatin1String(oCase.sButton)) {
          pButton->click();
        }
      }
      if (oCase.sButton == nullptr) {
        QTest::keyClick(pBox, Qt::Key_Escape);
      }
    });
    pPoll->start(10);
    EXPECT_EQ(oDialogs.AskSaveChanges(nullptr, QStringLiteral("Frage")), oCase.enAnswer);
    arTexts.sort();
    EXPECT_EQ(arTexts, QStringList({"Abbrechen", "Speichern", "Verwerfen"}));
  }
}
