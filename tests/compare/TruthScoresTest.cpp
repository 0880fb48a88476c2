// SPDX-License-Identifier: MIT
// The scores against a truth: worked examples, the perfect result, and the geometry they rest
// on against brute force.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "uAlgorithmRegistry.h"
#include "uPatternRun.h"
#include "uRasterise.h"
#include "uRunMetrics.h"
#include "uSyntheticPatterns.h"
#include "uTruthScores.h"

namespace {

using TLines = std::vector<TPolylineD>;

// A straight polyline through every cell centre from (x0, y0) to (x1, y1), a point per cell.
TPolylineD CellsFrom(int x0, int y0, int x1, int y1) {
  TPolylineD arPoints;
  const int n = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
  for (int i = 0; i <= n; ++i) {
    arPoints.push_back({x0 + (n == 0 ? 0.0 : double(x1 - x0) * i / n),
                        y0 + (n == 0 ? 0.0 : double(y1 - y0) * i / n)});
  }
  return arPoints;
}

const double NaN = std::nan("");

struct TScoreCase {
  const char* sName;
  TLines arTruth;
  TLines arResult;
  double dRecall;
  double dPrecision;
  double dHausdorff;
  double dFragments;
};

void ExpectScore(double dExpected, double dActual, const char* sWhat) {
  if (std::isnan(dExpected)) {
    EXPECT_TRUE(std::isnan(dActual)) << sWhat << " " << dActual;
  } else {
    EXPECT_NEAR(dExpected, dActual, 1e-9) << sWhat;
  }
}

}  // namespace

// Truth mostly a line of length 10 along row 5, from column 2 to 12; the figures by hand.
TEST(TruthScores, MatchHandWorkedFigures) {
  const TLines arRow5 = {{{2, 5}, {12, 5}}};
  const std::vector<TScoreCase> arCases = {
      {"exakt", arRow5, {CellsFrom(2, 5, 12, 5)}, 1, 1, 0, 1},
      {"eine Zeile daneben zählt noch", arRow5, {CellsFrom(2, 6, 12, 6)}, 1, 1, 1, 1},
      {"zwei Zeilen daneben nicht mehr", arRow5, {CellsFrom(2, 7, 12, 7)}, 0, 0, 2, 1},
      // Covers the truth from 2 to 7 (its end at 6 plus 1 cell); (12, 5) is 6 from (6, 5).
      {"halb", arRow5, {CellsFrom(2, 5, 6, 5)}, 0.5, 1, 6, 1},
      // The gap from 6 to 8 lies within 1 of either piece; (7, 5) is 1 from both.
      {"zweigeteilt", arRow5, {CellsFrom(2, 5, 6, 5), CellsFrom(8, 5, 12, 5)}, 1, 1, 1, 2},
      // The README's example: a stray point 3 cells off, and (12, 5) 3 * sqrt(2) from it.
      {"mit Streupunkt",
       arRow5,
       {CellsFrom(2, 5, 6, 5), {{9, 8}}},
       0.5,
       5.0 / 6.0,
       3 * std::sqrt(2.0),
       2},
      {"diagonal", {{{2, 2}, {10, 10}}}, {CellsFrom(2, 2, 10, 10)}, 1, 1, 0, 1},
      // The cross's upright (7, 1)-(7, 9) is found from 4 to 6 only: 10 + 2 of 18.
      {"Kreuz, nur waagrecht gefunden",
       {{{2, 5}, {12, 5}}, {{7, 1}, {7, 9}}},
       {CellsFrom(2, 5, 12, 5)},
       12.0 / 18.0,
       1,
       4,
       0.5},
      {"kein Ergebnis", arRow5, {}, 0, NaN, NaN, 0},
  };
  for (const TScoreCase& rCase : arCases) {
    SCOPED_TRACE(rCase.sName);
    const TTruthScores oScores = ScoreAgainstTruth(rCase.arResult, TTruth{rCase.arTruth});
    ExpectScore(rCase.dRecall, oScores.dRecall, "recall");
    ExpectScore(rCase.dPrecision, oScores.dPrecision, "precision");
    ExpectScore(rCase.dHausdorff, oScores.dHausdorff, "hausdorff");
    ExpectScore(rCase.dFragments, oScores.dFragments, "fragments");
  }
}

namespace {

// The scores of the field, worked by hand: F-measure, Hausdorff and Chamfer distances, and the
// junction and end-point shares, at a tolerance.
struct TFieldCase {
  const char* sName;
  TLines arTruth;
  TLines arResult;
  double dTolerance;
  double dFMeasure;
  double dHausdorff;
  double dChamfer;
  double dJunctionRecall;
  double dJunctionPrecision;
  double dEndRecall;
  double dEndPrecision;
};

}  // namespace

// Truth mostly the row from (2, 5) to (12, 5) again; its ends are end points, the cross's middle
// a junction of degree 4.
TEST(TruthScores, FieldScoresMatchHandWorkedFigures) {
  const TLines arRow5 = {{{2, 5}, {12, 5}}};
  const TLines arCross = {{{2, 5}, {12, 5}}, {{7, 1}, {7, 9}}};
  const TLines arT = {{{6, 6}, {34, 6}}, {{20, 6}, {20, 26}}};
  // Along the truth beyond x = 6 the nearest is (6, 5) up to x = 9, then the stray point (9, 8):
  // 4.5 + (3 sqrt(18) + 9 asinh(1)) / 2 over 10 cells; from the result, the stray point's 3
  // weighs as one cell beside the 4 cells on the truth.
  const double dStrayFromTruth = (4.5 + 0.5 * (3 * std::sqrt(18.0) + 9 * std::asinh(1.0))) / 10;
  const std::vector<TFieldCase> arCases = {
      // Everything within 1: each side 1 from the other all along.
      {"eine Zeile daneben", arRow5, {CellsFrom(2, 6, 12, 6)}, 1, 1, 1, 1, NaN, NaN, 1, 1},
      // Two rows off is out of reach at 1, within reach at 2.
      {"zwei Zeilen daneben", arRow5, {CellsFrom(2, 7, 12, 7)}, 1, 0, 2, 2, NaN, NaN, 0, 0},
      {"zwei Zeilen, Toleranz 2", arRow5, {CellsFrom(2, 7, 12, 7)}, 2, 1, 2, 2, NaN, NaN, 1, 1},
      // Recall 0.5, precision 1: F = 2 / 3. From the truth: x - 6 beyond x = 6, 18 over 10.
      {"halb", arRow5, {CellsFrom(2, 5, 6, 5)}, 1, 2.0 / 3.0, 6, 0.9, NaN, NaN, 0.5, 0.5},
      // The README's example: precision 5 / 6, recall 0.5: F = 5 / 8.
      {"mit Streupunkt",
       arRow5,
       {CellsFrom(2, 5, 6, 5), {{9, 8}}},
       1,
       5.0 / 8.0,
       3 * std::sqrt(2.0),
       (3.0 / 5.0 + dStrayFromTruth) / 2,
       NaN,
       NaN,
       0.5,
       0.5},
      // The farthest truth point from a gap of 0.3 lies in its middle, between the points that
      // 1/8-cell steps along the truth would measure. The result's ends at the gap meet.
      {"Lücke zwischen Stützstellen",
       arRow5,
       {{{2, 5}, {5, 5}}, {{5.3, 5}, {12, 5}}},
       1,
       1,
       0.15,
       0.15 * 0.15 / 10 / 2,
       NaN,
       NaN,
       1,
       1},
      // Only the row found: recall 12 / 18, F = 0.8; along the upright |y - 5|, 16 over 18 cells;
      // the junction missed, the upright's ends too.
      {"Kreuz, nur waagrecht gefunden",
       arCross,
       {CellsFrom(2, 5, 12, 5)},
       1,
       0.8,
       4,
       16.0 / 18.0 / 2,
       0,
       NaN,
       0.5,
       1},
      // Line trace 1's T: the stem from (20, 7), one cell below the bar, meets it there (degree 3,
      // 1 from the truth's junction). Along the truth's first cell of stem the nearest is the bar,
      // then the stem's start: min(s, 1 - s), 1/4 over 48 cells.
      {"T, Stiel eine Zelle unter dem Balken",
       arT,
       {CellsFrom(6, 6, 34, 6), CellsFrom(20, 7, 20, 26)},
       1,
       1,
       0.5,
       0.25 / 48 / 2,
       1,
       1,
       1,
       1},
      // Lone points on both sides: no length, no F-measure; the distances over the points.
      {"Einzelpunkte",
       {{{3, 3}}, {{8.5, 4.25}}},
       {{{3, 4}}, {{9, 5}}},
       1,
       NaN,
       1,
       (1 + std::sqrt(0.8125)) / 2,
       NaN,
       NaN,
       NaN,
       NaN},
      {"kein Ergebnis", arCross, {}, 1, NaN, NaN, NaN, 0, NaN, 0, NaN},
      {"keine Wahrheit", {}, {CellsFrom(2, 5, 6, 5)}, 1, NaN, NaN, NaN, NaN, NaN, NaN, 0},
  };
  for (const TFieldCase& rCase : arCases) {
    SCOPED_TRACE(rCase.sName);
    for (const bool lPlain : {false, true}) {
      const TTruthScores o =
          lPlain ? ScoreAgainstTruthPlain(rCase.arResult, TTruth{rCase.arTruth}, rCase.dTolerance)
                 : ScoreAgainstTruth(rCase.arResult, TTruth{rCase.arTruth}, rCase.dTolerance);
      SCOPED_TRACE(lPlain ? "direkt" : "schnell");
      ExpectScore(rCase.dFMeasure, o.dFMeasure, "F-measure");
      ExpectScore(rCase.dHausdorff, o.dHausdorff, "hausdorff");
      ExpectScore(rCase.dChamfer, o.dChamfer, "chamfer");
      ExpectScore(rCase.dJunctionRecall, o.dJunctionRecall, "junction recall");
      ExpectScore(rCase.dJunctionPrecision, o.dJunctionPrecision, "junction precision");
      ExpectScore(rCase.dEndRecall, o.dEndRecall, "end recall");
      ExpectScore(rCase.dEndPrecision, o.dEndPrecision, "end precision");
    }
  }
}

// Where strokes meet and end: ends meeting, an end on another stroke, crossings, a closed
// stroke, ends that come near without meeting; a result's strokes meet across neighbouring cells.
TEST(StrokeNodes, JunctionsAndEndsOfHandDrawnStrokes) {
  // Where an end meets a stroke the junction lies on the stroke, at the foot of the end.
  const auto Foot = [](TPointD p, TPointD a, TPointD b) {
    const double t = ((p.x - a.x) * (b.x - a.x) + (p.y - a.y) * (b.y - a.y)) /
                     ((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y));
    return TPointD{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
  };
  const struct {
    const char* sName;
    TLines arLines;
    double dMeet;
    std::vector<TPointD> arJunctions;
    std::vector<TPointD> arEnds;
  } arCases[] = {
      {"Y aus drei Enden",
       {{{20, 16}, {10, 5}}, {{20, 16}, {30, 5}}, {{20, 16}, {20, 28}}},
       TruthMeet,
       {{20, 16}},
       {{10, 5}, {30, 5}, {20, 28}}},
      {"T, Ende auf dem Balken",
       {{{6, 6}, {34, 6}}, {{20, 6}, {20, 26}}},
       TruthMeet,
       {{20, 6}},
       {{6, 6}, {34, 6}, {20, 26}}},
      // Hershey's A: the bar ends a quarter cell inside the legs; the apex, where two legs end,
      // is a corner (degree 2).
      {"A, Querstrich knapp an den Schenkeln",
       {{{20, 4}, {12, 25}}, {{20, 4}, {28, 25}}, {{15.3, 17}, {24.7, 17}}},
       TruthMeet,
       {Foot({15.3, 17}, {20, 4}, {12, 25}), Foot({24.7, 17}, {20, 4}, {28, 25})},
       {{12, 25}, {28, 25}}},
      {"Kreuzung",
       {{{2, 5}, {12, 5}}, {{7, 1}, {7, 9}}},
       TruthMeet,
       {{7, 5}},
       {{2, 5}, {12, 5}, {7, 1}, {7, 9}}},
      {"geschlossen", {{{1, 1}, {5, 1}, {5, 5}, {1, 1}}}, TruthMeet, {}, {}},
      {"P: Ende auf dem eigenen Stamm",
       {{{2, 10}, {2, 2}, {6, 2}, {6, 6}, {2, 6}}},
       TruthMeet,
       {{2, 6}},
       {{2, 10}}},
      // Without a cell between them the ends of a result's strokes meet; a short stroke's own
      // ends do not.
      {"Ergebnis: Stücke einer Linie",
       {CellsFrom(1, 1, 5, 1), CellsFrom(6, 1, 9, 1), {{10, 2}, {11, 2}}},
       ResultMeet,
       {},
       {{1, 1}, {11, 2}}},
      {"Ergebnis: Stiel eine Zelle unter dem Balken",
       {CellsFrom(1, 1, 9, 1), CellsFrom(5, 2, 5, 8)},
       ResultMeet,
       {{5, 1}},
       {{1, 1}, {9, 1}, {5, 8}}},
      {"Einzelpunkte zählen nicht", {{{3, 3}}, {{4, 3}, {4, 3}}}, ResultMeet, {}, {}},
  };
  const auto Same = [](const std::vector<TPointD>& arExpected, const std::vector<TPointD>& arGot) {
    ASSERT_EQ(arExpected.size(), arGot.size());
    for (const TPointD& p : arExpected) {
      EXPECT_TRUE(std::any_of(arGot.begin(), arGot.end(),
                              [&](const TPointD& q) { return Distance(p, q) < 1e-9; }))
          << p.x << ", " << p.y;
    }
  };
  for (const auto& rCase : arCases) {
    SCOPED_TRACE(rCase.sName);
    const TStrokeNodes oNodes =
        FindStrokeNodes(rCase.arLines, TSegmentIndex(rCase.arLines), rCase.dMeet);
    Same(rCase.arJunctions, oNodes.arJunctions);
    Same(rCase.arEnds, oNodes.arEnds);
  }
}

// Whatever the truth, a result that is the truth itself is perfect: every synthetic pattern's
// truth, and random polylines with points off the cell centres.
TEST(TruthScores, ResultEqualToTheTruthScoresPerfectly) {
  std::vector<TTruth> arTruths;
  for (const TSyntheticPattern& oPattern : SyntheticPatterns()) {
    arTruths.push_back(oPattern.oTruth);
  }
  std::mt19937 oRandom(7);
  std::uniform_real_distribution<double> oX(0.0, 40.0);
  std::uniform_real_distribution<double> oY(0.0, 30.0);
  for (int iTruth = 0; iTruth < 50; ++iTruth) {
    TTruth oTruth;
    for (int iLine = 0; iLine < 1 + iTruth % 4; ++iLine) {
      TPolylineD& rLine = oTruth.arPolylines.emplace_back();
      for (int i = 0; i < 1 + (iTruth + iLine) % 6; ++i) {
        rLine.push_back({oX(oRandom), oY(oRandom)});
      }
    }
    arTruths.push_back(oTruth);
  }
  for (std::size_t i = 0; i < arTruths.size(); ++i) {
    SCOPED_TRACE(i);
    const TTruthScores oScores = ScoreAgainstTruth(arTruths[i].arPolylines, arTruths[i]);
    // A truth of lone points has no length to find.
    bool lLength = false;
    for (const TPolylineD& rLine : arTruths[i].arPolylines) {
      lLength = lLength || PolylineLength(rLine) > 0.0;
    }
    ExpectScore(lLength ? 1.0 : NaN, oScores.dRecall, "recall");
    EXPECT_DOUBLE_EQ(1.0, oScores.dPrecision);
    EXPECT_NEAR(0.0, oScores.dHausdorff, 1e-9);
    EXPECT_DOUBLE_EQ(1.0, oScores.dFragments);
  }
}

// The set-based passes measure from the straightened result: it must be the same points.
TEST(TruthScores, StraighteningLeavesOutOnlyPointsPassedStraightThrough) {
  const struct {
    const char* sName;
    TLines arLines;
    TLines arExpected;
  } arCases[] = {
      {"eine Zeile", {CellsFrom(1, 2, 6, 2)}, {{{1, 2}, {6, 2}}}},
      {"Ecke", {{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}}}, {{{0, 0}, {2, 0}, {2, 2}}}},
      {"Diagonale, halbe Zellen", {{{0, 0}, {0.5, 0.5}, {1, 1}}}, {{{0, 0}, {1, 1}}}},
      {"Umkehr bleibt", {{{0, 0}, {2, 0}, {1, 0}}}, {{{0, 0}, {2, 0}, {1, 0}}}},
      {"Wiederholung", {{{3, 3}, {3, 3}, {4, 3}, {4, 3}, {5, 3}}}, {{{3, 3}, {5, 3}}}},
      {"Einzelpunkt", {{{7, 7}, {7, 7}}, {{1, 1}}}, {{{7, 7}}, {{1, 1}}}},
      {"abseits der halben Zellen",
       {{{0, 0}, {0.3, 0}, {1, 0}}, {{0.3, 0}, {1, 0}, {2, 0}}},
       {{{0, 0}, {0.3, 0}, {1, 0}}, {{0.3, 0}, {1, 0}, {2, 0}}}},
      {"keine Linien", {}, {}},
  };
  TLines arStraight = {{{9, 9}}, {{8, 8}}, {{7, 7}}};  // overwritten
  for (const auto& rCase : arCases) {
    SCOPED_TRACE(rCase.sName);
    StraightenPolylines(rCase.arLines, arStraight);
    ASSERT_EQ(rCase.arExpected.size(), arStraight.size());
    for (std::size_t i = 0; i < arStraight.size(); ++i) {
      EXPECT_TRUE(rCase.arExpected[i] == arStraight[i]) << "Linie " << i;
    }
  }
}

// The recall's exact lengths against a fine sampling of the truth, the index's nearest distance
// against every segment, and the exact Hausdorff and Chamfer distances against measuring at fine
// sample points, on random polylines (points off the grid included).
TEST(TruthScores, GeometryAgreesWithBruteForce) {
  std::mt19937 oRandom(11);
  std::uniform_real_distribution<double> oX(-3.0, 44.0);
  std::uniform_real_distribution<double> oY(-3.0, 34.0);
  // lAxes: every step along one axis, in turn.
  const auto RandomLines = [&](int iLines, int iPoints, bool lAxes) {
    TLines arLines(static_cast<std::size_t>(iLines));
    for (TPolylineD& rLine : arLines) {
      const TPointD oStart{oX(oRandom), oY(oRandom)};
      rLine.push_back(oStart);
      for (int i = 1; i < iPoints; ++i) {
        // Short steps, as traces have, with a long one now and then.
        const double dReach = i % 5 == 0 ? 15.0 : 2.0;
        std::uniform_real_distribution<double> oStep(-dReach, dReach);
        const double dx = lAxes && i % 2 == 0 ? 0.0 : oStep(oRandom);
        const double dy = lAxes && i % 2 == 1 ? 0.0 : oStep(oRandom);
        rLine.push_back({rLine.back().x + dx, rLine.back().y + dy});
      }
    }
    return arLines;
  };
  const auto BruteDistance = [](const TLines& arLines, TPointD p) {
    double dBest = INFINITY;
    for (const TPolylineD& rLine : arLines) {
      for (std::size_t i = 0; i < rLine.size(); ++i) {
        dBest =
            std::min(dBest, SegmentDistance(p, rLine[i], rLine[i + 1 < rLine.size() ? i + 1 : i]));
      }
    }
    return dBest;
  };
  // The farthest that a sample point of arFrom lies from arTo: its points and points at most
  // dStep apart along its segments.
  const auto BruteFarthest = [&](const TLines& arFrom, const TLines& arTo, double dStep) {
    double dFarthest = 0.0;
    for (const TPolylineD& rLine : arFrom) {
      for (std::size_t i = 0; i < rLine.size(); ++i) {
        dFarthest = std::max(dFarthest, BruteDistance(arTo, rLine[i]));
        if (i + 1 < rLine.size()) {
          const TPointD a = rLine[i];
          const TPointD b = rLine[i + 1];
          const int n = static_cast<int>(std::ceil(Distance(a, b) / dStep));
          for (int k = 1; k < n; ++k) {
            const double t = static_cast<double>(k) / n;
            dFarthest = std::max(
                dFarthest, BruteDistance(arTo, {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)}));
          }
        }
      }
    }
    return dFarthest;
  };
  for (int iCase = 0; iCase < 30; ++iCase) {
    // Every fourth result is long, a trace's many short segments, so that the index's bins are
    // used rather than a look at each segment.
    const bool lAxes = iCase % 3 == 0;
    const TLines arResult = iCase % 4 == 0 ? RandomLines(2, 250, lAxes)
                                           : RandomLines(1 + iCase % 5, 1 + iCase % 12, lAxes);
    const TLines arTruth = RandomLines(1 + iCase % 3, 2 + iCase % 4, lAxes);
    const TSegmentIndex oIndex(arResult);
    // Exact: at least as far as any sample point, and at most half a sample step further, as a
    // distance changes no faster than the point moves.
    constexpr double Step = 1.0 / 64.0;
    const double dSampled =
        std::max(BruteFarthest(arResult, arTruth, Step), BruteFarthest(arTruth, arResult, Step));
    const double dHausdorff = ScoreAgainstTruth(arResult, TTruth{arTruth}).dHausdorff;
    EXPECT_GE(dHausdorff, dSampled - 1e-9) << "case " << iCase;
    EXPECT_LE(dHausdorff, dSampled + Step / 2.0 + 1e-9) << "case " << iCase;
    // The Chamfer distance's exact integrals against the midpoint rule: off by at most a
    // sample's length squared over 4 per sample, a distance being 1-Lipschitz.
    const auto BruteMean = [&](const TLines& arFrom, const TLines& arTo) {
      double dSum = 0.0;
      double dLength = 0.0;
      for (const TPolylineD& rLine : arFrom) {
        if (rLine.size() == 1) {
          dSum += BruteDistance(arTo, rLine[0]);
          dLength += 1.0;
        }
        for (std::size_t i = 1; i < rLine.size(); ++i) {
          const TPointD a = rLine[i - 1];
          const TPointD b = rLine[i];
          const int n = std::max(1, static_cast<int>(std::ceil(Distance(a, b) / Step)));
          for (int k = 0; k < n; ++k) {
            const double t = (k + 0.5) / n;
            dSum += BruteDistance(arTo, {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)}) *
                    Distance(a, b) / n;
          }
          dLength += Distance(a, b);
        }
      }
      return dSum / dLength;
    };
    EXPECT_NEAR((BruteMean(arResult, arTruth) + BruteMean(arTruth, arResult)) / 2.0,
                ScoreAgainstTruth(arResult, TTruth{arTruth}).dChamfer, Step / 4.0)
        << "case " << iCase;
    for (int i = 0; i < 200; ++i) {
      const TPointD p{oX(oRandom), oY(oRandom)};
      ASSERT_NEAR(BruteDistance(arResult, p), oIndex.Distance(p), 1e-9);
    }
    for (const TPolylineD& rLine : arTruth) {
      for (std::size_t i = 1; i < rLine.size(); ++i) {
        const TPointD a = rLine[i - 1];
        const TPointD b = rLine[i];
        constexpr int Samples = 4000;
        double dNear = 0.0;
        for (int k = 0; k < Samples; ++k) {
          const double t = (k + 0.5) / Samples;
          dNear += BruteDistance(arResult, {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)}) <= 1.0;
        }
        // Each end of a covered part is off by at most one sample's length.
        EXPECT_NEAR(dNear / Samples * Distance(a, b), oIndex.LengthWithin(a, b, 1.0),
                    8.0 * Distance(a, b) / Samples + 1e-9)
            << "case " << iCase;
      }
    }
  }
}

namespace {

void ExpectSameScores(const TTruthScores& oPlain, const TTruthScores& oFast) {
  ExpectScore(oPlain.dRecall, oFast.dRecall, "recall");
  ExpectScore(oPlain.dPrecision, oFast.dPrecision, "precision");
  ExpectScore(oPlain.dHausdorff, oFast.dHausdorff, "hausdorff");
  ExpectScore(oPlain.dFragments, oFast.dFragments, "fragments");
}

// Each registered algorithm's result on oPattern (the robots from the first pattern cell).
std::vector<TLines> ResultsOfEveryAlgorithm(const TPixelCellStore& oPattern) {
  TCell oStart{20, 15};
  for (int iy = 1; iy <= 30 && oStart == TCell{20, 15}; ++iy) {
    for (int ix = 1; ix <= 40; ++ix) {
      if (!oPattern.IsEmptyPixelColor(ix, iy)) {
        oStart = {ix, iy};
        break;
      }
    }
  }
  std::vector<TLines> arResults;
  for (const TAlgorithmInfo& rAlgorithm : Algorithms().All()) {
    TRunSetup oSetup = TRunSetup::Of(rAlgorithm);
    oSetup.oStart = oStart;
    arResults.push_back(ResultPolylines(RunPattern(RunStartCells(oPattern), oSetup, false)));
  }
  return arResults;
}

}  // namespace

// The scores the runner and the view use pass over what cannot change a figure; they must agree
// with measuring everything: on every algorithm's results over the synthetic patterns and over
// patterns drawn from random truths (one prepared truth serving all runs of a pattern, as in a
// comparison), and on awkward hand-made results.
TEST(TruthScores, AgreeWithMeasuringEverything) {
  std::vector<TSyntheticPattern> arPatterns = SyntheticPatterns();
  std::mt19937 oRandom(2026);
  std::uniform_real_distribution<double> oX(1.0, 40.0);
  std::uniform_real_distribution<double> oY(1.0, 30.0);
  for (int i = 0; i < 40; ++i) {
    TSyntheticPattern& rPattern = arPatterns.emplace_back();
    rPattern.sName = "zufall-" + std::to_string(i);
    for (int iLine = 0; iLine < 1 + i % 4; ++iLine) {
      TPolylineD& rLine = rPattern.oTruth.arPolylines.emplace_back();
      for (int k = 0; k < 2 + (i + iLine) % 4; ++k) {
        rLine.push_back({oX(oRandom), oY(oRandom)});
      }
      RasterisePolyline(rPattern.oCells, rLine, 1 + i % 3);
    }
  }
  for (const TSyntheticPattern& rPattern : arPatterns) {
    const TPreparedTruth oPrepared(rPattern.oTruth);
    const std::vector<TLines> arResults = ResultsOfEveryAlgorithm(rPattern.oCells);
    for (std::size_t a = 0; a < arResults.size(); ++a) {
      SCOPED_TRACE(rPattern.sName + " " + Algorithms().All()[a].sKey);
      ExpectSameScores(ScoreAgainstTruthPlain(arResults[a], rPattern.oTruth),
                       ScoreAgainstTruth(arResults[a], oPrepared));
    }
  }

  const TLines arRow5 = {{{2, 5}, {12, 5}}};
  const TLines arLonePoints = {{{3, 3}}, {{8.5, 4.25}}, {{20, 20}, {20, 20}}};
  const struct {
    const char* sName;
    TLines arTruth;
    TLines arResult;
  } arCases[] = {
      {"leeres Ergebnis", arRow5, {}},
      {"Wahrheit aus Einzelpunkten, gefunden", arLonePoints, {{{3, 4}}, {{9, 5}}, {{20, 21}}}},
      {"Wahrheit aus Einzelpunkten, einer fehlt", arLonePoints, {{{3, 4}}, {{9, 5}}}},
      {"Einzelpunkte und wiederholte Punkte",
       arRow5,
       {{{4, 6}}, {{7, 5}, {7, 5}, {8, 6}}, {{30, 20}}}},
      {"lange Schritte und Punkte außerhalb des Rasters",
       {{{-5, -5}, {50, 40}}, {{0, 30}, {40, 0}}},
       {{{-3, -2}, {10, 10}, {10.5, 9.25}, {45, 38}}, {{1, 29}, {39.5, 1.5}}}},
      {"parallel knapp unter einer Zelle", arRow5, {CellsFrom(1, 6, 13, 6)}},
  };
  for (const auto& rCase : arCases) {
    SCOPED_TRACE(rCase.sName);
    ExpectSameScores(ScoreAgainstTruthPlain(rCase.arResult, TTruth{rCase.arTruth}),
                     ScoreAgainstTruth(rCase.arResult, TTruth{rCase.arTruth}));
  }

  // Random polylines off the cell centres, short steps and long ones, points off the grid.
  std::uniform_real_distribution<double> oAnyX(-3.0, 44.0);
  std::uniform_real_distribution<double> oAnyY(-3.0, 34.0);
  std::uniform_real_distribution<double> oStep(-1.2, 1.2);
  for (int iCase = 0; iCase < 60; ++iCase) {
    TLines arTruth(1 + iCase % 3);
    for (TPolylineD& rLine : arTruth) {
      for (int k = 0; k < 1 + iCase % 5; ++k) {
        rLine.push_back({oAnyX(oRandom), oAnyY(oRandom)});
      }
    }
    TLines arResult(1 + iCase % 4);
    for (TPolylineD& rLine : arResult) {
      rLine.push_back({oAnyX(oRandom), oAnyY(oRandom)});
      for (int k = 0; k < 80; ++k) {
        const bool lLong = k % 17 == 0;
        rLine.push_back({rLine.back().x + (lLong ? 6.0 : 1.0) * oStep(oRandom),
                         rLine.back().y + (lLong ? 6.0 : 1.0) * oStep(oRandom)});
      }
    }
    SCOPED_TRACE(iCase);
    ExpectSameScores(ScoreAgainstTruthPlain(arResult, TTruth{arTruth}),
                     ScoreAgainstTruth(arResult, TTruth{arTruth}));
  }
}
