// SPDX-License-Identifier: MIT
#include "uRun.h"

#include <exception>

#include "uRunRules.h"

TRun::TRun(const TAlgorithmInfo& oAlgorithm, IPixelCells& oCells, const TOptionValues& arValues)
    : m_rAlgorithm(oAlgorithm), m_oRun(oAlgorithm.fnMakeRun(oCells, arValues)) {}

bool TRun::MayStart() const {
  return m_rAlgorithm.iMinPixels < 0 || m_oRun->GetPixelCount() > m_rAlgorithm.iMinPixels;
}

TRunEnd TRun::Execute(const TCell* pStart, std::string& rMessage) {
  rMessage.clear();
  if (!MayStart()) {
    rMessage = TooFewPixelsText();
    return TRunEnd::Refused;
  }
  try {
    if (m_oRun->Run(pStart)) {
      return TRunEnd::Done;
    }
    rMessage = m_rAlgorithm.sFailedText;
    return TRunEnd::Failed;
  } catch (const std::exception& oError) {
    rMessage = oError.what();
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
