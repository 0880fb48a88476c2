// SPDX-License-Identifier: MIT
#include "uWireFormat.h"

namespace {

// Turns algorithm descriptions, run outputs and paint calls into a flat run of bytes and back. The
// stream names no fields: a reader must take them in the order and width in which the writer put
// them, and a field changed on one side only shifts everything after it. Lists written here go as
// a 32-bit count followed by their entries. Paint calls are recorded by TRecordedPaintBox as they
// arrive and made again on another box by ReplayShapes. Some values that do not fit are folded
// into range, others end the reading with TWireError.
void WriteTexts(TWireWriter& rOut, const std::vector<std::string>& arTexts) {
  rOut.U32(static_cast<std::uint32_t>(arTexts.size()));
  for (const std::string& s : arTexts) {
    rOut.Text(s);
  }
}

std::vector<std::string> ReadTexts(TWireReader& rIn) {
  std::vector<std::string> arTexts(rIn.Count(4));
  for (std::string& s : arTexts) {
    s = rIn.Text();
  }
  return arTexts;
}

void WriteOption(TWireWriter& rOut, const TOptionSpec& oOption) {
  rOut.U8(oOption.enKind == TOptionSpec::TKind::Choice ? 1 : 0);
  rOut.Text(oOption.sKey);
  rOut.Text(oOption.sLabel);
  rOut.Text(oOption.sToolTip);
  rOut.I32(oOption.iMin);
  rOut.I32(oOption.iMax);
  rOut.I32(oOption.iDefault);
  rOut.U32(static_cast<std::uint32_t>(oOption.arChoices.size()));
  for (const TOptionChoice& rChoice : oOption.arChoices) {
    rOut.Text(rChoice.sKey);
    rOut.Text(rChoice.sLabel);
    rOut.Text(rChoice.sToolTip);
  }
  rOut.Text(oOption.sFileTag);
}

TOptionSpec ReadOption(TWireReader& rIn) {
  TOptionSpec oOption;
  // Any byte but 0 counts as Choice, so a third kind of option would need more than a new number
  // in WriteOption.
  oOption.enKind = rIn.U8() != 0 ? TOptionSpec::TKind::Choice : TOptionSpec::TKind::Integer;
  oOption.sKey = rIn.Text();
  oOption.sLabel = rIn.Text();
  oOption.sToolTip = rIn.Text();
  oOption.iMin = rIn.I32();
  oOption.iMax = rIn.I32();
  oOption.iDefault = rIn.I32();
  oOption.arChoices.resize(rIn.Count(12));
  for (TOptionChoice& rChoice : oOption.arChoices) {
    rChoice.sKey = rIn.Text();
    rChoice.sLabel = rIn.Text();
    rChoice.sToolTip = rIn.Text();
  }
  oOption.sFileTag = rIn.Text();
  return oOption;
}

void WriteLegendAndFigures(TWireWriter& rOut, const TAlgorithmInfo& oInfo) {
  rOut.U32(static_cast<std::uint32_t>(oInfo.arLegend.size()));
  for (const TLegendEntry& rEntry : oInfo.arLegend) {
    rOut.U32(static_cast<std::uint32_t>(rEntry.arColors.size()));
    for (const TAlphaColor oColor : rEntry.arColors) {
      rOut.U32(oColor);
    }
    rOut.Text(rEntry.sLabel);
    rOut.Bool(rEntry.lPatternCells);
  }
  rOut.U32(static_cast<std::uint32_t>(oInfo.arFigures.size()));
  for (const TFigureSpec& rFigure : oInfo.arFigures) {
    rOut.U8(rFigure.enKind == TFigureSpec::TKind::Cell ? 1 : 0);
    rOut.Text(rFigure.sKey);
    rOut.Text(rFigure.sText);
    rOut.Bool(rFigure.lSameLine);
  }
}

void ReadLegendAndFigures(TWireReader& rIn, TAlgorithmInfo& rInfo) {
  // The 9 is an entry with no colours and an empty label: 4 bytes for the colour count, 4 for the
  // text and 1 for the flag. It has to follow when a field is added to the entry.
  rInfo.arLegend.resize(rIn.Count(9));
  for (TLegendEntry& rEntry : rInfo.arLegend) {
    rEntry.arColors.resize(rIn.Count(4));
    for (TAlphaColor& rColor : rEntry.arColors) {
      rColor = rIn.U32();
    }
    rEntry.sLabel = rIn.Text();
    rEntry.lPatternCells = rIn.Bool();
  }
  rInfo.arFigures.resize(rIn.Count(10));
  for (TFigureSpec& rFigure : rInfo.arFigures) {
    rFigure.enKind = rIn.U8() != 0 ? TFigureSpec::TKind::Cell : TFigureSpec::TKind::Count;
    rFigure.sKey = rIn.Text();
    rFigure.sText = rIn.Text();
    rFigure.lSameLine = rIn.Bool();
  }
}

void WriteDirections(TWireWriter& rOut, const std::vector<Direction>& arDirs) {
  rOut.U32(static_cast<std::uint32_t>(arDirs.size()));
  // Copies the array as it lies in memory, one byte per entry, so Direction must stay one byte
  // wide; ReadDirections takes the bytes back one at a time.
  rOut.Raw(arDirs.data(), arDirs.size());
}

std::vector<Direction> ReadDirections(TWireReader& rIn) {
  std::vector<Direction> arDirs(rIn.Count(1));
  for (Direction& rDir : arDirs) {
    // The mask folds any byte into the eight directions 0 to 7, a 9 becoming 1, so ToDirection
    // gets no value beyond them.
    rDir = ToDirection(rIn.U8() & 7);
  }
  return arDirs;
}

void WritePoints(TWireWriter& rOut, const std::vector<TPaintPoint>& arPoints) {
  rOut.U32(static_cast<std::uint32_t>(arPoints.size()));
  for (const TPaintPoint& rPoint : arPoints) {
    rOut.F32(rPoint.x);
    rOut.F32(rPoint.y);
  }
}

}  // namespace

void WriteDescription(TWireWriter& rOut, const TAlgorithmInfo& oInfo) {
  rOut.Text(oInfo.sKey);
  rOut.Text(oInfo.sCaption);
  rOut.Text(oInfo.sDescription);
  rOut.Text(oInfo.sCategory);
  rOut.Text(oInfo.sPageTitle);
  WriteTexts(rOut, oInfo.arPageText);
  rOut.U32(static_cast<std::uint32_t>(oInfo.arOptions.size()));
  for (const TOptionSpec& rOption : oInfo.arOptions) {
    WriteOption(rOut, rOption);
  }
  rOut.Bool(oInfo.lNeedsStartCell);
  rOut.U8(static_cast<std::uint8_t>(oInfo.enProduct));
  rOut.Bool(oInfo.lSelectsPolylines);
  rOut.Bool(oInfo.lAnswersClicks);
  rOut.Bool(oInfo.lDrawsPreview);
  rOut.I32(oInfo.iMinPixels);
  WriteLegendAndFigures(rOut, oInfo);
  rOut.Text(oInfo.sStartText);
  rOut.Text(oInfo.sDoneText);
  rOut.Text(oInfo.sFailedText);
  // Functions cannot cross to another process, so only whether each one is set is sent.
  rOut.Bool(static_cast<bool>(oInfo.fnMakeRun));
  rOut.Bool(static_cast<bool>(oInfo.fnActivityText));
}

// The two function members of the result are not filled in here. The caller learns from
// rlHasFactory and rlHasActivityText whether the sending side has them.
TAlgorithmInfo ReadDescription(TWireReader& rIn, bool& rlHasFactory, bool& rlHasActivityText) {
  TAlgorithmInfo oInfo;
  oInfo.sKey = rIn.Text();
  oInfo.sCaption = rIn.Text();
  oInfo.sDescription = rIn.Text();
  oInfo.sCategory = rIn.Text();
  oInfo.sPageTitle = rIn.Text();
  oInfo.arPageText = ReadTexts(rIn);
  oInfo.arOptions.resize(rIn.Count(29));
  for (TOptionSpec& rOption : oInfo.arOptions) {
    rOption = ReadOption(rIn);
  }
  oInfo.lNeedsStartCell = rIn.Bool();
  const std::uint8_t iProduct = rIn.U8();
  // Checked before the cast, so that no value without an enumerator gets into enProduct. RobotPath
  // has to stay the last product, or this bound must move with it: a later one would be refused
  // here.
  if (iProduct > static_cast<std::uint8_t>(TRunProduct::RobotPath)) {
    throw TWireError("unknown product");
  }
  oInfo.enProduct = static_cast<TRunProduct>(iProduct);
  oInfo.lSelectsPolylines = rIn.Bool();
  oInfo.lAnswersClicks = rIn.Bool();
  oInfo.lDrawsPreview = rIn.Bool();
  oInfo.iMinPixels = rIn.I32();
  ReadLegendAndFigures(rIn, oInfo);
  oInfo.sStartText = rIn.Text();
  oInfo.sDoneText = rIn.Text();
  oInfo.sFailedText = rIn.Text();
  rlHasFactory = rIn.Bool();
  rlHasActivityText = rIn.Bool();
  return oInfo;
}

void WriteOutput(TWireWriter& rOut, const TRunOutput& oOutput) {
  rOut.U32(static_cast<std::uint32_t>(oOutput.arPolylines.size()));
  for (const TRunPolyline& rLine : oOutput.arPolylines) {
    rOut.I32(rLine.iIndex);
    rOut.I32(rLine.iLineWidth);
    rOut.U32(rLine.oStrokeColor);
    rOut.I64(static_cast<std::int64_t>(rLine.iFirstPoint));
    rOut.I64(static_cast<std::int64_t>(rLine.iPointCount));
  }
  rOut.U32(static_cast<std::uint32_t>(oOutput.arPoints.size()));
  // The points go out as raw memory, but ReadOutput takes them as two F32 each. Point must
  // therefore stay exactly x and then y, with no padding or further members.
  rOut.Raw(oOutput.arPoints.data(), oOutput.arPoints.size() * sizeof(Point));
  WriteDirections(rOut, oOutput.arDirs);
  WriteDirections(rOut, oOutput.arDirs90);
  // The flag goes first, since the robot's fields follow only when there is one.
  rOut.Bool(oOutput.oRobot.has_value());
  if (oOutput.oRobot) {
    const TRunRobot& rRobot = *oOutput.oRobot;
    rOut.U32(static_cast<std::uint32_t>(rRobot.arPath.size()));
    for (const auto& [ix, iy] : rRobot.arPath) {
      rOut.I32(ix);
      rOut.I32(iy);
    }
    rOut.I32(rRobot.iMoves);
    rOut.I32(rRobot.iEndX);
    rOut.I32(rRobot.iEndY);
    rOut.I32(rRobot.iMaxStackDepth);
  }
  rOut.Ints(oOutput.arFigures);
}

TRunOutput ReadOutput(TWireReader& rIn) {
  TRunOutput oOutput;
  // 28 bytes is one polyline on the wire: three fields of 4 bytes and two of 8.
  oOutput.arPolylines.resize(rIn.Count(28));
  for (TRunPolyline& rLine : oOutput.arPolylines) {
    rLine.iIndex = rIn.I32();
    rLine.iLineWidth = rIn.I32();
    rLine.oStrokeColor = rIn.U32();
    // A negative number turns into a huge size_t here, which the range check at the end refuses.
    rLine.iFirstPoint = static_cast<std::size_t>(rIn.I64());
    rLine.iPointCount = static_cast<std::size_t>(rIn.I64());
  }
  oOutput.arPoints.resize(rIn.Count(sizeof(Point)));
  for (Point& rPoint : oOutput.arPoints) {
    rPoint.x = rIn.F32();
    rPoint.y = rIn.F32();
  }
  oOutput.arDirs = ReadDirections(rIn);
  oOutput.arDirs90 = ReadDirections(rIn);
  if (rIn.Bool()) {
    TRunRobot oRobot;
    oRobot.arPath.resize(rIn.Count(8));
    for (auto& [ix, iy] : oRobot.arPath) {
      ix = rIn.I32();
      iy = rIn.I32();
    }
    oRobot.iMoves = rIn.I32();
    oRobot.iEndX = rIn.I32();
    oRobot.iEndY = rIn.I32();
    oRobot.iMaxStackDepth = rIn.I32();
    oOutput.oRobot = std::move(oRobot);
  }
  oOutput.arFigures = rIn.Ints();
  for (const TRunPolyline& rLine : oOutput.arPolylines) {
    // With 10 points, a line from point 8 may have 2 of them; 3 is more than 10 - 8 and throws. An
    // empty line starting at 10 passes. Comparing with the difference avoids the sum of start and
    // count, which could wrap round, and the first test keeps the difference from going below
    // zero.
    if (rLine.iFirstPoint > oOutput.arPoints.size() ||
        rLine.iPointCount > oOutput.arPoints.size() - rLine.iFirstPoint) {
      throw TWireError("polyline beyond its points");
    }
  }
  return oOutput;
}

// The leading byte tells ReplayShapes which call follows: 0 for the size, 1 for a path, 2 for a
// rectangle. The size counts in m_iCount like a shape, because the replay loop takes one record
// per count.
void TRecordedPaintBox::SetSize(float fWidth, float fHeight) {
  m_oOut.U8(0);
  m_oOut.F32(fWidth);
  m_oOut.F32(fHeight);
  ++m_iCount;
}

void TRecordedPaintBox::AddPathShape(const TPathShapeData& rShape) {
  m_oOut.U8(1);
  WritePoints(m_oOut, rShape.arPoints);
  m_oOut.F32(rShape.fStrokeThickness);
  m_oOut.U32(rShape.oStrokeColor);
  m_oOut.U8(static_cast<std::uint8_t>(rShape.enStrokeCap));
  m_oOut.F32(rShape.oPosition.x);
  m_oOut.F32(rShape.oPosition.y);
  m_oOut.F32(rShape.fWidth);
  m_oOut.F32(rShape.fHeight);
  m_oOut.Bool(rShape.lWrapStretch);
  m_oOut.Bool(rShape.lHitTest);
  ++m_iCount;
}

void TRecordedPaintBox::AddRectangleShape(const TRectangleShapeData& rShape) {
  m_oOut.U8(2);
  m_oOut.F32(rShape.oPosition.x);
  m_oOut.F32(rShape.oPosition.y);
  m_oOut.F32(rShape.fWidth);
  m_oOut.F32(rShape.fHeight);
  m_oOut.U32(rShape.oFillColor);
  m_oOut.Bool(rShape.lAlignClient);
  m_oOut.Bool(rShape.lHitTest);
  ++m_iCount;
}

// iCount must be the number of recorded calls; it is not read from the shapes themselves. Shapes
// replayed before a TWireError stay in oBox.
void ReplayShapes(TWireReader& rIn, std::uint32_t iCount, IPaintBox2D& oBox) {
  for (std::uint32_t i = 0; i < iCount; ++i) {
    const std::uint8_t iKind = rIn.U8();
    if (iKind == 0) {
      const float fWidth = rIn.F32();
      // The width is read in a statement of its own because C++ leaves the order of evaluating
      // arguments open; two reads inside the call could swap width and height.
      oBox.SetSize(fWidth, rIn.F32());
    } else if (iKind == 1) {
      TPathShapeData oPath;
      oPath.arPoints.resize(rIn.Count(8));
      for (TPaintPoint& rPoint : oPath.arPoints) {
        rPoint.x = rIn.F32();
        rPoint.y = rIn.F32();
      }
      oPath.fStrokeThickness = rIn.F32();
      oPath.oStrokeColor = rIn.U32();
      // The cap was written as its enum value, so FLAT must stay 0 for it to come back unchanged,
      // and any further cap would arrive as ROUND.
      oPath.enStrokeCap = rIn.U8() != 0 ? TStrokeCap::ROUND : TStrokeCap::FLAT;
      oPath.oPosition.x = rIn.F32();
      oPath.oPosition.y = rIn.F32();
      oPath.fWidth = rIn.F32();
      oPath.fHeight = rIn.F32();
      oPath.lWrapStretch = rIn.Bool();
      oPath.lHitTest = rIn.Bool();
      oBox.AddPathShape(oPath);
    } else if (iKind == 2) {
      TRectangleShapeData oRect;
      oRect.oPosition.x = rIn.F32();
      oRect.oPosition.y = rIn.F32();
      oRect.fWidth = rIn.F32();
      oRect.fHeight = rIn.F32();
      oRect.oFillColor = rIn.U32();
      oRect.lAlignClient = rIn.Bool();
      oRect.lHitTest = rIn.Bool();
      oBox.AddRectangleShape(oRect);
    } else {
      // The length of an unknown record cannot be told, so there is no skipping it to reach the
      // next one.
      throw TWireError("unknown shape");
    }
  }
}
