// SPDX-License-Identifier: MIT
// A long check run by hand: the window's real file dialogs opened and cancelled many times, with
// the resident memory compared after a warm-up and at the end. Set PT_DIALOG_CYCLES to the
// number of cycles (each one open and one save dialog); without it the test is skipped.
#include <gtest/gtest.h>

#include <unistd.h>
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>
#include <iostream>
#include <memory>

#include "uMainForm.h"
#include "uUserDialogs.h"

namespace {

// The resident set size in KB, from /proc/self/statm; -1 when it cannot be read.
long ResidentKb() {
  QFile oStatm(QStringLiteral("/proc/self/statm"));
  if (!oStatm.open(QIODevice::ReadOnly)) {
    return -1;
  }
  const QList<QByteArray> arFields = oStatm.readAll().split(' ');
  bool lNumber = false;
  const long iPages = arFields.size() > 1 ? arFields[1].toLong(&lNumber) : 0;
  return lNumber ? iPages * (sysconf(_SC_PAGESIZE) / 1024) : -1;
}

void Click(TfrmMain& oForm, const char* sButton) {
  auto* pButton = oForm.findChild<QAbstractButton*>(QLatin1String(sButton));
  ASSERT_NE(pButton, nullptr) << sButton;
  QTest::mouseClick(pButton, Qt::LeftButton);
}

}  // namespace

TEST(DialogCycles, OpeningAndCancellingTheFileDialogsDoesNotGrowTheMemory) {
  bool lNumber = false;
  const int iCycles = qEnvironmentVariableIntValue("PT_DIALOG_CYCLES", &lNumber);
  if (!lNumber || iCycles <= 0) {
    GTEST_SKIP() << "a long check: set PT_DIALOG_CYCLES to run it";
  }
  QTemporaryDir oStartDir;
  ASSERT_TRUE(oStartDir.isValid());
  const QString sPreviousDir = QDir::currentPath();
  QDir::setCurrent(oStartDir.path());
  auto oForm = std::make_unique<TfrmMain>(std::make_unique<TQtUserDialogs>());
  oForm->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(oForm.get()));
  Click(*oForm, "btnPixelpatternDefMode");  // saving asks for a name only in this mode
  ASSERT_TRUE(oForm->IsPatternDefinitionMode());

  // The user cancels every dialog as soon as it shows.
  int iCancelled = 0;
  QTimer oCanceller;
  QObject::connect(&oCanceller, &QTimer::timeout, [&iCancelled] {
    if (auto* pDialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
      pDialog->reject();
      ++iCancelled;
    }
  });
  oCanceller.start(0);
  const auto RunCycles = [&](int iCount) {
    for (int i = 0; i < iCount; ++i) {
      Click(*oForm, "btnLoadPixelPattern");
      Click(*oForm, "btnSavePixelPattern");
    }
    QApplication::processEvents();
  };

  const int iWarmUp = 50;
  RunCycles(iWarmUp);
  const long iAfterWarmUpKb = ResidentKb();
  RunCycles(iCycles);
  const long iEndKb = ResidentKb();
  oCanceller.stop();
  oForm.reset();
  QDir::setCurrent(sPreviousDir);

  EXPECT_EQ(iCancelled, 2 * (iWarmUp + iCycles)) << "every dialog shown and cancelled";
  ASSERT_GT(iAfterWarmUpKb, 0);
  const long iGrowthKb = iEndKb - iAfterWarmUpKb;
  std::cout << "[ dialogs  ] " << iCycles << " open and " << iCycles
            << " save dialogs cancelled after a warm-up of " << iWarmUp << " each: RSS "
            << iAfterWarmUpKb << " KB -> " << iEndKb << " KB (" << iGrowthKb << " KB)\n";
  // A new dialog per request grew the memory by about 21 KB each time, 42 KB a cycle; a kept
  // dialog shown again costs Qt well under 1 KB a cycle.
  EXPECT_LT(iGrowthKb, 512 + 2 * iCycles) << "KB";
}
