// SPDX-License-Identifier: MIT
// Line trace 1 as the program lists and runs it.
#include "uAlgorithm.h"
#include "uAlgorithmLimits.h"
#include "uImageLineTrace1.h"
#include "uLineTraceLegend.h"
#include "uLineTraceRun.h"

// Builds the record by which the program lists line trace 1 and starts it. Filling it in touches
// no grid: only a call of fnMakeRun creates the tracer, which takes its pixel census at once, and
// hands it to the run that owns it.
TAlgorithmInfo LineTrace1Algorithm() {
  TAlgorithmInfo oInfo;
  oInfo.iId = 1;
  oInfo.sKey = "line1";
  oInfo.sCaption = "Linientrace 1";
  oInfo.sDescription = "Eigener Algoritmus 1";
  oInfo.sCategory = "Linien Trace";
  oInfo.sPageTitle = "Linientrace 1";
  oInfo.arPageText = {"Einfaches Linien-Tracing aller Pixel."};
  oInfo.enProduct = TRunProduct::Polylines;
  oInfo.lSelectsPolylines = true;
  oInfo.lDrawsPreview = true;
  oInfo.iMinPixels = MinTracePixels;
  oInfo.arLegend = LineTraceLegend(false);
  oInfo.arFigures = LineTraceFigures();
  oInfo.fnActivityText = &LineTraceActivityText;
  oInfo.sStartText = "Pixel Trace nach Linien; Algoritmus 1";
  oInfo.sDoneText = "LineTrace 1 war erfolgreich - Selection einer Polyline möglich!";
  oInfo.sFailedText = "LineTrace 1 war fehlerhaft!";
  oInfo.fnMakeRun = [](IPixelCells& oCells, const TOptionValues&) {
    // Both flags stay false to match Polylines, LineTraceLegend(false) and the three shared
    // figures. The tracer keeps a plain pointer to oCells, so the grid must outlive the run.
    return std::make_unique<TLineTraceRun>(
        std::make_unique<TImageLineTrace1>(&oCells, TraceGreyscaleLimit), oCells, MinTracePixels,
        false, false);
  };
  return oInfo;
}
