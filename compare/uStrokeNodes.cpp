// SPDX-License-Identifier: MIT
#include "uStrokeNodes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Where a polyline's segments lie among the index's, and how far along it each begins.
struct TLineInfo {
  int iFirst = 0;               // its first segment's number
  int iCount = 0;               // its segments
  std::vector<double> arStart;  // the way along it to each segment's start
  double dLength = 0.0;
};

// A segment's polyline and place in it.
struct TSegmentOwner {
  int iLine = 0;
  int iIndex = 0;
};

struct TNode {
  TPointD oAt;              // where it was first found
  std::vector<int> arEnds;  // the ends in it: polyline * 2 (its start) or * 2 + 1 (its end)
  TPointD oEndSum;          // their places together
};

// A node's degree, and where it lies: on a stroke passing through it, nearest to where it was
// found; else amid the ends in it.
struct TDegree {
  int iDegree = 0;
  TPointD oAt;
};

class TNodeFinder {
 public:
  TNodeFinder(const std::vector<TPolylineD>& arLines, const TSegmentIndex& oIndex, double dMeet)
      : m_rIndex(oIndex), m_dMeet(std::max(dMeet, 1e-9)) {
    for (const TPolylineD& rLine : arLines) {
      TLineInfo& rInfo = m_arLines.emplace_back();
      rInfo.iFirst = static_cast<int>(m_arOwners.size());
      rInfo.iCount = rLine.size() == 1 ? 1 : static_cast<int>(rLine.size()) - 1;
      for (int k = 0; k < rInfo.iCount; ++k) {
        m_arOwners.push_back({static_cast<int>(m_arLines.size()) - 1, k});
        rInfo.arStart.push_back(rInfo.dLength);
        const TSegmentIndex::TSegment& s = oIndex.Segment(rInfo.iFirst + k);
        rInfo.dLength += Distance(s.a, s.b);
      }
    }
  }

  TStrokeNodes Find() {
    for (std::size_t i = 0; i < m_arLines.size(); ++i) {
      if (m_arLines[i].dLength > 0.0) {
        const TLineInfo& r = m_arLines[i];
        Place(m_rIndex.Segment(r.iFirst).a, static_cast<int>(2 * i));
        Place(m_rIndex.Segment(r.iFirst + r.iCount - 1).b, static_cast<int>(2 * i + 1));
      }
    }
    AddCrossings();
    TStrokeNodes oNodes;
    for (const TNode& rNode : m_arNodes) {
      const TDegree oDegree = Degree(rNode);
      if (oDegree.iDegree >= 3) {
        oNodes.arJunctions.push_back(oDegree.oAt);
      } else if (oDegree.iDegree == 1) {
        oNodes.arEnds.push_back(oDegree.oAt);
      }
    }
    return oNodes;
  }

 private:
  // The segments whose boxes come within dReach of the box round a-b: from the index's bins, or
  // where it has none, from all of them.
  void Near(TPointD a, TPointD b, double dReach, std::vector<int>& rNear) const {
    if (m_rIndex.Binned()) {
      m_rIndex.SegmentsNear(a, b, dReach, rNear);
      return;
    }
    rNear.clear();
    const double x0 = std::min(a.x, b.x) - dReach;
    const double x1 = std::max(a.x, b.x) + dReach;
    const double y0 = std::min(a.y, b.y) - dReach;
    const double y1 = std::max(a.y, b.y) + dReach;
    for (int j = 0; j < m_rIndex.SegmentCount(); ++j) {
      const TSegmentIndex::TSegment& t = m_rIndex.Segment(j);
      if (std::min(t.a.x, t.b.x) <= x1 && std::max(t.a.x, t.b.x) >= x0 &&
          std::min(t.a.y, t.b.y) <= y1 && std::max(t.a.y, t.b.y) >= y0) {
        rNear.push_back(j);
      }
    }
  }

  bool HasLength(int iSegment) const {
    const TSegmentIndex::TSegment& s = m_rIndex.Segment(iSegment);
    return !(s.a == s.b);
  }

  // Whether segments i < j of one polyline follow each other, segments of no length between.
  bool Neighbours(int i, int j) const {
    const TSegmentOwner& oi = m_arOwners[static_cast<std::size_t>(i)];
    const TSegmentOwner& oj = m_arOwners[static_cast<std::size_t>(j)];
    if (oi.iLine != oj.iLine) {
      return false;
    }
    const TLineInfo& rLine = m_arLines[static_cast<std::size_t>(oi.iLine)];
    const TSegmentIndex::TSegment& s = m_rIndex.Segment(i);
    return rLine.arStart[static_cast<std::size_t>(oj.iIndex)] ==
           rLine.arStart[static_cast<std::size_t>(oi.iIndex)] + Distance(s.a, s.b);
  }

  // Puts a place into the first node within reach, or makes it a node; iEnd -1 for a crossing.
  // A polyline's two ends meet each other only where they are one point: a short stroke's ends
  // lie near each other without closing it.
  void Place(TPointD p, int iEnd) {
    for (TNode& rNode : m_arNodes) {
      const double d = Distance(rNode.oAt, p);
      const bool lOwnOtherEnd = iEnd >= 0 && std::find(rNode.arEnds.begin(), rNode.arEnds.end(),
                                                       iEnd ^ 1) != rNode.arEnds.end();
      if (d <= m_dMeet && !(lOwnOtherEnd && d > 1e-9)) {
        if (iEnd >= 0) {
          rNode.arEnds.push_back(iEnd);
          rNode.oEndSum = {rNode.oEndSum.x + p.x, rNode.oEndSum.y + p.y};
        }
        return;
      }
    }
    if (iEnd >= 0) {
      m_arNodes.push_back({p, {iEnd}, p});
    } else {
      m_arNodes.push_back({p, {}, {0.0, 0.0}});
    }
  }

  // The places where two segments cross or touch, other than one polyline's neighbours;
  // segments of no length pass for their point, which their neighbours hold.
  void AddCrossings() {
    std::vector<int> arNear;
    for (int i = 0; i < m_rIndex.SegmentCount(); ++i) {
      if (!HasLength(i)) {
        continue;
      }
      const TSegmentIndex::TSegment& s = m_rIndex.Segment(i);
      Near(s.a, s.b, 0.0, arNear);
      for (const int j : arNear) {
        if (j <= i || !HasLength(j) || Neighbours(i, j)) {
          continue;
        }
        const TSegmentIndex::TSegment& t = m_rIndex.Segment(j);
        TPointD oMeet;
        const bool lBoxesMeet = std::min(t.a.x, t.b.x) <= std::max(s.a.x, s.b.x) &&
                                std::max(t.a.x, t.b.x) >= std::min(s.a.x, s.b.x) &&
                                std::min(t.a.y, t.b.y) <= std::max(s.a.y, s.b.y) &&
                                std::max(t.a.y, t.b.y) >= std::min(s.a.y, s.b.y);
        if (lBoxesMeet && SegmentsMeet(s.a, s.b, t.a, t.b, oMeet)) {
          Place(oMeet, -1);
        }
      }
    }
  }

  // The node's ends, and twice each polyline that passes within reach of it away from its own
  // ends in the node.
  TDegree Degree(const TNode& rNode) const {
    TDegree oDegree{static_cast<int>(rNode.arEnds.size()), rNode.oAt};
    if (!rNode.arEnds.empty()) {
      const double n = static_cast<double>(rNode.arEnds.size());
      oDegree.oAt = {rNode.oEndSum.x / n, rNode.oEndSum.y / n};
    }
    const double dOwnReach = 2.0 * m_dMeet + 1.0;
    std::vector<int> arNear;
    Near(rNode.oAt, rNode.oAt, m_dMeet, arNear);
    std::vector<int> arPassing;
    double dNearestPass = std::numeric_limits<double>::infinity();
    for (const int j : arNear) {
      const TSegmentOwner& o = m_arOwners[static_cast<std::size_t>(j)];
      const TLineInfo& rLine = m_arLines[static_cast<std::size_t>(o.iLine)];
      const TSegmentIndex::TSegment& s = m_rIndex.Segment(j);
      const double dDistance = SegmentDistance(rNode.oAt, s.a, s.b);
      if (rLine.dLength == 0.0 || dDistance > m_dMeet) {
        continue;
      }
      // The segment's point nearest to the node, and the way along the polyline to it.
      const double dSegment = Distance(s.a, s.b);
      const double t = dSegment == 0.0 ? 0.0
                                       : std::clamp(((rNode.oAt.x - s.a.x) * (s.b.x - s.a.x) +
                                                     (rNode.oAt.y - s.a.y) * (s.b.y - s.a.y)) /
                                                        (dSegment * dSegment),
                                                    0.0, 1.0);
      const double dAlong = rLine.arStart[static_cast<std::size_t>(o.iIndex)] + t * dSegment;
      bool lAway = true;
      for (const int iEnd : rNode.arEnds) {
        if (iEnd / 2 == o.iLine) {
          const double dEnd = iEnd % 2 == 0 ? 0.0 : rLine.dLength;
          lAway = lAway && std::abs(dAlong - dEnd) > dOwnReach;
        }
      }
      if (!lAway) {
        continue;
      }
      if (std::find(arPassing.begin(), arPassing.end(), o.iLine) == arPassing.end()) {
        arPassing.push_back(o.iLine);
      }
      if (dDistance < dNearestPass) {
        dNearestPass = dDistance;
        oDegree.oAt = {s.a.x + t * (s.b.x - s.a.x), s.a.y + t * (s.b.y - s.a.y)};
      }
    }
    oDegree.iDegree += 2 * static_cast<int>(arPassing.size());
    return oDegree;
  }

  const TSegmentIndex& m_rIndex;
  double m_dMeet;
  std::vector<TLineInfo> m_arLines;
  std::vector<TSegmentOwner> m_arOwners;
  std::vector<TNode> m_arNodes;
};

}  // namespace

TStrokeNodes FindStrokeNodes(const std::vector<TPolylineD>& arLines, const TSegmentIndex& oIndex,
                             double dMeet) {
  return TNodeFinder(arLines, oIndex, dMeet).Find();
}

double ShareNear(const std::vector<TPointD>& arFrom, const std::vector<TPointD>& arTo,
                 double dNear) {
  if (arFrom.empty()) {
    return std::numeric_limits<double>::quiet_NaN();
  }
  int iNear = 0;
  for (const TPointD& p : arFrom) {
    for (const TPointD& q : arTo) {
      if (Distance(p, q) <= dNear) {
        ++iNear;
        break;
      }
    }
  }
  return static_cast<double>(iNear) / static_cast<double>(arFrom.size());
}
