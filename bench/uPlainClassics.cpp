// SPDX-License-Identifier: MIT
#include "uPlainClassics.h"

#include <cstdint>
#include <cstdlib>

namespace {

// A frame of white round the visible cells: cell (x, y) is entry y * stride + x.
struct TFlat {
  int iWidth;
  int iHeight;
  int iStride;
  std::vector<std::uint8_t> arDark;

  // The members are initialised in declaration order, so iStride can read iWidth. A 3 by 2 grid
  // gets stride 5 and 20 entries, and cell (3, 2) is entry 13. The frame stays 0, so a neighbour
  // offset added to a visible cell lands inside the array and reads white at the edge.
  explicit TFlat(const IPixelCells& oCells)
      : iWidth(oCells.GetGridWidth()),
        iHeight(oCells.GetGridHeight()),
        iStride(iWidth + 2),
        arDark(static_cast<std::size_t>((iWidth + 2) * (iHeight + 2)), 0) {
    for (int y = 1; y <= iHeight; ++y) {
      for (int x = 1; x <= iWidth; ++x) {
        arDark[At(x, y)] = oCells.IsEmptyPixelColor(x, y) ? 0 : 1;
      }
    }
  }
  std::size_t At(int x, int y) const { return static_cast<std::size_t>(y * iStride + x); }
  // Inverse of At; it holds for frame entries too, as x stays below iStride.
  TCell CellOf(int p) const { return {p % iStride, p / iStride}; }
};

// N, NE, E, SE, S, SW, W, NW.
constexpr int Dx[8] = {0, 1, 1, 1, 0, -1, -1, -1};
// y grows downwards, so N is -1. Even indexes are the edge neighbours and odd ones the diagonals;
// the loops below rely on this order being clockwise.
constexpr int Dy[8] = {-1, -1, 0, 1, 1, 1, 0, -1};

}  // namespace

TCellLines PlainZhangSuen(IPixelCells& oCells, TAlphaColor oRemoved, int* pIterations) {
  TFlat g(oCells);
  std::vector<std::uint8_t>& d = g.arDark;
  int o[8];
  for (int i = 0; i < 8; ++i) {
    // With stride 5 the offsets are -5, -4, 1, 6, 5, 4, -1, -6.
    o[i] = Dy[i] * g.iStride + Dx[i];
  }
  // Cells to remove are gathered here and cleared after the scan, so each test in a subiteration
  // sees the same pattern. Clearing at once would make the result depend on the scan order.
  std::vector<int> arGone;
  int iIterations = 0;
  for (bool lAny = true; lAny;) {
    ++iIterations;
    lAny = false;
    for (int iSub = 1; iSub <= 2; ++iSub) {
      arGone.clear();
      for (int y = 1; y <= g.iHeight; ++y) {
        for (int x = 1; x <= g.iWidth; ++x) {
          const int p = y * g.iStride + x;
          if (d[p] == 0) {
            continue;
          }
          int b = 0;
          int a = 0;
          for (int i = 0; i < 8; ++i) {
            b += d[p + o[i]];
            // Counts the steps from white to dark going once round the cell; & 7 closes the circle
            // from NW back to N.
            a += d[p + o[i]] == 0 && d[p + o[(i + 1) & 7]] == 1;
          }
          const int P2 = d[p + o[0]], P4 = d[p + o[2]], P6 = d[p + o[4]], P8 = d[p + o[6]];
          // The first subiteration takes cells with E or S white, or with both N and W white; the
          // second mirrors this with N or W, or both E and S. One pass for all sides would wipe
          // out strokes two cells thick.
          const bool lCut = iSub == 1 ? P2 * P4 * P6 == 0 && P4 * P6 * P8 == 0
                                      : P2 * P4 * P8 == 0 && P2 * P6 * P8 == 0;
          // Fewer than two dark neighbours means an end point or a lone cell, more than six means
          // the inside; a == 1 keeps cells that join separate dark runs.
          if (b >= 2 && b <= 6 && a == 1 && lCut) {
            arGone.push_back(p);
          }
        }
      }
      for (int p : arGone) {
        d[p] = 0;
        oCells.SetPixelColor(p % g.iStride, p / g.iStride, oRemoved);
      }
      // Either subiteration can keep the loop going, so it ends only after both removed nothing.
      lAny = lAny || !arGone.empty();
    }
  }
  if (pIterations != nullptr) {
    *pIterations = iIterations;
  }

  // Polylines: a walked pair is marked on its cell with the smaller number, by direction.
  std::vector<std::uint8_t> arWalked(d.size() * 8, 0);
  const auto Count = [&](int p) {
    int n = 0;
    for (int i = 0; i < 8; ++i) {
      n += d[p + o[i]];
    }
    return n;
  };
  // Mark(p, q) and Mark(q, p) give the same entry, so a pair is walked once from either side. With
  // stride 5, cells 7 and 13 differ by 6, which is SE, so the entry is 7 * 8 + 3 = 59. The two
  // must be neighbours, or the search runs past o.
  const auto Mark = [&](int p, int q) -> std::uint8_t& {
    const int lo = p < q ? p : q;
    const int iDelta = (p < q ? q : p) - lo;
    int iDir = 0;
    while (o[iDir] != iDelta) {
      ++iDir;
    }
    return arWalked[static_cast<std::size_t>(lo) * 8 + static_cast<std::size_t>(iDir)];
  };
  const auto Next = [&](int p) {
    for (int i = 0; i < 8; ++i) {
      if (d[p + o[i]] != 0 && Mark(p, p + o[i]) == 0) {
        return p + o[i];
      }
    }
    return -1;
  };
  TCellLines arLines;
  const auto Walk = [&](int s, int q, bool lLoop) {
    std::vector<TCell> arLine = {g.CellOf(s)};
    for (int p = s;;) {
      // Marked before Next is asked, otherwise the walk would turn straight back.
      Mark(p, q) = 1;
      arLine.push_back(g.CellOf(q));
      p = q;
      const int n = Count(p);
      // An open walk stops at an end point or junction, a loop when it is back at s. Next comes
      // last because it overwrites q, which must happen only when the walk goes on.
      if ((!lLoop && (n == 1 || n >= 3)) || (lLoop && p == s) || (q = Next(p)) < 0) {
        break;
      }
    }
    arLines.push_back(std::move(arLine));
  };
  for (int y = 1; y <= g.iHeight; ++y) {
    for (int x = 1; x <= g.iWidth; ++x) {
      const int p = y * g.iStride + x;
      if (d[p] == 0) {
        continue;
      }
      const int n = Count(p);
      // Leaves an end point or junction along each pair not yet walked. A line between two end
      // points is already marked when the scan reaches the second one, so it is not listed twice.
      for (int q; (n == 1 || n >= 3) && (q = Next(p)) >= 0;) {
        Walk(p, q, false);
      }
      if (n == 0) {
        arLines.push_back({g.CellOf(p)});
      }
    }
  }
  // The pairs still unwalked belong to rings in which each cell has exactly two neighbours. Their
  // lists begin and end with the same cell.
  for (int y = 1; y <= g.iHeight; ++y) {
    for (int x = 1; x <= g.iWidth; ++x) {
      const int p = y * g.iStride + x;
      for (int q; d[p] != 0 && (q = Next(p)) >= 0;) {
        Walk(p, q, true);
      }
    }
  }
  return arLines;
}

TCellLines PlainMoore(IPixelCells& oCells, bool lHoles, TAlphaColor oOuter, TAlphaColor oHole) {
  TFlat g(oCells);
  const std::vector<std::uint8_t>& d = g.arDark;
  int o[8];
  for (int i = 0; i < 8; ++i) {
    o[i] = Dy[i] * g.iStride + Dx[i];
  }
  const auto Visible = [&](int p) {
    const int x = p % g.iStride;
    const int y = p / g.iStride;
    return x >= 1 && y >= 1 && x <= g.iWidth && y <= g.iHeight;
  };
  // The last mark painted on each cell: 1 for outer contours, 2 for holes. Passing a cell again in
  // the same kind of contour writes no colour, while a hole repaints a cell of an outer contour
  // once.
  std::vector<std::uint8_t> arPainted(d.size(), 0);
  const auto Paint = [&](int p, std::uint8_t iMark, TAlphaColor oColor) {
    if (arPainted[p] != iMark) {
      arPainted[p] = iMark;
      oCells.SetPixelColor(p % g.iStride, p / g.iStride, oColor);
    }
  };
  std::size_t iDark = 0;
  for (std::uint8_t c : d) {
    iDark += c;
  }
  TCellLines arLines;
  // iBack is the direction from s to a white cell; the search for the next dark cell goes
  // clockwise from just after it.
  const auto Trace = [&](int s, int iBack, std::uint8_t iMark, TAlphaColor oColor) {
    std::vector<TCell> arLine = {g.CellOf(s)};
    Paint(s, iMark, oColor);
    int p = s;
    int iSecond = -1;
    while (arLine.size() < 8 * iDark + 2) {
      int k = 1;
      while (k < 8 && d[p + o[(iBack + k) & 7]] == 0) {
        ++k;
      }
      // No dark neighbour: a lone cell gives the closed contour s, s.
      if (k == 8) {
        arLine.push_back(g.CellOf(s));
        break;
      }
      const int iDir = (iBack + k) & 7;
      const int q = p + o[iDir];
      // Merely reaching s is not the end, as a contour can pass through it several times. It ends
      // when s would be left for the same second cell again.
      if (p == s && q == iSecond) {
        break;
      }
      iSecond = iSecond < 0 ? q : iSecond;
      // w is the white cell looked at just before q, and it touches q as well. After a step E, w
      // is NE of p and thus N of q, so iBack becomes 0.
      const int w = p + o[(iDir + 7) & 7];
      iBack = 0;
      while (q + o[iBack] != w) {
        ++iBack;
      }
      p = q;
      arLine.push_back(g.CellOf(p));
      Paint(p, iMark, oColor);
    }
    arLines.push_back(std::move(arLine));
  };
  std::vector<int> arLabel(d.size(), 0);
  std::vector<int> arStack;
  // Labels the region of s (dark: 8 neighbours, white: 4); true when it stays off the edge.
  const auto Fill = [&](int s, int iLabel, std::uint8_t iDarkness) {
    bool lEnclosed = true;
    arStack.assign(1, s);
    arLabel[s] = iLabel;
    while (!arStack.empty()) {
      const int p = arStack.back();
      arStack.pop_back();
      // White takes every second direction, N, E, S and W, so a white region does not leak through
      // a diagonal dark line.
      for (int i = 0; i < 8; i += iDarkness != 0 ? 1 : 2) {
        const int q = p + o[i];
        if (!Visible(q)) {
          // The fill goes on after touching the edge, so that the whole region is labelled and not
          // started again.
          lEnclosed = false;
        } else if (d[q] == iDarkness && arLabel[q] == 0) {
          arLabel[q] = iLabel;
          arStack.push_back(q);
        }
      }
    }
    return lEnclosed;
  };
  int iLabel = 0;
  for (int y = 1; y <= g.iHeight; ++y) {
    for (int x = 1; x <= g.iWidth; ++x) {
      const int p = y * g.iStride + x;
      if (d[p] != 0 && arLabel[p] == 0) {
        Fill(p, ++iLabel, 1);
        // p is the first cell of its component in row order, so its W neighbour (6) is white.
        Trace(p, 6, 1, oOuter);
      }
    }
  }
  if (lHoles) {
    std::fill(arLabel.begin(), arLabel.end(), 0);
    for (int y = 1; y <= g.iHeight; ++y) {
      for (int x = 1; x <= g.iWidth; ++x) {
        const int p = y * g.iStride + x;
        if (d[p] == 0 && arLabel[p] == 0 && Fill(p, ++iLabel, 0)) {
          // The hole's first cell has a dark W neighbour, p - 1, seen from which the hole lies E
          // (2).
          Trace(p - 1, 2, 2, oHole);
        }
      }
    }
  }
  return arLines;
}

std::vector<TCell> PlainWavefront(IPixelCells& oCells, TCell oStart, TAlphaColor oStartColor,
                                  const std::vector<TAlphaColor>& arGradient) {
  TFlat g(oCells);
  const int o[4] = {-g.iStride, 1, g.iStride, -1};  // N, E, S, W
  std::vector<int> arDistance(g.arDark.size(), -1);
  std::vector<int> arQueue;
  arQueue.reserve(g.arDark.size());
  const int s = static_cast<int>(g.At(oStart.ix, oStart.iy));
  arDistance[s] = 0;
  arQueue.push_back(s);
  oCells.SetPixelColor(oStart.ix, oStart.iy, oStartColor);
  int iLargest = 0;
  // The queue grows inside the loop, hence the index. A cell enters it once, when its distance is
  // set.
  for (std::size_t i = 0; i < arQueue.size(); ++i) {
    const int p = arQueue[i];
    for (int k = 0; k < 4; ++k) {
      const int q = p + o[k];
      if (g.arDark[q] != 0 && arDistance[q] < 0) {
        arDistance[q] = arDistance[p] + 1;
        // Distances leave the queue in rising order, so the last one set is the largest.
        iLargest = arDistance[q];
        arQueue.push_back(q);
        // Distance 1 takes colour 0; with three colours distance 4 takes colour 0 again.
        // arGradient must not be empty once a cell is reached.
        oCells.SetPixelColor(q % g.iStride, q / g.iStride,
                             arGradient[(arDistance[q] - 1) % arGradient.size()]);
      }
    }
  }
  int t = s;
  for (int p = 0; p < static_cast<int>(arDistance.size()); ++p) {
    // Among equally far cells the first in row order wins; if the wave reached nothing, that is
    // the start.
    if (arDistance[p] == iLargest) {
      t = p;
      break;
    }
  }
  std::vector<TCell> arPath(static_cast<std::size_t>(iLargest) + 1);
  int iHeading = 0;
  for (int p = t; arDistance[p] >= 0;) {
    arPath[static_cast<std::size_t>(arDistance[p])] = g.CellOf(p);
    // Must stop here: unreached cells hold -1, which would pass as one less than 0.
    if (arDistance[p] == 0) {
      break;
    }
    // Tries left, straight on, right, then back, relative to the last step; this settles which of
    // several shortest paths is returned.
    for (int iTurn : {3, 0, 1, 2}) {
      const int k = (iHeading + iTurn) & 3;
      if (arDistance[p + o[k]] == arDistance[p] - 1) {
        p += o[k];
        iHeading = k;
        break;
      }
    }
  }
  return arPath;
}

std::vector<TCell> PlainWallFollower(IPixelCells& oCells, TCell oStart, TAlphaColor oStartColor,
                                     const TAlphaColor (&arVisitColors)[3]) {
  TFlat g(oCells);
  // Each cell can be left in four directions, which bounds the walk.
  const std::size_t iLimit = 4 * static_cast<std::size_t>(g.iWidth * g.iHeight);
  const int o[4] = {-g.iStride, 1, g.iStride, -1};  // N, E, S, W
  std::vector<int> arVisits(g.arDark.size(), 0);
  std::vector<TCell> arPath;
  const auto Enter = [&](int p) {
    arPath.push_back(g.CellOf(p));
    const int n = ++arVisits[p];
    oCells.SetPixelColor(p % g.iStride, p / g.iStride, arVisitColors[n < 3 ? n - 1 : 2]);
  };
  const int s = static_cast<int>(g.At(oStart.ix, oStart.iy));
  Enter(s);
  // Written after Enter, so the start gets two colour writes and ends with its own; a later visit
  // paints it over.
  oCells.SetPixelColor(oStart.ix, oStart.iy, oStartColor);
  g.arDark[s] = 1;  // the painted start is a pattern cell from now on
  int iHeading = 0;
  while (iHeading < 4 && g.arDark[s + o[iHeading]] == 0) {
    ++iHeading;
  }
  if (iHeading == 4) {
    return arPath;
  }
  int iFirst = -1;
  for (int p = s; arPath.size() <= iLimit;) {
    int k = -1;
    // Right, straight on, left, back: heading E tries S, E, N, W.
    for (int iTurn : {1, 0, 3, 2}) {
      if (g.arDark[p + o[(iHeading + iTurn) & 3]] != 0) {
        k = (iHeading + iTurn) & 3;
        break;
      }
    }
    // Ends when the start is about to be left in its first direction again, so a closed walk lists
    // the start at its end too.
    if (k < 0 || (p == s && k == iFirst)) {
      break;
    }
    iFirst = iFirst < 0 ? k : iFirst;
    p += o[k];
    iHeading = k;
    Enter(p);
  }
  return arPath;
}
