// SPDX-License-Identifier: MIT
// pixeltrace-corpus: a corpus of patterns with known answers from a Hershey font, one pattern and
// truth per glyph, as the build writes the installed examples' hershey/ folders.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "uGlyphCorpus.h"
#include "uVersion.h"

namespace {

// Turns the command line into settings, reads the font file whole, then runs ParseHersheyFont,
// MakeCorpus and WriteCorpus in that order, each only if the step before it succeeded. A failure
// travels as a German text in sError up to main, which prints it as one line through Fail and ends
// with 2. The folder is not touched until the whole corpus stands in memory, so a bad font or
// setting leaves nothing behind.
constexpr char Help[] =
    "Aufruf: pixeltrace-corpus [OPTION ...] SCHRIFT.jhf ORDNER\n"
    "Schreibt die Zeichen einer Hershey-Schrift (.jhf, etwa aus /usr/share/hershey-fonts) als\n"
    "Muster mit bekannter Lösung in ORDNER: je Zeichen NAME.bin, mit seinen Strichen gezeichnet,\n"
    "und NAME.truth.json, die Striche als Polylinien in Zellkoordinaten, wie pixeltrace-cli sie\n"
    "mit --metrics und --summary bewertet. Alle Zeichen haben einen Maßstab und eine\n"
    "Grundlinie; die Muster sind 40 x 30 Zellen groß. NAME ist ziffer-0, gross-A, klein-a oder\n"
    "zeichen-CODE.\n"
    "\n"
    "Optionen:\n"
    "  --stroke N        Strichbreite in Zellen, 1 bis 9 (Vorgabe 1)\n"
    "  --height H        Höhe der Zeichen in Zellen, von der höchsten Ober- bis zur tiefsten\n"
    "                    Unterlänge (Vorgabe: so groß, wie es passt)\n"
    "  --glyphs ZEICHEN  die Zeichen, Bereiche wie a-z erlaubt (Vorgabe 0-9A-Za-z)\n"
    "  --help            zeigt diese Hilfe\n"
    "  --version         zeigt Version und Lizenz\n"
    "\n"
    "Beendet sich mit 0, wenn alles geschrieben ist, sonst mit 2 und einer Zeile auf der\n"
    "Standardfehlerausgabe.\n";

// sFont and sFolder are filled only when neither lHelp nor lVersion is set, so both flags have to
// be looked at before the paths are used.
struct TCorpusCommand {
  TCorpusSettings oSettings;
  std::string sFont;
  std::string sFolder;
  bool lHelp = false;
  bool lVersion = false;
};

// A whole number or a decimal one within its range, else false.
bool Number(const std::string& sText, double dMin, double dMax, double& rValue) {
  // strtod stops at the first character it cannot use, so "5x" fails the test for the terminator.
  // An empty text ends at once on the terminator and needs its own test. A NaN fails both range
  // comparisons.
  char* pEnd = nullptr;
  rValue = std::strtod(sText.c_str(), &pEnd);
  return !sText.empty() && *pEnd == '\0' && rValue >= dMin && rValue <= dMax;
}

// An option given twice keeps its last value, and one not given keeps the default in
// TCorpusSettings.
bool ParseArguments(int argc, char** argv, TCorpusCommand& rCommand, std::string& sError) {
  std::vector<std::string> arPositional;
  for (int i = 1; i < argc; ++i) {
    std::string sArg = argv[i];
    std::string sValue;
    const std::size_t iEquals = sArg.find('=');
    // Only arguments that begin with "--" are split, and at the first '=': a font path "a=b.jhf"
    // stays whole, and "--glyphs=a=b" has the value "a=b".
    const bool lAttached = sArg.rfind("--", 0) == 0 && iEquals != std::string::npos;
    if (lAttached) {
      sValue = sArg.substr(iEquals + 1);
      sArg = sArg.substr(0, iEquals);
    }
    // Called only by options that need a value. Without '=' it advances i, so that the loop does
    // not read the value again as an argument of its own; the value may itself begin with '-'.
    const auto Value = [&]() -> bool {
      if (lAttached) {
        return true;
      }
      if (i + 1 >= argc) {
        sError = sArg + ": der Wert fehlt";
        return false;
      }
      sValue = argv[++i];
      return true;
    };
    double dValue = 0.0;
    if (sArg == "--help") {
      rCommand.lHelp = true;
    } else if (sArg == "--version") {
      rCommand.lVersion = true;
    } else if (sArg == "--stroke") {
      if (!Value()) {
        return false;
      }
      // Number runs first, so the cast sees only values from 1 to 9. "3.0" passes as 3, while
      // "2.5" differs from its cast, 2, and is refused.
      if (!Number(sValue, 1, 9, dValue) || dValue != static_cast<int>(dValue)) {
        sError = "--stroke: '" + sValue + "' ist keine ganze Zahl von 1 bis 9";
        return false;
      }
      rCommand.oSettings.iStroke = static_cast<int>(dValue);
    } else if (sArg == "--height") {
      if (!Value()) {
        return false;
      }
      // The lower bound keeps 0 out, which in the settings means "as large as fits". Whether the
      // height fits the grid is decided later by TGlyphLayout::Fit.
      if (!Number(sValue, 1e-3, 1e6, dValue)) {
        sError = "--height: '" + sValue + "' ist keine Zahl von Zellen über 0";
        return false;
      }
      rCommand.oSettings.dHeight = dValue;
    } else if (sArg == "--glyphs") {
      if (!Value()) {
        return false;
      }
      rCommand.oSettings.sCharacters = sValue;
    } else if (sArg.size() > 1 && sArg[0] == '-') {
      sError = "unbekannte Option " + sArg;
      return false;
    } else {
      // A lone "-" also lands here, since an option needs at least two characters.
      arPositional.push_back(sArg);
    }
  }
  // Decided after the loop, so help needs no paths, but a faulty option anywhere on the line is
  // still reported instead.
  if (rCommand.lHelp || rCommand.lVersion) {
    return true;
  }
  if (arPositional.size() != 2) {
    sError = "erwartet werden eine Schriftdatei und ein Ordner";
    return false;
  }
  rCommand.sFont = arPositional[0];
  rCommand.sFolder = arPositional[1];
  return true;
}

bool ReadText(const std::string& sPath, std::string& rText) {
  std::ifstream oFile(sPath, std::ios::binary);
  // The iterators read the buffer directly and do not touch the stream's state; a file that failed
  // to open is recognised below by the fail bit that opening set. An empty file counts as read.
  rText.assign(std::istreambuf_iterator<char>(oFile), std::istreambuf_iterator<char>());
  return static_cast<bool>(oFile) || oFile.eof();
}

int Fail(const std::string& sError) {
  std::fprintf(stderr, "pixeltrace-corpus: %s\n", sError.c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  TCorpusCommand oCommand;
  std::string sError;
  if (!ParseArguments(argc, argv, oCommand, sError)) {
    return Fail(sError + " (siehe --help)");
  }
  if (oCommand.lHelp) {
    std::fputs(Help, stdout);
    return 0;
  }
  if (oCommand.lVersion) {
    std::printf("pixeltrace-corpus %s\n%s", AppVersion, AppLicenseNotice);
    return 0;
  }
  std::string sText;
  if (!ReadText(oCommand.sFont, sText)) {
    return Fail(oCommand.sFont + ": Datei kann nicht gelesen werden");
  }
  std::vector<THersheyGlyph> arFont;
  std::vector<TCorpusGlyph> arGlyphs;
  if (!ParseHersheyFont(sText, arFont, sError) ||
      !MakeCorpus(arFont, oCommand.oSettings, arGlyphs, sError)) {
    return Fail(oCommand.sFont + ": " + sError);
  }
  // The reasons from WriteCorpus already begin with the file or folder, so no font name goes in
  // front as it does above.
  return WriteCorpus(arGlyphs, oCommand.sFolder, sError) ? 0 : Fail(sError);
}
