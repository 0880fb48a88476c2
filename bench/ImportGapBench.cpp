// SPDX-License-Identifier: MIT
// The window while a 4000 x 4000 picture is imported: the longest time its event loop goes
// without running, measured by a timer that asks to tick every millisecond, from the start of
// the import until its dialog opens. The picture is read on a worker thread, so the gap must stay
// under 100 ms; a read on the window's thread would show as one gap as long as the whole read.

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <memory>

#include "uMainForm.h"
#include "uUserDialogs.h"

namespace {

// Answers every dialog at once; the import's dialog ends the measurement.
class TBenchDialogs final : public IUserDialogs {
 public:
  explicit TBenchDialogs(bool& rTuned) : m_rTuned(rTuned) {}
  void ShowError(QWidget*, const QString&, QMessageBox::StandardButtons) override {}
  QString GetOpenFileName(QWidget*, const TFileDialogRequest&) override { return {}; }
  QString GetSaveFileName(QWidget*, const TFileDialogRequest&) override { return {}; }
  TSaveChangesAnswer AskSaveChanges(QWidget*, const QString&) override {
    return TSaveChangesAnswer::Discard;
  }
  bool TuneImageImport(QWidget*, const TImportGreys&, TImportTuning&) override {
    m_rTuned = true;
    return true;
  }
  bool AskAnimationPace(QWidget*, TGifPace&) override { return false; }

 private:
  bool& m_rTuned;
};

// A 4000 x 4000 photo-like PNG: smooth shades with noise in them.
QString WriteLargePicture(const QTemporaryDir& oDir) {
  QImage oImage(4000, 4000, QImage::Format_RGB32);
  quint32 iSeed = 1;
  for (int y = 0; y < oImage.height(); ++y) {
    auto* pLine = reinterpret_cast<QRgb*>(oImage.scanLine(y));
    for (int x = 0; x < oImage.width(); ++x) {
      iSeed = iSeed * 1664525u + 1013904223u;
      const int iNoise = static_cast<int>(iSeed >> 27);
      pLine[x] = qRgb((x / 16 + iNoise) & 0xFF, (y / 16 + iNoise) & 0xFF, ((x + y) / 32) & 0xFF);
    }
  }
  const QString sPath = oDir.filePath("large.png");
  QImageWriter(sPath, "png").write(oImage);
  return sPath;
}

void BM_ImportEventLoopGap(benchmark::State& rState) {
  QTemporaryDir oDir;
  const QString sPicture = WriteLargePicture(oDir);
  bool lTuned = false;
  TfrmMain oWindow(std::make_unique<TBenchDialogs>(lTuned));
  oWindow.show();
  oWindow.findChild<QAbstractButton*>(QStringLiteral("btnPixelpatternDefMode"))->click();
  QCoreApplication::processEvents();
  double dLongestMs = 0.0;
  double dImportMs = 0.0;
  for (auto _ : rState) {
    lTuned = false;
    QElapsedTimer oSinceTick;
    QElapsedTimer oImport;
    double dGapMs = 0.0;
    QTimer oTick;
    oTick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&oTick, &QTimer::timeout, [&] {
      dGapMs = std::max(dGapMs, static_cast<double>(oSinceTick.nsecsElapsed()) / 1e6);
      oSinceTick.restart();
    });
    oTick.start(1);
    oImport.start();
    oSinceTick.start();
    oWindow.ImportImageFile(sPicture);
    while (!lTuned) {
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    oTick.stop();
    dImportMs = static_cast<double>(oImport.nsecsElapsed()) / 1e6;
    dLongestMs = std::max(dLongestMs, dGapMs);
    rState.SetIterationTime(dImportMs / 1000.0);
  }
  rState.counters["longest_gap_ms"] = dLongestMs;
  rState.counters["import_ms"] = dImportMs;
  if (dLongestMs >= 100.0) {
    rState.SkipWithError("the event loop stood still for 100 ms or more");
  }
}
BENCHMARK(BM_ImportEventLoopGap)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
