// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

// How the program talks to pixeltrace-worker, the process that loads one plug-in file and runs its
// algorithms, so that whatever the plug-in does (crash, exit, hang, eat memory) ends only that
// process.
//
// The worker is started with three inherited descriptors:
//   fd 3  a stream socket for the messages below, each a TMessageHead and then its record;
//   fd 4  the shared memory (memfd): a TSharedControl, then the cells, then the ring of changes;
//   fd 5  a stream socket for questions while a run goes on (ActivityText), served by a thread.
// Its standard output is the host's standard error, so that nothing a plug-in prints gets into
// the runner's JSON. It ends when fd 3 closes.
//
// Cells: (iWidth + 1) x (iHeight + 1) u32 colours, column by column ([ix * (iHeight + 1) + iy]),
// the border included; the host writes them before MakeRun, SelectAt and AnswerClick and reads
// nothing back from there: the worker's changes come through the ring, in order, and the host
// applies each one to its own cells, so that reading a cell needs no round trip.
//
// Ring: iRingSlots entries of iStride i32 each; entry n at (n % iRingSlots) * iStride:
//   [0] ix, [1] iy, [2] the new colour (u32),
//   with figures per change also [3..5] the activity (iFirst, iSecond, iCell), [6..] the figures.
// The worker writes entry n, then stores iWritten = n + 1; the host applies entries up to
// iWritten and stores iRead. A full ring makes the worker wait for the host. iWritten grows
// by batches and never shrinks.
//
// Wake-ups: each side that waits long raises its "sleeping" word and waits on its futex word; the
// other side bumps that word and wakes it when it finds the sleeping word raised. Both sides
// spin a little first, as most waits are short.

constexpr std::uint32_t WorkerProtocolVersion = 1;
constexpr int WorkerMessageFd = 3;
constexpr int WorkerMemoryFd = 4;
constexpr int WorkerQuestionFd = 5;

struct alignas(64) TSharedControl {
  // Written by the host before a call: the grid, the ring's shape.
  std::int32_t iWidth;
  std::int32_t iHeight;
  std::uint32_t iRingSlots;
  std::uint32_t iStride;
  // The worker's end of the ring, and its signals to the host.
  alignas(64) std::atomic<std::uint64_t> iWritten;
  std::atomic<std::uint32_t> iToHost;        // futex word: bumped for entries and for messages
  std::atomic<std::uint32_t> iMessagesSent;  // bumped before each message is written
  alignas(64) std::atomic<std::uint32_t> iHostSleeping;
  // The host's end of the ring, and its signals to the worker.
  alignas(64) std::atomic<std::uint64_t> iRead;
  std::atomic<std::uint32_t> iToWorker;      // futex word: bumped when entries were taken
  std::atomic<std::uint32_t> iRequestsSent;  // bumped before each request is written
  alignas(64) std::atomic<std::uint32_t> iWorkerSleeping;
  // Raised by the host: the call in progress is to end at its next cell operation.
  alignas(64) std::atomic<std::uint32_t> iStop;
  // The worker's own: the entries written, of which iWritten tells the host in batches; a
  // thread of the worker tells the rest every few milliseconds, for a run that stops changing
  // cells.
  alignas(64) std::atomic<std::uint64_t> iStaged;
};
static_assert(std::atomic<std::uint64_t>::is_always_lock_free);

constexpr std::size_t SharedControlBytes = 4096;
constexpr std::uint32_t RingSlots = 16384;
constexpr std::uint32_t RingHeadWords = 3;      // ix, iy, colour
constexpr std::uint32_t RingActivityWords = 3;  // with figures per change

struct TMessageHead {
  std::uint32_t iType;
  std::uint32_t iLength;  // bytes of the record that follows
};
constexpr std::uint32_t MaxMessageBytes = 256u << 20;

// The messages, each with its record. i32, u32, i64, f32: fixed-size numbers; bool: one byte;
// text: u32 length, then UTF-8 bytes; list<T>: u32 count, then the items; output: a run's output
// as uWireFormat.h writes it.
enum class TMessage : std::uint32_t {
  // worker -> host, first of all, once the file is loaded:
  //   u32 protocol version, bool loaded, text error (when not loaded: the German reason),
  //   list<description> (uWireFormat.h; each with bool has factory, bool has activity text)
  Described = 1,
  // host -> worker: make a run of an algorithm over the cells now in shared memory; the run
  // made before is freed.
  //   i32 algorithm (its place in Described's list), i32 width, i32 height, i64 memory bytes
  //   (the worker's address space limit for the run; 0 none), bool figures per change,
  //   u32 ring stride, i64 shared memory bytes (the worker maps anew when it grew),
  //   list<i32> option values
  MakeRun = 2,
  // worker -> host, the answer to MakeRun:
  //   i32 made (0 made, 1 the factory made nothing, 2 it threw), text error, i32 pixel count
  Made = 3,
  // host -> worker: run the run made last. bool has start, i32 x, i32 y
  Run = 4,
  // host -> worker: SelectAt of the kept run. i32 x, i32 y
  SelectAt = 5,
  // host -> worker: AnswerClick of the kept run. i32 x, i32 y
  AnswerClick = 6,
  // worker -> host, the end of Run, SelectAt or AnswerClick, after its last ring entry:
  //   i32 outcome (TCallOutcome), text error, i32 value (Run: 1 ok, 0 failed; SelectAt: the
  //   index), text status (AnswerClick), bool output changed, bool has output, [output],
  //   list<i32> figures, i32 activity first, i32 activity second, i32 activity cell
  CallEnded = 7,
  // host -> worker: DrawPreview of the kept run. (no fields)
  DrawPreview = 8,
  // worker -> host: u32 shape count, then the shapes (uWireFormat.h)
  Preview = 9,
  // host -> worker on fd 5: i32 algorithm, i32 first, i32 second, i32 cell
  ActivityText = 11,
  // worker -> host on fd 5: text
  ActivityTextIs = 12,
};

enum class TCallOutcome : std::int32_t {
  Returned = 0,  // the call returned; value and output as it gave them
  Threw = 1,     // it threw: error holds the text
  Stopped = 2,   // it ended at the host's stop, at a cell operation
};
