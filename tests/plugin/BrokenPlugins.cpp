// SPDX-License-Identifier: MIT
// Plug-ins that go wrong in one way each, chosen by the macro the build defines:
//   PT_NO_ENTRY      a shared library without the entry point
//   PT_OLD_VERSION   built for another interface version
//   PT_THROWS        its descriptions cannot be made
//   PT_DUPLICATE     an algorithm under a key the program has ("line1"), then a good one
//   PT_BAD_OPTIONS   an option whose default lies above its range, a choice whose default is past
//                    its choices, then a good one
//   PT_BAD_RUNS      algorithms whose factory throws, makes nothing, or whose run throws an int,
//                    writes off the grid or a see-through colour, hands back a point off the
//                    grid, or cannot count its pixels; or that never end, writing or reading
#include <memory>
#include <stdexcept>
#include <vector>

#include "uPluginApi.h"

namespace {

enum class TFault {
  ThrowsInt,
  SetsOutside,
  SetsPastRight,
  SetsPastBottom,
  SetsLeftOfArray,
  SetsSeeThrough,
  PointOffGrid,
  CannotCount,
  LoopsWriting,
  LoopsReading
};

// Colours one cell, then goes wrong in its one way.
class TFaultyRun final : public IAlgorithmRun {
 public:
  TFaultyRun(IPixelCells& oCells, TFault enFault) : m_rCells(oCells), m_enFault(enFault) {}
  int GetPixelCount() const override {
    if (m_enFault == TFault::CannotCount) {
      throw std::runtime_error("Zählen geht nicht");
    }
    return 0;
  }
  bool Run(const TCell*) override {
    m_rCells.SetPixelColor(2, 2, 0xFF00FF00);
    switch (m_enFault) {
      case TFault::ThrowsInt:
        throw 42;
      case TFault::SetsOutside:
        m_rCells.SetPixelColor(0, 3, 0xFF00FF00);
        break;
      case TFault::SetsPastRight:
        m_rCells.SetPixelColor(m_rCells.GetGridWidth() + 1, 1, 0xFF00FF00);
        break;
      case TFault::SetsPastBottom:
        m_rCells.SetPixelColor(1, m_rCells.GetGridHeight() + 1, 0xFF00FF00);
        break;
      case TFault::SetsLeftOfArray:
        m_rCells.SetPixelColor(-1, 3, 0xFF00FF00);
        break;
      case TFault::SetsSeeThrough:
        m_rCells.SetPixelColor(3, 2, 0x8000FF00);
        break;
      case TFault::LoopsWriting:
        for (unsigned i = 0;; ++i) {
          m_rCells.SetPixelColor(3, 2, (i & 1) != 0 ? 0xFF0000FF : 0xFF00FF00);
        }
      case TFault::LoopsReading:
        for (;;) {
          m_iSeen += m_rCells.IsEmptyPixelColor(3, 2) ? 1 : 0;
        }
      default:
        break;
    }
    return true;
  }
  void StepRecorded(std::size_t, const TCellChange&) override {}
  void ReadFigures(int*) const override {}
  void CollectOutput(TRunOutput& rOutput) const override {
    if (m_enFault == TFault::PointOffGrid) {
      AppendCellPolyline(rOutput, 0, TAlphaColors::Black, {{2, 2}, {2, 31}});
    }
  }

 private:
  IPixelCells& m_rCells;
  TFault m_enFault;
  unsigned m_iSeen = 0;
};

[[maybe_unused]] TAlgorithmInfo Described(const char* sKey, TFault enFault = TFault::ThrowsInt) {
  TAlgorithmInfo oInfo;
  oInfo.sKey = sKey;
  oInfo.sCaption = sKey;
  oInfo.fnMakeRun = [enFault](IPixelCells& oCells,
                              const TOptionValues&) -> std::unique_ptr<IAlgorithmRun> {
    return std::make_unique<TFaultyRun>(oCells, enFault);
  };
  return oInfo;
}

[[maybe_unused]] std::vector<TAlgorithmInfo> MakeAlgorithms() {
#if defined(PT_THROWS)
  throw std::runtime_error("keine Lizenz gefunden");
#elif defined(PT_DUPLICATE)
  return {Described("line1"), Described("duplicate-neighbour")};
#elif defined(PT_BAD_OPTIONS)
  TAlgorithmInfo oAbove = Described("default-above");
  oAbove.arOptions = {TOptionSpec::Integer("level", "Stufe", "", 1, 5, 9, "l")};
  TAlgorithmInfo oPast = Described("choice-past");
  oPast.arOptions = {TOptionSpec::Choice("side", "Seite", "", {{"left", "Links", ""}}, 1)};
  TAlgorithmInfo oGood = Described("good-options");
  oGood.arOptions = {TOptionSpec::Integer("level", "Stufe", "", 1, 5, 5, "l")};
  return {oAbove, oPast, oGood};
#else
  TAlgorithmInfo oFactoryThrows = Described("factory-throws");
  oFactoryThrows.fnMakeRun = [](IPixelCells&,
                                const TOptionValues&) -> std::unique_ptr<IAlgorithmRun> {
    throw std::runtime_error("Fabrik kaputt");
  };
  TAlgorithmInfo oNoRun = Described("makes-nothing");
  oNoRun.fnMakeRun = [](IPixelCells&, const TOptionValues&) -> std::unique_ptr<IAlgorithmRun> {
    return nullptr;
  };
  return {oFactoryThrows,
          oNoRun,
          Described("run-throws-int"),
          Described("sets-outside", TFault::SetsOutside),
          Described("sets-past-right", TFault::SetsPastRight),
          Described("sets-past-bottom", TFault::SetsPastBottom),
          Described("sets-left-of-array", TFault::SetsLeftOfArray),
          Described("sets-see-through", TFault::SetsSeeThrough),
          Described("point-off-grid", TFault::PointOffGrid),
          Described("cannot-count", TFault::CannotCount),
          Described("loops-writing", TFault::LoopsWriting),
          Described("loops-reading", TFault::LoopsReading)};
#endif
}

}  // namespace

#if defined(PT_OLD_VERSION)
extern "C" __attribute__((visibility("default"))) const TPluginManifest* pixeltrace_plugin() {
  static const TPluginManifest oManifest{PixelTracePluginInterfaceVersion + 1, MakeAlgorithms,
                                         PixelTraceStdLibrary()};
  return &oManifest;
}
#elif !defined(PT_NO_ENTRY)
PIXELTRACE_PLUGIN(MakeAlgorithms)
#endif
