// SPDX-License-Identifier: MIT
// Plug-ins that go wrong in one way each, chosen by the macro the build defines:
//   PT_NO_ENTRY      a shared library without the entry point
//   PT_OLD_VERSION   built for another interface version
//   PT_THROWS        its descriptions cannot be made
//   PT_DUPLICATE     an algorithm under a key the program has ("line1"), then a good one
//   PT_BAD_RUNS      algorithms whose factory throws, makes nothing, or whose run throws an int
#include <memory>
#include <stdexcept>
#include <vector>

#include "uPluginApi.h"

namespace {

class TThrowingRun final : public IAlgorithmRun {
 public:
  int GetPixelCount() const override { return 0; }
  bool Run(const TCell*) override { throw 42; }
  void StepRecorded(std::size_t, const TCellChange&) override {}
  void ReadFigures(int*) const override {}
  void CollectOutput(TRunOutput&) const override {}
};

[[maybe_unused]] TAlgorithmInfo Described(const char* sKey) {
  TAlgorithmInfo oInfo;
  oInfo.sKey = sKey;
  oInfo.sCaption = sKey;
  oInfo.fnMakeRun = [](IPixelCells&, const TOptionValues&) -> std::unique_ptr<IAlgorithmRun> {
    return std::make_unique<TThrowingRun>();
  };
  return oInfo;
}

[[maybe_unused]] std::vector<TAlgorithmInfo> MakeAlgorithms() {
#if defined(PT_THROWS)
  throw std::runtime_error("keine Lizenz gefunden");
#elif defined(PT_DUPLICATE)
  return {Described("line1"), Described("duplicate-neighbour")};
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
  return {oFactoryThrows, oNoRun, Described("run-throws-int")};
#endif
}

}  // namespace

#if defined(PT_OLD_VERSION)
extern "C" __attribute__((visibility("default"))) const TPluginManifest* pixeltrace_plugin() {
  static const TPluginManifest oManifest{PixelTracePluginInterfaceVersion + 1, MakeAlgorithms};
  return &oManifest;
}
#elif !defined(PT_NO_ENTRY)
PIXELTRACE_PLUGIN(MakeAlgorithms)
#endif
