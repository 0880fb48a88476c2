// SPDX-License-Identifier: MIT
#include "uTraceArena.h"

#include <algorithm>
#include <mutex>
#include <new>
#include <utility>

namespace {

// The block an arena left for the next one, and the total size the arena used. Arenas begin and
// end once per run, so a lock costs nothing worth counting, and tracers in several threads stay
// safe.
class TBlockCache {
 public:
  ~TBlockCache() { ::operator delete(m_pBlock); }

  // A block of at least iBytes (and at least the last arena's total), with its size in rSize.
  void* Take(std::size_t iBytes, std::size_t& rSize) {
    const std::lock_guard<std::mutex> oLock(m_oMutex);
    const std::size_t iWanted = std::max(iBytes, m_iLastTotal);
    if (m_pBlock != nullptr && m_iSize >= iWanted) {
      rSize = m_iSize;
      return std::exchange(m_pBlock, nullptr);
    }
    rSize = iWanted;
    return ::operator new(iWanted);
  }

  // Keeps pBlock of iSize bytes when it is larger than the block kept, else frees it.
  void Give(void* pBlock, std::size_t iSize) {
    const std::lock_guard<std::mutex> oLock(m_oMutex);
    if (m_pBlock == nullptr || iSize > m_iSize) {
      std::swap(pBlock, m_pBlock);
      std::swap(iSize, m_iSize);
    }
    ::operator delete(pBlock);
  }

  void Release() {
    const std::lock_guard<std::mutex> oLock(m_oMutex);
    ::operator delete(std::exchange(m_pBlock, nullptr));
    m_iSize = 0;
    m_iLastTotal = 0;
  }

  void SetLastTotal(std::size_t iTotal) {
    const std::lock_guard<std::mutex> oLock(m_oMutex);
    m_iLastTotal = iTotal;
  }

 private:
  std::mutex m_oMutex;
  void* m_pBlock = nullptr;
  std::size_t m_iSize = 0;
  std::size_t m_iLastTotal = 0;
};

// An arena that used more than this gives all its memory back at its end and leaves no total for
// the next one: a run on a large grid would otherwise hold its whole size in the program, and
// make the next tracer, however small its grid, take a first block of that size.
constexpr std::size_t cMaxKeptBytes = std::size_t{64} << 20;

TBlockCache& BlockCache() {
  static TBlockCache oCache;
  return oCache;
}

}  // namespace

// Blocks come from the plain operator new, which aligns them at least to a grain.
static_assert(__STDCPP_DEFAULT_NEW_ALIGNMENT__ >= 16);

TTraceArena::TTraceArena(std::size_t iFirstBlockSize) : m_iNextBlockSize(iFirstBlockSize) {}

TTraceArena::~TTraceArena() {
  const bool lKeep = m_iBlockBytes <= cMaxKeptBytes;
  while (m_pLastBlock != nullptr) {
    TBlockHeader* pPrevious = m_pLastBlock->pPrevious;
    if (lKeep) {
      BlockCache().Give(m_pLastBlock, m_pLastBlock->iSize);
    } else {
      ::operator delete(m_pLastBlock);
    }
    m_pLastBlock = pPrevious;
  }
  if (m_iBlockBytes > 0) {
    BlockCache().SetLastTotal(lKeep ? m_iBlockBytes : 0);
  }
}

void TTraceArena::ReleaseKeptBlock() {
  BlockCache().Release();
}

void* TTraceArena::do_allocate(std::size_t iBytes, std::size_t iAlignment) {
  if (iAlignment > cGrain) {
    return std::pmr::new_delete_resource()->allocate(iBytes, iAlignment);
  }
  const std::size_t iGrains = std::max<std::size_t>(1, (iBytes + cGrain - 1) / cGrain);
  if (iGrains <= cRecycledGrains && m_arFree[iGrains] != nullptr) {
    TFreePiece* pPiece = m_arFree[iGrains];
    m_arFree[iGrains] = pPiece->pNext;
    return pPiece;
  }
  const std::size_t iSize = iGrains * cGrain;
  if (static_cast<std::size_t>(m_pEnd - m_pNext) < iSize) {
    AddBlock(iSize);
  }
  void* p = m_pNext;
  m_pNext += iSize;
  return p;
}

void TTraceArena::do_deallocate(void* p, std::size_t iBytes, std::size_t iAlignment) {
  if (iAlignment > cGrain) {
    std::pmr::new_delete_resource()->deallocate(p, iBytes, iAlignment);
    return;
  }
  const std::size_t iGrains = std::max<std::size_t>(1, (iBytes + cGrain - 1) / cGrain);
  if (m_lRecycling && iGrains <= cRecycledGrains) {
    auto* pPiece = static_cast<TFreePiece*>(p);
    pPiece->pNext = m_arFree[iGrains];
    m_arFree[iGrains] = pPiece;
  }
}

void TTraceArena::Reserve(std::size_t iBytes) {
  // Each piece is rounded up to a grain; a few grains per piece cover that.
  const std::size_t iRoom = iBytes + 16 * cGrain;
  if (iBytes > 0 && static_cast<std::size_t>(m_pEnd - m_pNext) < iRoom) {
    AddBlock(iRoom);
  }
}

void TTraceArena::AddBlock(std::size_t iBytes) {
  const std::size_t iWanted = std::max(m_iNextBlockSize, iBytes + sizeof(TBlockHeader));
  std::size_t iSize = 0;
  void* pMemory = m_pLastBlock == nullptr ? BlockCache().Take(iWanted, iSize) : nullptr;
  if (pMemory == nullptr) {
    iSize = iWanted;
    pMemory = ::operator new(iSize);
  }
  auto* pBlock = static_cast<TBlockHeader*>(pMemory);
  pBlock->pPrevious = m_pLastBlock;
  pBlock->iSize = iSize;
  m_pLastBlock = pBlock;
  m_pNext = reinterpret_cast<std::byte*>(pBlock + 1);
  m_pEnd = reinterpret_cast<std::byte*>(pBlock) + iSize;
  m_iBlockBytes += iSize;
  m_iNextBlockSize *= 2;
}
