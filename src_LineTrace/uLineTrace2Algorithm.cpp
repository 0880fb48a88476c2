// SPDX-License-Identifier: MIT
// Line trace 2 as the program lists and runs it.
#include "uAlgorithm.h"
#include "uAlgorithmLimits.h"
#include "uImageLineTrace2.h"
#include "uLineTraceLegend.h"
#include "uLineTraceRun.h"

// Builds the record by which the program lists line trace 2 and starts it, with the line width as
// its one option. The value chosen for that option comes back to fnMakeRun, which sets it on a new
// tracer before the run takes ownership.
TAlgorithmInfo LineTrace2Algorithm() {
  TAlgorithmInfo oInfo;
  oInfo.iId = 2;
  oInfo.sKey = "line2";
  oInfo.sCaption = "Linientrace 2";
  oInfo.sDescription = "Eigener Algoritmus 2";
  oInfo.sCategory = "Linien Trace";
  oInfo.sPageTitle = "Linientrace 2";
  oInfo.arPageText = {"Dieser Algorithmus zum Inline Tracing basiert auf BFS.",
                      "Berücksichtigt werden zusätzlich die Liniendicke und ",
                      "Farbunterschiede (Graustufen).",
                      "Die Graphen werden entsprechend gewichtet."};
  // The base tracer halves the width in integers as its threshold for side steps and turns: the
  // default 10 gives 5, and 1 gives 0.
  oInfo.arOptions = {TOptionSpec::Integer(
      "max-line-width", "Max. Liniendicke",
      "Die größte Liniendicke in Zellen, die Linientrace 2 noch als eine Linie verfolgt", 1,
      TImageLineTrace2::cMaxMaxLineWidth, cDefaultMaxLineWidth, "w")};
  oInfo.enProduct = TRunProduct::PolylinesWithSides;
  oInfo.lSelectsPolylines = true;
  oInfo.lDrawsPreview = true;
  oInfo.iMinPixels = MinTracePixels;
  oInfo.arLegend = LineTraceLegend(true);
  oInfo.arFigures = LineTraceFigures();
  oInfo.fnActivityText = &LineTraceActivityText;
  // Stays last, because the run reports its yellow count after the three shared figures.
  oInfo.arFigures.push_back({TFigureSpec::TKind::Count, "yellowCells", "Gelbe Zellen: %1", false});
  oInfo.sStartText = "Pixel Trace nach Linien; Algoritmus 2";
  oInfo.sDoneText = "LineTrace 2 war erfolgreich - Selection einer Polyline möglich!";
  oInfo.sFailedText = "LineTrace 2 war fehlerhaft!";
  oInfo.fnMakeRun = [](IPixelCells& oCells, const TOptionValues& arValues) {
    auto oTracer = std::make_unique<TImageLineTrace2>(&oCells, TraceGreyscaleLimit);
    // Index 0 is the place of max-line-width in arOptions. Must precede the move below, which
    // leaves oTracer null.
    oTracer->SetMaxLineWidth(arValues.at(0));
    return std::make_unique<TLineTraceRun>(std::move(oTracer), oCells, MinTracePixels, true, true);
  };
  return oInfo;
}
