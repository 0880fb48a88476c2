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
