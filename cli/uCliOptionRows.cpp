// SPDX-License-Identifier: MIT
// The runner's own options, one row each, in the order of the help.
#include "uCliOptionRows.h"

#include <cstdlib>
#include <utility>

#include "uCliCompare.h"

namespace {

using TValue = TCliOption::TValue;

// A switch: fnSet notes it in the options.
TCliOption Switch(std::string sLong, std::string sShort, std::string sHelp,
                  void (*fnSet)(TCliOptions&)) {
  return OptionRow(std::move(sLong), std::move(sShort), TValue::None, {}, std::move(sHelp),
                   [fnSet](TCliOptions& rOptions, const TCliValue&, std::string&) {
                     fnSet(rOptions);
                     return true;
                   });
}

// A file (or "-" where the help says so), kept as given in pField.
TCliOption File(std::string sLong, std::string sValueName, std::string sHelp,
                std::string TCliOptions::*pField) {
  return OptionRow(std::move(sLong), {}, TValue::File, std::move(sValueName), std::move(sHelp),
                   [pField](TCliOptions& rOptions, const TCliValue& oValue, std::string&) {
                     rOptions.*pField = oValue.sText;
                     return true;
                   });
}

// A whole number from iMin to iMax, kept in the field fnField gives; the default is that field's
// in options not set yet.
TCliOption Whole(std::string sLong, std::string sShort, std::string sValueName, int iMin, int iMax,
                 int& (*fnField)(TCliOptions&), std::string sHelp) {
  TCliOption oRow = OptionRow(
      std::move(sLong), std::move(sShort), TValue::Whole, std::move(sValueName), std::move(sHelp),
      [fnField](TCliOptions& rOptions, const TCliValue& oValue, std::string&) {
        fnField(rOptions) = oValue.iNumber;
        return true;
      });
  TCliOptions oDefaults;
  oRow.iMin = iMin;
  oRow.iMax = iMax;
  oRow.iDefault = fnField(oDefaults);
  return oRow;
}

// A line of the help on a value of the option above that means more than its text says.
TCliOption HelpOnly(std::string sLong, std::string sValue, std::string sHelp) {
  return OptionRow(std::move(sLong), {}, TValue::Text, std::move(sValue), std::move(sHelp),
                   nullptr);
}

bool TakeTimeout(TCliOptions& rOptions, const TCliValue& oValue, std::string& sWhy) {
  char* pEnd = nullptr;
  const double dSeconds = std::strtod(oValue.sText.c_str(), &pEnd);
  if (*pEnd != '\0' || !(dSeconds > 0.0) || dSeconds > 1e6) {
    sWhy = "'" + oValue.sText + "' ist keine Zahl von Sekunden über 0";
    return false;
  }
  rOptions.dTimeout = dSeconds;
  return true;
}

bool TakeSweep(TCliOptions& rOptions, const TCliValue& oValue, std::string& sWhy) {
  TOptionSweep oSweep;
  if (!ParseSweep(oValue.sText, oSweep, sWhy)) {
    return false;
  }
  rOptions.oSweep = oSweep;
  return true;
}

// The comparison of algorithms.
std::vector<TCliOption> CompareRows() {
  TCliOption oSweep = OptionRow("--sweep", {}, TValue::Text, "OPTION=VON..BIS[:SCHRITT]",
                                "eine ganzzahlige Option von VON bis BIS (Schritt Vorgabe 1), je "
                                "Wert ein Lauf",
                                TakeSweep);
  oSweep.arWords = SweepWords();
  return {
      HelpOnly("--algorithm", "all",
               "jeder Algorithmus mit seinen Vorgaben; die Optionen gelten für die Algorithmen, "
               "die sie haben; Roboter nur mit --start"),
      oSweep,
      File("--metrics", "DATEI|-",
           "je Lauf eine CSV-Zeile: Muster, Algorithmus, Start, Optionen, ok, Meldung, die "
           "Kennzahlen und, wo neben MUSTER.bin eine MUSTER.truth.json liegt, die Bewertung "
           "gegen diese Lösung (recall, precision, hausdorff, fragments)",
           &TCliOptions::sMetrics),
      Switch("--summary", {},
             "Mittelwert und Median jeder Kennzahl je Algorithmus und Parametersatz über alle "
             "Muster als Markdown-Tabelle auf der Standardausgabe (JSON dann nur mit --json "
             "DATEI)",
             [](TCliOptions& rOptions) { rOptions.lSummary = true; }),
  };
}

// What the runs write.
std::vector<TCliOption> OutputRows() {
  return {
      OptionRow("--json", {}, TValue::File, "DATEI|-",
                "ein JSON-Objekt je Lauf (Vorgabe - : Standardausgabe)",
                [](TCliOptions& rOptions, const TCliValue& oValue, std::string&) {
                  rOptions.sJson = oValue.sText;
                  rOptions.lJsonGiven = true;
                  return true;
                }),
      File("--steps", "DATEI|-", "die Farbänderungen des Laufs, ein JSON-Objekt je Zeile",
           &TCliOptions::sSteps),
      File("--board", "DATEI|-", "die Zellen nach dem Lauf als Textbrett", &TCliOptions::sBoard),
      File("--png", "DATEI|-", "die Zellen nach dem Lauf, wie das Fenster sie zeichnet",
           &TCliOptions::sPng),
      File("--svg", "DATEI|-",
           "die Zellen und die Polylinien oder der Roboterweg als SVG in Zellkoordinaten "
           "(viewBox 0 0 40 30)\n"
           "(bei mehreren Läufen nennen --steps, --board, --png, --svg und --gif einen Ordner, "
           "der je Lauf eine Datei erhält, benannt nach dem Muster; Muster gleichen Namens aus "
           "verschiedenen Ordnern nach ihrem Pfad)\n"
           "- ist die Standardausgabe, für höchstens eine Ausgabe; nimmt eine andere sie, wird "
           "JSON nur mit --json DATEI geschrieben. Jede Datei entsteht ganz oder gar nicht; eine "
           "Ausgabe, die eine Eingabe oder eine andere Ausgabe wäre, wird vor jedem Lauf "
           "abgewiesen.",
           &TCliOptions::sSvg),
      ChoiceRow("--cells", {}, {"none", "visible", "all"},
                "die Zellen in jeder JSON-Zeile: keine (null), die 30 sichtbaren Zeilen zu 40 "
                "(Vorgabe) oder alle 31 Zeilen zu 41 mit dem Rand; je Zeile eine Zeichenkette aus "
                "8 Hexziffern (AARRGGBB) je Zelle",
                [](TCliOptions& rOptions, int iChoice) {
                  const TRunCells arCells[] = {TRunCells::None, TRunCells::Visible, TRunCells::All};
                  rOptions.enCells = arCells[iChoice];
                }),
      ChoiceRow("--svg-style", {}, {"full", "paths"},
                "full (Vorgabe): die Zellen und darüber die Polylinien;\n"
                "paths: nur die Polylinien oder der Roboterweg",
                [](TCliOptions& rOptions, int iChoice) {
                  rOptions.enSvgStyle = iChoice == 0 ? TSvgStyle::Full : TSvgStyle::Paths;
                }),
  };
}

// Where the inputs come from.
std::vector<TCliOption> InputRows() {
  return {
      File("--files-from", "DATEI|-",
           "liest weitere MUSTER aus DATEI (- : der Standardeingabe), einen Pfad je Zeile",
           &TCliOptions::sFilesFrom),
      Switch("--null", "-0",
             "die Pfade von --files-from enden mit einem NUL-Byte statt einem Zeilenende (wie "
             "bei xargs -0)",
             [](TCliOptions& rOptions) { rOptions.lNulSeparated = true; }),
      Switch("--recursive", "-r",
             "liest Ordner mit ihren Unterordnern; Ordner hinter symbolischen Verknüpfungen je "
             "einmal, Schleifen werden gemeldet",
             [](TCliOptions& rOptions) { rOptions.lRecursive = true; }),
  };
}

// The animation of a run, and how pictures become cells.
std::vector<TCliOption> GifAndToneRows() {
  return {
      File("--gif", "DATEI|-",
           "der Lauf vom ersten bis zum letzten Schritt als animiertes GIF, wie das Fenster das "
           "Raster zeichnet: je Schritt ein Bild, lange Läufe beschleunigt, am Ende 2 s Standbild",
           &TCliOptions::sGif),
      Whole(
          "--gif-delay", {}, "MS", 0, 10000,
          [](TCliOptions& rOptions) -> int& { return rOptions.iGifDelayMs; },
          "Pause je Schritt im GIF, %1 (Vorgabe %2)"),
      Whole(
          "--gif-length", {}, "SEKUNDEN", 1, 3600,
          [](TCliOptions& rOptions) -> int& { return rOptions.iGifSeconds; },
          "so lange dauern die Schritte im GIF höchstens, %1 (Vorgabe %2); längere Läufe "
          "zeigen mehrere Schritte je Bild"),
      Whole(
          "--threshold", {}, "N", 0, 255,
          [](TCliOptions& rOptions) -> int& { return rOptions.oTone.iThreshold; },
          "Bilder und PBMs: Zellen mit einer Helligkeit bis N (%1, Vorgabe %2) werden "
          "Musterzellen"),
      Switch("--invert", {}, "Bilder und PBMs: helle Stellen werden Musterzellen",
             [](TCliOptions& rOptions) { rOptions.oTone.lInvert = true; }),
  };
}

// How the runs run: in parallel, with plug-ins and their limits.
std::vector<TCliOption> RunRows() {
  // The plug-ins are loaded before the options are read, as each brings its algorithms and
  // their options; here their options are only passed over.
  const TCliTake fnLoaded = [](TCliOptions&, const TCliValue&, std::string&) { return true; };
  return {
      Whole(
          "--jobs", "-j", "N", 1, TCliOption::NoLimit,
          [](TCliOptions& rOptions) -> int& { return rOptions.iJobs; },
          "parallel ausgeführte Muster (Vorgabe: Zahl der Kerne; höchstens die Zahl der Muster "
          "und viermal die Zahl der Kerne)"),
      OptionRow("--plugin", {}, TValue::File, "DATEI",
                "lädt ein Plug-in mit eigenen Algorithmen (mehrfach möglich; dazu die Plug-ins "
                "der Plug-in-Ordner)",
                fnLoaded),
      OptionRow("--script", {}, TValue::File, "DATEI",
                "lädt ein Python-Plug-in (.py; mehrfach möglich)", fnLoaded),
      Whole(
          "--max-steps", {}, "N", 1, TCliOption::NoLimit,
          [](TCliOptions& rOptions) -> int& { return rOptions.iMaxSteps; },
          "bricht den Lauf eines Plug-ins nach N Farbänderungen ab (Vorgabe %2)"),
      OptionRow("--timeout", {}, TValue::Text, "SEKUNDEN",
                "bricht den Lauf eines Plug-ins nach so vielen Sekunden ab (bei seiner nächsten "
                "Zellenoperation)",
                TakeTimeout),
  };
}

// What the program tells of itself and of its work.
std::vector<TCliOption> ProgramRows() {
  TCliOption oCompletion = Switch("--completion-words", {}, {},
                                  [](TCliOptions& rOptions) { rOptions.lCompletionWords = true; });
  oCompletion.lHidden = true;
  return {
      Switch("--progress", {},
             "eine Fortschrittszeile auf der Standardfehlerausgabe (erledigte Muster, Rate, "
             "Restzeit), auch wenn sie kein Terminal ist; auf einem Terminal die Vorgabe bei "
             "mehr als einem Muster",
             [](TCliOptions& rOptions) { rOptions.lProgress = true; }),
      Switch("--quiet", "-q", "keine Fortschrittszeile",
             [](TCliOptions& rOptions) { rOptions.lQuiet = true; }),
      Switch("--help", "-h", "diese Hilfe", [](TCliOptions& rOptions) { rOptions.lHelp = true; }),
      Switch("--version", {}, "Version und Lizenz",
             [](TCliOptions& rOptions) { rOptions.lVersion = true; }),
      oCompletion,
  };
}

}  // namespace

TCliOption OptionRow(std::string sLong, std::string sShort, TCliOption::TValue enValue,
                     std::string sValueName, std::string sHelp, TCliTake fnTake) {
  TCliOption oRow;
  oRow.sLong = std::move(sLong);
  oRow.sShort = std::move(sShort);
  oRow.enValue = enValue;
  oRow.sValueName = std::move(sValueName);
  oRow.sHelp = std::move(sHelp);
  oRow.fnTake = std::move(fnTake);
  return oRow;
}

TCliOption ChoiceRow(std::string sLong, std::string sValueName, std::vector<std::string> arWords,
                     std::string sHelp, void (*fnSet)(TCliOptions&, int iChoice)) {
  TCliOption oRow =
      OptionRow(std::move(sLong), {}, TValue::Choice, std::move(sValueName), std::move(sHelp),
                [fnSet](TCliOptions& rOptions, const TCliValue& oValue, std::string&) {
                  fnSet(rOptions, oValue.iNumber);
                  return true;
                });
  oRow.arWords = std::move(arWords);
  return oRow;
}

std::vector<TCliOption> RunnerOptionRows() {
  std::vector<TCliOption> arRows;
  for (auto fnPart : {CompareRows, OutputRows, InputRows, GifAndToneRows, RunRows, ProgramRows}) {
    for (TCliOption& rRow : fnPart()) {
      arRows.push_back(std::move(rRow));
    }
  }
  return arRows;
}
