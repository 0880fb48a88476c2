// SPDX-License-Identifier: MIT
// The program's algorithms, one registration line each, in the order of the window's list (an
// algorithm joins the group of its category there) and of the runner's help.
#include "uAlgorithmRegistry.h"

#define PT_ALGORITHMS(X)   \
  X(LineTrace1Algorithm)   \
  X(LineTrace2Algorithm)   \
  X(ZhangSuenAlgorithm)    \
  X(MooreContourAlgorithm) \
  X(RobotDfsAlgorithm)     \
  X(WavefrontAlgorithm)    \
  X(WallFollowerAlgorithm) \
  X(AStarAlgorithm)

// Each description's maker, defined in the algorithm's own file.
#define PT_DECLARE(Maker) TAlgorithmInfo Maker();
PT_ALGORITHMS(PT_DECLARE)
#undef PT_DECLARE

TAlgorithmRegistry& AlgorithmRegistry() {
#define PT_MAKE(Maker) Maker(),
  static TAlgorithmRegistry oRegistry({PT_ALGORITHMS(PT_MAKE)});
#undef PT_MAKE
  return oRegistry;
}

const TAlgorithmRegistry& Algorithms() {
  return AlgorithmRegistry();
}
