// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <functional>

#include "uCliRun.h"

// Runs fnJob(i, output) for i = 0..iCount-1 on iThreads threads and hands each output to fnEmit
// on the calling thread, in the order of i, whatever the order the jobs finish in. Each job gets
// an empty output. At most a few blocks of outputs per thread wait to be emitted, so memory stays
// flat however many jobs there are. With one thread everything runs on the calling thread.
void RunOrderedJobs(std::size_t iCount, int iThreads,
                    const std::function<void(std::size_t, TJobOutput&)>& fnJob,
                    const std::function<void(TJobOutput&)>& fnEmit);

// How many consecutive jobs a thread takes at once: 1 to 8, fewer when there are few jobs, so
// that every thread gets work.
std::size_t JobBlockSize(std::size_t iCount, int iThreads);

// The number of worker threads for iInputs inputs when iJobs were asked for (0: one per core) on
// iCores cores (0 when unknown: taken as one): at least 1, at most the number of inputs and four
// per core. More threads than that only wait their turn and cost switching.
int WorkerCount(int iJobs, std::size_t iInputs, unsigned iCores);
