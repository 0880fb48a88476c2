// SPDX-License-Identifier: MIT
#include "uRun.h"

#include <exception>
#include <memory>
#include <string>

// Makes an algorithm's run through its factory, checks whether it may start, and turns each way it
// ends into a TRunEnd with a text. The constructor catches what the factory throws, keeps the text
// in m_sBroken and puts a TNoRun in the empty place, so m_oRun is not null afterwards. Execute
// then reports that text instead of running.
std::string TooFewPixelsText() {
  return "PixelGridist leer oder besitzt zu wenig Pixel's!";
}

namespace {

// Stands in for a run its factory could not make.
class TNoRun final : public IAlgorithmRun {
 public:
  int GetPixelCount() const override { return 0; }
  bool Run(const TCell*) override { return false; }
  void StepRecorded(std::size_t, const TCellChange&) override {}
  void ReadFigures(int*) const override {}
  void CollectOutput(TRunOutput&) const override {}
};

// What an exception says: its text, or that it has none.
std::string TextOf(const std::exception_ptr& pError) {
  try {
    std::rethrow_exception(pError);
  } catch (const std::exception& oError) {
    return oError.what();
  } catch (...) {
    return "Der Algorithmus brach mit einer unbekannten Ausnahme ab.";
  }
}

}  // namespace

TRun::TRun(const TAlgorithmInfo& oAlgorithm, IPixelCells& oCells, const TOptionValues& arValues)
    : m_rAlgorithm(oAlgorithm) {
  try {
    m_oRun = oAlgorithm.fnMakeRun(oCells, arValues);
    if (!m_oRun) {
      m_sBroken = "Der Algorithmus " + oAlgorithm.sCaption + " hat keinen Lauf erzeugt.";
    }
  } catch (...) {
    m_sBroken = TextOf(std::current_exception());
  }
  if (!m_oRun) {
    m_oRun = std::make_unique<TNoRun>();
  }
}

bool TRun::MayStart() const {
  if (!m_sBroken.empty() || m_rAlgorithm.iMinPixels < 0) {
    return true;  // a broken run starts only to report why
  }
  try {
    // The count has to exceed the minimum: with iMinPixels 2, two pixels are refused and three may
    // start.
    return m_oRun->GetPixelCount() > m_rAlgorithm.iMinPixels;
  } catch (...) {
    // An error while counting is to end as Error, not as too few pixels: the text is kept and true
    // lets Execute go on to report it.
    m_sBroken = TextOf(std::current_exception());
    return true;
  }
}

TRunEnd TRun::Execute(const TCell* pStart, std::string& rMessage) {
  rMessage.clear();
  if (!MayStart()) {
    rMessage = TooFewPixelsText();
    return TRunEnd::Refused;
  }
  // Tested after MayStart, which may just have set m_sBroken.
  if (!m_sBroken.empty()) {
    rMessage = m_sBroken;
    return TRunEnd::Error;
  }
  try {
    if (m_oRun->Run(pStart)) {
      return TRunEnd::Done;
    }
    rMessage = m_rAlgorithm.sFailedText;
    return TRunEnd::Failed;
  } catch (...) {
    rMessage = TextOf(std::current_exception());
    return TRunEnd::Error;
  }
}

std::vector<int> TRun::Figures() const {
  std::vector<int> arValues(m_rAlgorithm.arFigures.size());
  if (!arValues.empty()) {
    m_oRun->ReadFigures(arValues.data());
  }
  return arValues;
}
