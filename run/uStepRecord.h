// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "uPixelCellStore.h"
#include "uPixelCells.h"

// The colour changes of one run in order, kept compactly: eight bytes per change, the cell as
// one 32-bit number (column and row, 16 bits each), the colours as 16-bit indices into a palette
// of the colours seen. Replays them onto any cells, forwards and
// backwards, so that a run can be shown again step by step.
class TStepRecord {
 public:
  // Appends a change; positions are cell array positions (0..65535 each).
  void Add(int ix, int iy, TAlphaColor oFrom, TAlphaColor oTo);
  void Clear();
  // Room for iChanges changes without growing, so that recording does not reallocate mid-run.
  void Reserve(std::size_t iChanges) { m_arChanges.reserve(iChanges); }

  std::size_t Size() const { return m_arChanges.size(); }
  bool Empty() const { return m_arChanges.empty(); }
  // Change k, 0 <= k < Size().
  TCellChange At(std::size_t k) const;

  // Change k forwards: its cell gets the new colour. 0 <= k < Size().
  void Apply(IPixelCells& oCells, std::size_t k) const;
  // Change k backwards: its cell gets the colour it had before. 0 <= k < Size().
  void Undo(IPixelCells& oCells, std::size_t k) const;
  // Changes [0, Size()) forwards, in order: the start cells become the run's end cells.
  void ApplyAll(IPixelCells& oCells) const;
  // Every change backwards, last first: the end cells become the start cells.
  void UndoAll(IPixelCells& oCells) const;

  // The distinct colours seen so far, in the order first seen.
  const std::vector<TAlphaColor>& GetPalette() const { return m_arPalette; }

 private:
  struct TPackedChange {
    std::uint32_t iCell;  // the column in the high 16 bits, the row in the low ones
    std::uint16_t iFrom;
    std::uint16_t iTo;
  };
  static_assert(sizeof(TPackedChange) == 8);

  // The palette index of oColor, adding it when new. A run adds only a few colours; one that
  // brings more than 65536 is refused with std::length_error.
  std::uint16_t IndexOf(TAlphaColor oColor);

  std::vector<TPackedChange> m_arChanges;
  std::vector<TAlphaColor> m_arPalette;
};

// The cell operations of another set of cells, passed through, with every colour change that an
// algorithm makes through SetPixelColor counted and, with a record, logged, then told to the
// listener, if any, before the inner cells get it. A SetPixelColor that leaves the colour as it
// was, or lands outside the cell array, changes nothing and is not counted. The inner cells, the
// record and the listener are not owned; record and listener may be null.
class TStepRecordingCells : public IPixelCells {
 public:
  // pStore: where the inner cells keep their colours, when they keep them in a plain store and
  // read them from it unchanged (the window's grid does); reads then go straight to it, so that
  // the recorder adds no second virtual call to the algorithms' many reads.
  TStepRecordingCells(IPixelCells& oInner, TStepRecord* pRecord,
                      const TPixelCellStore* pStore = nullptr)
      : m_oInner(oInner), m_pRecord(pRecord), m_pStore(pStore) {}

  // Logs into pRecord from now on (nothing with null), telling pListener of each change.
  void SetRecord(TStepRecord* pRecord, IStepListener* pListener = nullptr) {
    m_pRecord = pRecord;
    m_pListener = pListener;
  }
  // Tells pListener (none with null) of each change from now on, logged or not; k then counts
  // the changes made through this object.
  void SetListener(IStepListener* pListener) { m_pListener = pListener; }

  int GetGridWidth() const override { return m_oInner.GetGridWidth(); }
  int GetGridHeight() const override { return m_oInner.GetGridHeight(); }
  TAlphaColor GetPixelColor(int ix, int iy) const override {
    if (m_pStore == nullptr) {
      return m_oInner.GetPixelColor(ix, iy);
    }
    return m_pStore->GetPixelColor(ix, iy);
  }
  void SetPixelColor(int ix, int iy, TAlphaColor oColor) override;

  // The changes made through this object so far.
  std::size_t GetChangeCount() const { return m_iChanges; }

 private:
  IPixelCells& m_oInner;
  TStepRecord* m_pRecord;
  const TPixelCellStore* m_pStore;
  IStepListener* m_pListener = nullptr;
  std::size_t m_iChanges = 0;
};
