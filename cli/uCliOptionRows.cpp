// SPDX-License-Identifier: MIT
// The runner's own options, one row each, in the order of the help. The rows are constant data
// (texts and function pointers), made into TCliOptions by one loop.
#include "uCliOptionRows.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "uCliCompare.h"

namespace {

using TValue = TCliOption::TValue;
using TTakeFunction = bool (*)(TCliOptions& rOptions, const TCliValue& oValue, std::string& sWhy);

// A row as written below. What the option sets is one of fnTake (its own check or setting),
// fnFlag (a switch), fnNumber (a whole number), pText (a file); none: a line of the help only.
struct TOwnRow {
  // Texts are C strings so that a row can be a compile-time constant. They default to "" and not
  // to null, because OptionOf hands each one on as a std::string, which must not be built from a
  // null pointer.
  const char* sLong = "";
  const char* sShort = "";
  TValue enValue = TValue::None;
  const char* sValueName = "";  // Choice: its words, split by "|"
  const char* sHelp = "";
  int iMin = 0;
  // A row that leaves this at NoLimit has no upper bound: ValueProblem then words its refusal as
  // "ab MIN", and OptionHelpText prints the range with an open end, such as "1..".
  int iMax = TCliOption::NoLimit;
  // TakeOf looks at this one last, so a row that also sets fnFlag, fnNumber or pText would never
  // have its fnTake called.
  TTakeFunction fnTake = nullptr;
  // Returns a reference to the field instead of being a member pointer, because a member pointer
  // into TCliOptions cannot reach a field of a nested member such as oTone.lInvert.
  bool& (*fnFlag)(TCliOptions&) = nullptr;
  // The same reference serves two ways: TakeOf writes the given number through it, and OptionOf
  // reads the default through it from fresh options.
  int& (*fnNumber)(TCliOptions&) = nullptr;
  std::string TCliOptions::*pText = nullptr;
  // A function and not a list, because the words depend on the algorithms registered at run time;
  // OptionOf calls it when the table is built. It is ignored for a Choice, whose words come from
  // sValueName.
  std::vector<std::string> (*fnWords)() = nullptr;  // Text: the values worth offering
  bool lHidden = false;
};

// A switch that takes no value, so enValue stays None. Giving the option sets the field to true;
// there is no spelling that sets it back to false.
constexpr TOwnRow Switch(const char* sLong, const char* sShort, const char* sHelp,
                         bool& (*fnFlag)(TCliOptions&)) {
  TOwnRow oRow;
  oRow.sLong = sLong;
  oRow.sShort = sShort;
  oRow.sHelp = sHelp;
  oRow.fnFlag = fnFlag;
  return oRow;
}

// A file (or "-" where the help says so), kept as given.
constexpr TOwnRow File(const char* sLong, const char* sValueName, const char* sHelp,
                       std::string TCliOptions::*pText) {
  TOwnRow oRow;
  oRow.sLong = sLong;
  // For this kind ValueProblem refuses only the empty text. Whether the file exists or can be
  // written is not checked while the value is taken.
  oRow.enValue = TValue::File;
  oRow.sValueName = sValueName;
  oRow.sHelp = sHelp;
  oRow.pText = pText;
  return oRow;
}

// A whole number from iMin to iMax; its default is its field's in options not set yet.
constexpr TOwnRow Whole(const char* sLong, const char* sShort, const char* sValueName, int iMin,
                        int iMax, int& (*fnNumber)(TCliOptions&), const char* sHelp) {
  TOwnRow oRow;
  oRow.sLong = sLong;
  oRow.sShort = sShort;
  oRow.enValue = TValue::Whole;
  oRow.sValueName = sValueName;
  oRow.iMin = iMin;
  oRow.iMax = iMax;
  // The row holds no default of its own. OptionOf reads it through this function, so changing the
  // field's initial value in TCliOptions changes the help's "%2" with it.
  oRow.fnNumber = fnNumber;
  oRow.sHelp = sHelp;
  return oRow;
}

// A value that fnTake checks and takes; a choice's value is the place of its word.
constexpr TOwnRow Taking(const char* sLong, TValue enValue, const char* sValueName,
                         const char* sHelp, TTakeFunction fnTake) {
  TOwnRow oRow;
  oRow.sLong = sLong;
  // With TValue::Choice the order of the words in sValueName matters: fnTake sees only the
  // position, so reordering the words means changing the function as well.
  oRow.enValue = enValue;
  oRow.sValueName = sValueName;
  oRow.sHelp = sHelp;
  oRow.fnTake = fnTake;
  return oRow;
}

// A line of the help on a value of the option above that means more than its text says.
constexpr TOwnRow HelpOnly(const char* sLong, const char* sValue, const char* sHelp) {
  // The null fnTake becomes an empty function in the finished table, and FindCliOption skips such
  // rows. That is why this line can repeat the spelling of a real option without ever being found
  // in its place.
  return Taking(sLong, TValue::Text, sValue, sHelp, nullptr);
}

// Wraps a finished row and returns a changed copy, so the other builders need no parameter for
// something few rows have.
constexpr TOwnRow WithWords(TOwnRow oRow, std::vector<std::string> (*fnWords)()) {
  oRow.fnWords = fnWords;
  return oRow;
}

// The option still works on the command line, as FindCliOption does not look at lHidden; the mark
// only concerns what is listed.
constexpr TOwnRow Hidden(TOwnRow oRow) {
  oRow.lHidden = true;
  return oRow;
}

// The extra flag keeps a given "--json -" apart from the default, which the help also names as
// "-"; the text alone could not tell the two.
bool TakeJson(TCliOptions& rOptions, const TCliValue& oValue, std::string&) {
  rOptions.sJson = oValue.sText;
  rOptions.lJsonGiven = true;
  return true;
}

bool TakeCells(TCliOptions& rOptions, const TCliValue& oValue, std::string&) {
  // Must stand in the order of the words "none|visible|all|runs" in the --cells row. For "runs"
  // the position is 3, which picks TRunCells::Runs. The index needs no check here, since
  // ValueProblem lets through only listed words, so it is 0 to 3.
  const TRunCells arCells[] = {TRunCells::None, TRunCells::Visible, TRunCells::All,
                               TRunCells::Runs};
  rOptions.enCells = arCells[oValue.iNumber];
  return true;
}

bool TakeSvgStyle(TCliOptions& rOptions, const TCliValue& oValue, std::string&) {
  // Position 0 is "full" and 1 is "paths", as in the --svg-style row. A third word would end up as
  // Paths unless this line is extended.
  rOptions.enSvgStyle = oValue.iNumber == 0 ? TSvgStyle::Full : TSvgStyle::Paths;
  return true;
}

bool TakePngStyle(TCliOptions& rOptions, const TCliValue& oValue, std::string&) {
  // Position 1 is "cells" in the --png-style row; "window" at position 0 sets the field back to
  // false, so the last of several --png-style options decides.
  rOptions.lPngCells = oValue.iNumber == 1;
  return true;
}

bool TakeSize(TCliOptions& rOptions, const TCliValue& oValue, std::string& sWhy) {
  // The parser works directly on the field in the options, and its result is passed on unchanged;
  // on false, TakeCliValue builds the message from sWhy.
  return ParseInputSize(oValue.sText, rOptions.oSize, sWhy);
}

bool TakeTimeout(TCliOptions& rOptions, const TCliValue& oValue, std::string& sWhy) {
  char* pEnd = nullptr;
  const double dSeconds = std::strtod(oValue.sText.c_str(), &pEnd);
  // The end test refuses trailing text: "5s" stops at the "s". It also covers text without any
  // number, where pEnd stays at the start, which is not the terminator because empty values were
  // refused earlier. Writing !(dSeconds > 0.0) instead of dSeconds <= 0.0 makes "nan" fail too, as
  // every ordered comparison with NaN is false. "inf" fails at the upper bound.
  if (*pEnd != '\0' || !(dSeconds > 0.0) || dSeconds > 1e6) {
    sWhy = "'" + oValue.sText + "' ist keine Zahl von Sekunden über 0";
    return false;
  }
  rOptions.dTimeout = dSeconds;
  return true;
}

bool TakeTolerance(TCliOptions& rOptions, const TCliValue& oValue, std::string& sWhy) {
  char* pEnd = nullptr;
  const double dCells = std::strtod(oValue.sText.c_str(), &pEnd);
  // Built like the check in TakeTimeout, with 0 excluded and 50 included: "1.5" and "50" are
  // taken, "0" and "50.5" are refused. The negated comparison again turns "nan" away.
  if (*pEnd != '\0' || !(dCells > 0.0) || dCells > 50.0) {
    sWhy = "'" + oValue.sText + "' ist keine Zahl von Zellen über 0 bis 50";
    return false;
  }
  rOptions.dTolerance = dCells;
  return true;
}

// A size in MB, or with a suffix K, M or G (1024-based): "512", "512M", "2G".
bool TakeMaxMemory(TCliOptions& rOptions, const TCliValue& oValue, std::string& sWhy) {
  char* pEnd = nullptr;
  const double dNumber = std::strtod(oValue.sText.c_str(), &pEnd);
  // Everything behind the number counts as the suffix, so "512MB" gives "MB", which is none of the
  // known ones and is refused.
  const std::string sSuffix = pEnd;
  // An unknown suffix gets the unit 0. The product is then 0, or NaN for an infinite number, and
  // both fail the minimum below, so no separate error path is needed.
  const double dUnit = sSuffix == "K" || sSuffix == "k"                      ? 1024.0
                       : sSuffix.empty() || sSuffix == "M" || sSuffix == "m" ? 1024.0 * 1024.0
                       : sSuffix == "G" || sSuffix == "g" ? 1024.0 * 1024.0 * 1024.0
                                                          : 0.0;
  const double dBytes = dNumber * dUnit;
  // The smallest size is 16 MB, or 16777216 bytes: "16" and "16384K" just pass, "8M" does not. The
  // upper bound of 1e15 also refuses "inf" and keeps the value within the range of long long, as
  // converting a larger double would be undefined.
  if (pEnd == oValue.sText.c_str() || !(dBytes >= 16.0 * 1024 * 1024) || dBytes > 1e15) {
    sWhy = "'" + oValue.sText + "' ist keine Speichergröße ab 16M (z. B. 512M, 2G)";
    return false;
  }
  // Fractions are allowed before the suffix: "1.5G" becomes 1610612736 bytes. A fraction of a byte
  // that remains is cut off.
  rOptions.iMaxMemoryBytes = static_cast<long long>(dBytes);
  return true;
}

bool TakeSweep(TCliOptions& rOptions, const TCliValue& oValue, std::string& sWhy) {
  // Parsed into a local first, so that a refused text leaves the sweep already in the options as
  // it was.
  TOptionSweep oSweep;
  if (!ParseSweep(oValue.sText, oSweep, sWhy)) {
    return false;
  }
  rOptions.oSweep = oSweep;
  return true;
}

bool TakeDb(TCliOptions& rOptions, const TCliValue& oValue, std::string& sWhy) {
  // The rows built by File() store "-" like any other text, so an option that cannot work with a
  // stream has to refuse it in a function of its own.
  if (oValue.sText == "-") {
    sWhy = "eine Datenbank braucht eine Datei, nicht die Standardausgabe";
    return false;
  }
  rOptions.sDb = oValue.sText;
  return true;
}

bool TakeShard(TCliOptions& rOptions, const TCliValue& oValue, std::string& sWhy) {
  // As in TakeSweep, the options change only once the whole text has been accepted.
  TShard oShard;
  if (!ParseShard(oValue.sText, oShard, sWhy)) {
    return false;
  }
  rOptions.oShard = oShard;
  return true;
}

// The plug-ins are loaded before the options are read, as each brings its algorithms and their
// options; here their options are only passed over.
bool TakeLoaded(TCliOptions&, const TCliValue&, std::string&) {
  // The function must exist although it does nothing: with a null one, FindCliOption would treat
  // --plugin and --script as mere help lines and not find them.
  return true;
}

// The order here is the order of the help, and CliOptionTable puts these rows behind --algorithm
// and the algorithms' own options. A new option needs one row from a builder above, plus a Take
// function if its value needs a check. The lambdas must not capture anything, as only then do they
// convert to the plain function pointers the rows hold.
constexpr TOwnRow OwnRows[] = {
    // The comparison of algorithms.
    HelpOnly("--algorithm", "all",
             "jeder Algorithmus mit seinen Vorgaben; die Optionen gelten für die Algorithmen, die "
             "sie haben; Roboter nur mit --start"),
    WithWords(Taking("--sweep", TValue::Text, "OPTION=VON..BIS[:SCHRITT]",
                     "eine ganzzahlige Option von VON bis BIS (Schritt Vorgabe 1), je Wert ein "
                     "Lauf",
                     TakeSweep),
              SweepWords),
    File("--metrics", "DATEI|-",
         "je Lauf eine CSV-Zeile: Muster, Algorithmus, Start, Optionen, ok, Meldung, die "
         "Kennzahlen und, wo neben MUSTER.bin eine MUSTER.truth.json (oder MUSTER.truth.svg) "
         "liegt, die Bewertung gegen diese Lösung (recall, precision, fMeasure, hausdorff, "
         "chamfer, Knoten und Enden, fragments)",
         &TCliOptions::sMetrics),
    Taking("--tolerance", TValue::Text, "D",
           "die Bewertung zählt, was höchstens D Zellen von der Lösung entfernt liegt (Vorgabe "
           "1; recall, precision, F-Maß, Knoten und Enden)",
           TakeTolerance),
    Switch("--summary", "",
           "Mittelwert und Median jeder Kennzahl je Algorithmus und Parametersatz über alle "
           "Muster als Markdown-Tabelle auf der Standardausgabe (JSON dann nur mit --json DATEI)",
           [](TCliOptions& rOptions) -> bool& { return rOptions.lSummary; }),

    // The results database and what reads it.
    Taking("--db", TValue::File, "DATEI",
           "hängt je Lauf eine Zeile an die SQLite-Datenbank DATEI an (angelegt, wo sie fehlt): "
           "Muster, Algorithmus, Optionen, Start, ok, Meldung, die Kennzahlen und Bewertungen "
           "wie bei --metrics, das Bild des Laufs, Version und Zeit; je Muster eine Transaktion",
           TakeDb),
    File("--db-merge", "AUSGABE",
         "führt die als Argumente genannten Datenbanken zu AUSGABE zusammen, ihre Läufe in der "
         "Reihenfolge der Argumente; AUSGABE wird ganz oder gar nicht geschrieben",
         &TCliOptions::sDbMerge),
    File("--summary-from", "DATEI",
         "die Zusammenfassung von --summary über alle Läufe der Datenbank DATEI, ohne Läufe",
         &TCliOptions::sSummaryFrom),
    File("--report", "DATEI",
         "schreibt aus der Datenbank DATEI eine Berichtsseite in den als Argument genannten "
         "Ordner (index.html, ohne Server und Netz zu öffnen): Rangliste, Streuung der "
         "Bewertungen, Verläufe über einen variierten Wert, je Muster die Bilder der Läufe",
         &TCliOptions::sReport),
    Taking("--shard", TValue::Text, "I/N",
           "nur der I-te von N gleich großen Abschnitten der sortierten Eingaben (I von 1 bis "
           "N), für Job-Arrays und verteilte Läufe; die Ausgaben der Abschnitte nacheinander "
           "sind die eines Laufs über alle",
           TakeShard),

    // What the runs write.
    Taking("--json", TValue::File, "DATEI|-",
           "ein JSON-Objekt je Lauf (Vorgabe - : Standardausgabe)", TakeJson),
    File("--steps", "DATEI|-", "die Farbänderungen des Laufs, ein JSON-Objekt je Zeile",
         &TCliOptions::sSteps),
    File("--board", "DATEI|-", "die Zellen nach dem Lauf als Textbrett", &TCliOptions::sBoard),
    File("--png", "DATEI|-",
         "die Zellen nach dem Lauf, wie das Fenster sie zeichnet (Muster über 40 × 30: ein Pixel "
         "je Zelle)",
         &TCliOptions::sPng),
    File("--pbm", "DATEI|-",
         "die Zellen nach dem Lauf als PBM (P4), jede nicht leere Zelle schwarz",
         &TCliOptions::sPbm),
    File("--svg", "DATEI|-",
         "die Zellen und die Polylinien oder der Roboterweg als SVG in Zellkoordinaten (viewBox "
         "0 0 B H, bei 40 × 30 also 0 0 40 30)\n"
         "(bei mehreren Läufen nennen --steps, --board, --png, --pbm, --svg und --gif einen "
         "Ordner, der "
         "je Lauf eine Datei erhält, benannt nach dem Muster; Muster gleichen Namens aus "
         "verschiedenen Ordnern nach ihrem Pfad)\n"
         "- ist die Standardausgabe, für höchstens eine Ausgabe; nimmt eine andere sie, wird "
         "JSON nur mit --json DATEI geschrieben. Die Dateien der Läufe entstehen ganz oder gar "
         "nicht; --json DATEI und --metrics DATEI erhalten die Zeilen jedes Musters, sobald es "
         "an der Reihe ist, so dass ein abgebrochener Stapel jede fertige Zeile behält. Eine "
         "Ausgabe, die eine Eingabe oder eine andere Ausgabe wäre, und eine benannte Pipe, aus "
         "der niemand liest, werden vor jedem Lauf abgewiesen.",
         &TCliOptions::sSvg),
    Taking("--cells", TValue::Choice, "none|visible|all|runs",
           "die Zellen in jeder JSON-Zeile: keine (null), die H sichtbaren Zeilen zu B oder alle "
           "H + 1 Zeilen zu B + 1 mit dem Rand, je Zeile eine Zeichenkette aus 8 Hexziffern "
           "(AARRGGBB) je Zelle; oder runs: je sichtbare Zeile ihre Folgen gleicher Zellen als "
           "Farbnummer*Länge. Vorgabe: visible bis 40 × 30, runs bei größeren Mustern",
           TakeCells),
    Taking("--png-style", TValue::Choice, "window|cells",
           "window (Vorgabe): das PNG wie das Fenster, größere Muster als 40 × 30 ein Pixel je "
           "Zelle;\n"
           "cells: ein Pixel je sichtbarer Zelle, B × H Pixel",
           TakePngStyle),
    Taking("--svg-style", TValue::Choice, "full|paths",
           "full (Vorgabe): die Zellen und darüber die Polylinien;\n"
           "paths: nur die Polylinien oder der Roboterweg",
           TakeSvgStyle),

    // Where the inputs come from, and at what size.
    Taking("--size", TValue::Text, "native|BxH",
           "die Größe der Muster: native: jede Eingabe in ihrer eigenen Größe (ein Bild und eine "
           "PBM eine Zelle je Pixel, ein Textbrett seine Zeilen und Spalten, eine Pixelmusterdatei "
           "ihre Größe), höchstens 8192 × 8192; BxH: Bilder eingepasst in B × H Zellen, "
           "Textbretter H Zeilen zu B, Pixelmusterdateien auf B × H beschnitten oder aufgefüllt "
           "(Vorgabe 40x30)",
           TakeSize),
    File("--files-from", "DATEI|-",
         "liest weitere MUSTER aus DATEI (- : der Standardeingabe), einen Pfad je Zeile",
         &TCliOptions::sFilesFrom),
    Switch("--null", "-0",
           "die Pfade von --files-from enden mit einem NUL-Byte statt einem Zeilenende (wie bei "
           "xargs -0)",
           [](TCliOptions& rOptions) -> bool& { return rOptions.lNulSeparated; }),
    Switch("--recursive", "-r",
           "liest Ordner mit ihren Unterordnern; Ordner hinter symbolischen Verknüpfungen je "
           "einmal, Schleifen werden gemeldet",
           [](TCliOptions& rOptions) -> bool& { return rOptions.lRecursive; }),
    File("--scen", "DATEI",
         "eine Szenarienliste der Pfadplanungs-Benchmarks (.scen): jedes Szenario einer Karte "
         "(.map) ihrer Größe ist ein Lauf vom Start zum Ziel, bewertet mit Erfolg, Weglänge und "
         "Mehrlänge; ohne Muster die Karten neben der Liste",
         &TCliOptions::sScen),

    // The animation of a run, and how pictures become cells.
    File("--gif", "DATEI|-",
         "der Lauf vom ersten bis zum letzten Schritt als animiertes GIF, wie das Fenster das "
         "Raster zeichnet: je Schritt ein Bild, lange Läufe beschleunigt, am Ende 2 s Standbild",
         &TCliOptions::sGif),
    Whole(
        "--gif-delay", "", "MS", 0, 10000,
        [](TCliOptions& rOptions) -> int& { return rOptions.iGifDelayMs; },
        "Pause je Schritt im GIF, %1 (Vorgabe %2)"),
    Whole(
        "--gif-length", "", "SEKUNDEN", 1, 3600,
        [](TCliOptions& rOptions) -> int& { return rOptions.iGifSeconds; },
        "so lange dauern die Schritte im GIF höchstens, %1 (Vorgabe %2); längere Läufe zeigen "
        "mehrere Schritte je Bild"),
    Whole(
        "--threshold", "", "N", 0, 255,
        [](TCliOptions& rOptions) -> int& { return rOptions.oTone.iThreshold; },
        "Bilder und PBMs: Zellen mit einer Helligkeit bis N (%1, Vorgabe %2) werden "
        "Musterzellen"),
    Switch("--invert", "", "Bilder und PBMs: helle Stellen werden Musterzellen",
           [](TCliOptions& rOptions) -> bool& { return rOptions.oTone.lInvert; }),

    // How the runs run: in parallel, with plug-ins and their limits.
    Whole(
        "--jobs", "-j", "N", 1, TCliOption::NoLimit,
        [](TCliOptions& rOptions) -> int& { return rOptions.iJobs; },
        "parallel ausgeführte Muster (Vorgabe: Zahl der Kerne; höchstens die Zahl der Muster "
        "und viermal die Zahl der Kerne)"),
    Taking("--plugin", TValue::File, "DATEI",
           "lädt ein Plug-in mit eigenen Algorithmen (mehrfach möglich; dazu die Plug-ins der "
           "Plug-in-Ordner)",
           TakeLoaded),
    Taking("--script", TValue::File, "DATEI", "lädt ein Python-Plug-in (.py; mehrfach möglich)",
           TakeLoaded),
    Whole(
        "--max-steps", "", "N", 1, TCliOption::NoLimit,
        [](TCliOptions& rOptions) -> int& { return rOptions.iMaxSteps; },
        "bricht den Lauf eines Plug-ins nach N Farbänderungen ab (Vorgabe %2)"),
    Taking("--timeout", TValue::Text, "SEKUNDEN",
           "bricht den Lauf eines Plug-ins nach so vielen Sekunden ab, auch wenn es keine Zelle "
           "mehr anfasst",
           TakeTimeout),
    Taking("--max-memory", TValue::Text, "GRÖSSE",
           "so viel Speicher darf ein Plug-in je Lauf belegen, in MB oder mit K, M, G (Vorgabe "
           "2G); mehr beendet den Lauf als fehlgeschlagen",
           TakeMaxMemory),

    // What the program tells of itself and of its work.
    Switch("--progress", "",
           "eine Fortschrittszeile auf der Standardfehlerausgabe (erledigte Muster, Rate, "
           "Restzeit), auch wenn sie kein Terminal ist, dann als einfache Zeilen, alle 5 s eine "
           "und eine am Ende; auf einem Terminal die Vorgabe bei mehr als einem Muster",
           [](TCliOptions& rOptions) -> bool& { return rOptions.lProgress; }),
    Switch("--verbose", "",
           "nennt auf der Standardfehlerausgabe jede Datei und jeden Ordner in den Ordnern, die "
           "keine Eingabe sind, mit dem Grund",
           [](TCliOptions& rOptions) -> bool& { return rOptions.lVerbose; }),
    Switch("--quiet", "-q", "keine Fortschrittszeile",
           [](TCliOptions& rOptions) -> bool& { return rOptions.lQuiet; }),
    Switch("--help", "-h", "diese Hilfe",
           [](TCliOptions& rOptions) -> bool& { return rOptions.lHelp; }),
    Switch("--version", "", "Version und Lizenz",
           [](TCliOptions& rOptions) -> bool& { return rOptions.lVersion; }),
    Hidden(Switch("--completion-words", "", "",
                  [](TCliOptions& rOptions) -> bool& { return rOptions.lCompletionWords; })),
};

// What the row sets, as the table's rows take it.
TCliTake TakeOf(const TOwnRow& oRow) {
  // The first pointer set decides: flag, number, text, then fnTake. Each lambda copies the pointer
  // it needs and not a reference to the row, so the result does not depend on how long oRow lives.
  if (oRow.fnFlag != nullptr) {
    return [fnFlag = oRow.fnFlag](TCliOptions& rOptions, const TCliValue&, std::string&) {
      fnFlag(rOptions) = true;
      return true;
    };
  }
  if (oRow.fnNumber != nullptr) {
    return
        [fnNumber = oRow.fnNumber](TCliOptions& rOptions, const TCliValue& oValue, std::string&) {
          // No range check is needed, because TakeCliValue calls this only after ValueProblem has
          // compared the number with iMin and iMax.
          fnNumber(rOptions) = oValue.iNumber;
          return true;
        };
  }
  if (oRow.pText != nullptr) {
    return [pText = oRow.pText](TCliOptions& rOptions, const TCliValue& oValue, std::string&) {
      // The text is not empty at this point. A repeated option replaces the earlier text.
      rOptions.*pText = oValue.sText;
      return true;
    };
  }
  // A null pointer turns into an empty std::function, which tests as false; this is how a
  // help-only line is recognised later.
  return oRow.fnTake;
}

// The words of "a|b|c".
std::vector<std::string> SplitWords(const std::string& sWords) {
  std::vector<std::string> arWords;
  // The condition uses <= so that the part behind the last "|" is kept even if it is empty: "a|"
  // gives "a" and "", and an empty text gives one empty word.
  for (std::size_t i = 0; i <= sWords.size();) {
    // Without a further "|", find returns npos, and min turns that into the end of the text. For
    // "a|b|c" the ends are 1, 3 and 5, and i runs 0, 2, 4, then 6, which ends the loop.
    const std::size_t iEnd = std::min(sWords.find('|', i), sWords.size());
    arWords.push_back(sWords.substr(i, iEnd - i));
    i = iEnd + 1;
  }
  return arWords;
}

// Turns a constant row into the form that the parser and the help use. It runs whenever the table
// is built, so words that depend on the registered algorithms are as current as that call.
TCliOption OptionOf(const TOwnRow& oRow) {
  TCliOption oOption =
      OptionRow(oRow.sLong, oRow.sShort, oRow.enValue, oRow.sValueName, oRow.sHelp, TakeOf(oRow));
  oOption.iMin = oRow.iMin;
  oOption.iMax = oRow.iMax;
  if (oRow.fnNumber != nullptr) {
    // Freshly constructed options hold the value that applies without the option, so the default
    // shown in the help cannot drift away from the one in use.
    TCliOptions oDefaults;
    oOption.iDefault = oRow.fnNumber(oDefaults);
  }
  if (oRow.enValue == TValue::Choice) {
    // sValueName stays in place as well, so OptionSyntax prints the words exactly as the row
    // spells them.
    oOption.arWords = SplitWords(oRow.sValueName);
  } else if (oRow.fnWords != nullptr) {
    oOption.arWords = oRow.fnWords();
  }
  oOption.lHidden = oRow.lHidden;
  return oOption;
}

}  // namespace

// Leaves the range, the default, the words and the hidden mark at their initial values; callers
// such as OptionOf and ChoiceRow fill in what they need afterwards. A Choice row without arWords
// would refuse every value.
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

// Takes the words as a list because they may only be known at run time. sValueName is separate, so
// a long list can have a short label in the syntax column.
TCliOption ChoiceRow(std::string sLong, std::string sValueName, std::vector<std::string> arWords,
                     std::string sHelp, void (*fnSet)(TCliOptions&, int iChoice)) {
  TCliOption oRow =
      OptionRow(std::move(sLong), {}, TValue::Choice, std::move(sValueName), std::move(sHelp),
                [fnSet](TCliOptions& rOptions, const TCliValue& oValue, std::string&) {
                  // fnSet returns nothing because there is nothing left to refuse: the position
                  // was found in arWords, so it is a valid index into them.
                  fnSet(rOptions, oValue.iNumber);
                  return true;
                });
  oRow.arWords = std::move(arWords);
  return oRow;
}

// Builds new rows on every call and asks SweepWords for its list each time, so algorithms must be
// registered before the call to be offered.
std::vector<TCliOption> RunnerOptionRows() {
  std::vector<TCliOption> arRows;
  for (const TOwnRow& rRow : OwnRows) {
    arRows.push_back(OptionOf(rRow));
  }
  return arRows;
}
