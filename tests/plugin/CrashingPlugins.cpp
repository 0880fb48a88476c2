// SPDX-License-Identifier: MIT
// Plug-ins that would take the program down with them, chosen by the macro the build defines:
//   PT_CRASHING_RUNS    one algorithm, "crashing", that colours the cell (2, 2) and then, as its
//                       option "fault" says: 1 writes through a null pointer, 2 calls abort(),
//                       3 calls exit(3), 4 lets an exception escape a thread, 5 loops without
//                       touching a cell, 6 sleeps for 1000 s, 7 allocates 3 GB
//   PT_CRASHES_ON_LOAD  writes through a null pointer while it describes itself
//   PT_HANGS_ON_LOAD    loops while it describes itself
#include <chrono>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "uPluginApi.h"

namespace {

constexpr TAlphaColor Mark = 0xFF00FF00;

[[maybe_unused]] void WriteThroughNull() {
  *static_cast<volatile int*>(nullptr) = 1;
}

class TCrashingRun final : public IAlgorithmRun {
 public:
  TCrashingRun(IPixelCells& oCells, int iFault) : m_rCells(oCells), m_iFault(iFault) {}
  int GetPixelCount() const override { return 0; }
  bool Run(const TCell*) override {
    m_rCells.SetPixelColor(2, 2, Mark);
    switch (m_iFault) {
      case 1:
        WriteThroughNull();
        break;
      case 2:
        std::abort();
      case 3:
        std::exit(3);
      case 4:
        std::thread([] { throw std::runtime_error("nicht gefangen"); }).join();
        break;
      case 5:
        for (;;) {
          m_iSpins = m_iSpins + 1;
        }
      case 6:
        std::this_thread::sleep_for(std::chrono::seconds(1000));
        break;
      case 7: {
        const std::unique_ptr<char[]> pBlock(new char[std::size_t{3} << 30]);
        m_pSink = pBlock.get();
        break;
      }
      default:
        break;
    }
    return true;
  }
  void StepRecorded(std::size_t, const TCellChange&) override {}
  void ReadFigures(int*) const override {}
  void CollectOutput(TRunOutput&) const override {}

 private:
  IPixelCells& m_rCells;
  int m_iFault;
  volatile unsigned m_iSpins = 0;
  char* volatile m_pSink = nullptr;
};

[[maybe_unused]] std::vector<TAlgorithmInfo> MakeAlgorithms() {
#if defined(PT_CRASHES_ON_LOAD)
  WriteThroughNull();
#elif defined(PT_HANGS_ON_LOAD)
  for (volatile unsigned i = 0;; i = i + 1) {
  }
#endif
  TAlgorithmInfo oInfo;
  oInfo.sKey = "crashing";
  oInfo.sCaption = "Abstürzender Algorithmus";
  oInfo.arOptions = {TOptionSpec::Integer("fault", "Fehler", "", 1, 7, 1, "f")};
  oInfo.fnMakeRun = [](IPixelCells& oCells,
                       const TOptionValues& arValues) -> std::unique_ptr<IAlgorithmRun> {
    return std::make_unique<TCrashingRun>(oCells, arValues.at(0));
  };
  return {oInfo};
}

}  // namespace

PIXELTRACE_PLUGIN(MakeAlgorithms)
