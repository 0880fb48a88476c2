// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QSettings>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>
#include <functional>
#include <memory>

#include "uAppPaths.h"
#include "uCategoryListView.h"
#include "uFakeDialogs.h"
#include "uGridPoints.h"
#include "uMainForm.h"
#include "uPixelGrid.h"
#include "uRealSlider.h"
#include "uStickyButton.h"

// A main window started in an empty temporary working directory, with its dialogs answered by
// the test, shown on the offscreen platform.
class MainFormFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_oStartDir.isValid());
    m_sPreviousDir = QDir::currentPath();
    QDir::setCurrent(m_oStartDir.path());
    AppSettings()->clear();  // a first start, also where tests share a configuration folder
    RestartForm();
  }

  // A new window in place of the current one, as after a new start of the program.
  void RestartForm() {
    m_oForm.reset();
    m_oForm = std::make_unique<TfrmMain>(std::make_unique<TFakeDialogs>(m_oDialogs));
    m_oForm->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_oForm.get()));
  }

  void TearDown() override {
    m_oForm.reset();
    QDir::setCurrent(m_sPreviousDir);
  }

  template <typename T = QWidget>
  T* Find(const char* sName) const {
    T* pWidget = m_oForm->findChild<T*>(QLatin1String(sName));
    EXPECT_NE(pWidget, nullptr) << sName;
    return pWidget;
  }

  void Click(const char* sButton) {
    QTest::mouseClick(Find<QAbstractButton>(sButton), Qt::LeftButton);
  }

  void ChooseItem(const QString& sCaption) {
    QListWidget* pList = Find<TCategoryListView>("TableViewMain")->GetList();
    const auto arRows = pList->findItems(sCaption, Qt::MatchExactly);
    ASSERT_EQ(arRows.size(), 1) << sCaption.toStdString();
    QTest::mouseClick(pList->viewport(), Qt::LeftButton, {},
                      pList->visualItemRect(arRows.front()).center());
  }

  // The index of the list's item with that caption, -1 for none.
  int ItemIndex(const QString& sCaption) const {
    const auto* pList = Find<TCategoryListView>("TableViewMain");
    for (int i = 0; i < pList->GetItemCount(); ++i) {
      if (pList->GetItem(i).sCaption == sCaption) {
        return i;
      }
    }
    return -1;
  }

  void ClickBack() {
    QTest::mouseClick(Find<TCategoryListView>("TableViewMain")->GetBackButton(), Qt::LeftButton);
  }

  QPoint CellCentre(int ix, int iy) const {
    return GridCellCentre(*m_oForm->GetPixelGrid(), ix, iy).toPoint();
  }

  void ClickCell(int ix, int iy) {
    QTest::mouseClick(m_oForm->GetPixelGrid(), Qt::LeftButton, {}, CellCentre(ix, iy));
  }

  // Puts a pattern on the grid as a user would have drawn it.
  void SetPattern(const TPixelCellStore& oPattern) {
    for (int ix = 0; ix <= 40; ++ix) {
      for (int iy = 0; iy <= 30; ++iy) {
        Grid().SetPixelColor(ix, iy, oPattern.GetPixelColor(ix, iy));
      }
    }
  }

  void SetDelay(double dDelay) { Find<TRealSlider>("TrackBarStepSleepTime")->SetValue(dDelay); }

  // Fires fnAction once, as soon as a run is in progress, from within the run's own event
  // processing.
  void DuringTheRun(std::function<void()> fnAction) {
    auto* pTimer = new QTimer(m_oForm.get());
    QObject::connect(pTimer, &QTimer::timeout, m_oForm.get(), [this, pTimer, fnAction] {
      if (m_oForm->IsRunInProgress()) {
        pTimer->stop();
        fnAction();
      }
    });
    pTimer->start(1);
  }

  TPixelGrid& Grid() const { return *m_oForm->GetPixelGrid(); }
  const TPixelCellStore& Cells() const { return Grid().GetCells(); }
  QString Status() const { return m_oForm->GetStatusText(); }
  QString StartDir() const { return m_oStartDir.path(); }

  QTemporaryDir m_oStartDir;
  QString m_sPreviousDir;
  std::shared_ptr<TDialogLog> m_oDialogs = std::make_shared<TDialogLog>();
  std::unique_ptr<TfrmMain> m_oForm;
};
