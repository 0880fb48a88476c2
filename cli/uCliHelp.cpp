// SPDX-License-Identifier: MIT
#include "uCliHelp.h"

#include <algorithm>
#include <vector>

#include "uAlgorithmRegistry.h"
#include "uCliOptionTable.h"
#include "uImageImport.h"
#include "uPatternInput.h"

namespace {

constexpr std::size_t Width = 88;  // of the help's lines, where words allow
constexpr std::size_t Indent = 2;  // before each entry
constexpr std::size_t Gap = 2;     // at least, between an entry and its text
// The texts start no further right, so that they keep most of the line; an entry too long for
// that stands on a line of its own, its text under it.
constexpr std::size_t MaxColumn = 32;

// One entry of a list in the help: what is written (an option, a key) and what it means.
struct THelpEntry {
  std::string sTerm;
  std::string sText;
};

// The characters of UTF-8 text: its bytes less the continuation bytes.
std::size_t CharCount(const std::string& sText) {
  std::size_t n = 0;
  for (const char c : sText) {
    n += (static_cast<unsigned char>(c) & 0xC0u) != 0x80u ? 1 : 0;
  }
  return n;
}

// sText from column iIndent on, wrapped at the help's width; its first line continues what
// stands before it, each "\n" in it starts a new line.
std::string Wrapped(const std::string& sText, std::size_t iIndent) {
  const std::string sNewLine = "\n" + std::string(iIndent, ' ');
  std::string sOut;
  std::size_t iColumn = iIndent;
  for (std::size_t i = 0; i < sText.size();) {
    const std::size_t iEnd = std::min(sText.find_first_of(" \n", i), sText.size());
    const std::string sWord = sText.substr(i, iEnd - i);
    if (iColumn > iIndent && iColumn + 1 + CharCount(sWord) > Width) {
      sOut += sNewLine;
      iColumn = iIndent;
    } else if (iColumn > iIndent) {
      sOut += ' ';
      ++iColumn;
    }
    sOut += sWord;
    iColumn += CharCount(sWord);
    if (iEnd < sText.size() && sText[iEnd] == '\n') {
      sOut += sNewLine;
      iColumn = iIndent;
    }
    i = iEnd + 1;
  }
  return sOut + "\n";
}

// The entries in two columns: each term after the indent, the texts from one column past the
// longest term that fits before MaxColumn.
std::string HelpColumns(const std::vector<THelpEntry>& arEntries) {
  std::size_t iColumn = Indent + Gap;
  for (const THelpEntry& rEntry : arEntries) {
    const std::size_t iEnd = Indent + CharCount(rEntry.sTerm) + Gap;
    iColumn = iEnd <= MaxColumn ? std::max(iColumn, iEnd) : iColumn;
  }
  std::string sList;
  for (const THelpEntry& rEntry : arEntries) {
    const std::size_t iTermEnd = Indent + CharCount(rEntry.sTerm);
    sList += std::string(Indent, ' ') + rEntry.sTerm;
    sList += iTermEnd + Gap <= iColumn ? std::string(iColumn - iTermEnd, ' ')
                                       : "\n" + std::string(iColumn, ' ');
    sList += Wrapped(rEntry.sText, iColumn);
  }
  return sList;
}

std::vector<THelpEntry> OptionEntries() {
  std::vector<THelpEntry> arEntries;
  for (const TCliOption& rOption : CliOptionTable()) {
    if (!rOption.lHidden) {
      arEntries.push_back({OptionSyntax(rOption), OptionHelpText(rOption)});
    }
  }
  return arEntries;
}

// Per algorithm its key, and its caption, group and what it is.
std::vector<THelpEntry> AlgorithmEntries() {
  std::vector<THelpEntry> arEntries;
  for (const TAlgorithmInfo& rAlgorithm : Algorithms().All()) {
    arEntries.push_back({rAlgorithm.sKey, rAlgorithm.sCaption + " (" + rAlgorithm.sCategory +
                                              "): " + rAlgorithm.sDescription});
  }
  return arEntries;
}

// What MUSTER may be, what a folder gives and how large an input may be, the sizes from the
// readers' own limits.
std::string PatternsText() {
  const TPbmBounds oPbm = LargestPbms();
  const auto Size = [](int iWidth, int iHeight) {
    return std::to_string(iWidth) + " x " + std::to_string(iHeight);
  };
  return "MUSTER: eine Pixelmusterdatei (.bin), eine PBM (.pbm: P1 oder P4), ein PNG-, BMP- oder "
         "JPEG-Bild (.png, .bmp, .jpg, .jpeg), ein Textbrett (.txt: 30 Zeilen zu 40 Zeichen, '.' "
         "leer, '#' Musterzelle, Ziffer d ein Grau von 28*d), eine Karte der Pfadplanungs-"
         "Benchmarks (.map: immer in ihrer Größe, bis 8192 je Seite; begehbare Zellen '.', 'G', "
         "'S' werden Musterzellen), ein Ordner (seine Eingaben, nach "
         "Namen sortiert; mit -r auch die seiner Unterordner) oder - (die Standardeingabe in "
         "einem dieser Formate, am Inhalt erkannt). In Ordnern sind nur Dateien dieser Endungen "
         "Eingaben, eine .txt nur, wenn ihre erste Zeile ein Textbrett beginnt (ein "
         "CMakeLists.txt nicht); die übrigen Dateien und Namen, die mit '.' beginnen, werden "
         "übergangen (--verbose nennt sie). Ausdrücklich genannt ist jede Datei eine Eingabe. "
         "Bilder werden auf 40 x 30 Zellen eingepasst (--size BxH: auf B x H; --size native: eine "
         "Zelle je Pixel); eine Zelle mit einer Helligkeit bis zur Schwelle (Vorgabe 127) wird "
         "Musterzelle. Größe: eine PBM bis " +
         std::to_string(MaxPbmSide) + " Pixel je Seite und bis " +
         std::to_string(MaxPlainInputBytes / (1024 * 1024)) +
         " MiB bis zum Ende ihrer Pixel, also P4 (ein Bit je Pixel) bis " +
         Size(oPbm.iP4Width, oPbm.iP4Height) +
         ", P1 (ein Zeichen je Pixel, ohne Leerraum dazwischen) bis " +
         Size(oPbm.iP1Width, oPbm.iP1Height) +
         " oder ebenso viele Pixel in anderer Form; ein Bild bis 16 Millionen Pixel (mit 16 Bit "
         "je Farbe 8 Millionen, progressives JPEG 5 Millionen), in eigener Größe jede Eingabe bis "
         "8192 x 8192; größere werden abgewiesen. "
         "Beschädigte oder unvollständige Bilder werden abgewiesen.";
}

}  // namespace

std::string CliHelpText() {
  return "Aufruf: pixeltrace-cli [OPTIONEN] MUSTER...\n"
         "Führt einen Pixel-Tracing-Algorithmus ohne Fenster auf Pixelmustern aus, mit denselben\n"
         "Algorithmen und demselben Ergebnis wie das Fenster, und schreibt die Ergebnisse als\n"
         "JSON Lines.\n"
         "\n" +
         Wrapped(PatternsText(), 0) +
         "\n"
         "Jeder Lauf beginnt beim Muster, in dem jede Markierung zur Musterzelle wird: jede\n"
         "sichtbare Zelle, die weder weiß noch schwarz ist, wird schwarz, wie nach \"Trace "
         "Start\"\n"
         "im Fenster. Die Ziffern eines Textbretts (jedes Grau, auch 9) und die Farben eines\n"
         "früheren Laufs in einer Pixelmusterdatei werden daher wie '#' verfolgt. Das Journal von\n"
         "--steps beginnt bei diesen Zellen.\n"
         "\n" +
         HelpColumns(OptionEntries()) +
         "\n"
         "Algorithmen:\n" +
         HelpColumns(AlgorithmEntries()) +
         "\n"
         "Rückgabewert: 0 jeder Lauf ok, 1 ein Lauf schlug fehl, wie das Fenster es meldet,\n"
         "2 falscher Aufruf, eine nicht lesbare Eingabe oder eine Ausgabe, die nicht geschrieben\n"
         "werden kann (je eine Zeile auf der Standardfehlerausgabe). Eine Eingabe ohne Lauf hat\n"
         "auch im JSON ihre Zeile: {\"pattern\": ..., \"ok\": false, \"error\": GRUND}; eine\n"
         "Datei eines Laufs, die nicht geschrieben werden kann, nennt seine Zeile unter\n"
         "\"outputErrors\". Die Zeilen von --json und --steps beschreibt das JSON-Schema\n"
         "pixeltrace-run.schema.json (installiert in share/doc/pixeltrace).\n";
}
