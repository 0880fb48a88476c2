// SPDX-License-Identifier: MIT
// pixeltrace-worker: loads one plug-in file and runs its algorithms for the window or the runner,
// which start it (uWorkerProtocol.h). Not meant to be started by hand.
//
//   pixeltrace-worker --plugin FILE | --script FILE  PARENT-PID
#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "uWorkerServer.h"

int main(int argc, char* argv[]) {
  if (argc != 4 ||
      (std::strcmp(argv[1], "--plugin") != 0 && std::strcmp(argv[1], "--script") != 0)) {
    std::fputs("pixeltrace-worker: wird von PixelTrace gestartet, nicht von Hand\n", stderr);
    return 2;
  }
  // The worker ends with the program that started it, even when its plug-in never returns.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != static_cast<pid_t>(std::atol(argv[3]))) {
    return 1;
  }
  std::signal(SIGPIPE, SIG_IGN);
  TWorkerServer oServer(argv[2], std::strcmp(argv[1], "--script") == 0);
  // Straight out: a plug-in's threads or static objects must not hold the exit up.
  std::fflush(nullptr);
  _exit(oServer.Serve());
}
