// SPDX-License-Identifier: MIT
// The import's dialog and its worker: tuning applied as one undo step, a window that goes on
// answering while a large picture is read, and "Abbrechen" that changes nothing.
#include <QAction>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QImageWriter>
#include <QProgressDialog>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>
#include <random>

#include "uEditingFixture.h"
#include "uImageImportJob.h"
#include "uImportDialog.h"

namespace {

// A white picture, 200 x 50 (4:1), with three grey bands across its width: 60 at x 0..49,
// 150 at 50..99 and 220 at 100..149; the rest white.
QImage GreyBands() {
  QImage oImage(200, 50, QImage::Format_RGB32);
  oImage.fill(Qt::white);
  QPainter oCanvas(&oImage);
  oCanvas.fillRect(0, 0, 50, 50, QColor(60, 60, 60));
  oCanvas.fillRect(50, 0, 50, 50, QColor(150, 150, 150));
  oCanvas.fillRect(100, 0, 50, 50, QColor(220, 220, 220));
  return oImage;
}

// The cells with columns iFirst..iLast of rows iTop..iBottom black.
TPixelCellStore Block(int iFirst, int iLast, int iTop, int iBottom) {
  TPixelCellStore oCells;
  for (int ix = iFirst; ix <= iLast; ++ix) {
    for (int iy = iTop; iy <= iBottom; ++iy) {
      oCells.SetPixelColor(ix, iy, cBlack);
    }
  }
  return oCells;
}

// Every visible cell that is empty in oCells black, and every other one empty.
TPixelCellStore Complement(const TPixelCellStore& oCells) {
  TPixelCellStore oOther;
  for (int ix = 1; ix <= TPixelCellStore::DefaultWidth; ++ix) {
    for (int iy = 1; iy <= TPixelCellStore::DefaultHeight; ++iy) {
      if (oCells.IsEmptyPixelColor(ix, iy)) {
        oOther.SetPixelColor(ix, iy, cBlack);
      }
    }
  }
  return oOther;
}

}  // namespace

class ImportTuning : public EditingFixture {
 protected:
  QString SaveBands() {
    const QString sPath = StartDir() + "/bands.png";
    EXPECT_TRUE(GreyBands().save(sPath));
    return sPath;
  }
  // A large picture that takes its time to decode: noise does not compress.
  QString SaveLargePicture() {
    QImage oImage(3000, 3000, QImage::Format_RGB32);
    quint32 iSeed = 12345;
    for (int y = 0; y < oImage.height(); ++y) {
      auto* pLine = reinterpret_cast<QRgb*>(oImage.scanLine(y));
      for (int x = 0; x < oImage.width(); ++x) {
        iSeed = iSeed * 1664525u + 1013904223u;
        pLine[x] = 0xFF000000u | (iSeed >> 8);
      }
    }
    const QString sPath = StartDir() + "/large.png";
    QImageWriter oWriter(sPath, "png");
    oWriter.setCompression(0);
    EXPECT_TRUE(oWriter.write(oImage));
    return sPath;
  }
};

// 4:1 kept fills rows 11..20 of all 40 columns: the 60 band covers columns 1..10, 150 11..20,
// 220 21..30. Stretched, the bands fill all 30 rows.
TEST_F(ImportTuning, TheChosenTuningIsAppliedAsOneUndoStepAndOfferedAgain) {
  const QString sBands = SaveBands();
  struct TCase {
    const char* sName;
    TImportTuning oTuning;
    TPixelCellStore oCells;
  };
  const std::vector<TCase> arCases = {
      {"default", {{127, false}, true}, Block(1, 10, 11, 20)},
      {"threshold 150", {{150, false}, true}, Block(1, 20, 11, 20)},
      {"stretched", {{127, false}, false}, Block(1, 10, 1, 30)},
      // Inverted, the complement at the same threshold: the white margin too.
      {"inverted", {{127, true}, true}, Complement(Block(1, 10, 11, 20))},
      {"inverted at 100", {{100, true}, false}, Block(11, 40, 1, 30)},
  };
  TImportTuning oOffered;
  int iSteps = 0;
  for (const TCase& oCase : arCases) {
    SCOPED_TRACE(oCase.sName);
    m_oDialogs->arTuneAnswers.push_back(oCase.oTuning);
    Import(sBands);
    ASSERT_FALSE(m_oDialogs->arTuneRequests.empty());
    const TImportTuning& rAsked = m_oDialogs->arTuneRequests.back();
    EXPECT_EQ(rAsked.oTone.iThreshold, oOffered.oTone.iThreshold) << "the last choice again";
    EXPECT_EQ(rAsked.oTone.lInvert, oOffered.oTone.lInvert);
    EXPECT_EQ(rAsked.lKeepAspect, oOffered.lKeepAspect);
    EXPECT_EQ(Ascii(), AsciiFromCells(oCase.oCells));
    EXPECT_EQ(History().GetStepCount(), ++iSteps);
    oOffered = oCase.oTuning;
  }
  Undo();
  EXPECT_EQ(Ascii(), AsciiFromCells(arCases[arCases.size() - 2].oCells)) << "one step back";
  EXPECT_EQ(AsciiFromCells(m_oDialogs->arTunePreviews.front()),
            AsciiFromCells(Block(1, 10, 11, 20)))
      << "the dialog was shown the picture as the default makes it";
}

TEST_F(ImportTuning, AbbrechenInTheDialogChangesNothing) {
  DrawAscii(Grid(), {"#.#"});
  const std::string sBefore = Ascii();
  m_oDialogs->arTuneAnswers.push_back(std::nullopt);
  Import(SaveBands());
  EXPECT_EQ(m_oDialogs->arTuneRequests.size(), 1u);
  EXPECT_EQ(Ascii(), sBefore);
  EXPECT_EQ(History().GetStepCount(), 0);
  EXPECT_TRUE(m_oDialogs->arErrors.empty());
}

// While a 3000 x 3000 picture is read the window's event loop keeps running: a timer ticks and
// the grid repaints. "Abbrechen" in the busy box ends the import at once; the grid and its
// history stay as they were, the dialog never opens, and the worker goes when it has stopped.
TEST_F(ImportTuning, TheWindowAnswersWhileALargePictureIsReadAndAbbrechenChangesNothing) {
  const QString sLarge = SaveLargePicture();
  DrawAscii(Grid(), {"##"});
  const std::string sBefore = Ascii();

  int iTicks = 0;
  QTimer oTick;
  QObject::connect(&oTick, &QTimer::timeout, [&] { ++iTicks; });
  oTick.start(5);
  m_oForm->ImportImageFile(sLarge);
  ASSERT_TRUE(m_oForm->IsImportRunning());
  auto* pBusy = m_oForm->findChild<QProgressDialog*>("ImportBusy");
  ASSERT_NE(pBusy, nullptr);
  QElapsedTimer oClock;
  oClock.start();
  while (oClock.elapsed() < 60) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  ASSERT_TRUE(m_oForm->IsImportRunning()) << "read too fast to be cancelled: a larger picture";
  EXPECT_GE(iTicks, 3) << "the event loop ran while the picture was read";
  EXPECT_TRUE(pBusy->isVisible());
  QPushButton* pCancel = nullptr;
  for (QPushButton* pButton : pBusy->findChildren<QPushButton*>()) {
    if (pButton->text() == "Abbrechen") {
      pCancel = pButton;
    }
  }
  ASSERT_NE(pCancel, nullptr);
  QTest::mouseClick(pCancel, Qt::LeftButton);
  EXPECT_FALSE(m_oForm->IsImportRunning());
  EXPECT_FALSE(pBusy->isVisible());

  QDeadlineTimer oDeadline(30000);
  while (!m_oForm->findChildren<TImageImportJob*>().isEmpty() && !oDeadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  EXPECT_TRUE(m_oForm->findChildren<TImageImportJob*>().isEmpty()) << "the worker is gone";
  EXPECT_EQ(Ascii(), sBefore);
  EXPECT_EQ(History().GetStepCount(), 0);
  EXPECT_TRUE(m_oDialogs->arTuneRequests.empty());
  EXPECT_TRUE(m_oDialogs->arErrors.empty());

  // Read to its end, the same picture comes to the dialog.
  m_oForm->ImportImageFile(sLarge);
  WaitForImport();
  EXPECT_EQ(m_oDialogs->arTuneRequests.size(), 1u);
  EXPECT_EQ(History().GetStepCount(), 1);
}

// The dialog itself: the preview follows the slider, the number, "Invertieren" and the aspect
// ratio at once, and OK's tuning is what it shows.
TEST(ImportDialog, ThePreviewFollowsEveryControl) {
  TCellFit oKept(true);
  TCellFit oStretched(false);
  TLumaTee oBoth({&oKept, &oStretched});
  TLumaImage oPicture;  // 4 x 1: grey 60, 150, 220, 255
  oPicture.iWidth = 4;
  oPicture.iHeight = 1;
  oPicture.arLuma = {60, 150, 220, 255};
  oBoth.Begin(4, 1);
  oBoth.Row(oPicture.arLuma.data());
  const TImportGreys oGreys{oKept.Greys(), oStretched.Greys()};

  TImportDialog oDialog(oGreys, TImportTuning());
  const auto Shown = [&] { return AsciiFromCells(oDialog.PreviewCells()); };
  EXPECT_EQ(Shown(), AsciiFromCells(Block(1, 10, 11, 20)));
  oDialog.findChild<QSlider*>("sldImportThreshold")->setValue(150);
  EXPECT_EQ(oDialog.findChild<QSpinBox*>("spnImportThreshold")->value(), 150);
  EXPECT_EQ(Shown(), AsciiFromCells(Block(1, 20, 11, 20)));
  oDialog.findChild<QSpinBox*>("spnImportThreshold")->setValue(127);
  oDialog.findChild<QCheckBox*>("chkImportInvert")->setChecked(true);
  EXPECT_EQ(Shown(), AsciiFromCells(Complement(Block(1, 10, 11, 20))));
  oDialog.findChild<QCheckBox*>("chkImportKeepAspect")->setChecked(false);
  EXPECT_EQ(Shown(), AsciiFromCells(Block(11, 40, 1, 30)));
  const TImportTuning oTuning = oDialog.Tuning();
  EXPECT_EQ(oTuning.oTone.iThreshold, 127);
  EXPECT_TRUE(oTuning.oTone.lInvert);
  EXPECT_FALSE(oTuning.lKeepAspect);
  EXPECT_EQ(AsciiFromCells(CellsOfImport(oGreys, oTuning)), Shown());
}

// "Invertieren" gives the complement of the cells made without it at the same threshold, for
// pictures of any shape and greys, fitted either way, at every threshold from 0 to 255: the
// cells a picture leaves uncovered included.
TEST(ImportDialog, InvertedCellsAreTheComplementAtTheSameThreshold) {
  std::mt19937 oRandom(20240611);
  for (int iPicture = 0; iPicture < 40; ++iPicture) {
    const int iWidth = 1 + static_cast<int>(oRandom() % 120);
    const int iHeight = 1 + static_cast<int>(oRandom() % 90);
    TCellFit oKept(true);
    TCellFit oStretched(false);
    TLumaTee oBoth({&oKept, &oStretched});
    oBoth.Begin(iWidth, iHeight);
    std::vector<float> arRow(static_cast<std::size_t>(iWidth));
    for (int y = 0; y < iHeight; ++y) {
      for (float& rLuma : arRow) {
        rLuma = static_cast<float>(oRandom() % 256);
      }
      oBoth.Row(arRow.data());
    }
    const TImportGreys oGreys{oKept.Greys(), oStretched.Greys()};
    for (int iThreshold = 0; iThreshold <= 255; iThreshold += 1 + static_cast<int>(oRandom() % 9)) {
      for (const bool lKeepAspect : {true, false}) {
        SCOPED_TRACE(testing::Message() << iWidth << " x " << iHeight << ", threshold "
                                        << iThreshold << (lKeepAspect ? ", kept" : ", stretched"));
        const TPixelCellStore oPlain = CellsOfImport(oGreys, {{iThreshold, false}, lKeepAspect});
        const TPixelCellStore oInverted = CellsOfImport(oGreys, {{iThreshold, true}, lKeepAspect});
        ASSERT_EQ(AsciiFromCells(oInverted), AsciiFromCells(Complement(oPlain)));
      }
    }
  }
}
