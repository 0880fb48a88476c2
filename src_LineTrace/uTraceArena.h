// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <memory_resource>

// The memory of one tracer: its census, index array, walk and polylines. Blocks are handed out
// piece after piece; a piece given back is kept by its size and handed out again when that size
// is asked for next, so a tracer that builds and drops attempts reuses their memory (pieces
// larger than 1 KB stay unused until the end).
//
// The window creates a tracer per run. Taking its memory from the heap and giving it back every
// run would make the heap grow and shrink, and the system fault the pages in again each time,
// so that a run's time would depend on what ran before. An arena that ends therefore keeps its
// largest block for the next arena, with the total it used: the next one takes that block when it
// is large enough, else one block of that total. Runs of one size thus take no heap memory at
// all after the first. An arena of more than 64 MB (a grid of millions of cells) keeps nothing:
// its memory goes back to the heap, so that a large run's peak is its own alone.
//
// One arena serves one tracer in one thread: there is no locking within an arena. Everything
// allocated from it must be released (or abandoned) before it ends.
class TTraceArena final : public std::pmr::memory_resource {
 public:
  // iFirstBlockSize: bytes of the first block at least, taken at the first request. Later blocks
  // double in size from there (at least the request).
  explicit TTraceArena(std::size_t iFirstBlockSize);
  ~TTraceArena() override;

  TTraceArena(const TTraceArena&) = delete;
  TTraceArena& operator=(const TTraceArena&) = delete;

  // Pieces given back from now on are not kept for reuse: for the end of a tracer, whose memory
  // all goes at once. Keeping a piece writes into it, and on a large grid most of them have left
  // the caches by then.
  void EndRecycling() { m_lRecycling = false; }

  // Makes room in the current block for pieces of iBytes in all, asked for next: without that
  // room it takes a block of at least that size now. An array sized by what a census counted
  // thus takes a block of about its own size, and the doubling of the blocks for the pieces after
  // it goes on from the sizes before it, so that the arena's memory follows what is asked for.
  void Reserve(std::size_t iBytes);

  // Bytes of the blocks the arena holds now.
  std::size_t BlockBytes() const { return m_iBlockBytes; }

  // Frees the block kept for the next arena and forgets the total the last one used, so that the
  // next arena takes only what it asks for: after a run on a large grid, whose memory would
  // otherwise stay with the program.
  static void ReleaseKeptBlock();

 private:
  // Every piece is a multiple of this size and aligned to it; larger alignments go to the heap.
  static constexpr std::size_t cGrain = 16;
  static constexpr std::size_t cRecycledGrains = 64;  // pieces up to 1 KB are reused

  struct TFreePiece {
    TFreePiece* pNext;
  };
  // The start of every block: its size and the block taken before it.
  struct alignas(cGrain) TBlockHeader {
    TBlockHeader* pPrevious;
    std::size_t iSize;
  };

  void* do_allocate(std::size_t iBytes, std::size_t iAlignment) override;
  void do_deallocate(void* p, std::size_t iBytes, std::size_t iAlignment) override;
  bool do_is_equal(const std::pmr::memory_resource& rOther) const noexcept override {
    return this == &rOther;
  }
  // Takes a block with room for at least iBytes and continues handing out pieces from it.
  void AddBlock(std::size_t iBytes);

  std::array<TFreePiece*, cRecycledGrains + 1> m_arFree{};  // by size in grains
  TBlockHeader* m_pLastBlock = nullptr;
  std::byte* m_pNext = nullptr;  // the next piece of the current block
  std::byte* m_pEnd = nullptr;
  std::size_t m_iNextBlockSize;  // of the next block at least; doubles with every block
  std::size_t m_iBlockBytes = 0;
  bool m_lRecycling = true;
};
