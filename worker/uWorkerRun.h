// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "uAlgorithm.h"

// A plug-in's algorithms as the host runs them: in a worker process (pixeltrace-worker), through a
// stand-in run that copies the cells in, pumps the worker's changes onto the host's cells in
// order (so the host's recording, pacing, stop and limits see them as any run's) and ends as an
// error with a German text when the worker crashes, exits or stops answering. Workers are kept
// per thread and plug-in file and used again for the next run.

// What every plug-in run of this process is held to, set once by the host before its runs.
struct TPluginRunSettings {
  std::int64_t iMaxMemoryBytes = std::int64_t{2} << 30;  // the worker's address space; 0: none
  // Each change carries the run's figures and activity, for a host that reads them at every
  // change (the window's timeline); the runner reads them at the end only.
  bool lFiguresPerChange = true;
  // How long a plug-in file may take to load and describe itself.
  std::chrono::milliseconds oDescribeTimeout{2000};
  // How long a stopped worker may take to end its call by itself before it is killed.
  std::chrono::milliseconds oStopGrace{250};
};
void SetPluginRunSettings(const TPluginRunSettings& oSettings);
const TPluginRunSettings& PluginRunSettings();

// The descriptions of the plug-in file sFile (a Python script when lScript), loaded in a worker:
// each with a factory whose runs go to a worker of that file, and an activity text asked of one.
// False with the German reason (without the file's name) when the file does not load there, or
// crashes or hangs while it loads or describes itself. pRecord, when given, gets the worker's
// Described record, for the description cache. The worker stays for the file's first run.
bool DescribeInWorker(const std::string& sFile, bool lScript, std::vector<TAlgorithmInfo>& rInfos,
                      std::string& rsError, std::vector<char>* pRecord = nullptr);

// The same from a Described record kept from an earlier start (uDescriptionCache.h); false when
// it does not read.
bool DescriptionsFromRecord(const std::string& sFile, bool lScript,
                            const std::vector<char>& arRecord, std::vector<TAlgorithmInfo>& rInfos,
                            std::string& rsError);

// Ends the workers this thread keeps.
void EndThreadWorkers();
