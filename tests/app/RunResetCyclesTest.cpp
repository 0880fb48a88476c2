// SPDX-License-Identifier: MIT
// A thousand run/reset cycles of each algorithm leave the heap where it started.
#include <malloc.h>

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's own allocator keeps this count; glibc's figures do not see it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

#include "uAsciiPattern.h"
#include "uMainFormFixture.h"

namespace {

// Bytes allocated on the heap and not yet freed. Exact only with glibc's per-thread cache off,
// which blocks in it would count as in use: the widget tests' main starts them so.
std::size_t HeapInUse() {
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

}  // namespace

class RunResetCycles : public MainFormFixture {
 protected:
  void SetUp() override {
    MainFormFixture::SetUp();
    const TPixelCellStore oPattern = RandomPattern(3, 40);
    SetPattern(oPattern);
    SetDelay(0);
  }

  void Cycle(bool lRobot) {
    Find<QAbstractButton>("btnTraceStart")->click();
    if (lRobot) {
      ClickCell(20, 15);
    }
    Find<QAbstractButton>("btnReset")->click();
  }
};

TEST_F(RunResetCycles, ThousandCyclesOfEachAlgorithmLeaveTheHeapWhereItStarted) {
  for (const char* sItem : {"Linientrace 1", "Linientrace 2", "DFS"}) {
    ChooseItem(sItem);
    const bool lRobot = QString(sItem) == "DFS";
    for (int i = 0; i < 20; ++i) {
      Cycle(lRobot);  // lets Qt fill its caches first
    }
    const std::size_t iBefore = HeapInUse();
    for (int i = 0; i < 1000; ++i) {
      Cycle(lRobot);
      ASSERT_EQ(m_oForm->GetAlgorithmObjectCount(), 0) << sItem;
    }
    const std::size_t iAfter = HeapInUse();
    // A leaked tracer holds its census (tens of KB); a thousand of them would be megabytes.
    EXPECT_LT(iAfter, iBefore + 64 * 1024) << sItem << ": " << iBefore << " -> " << iAfter;
    ClickBack();
  }
}
