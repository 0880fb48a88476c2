// SPDX-License-Identifier: MIT
#include "uStepRecord.h"

#include <stdexcept>

void TStepRecord::Add(int ix, int iy, TAlphaColor oFrom, TAlphaColor oTo) {
  const auto iCell = static_cast<std::uint32_t>(ix) << 16 | static_cast<std::uint16_t>(iy);
  m_arChanges.push_back(TPackedChange{iCell, IndexOf(oFrom), IndexOf(oTo)});
}

void TStepRecord::Clear() {
  m_arChanges.clear();
  // The entries hold indices into the palette, so both must be emptied together.
  m_arPalette.clear();
}

TCellChange TStepRecord::At(std::size_t k) const {
  const TPackedChange& rChange = m_arChanges.at(k);
  return TCellChange{static_cast<int>(rChange.iCell >> 16),
                     static_cast<int>(rChange.iCell & 0xFFFFu), m_arPalette[rChange.iFrom],
                     m_arPalette[rChange.iTo]};
}

void TStepRecord::Apply(IPixelCells& oCells, std::size_t k) const {
  const TCellChange oChange = At(k);
  oCells.SetPixelColor(oChange.ix, oChange.iy, oChange.oTo);
}

void TStepRecord::Undo(IPixelCells& oCells, std::size_t k) const {
  const TCellChange oChange = At(k);
  oCells.SetPixelColor(oChange.ix, oChange.iy, oChange.oFrom);
}

void TStepRecord::ApplyAll(IPixelCells& oCells) const {
  for (std::size_t k = 0; k < Size(); ++k) {
    Apply(oCells, k);
  }
}

void TStepRecord::UndoAll(IPixelCells& oCells) const {
  for (std::size_t k = Size(); k-- > 0;) {
    Undo(oCells, k);
  }
}

// A run sees a handful of colours, so a linear search beats any map.
std::uint16_t TStepRecord::IndexOf(TAlphaColor oColor) {
  for (std::size_t i = m_arPalette.size(); i-- > 0;) {
    if (m_arPalette[i] == oColor) {
      return static_cast<std::uint16_t>(i);
    }
  }
  // The last index that fits 16 bits is 0xFFFF, so 65,536 colours are accepted and one more
  // throws.
  if (m_arPalette.size() > 0xFFFF) {
    throw std::length_error("TStepRecord: too many colours");
  }
  m_arPalette.push_back(oColor);
  return static_cast<std::uint16_t>(m_arPalette.size() - 1);
}

void TStepRecordingCells::SetPixelColor(int ix, int iy, TAlphaColor oColor) {
  const bool lInArray =
      ix >= 0 && iy >= 0 && ix <= m_oInner.GetGridWidth() && iy <= m_oInner.GetGridHeight();
  // Read before the inner write below replaces it.
  const TAlphaColor oFrom = m_oInner.GetPixelColor(ix, iy);
  if (lInArray && oFrom != oColor) {
    ++m_iChanges;
    // Without a record, k is this object's own count from 0; a record already holding 5 changes
    // makes it 5.
    std::size_t k = m_iChanges - 1;
    if (m_pRecord != nullptr) {
      m_pRecord->Add(ix, iy, oFrom, oColor);
      k = m_pRecord->Size() - 1;
    }
    if (m_pListener != nullptr) {
      m_pListener->StepRecorded(k, TCellChange{ix, iy, oFrom, oColor});
    }
  }
  // Last: in slow-step mode the window's grid shows the change and waits here.
  m_oInner.SetPixelColor(ix, iy, oColor);
}
