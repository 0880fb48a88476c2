// SPDX-License-Identifier: MIT
#include "uGlyphCorpus.h"

#include <cctype>
#include <filesystem>
#include <system_error>

#include "uFileReplace.h"
#include "uGlyphLayout.h"
#include "uPatternFormat.h"
#include "uRasterise.h"

namespace {

// Builds the corpus in memory and writes it in a second step. MakeCorpus expands the wanted
// characters, looks them up in the font, fits one TGlyphLayout to the whole selection, and draws
// each glyph from the same polylines it keeps as truth. It changes the caller's vector only on
// success. WriteCorpus writes two files per glyph and stops at the first failure, leaving the
// files before it in place.
std::string GlyphName(char c) {
  if (std::isdigit(static_cast<unsigned char>(c)) != 0) {
    return std::string("ziffer-") + c;
  }
  if (std::isupper(static_cast<unsigned char>(c)) != 0) {
    return std::string("gross-") + c;
  }
  if (std::islower(static_cast<unsigned char>(c)) != 0) {
    return std::string("klein-") + c;
  }
  // A code instead of the character keeps signs such as '/' out of the file name: '/' gives
  // "zeichen-47".
  return "zeichen-" + std::to_string(static_cast<int>(c));
}

// Bytes of UTF-8 sequences fail here whether char is signed (below ' ') or unsigned (above '~').
bool Printable(char c) {
  return c >= ' ' && c <= '~';
}

}  // namespace

bool ExpandCharacters(const std::string& sText, std::string& rCharacters, std::string& sError) {
  std::string sChars;
  // The first occurrence decides the place: "ba-c" becomes "bac". Without this a repeated
  // character would produce the same file name twice.
  const auto Add = [&](char c) {
    if (sChars.find(c) == std::string::npos) {
      sChars += c;
    }
  };
  for (std::size_t i = 0; i < sText.size(); ++i) {
    if (!Printable(sText[i])) {
      sError = "nur druckbare ASCII-Zeichen haben Glyphen in einer Hershey-Schrift";
      return false;
    }
    // A '-' makes a range only between two characters. In "a-" it stands for itself, and "a-c-e"
    // gives "abc-e", because the first range has used up its 'c'.
    if (i + 2 < sText.size() && sText[i + 1] == '-' && Printable(sText[i + 2])) {
      if (sText[i + 2] < sText[i]) {
        sError = std::string("der Bereich ") + sText.substr(i, 3) + " läuft rückwärts";
        return false;
      }
      // The end is at most '~' (126), so ++c cannot overflow a signed char.
      for (char c = sText[i]; c <= sText[i + 2]; ++c) {
        Add(c);
      }
      i += 2;
    } else {
      Add(sText[i]);
    }
  }
  if (sChars.empty()) {
    sError = "keine Zeichen gewählt";
    return false;
  }
  rCharacters = sChars;
  return true;
}

bool MakeCorpus(const std::vector<THersheyGlyph>& arFont, const TCorpusSettings& oSettings,
                std::vector<TCorpusGlyph>& rGlyphs, std::string& sError) {
  std::string sChars;
  if (!ExpandCharacters(oSettings.sCharacters, sChars, sError)) {
    return false;
  }
  std::vector<const THersheyGlyph*> arChosen;
  for (const char c : sChars) {
    // ExpandCharacters let only printable characters through, so the difference is never negative;
    // 'A' is glyph 65 - 32 = 33.
    const std::size_t k = static_cast<std::size_t>(c - ' ');
    if (k >= arFont.size()) {
      sError = "die Schrift hat " + std::to_string(arFont.size()) + " Glyphen, keine für '" +
               std::string(1, c) + "'";
      return false;
    }
    // Pointers into the caller's font, in step with sChars: arChosen[i] belongs to sChars[i].
    arChosen.push_back(&arFont[k]);
  }
  TGlyphLayout oLayout;
  // Fitted once for all, so choosing one more tall or wide character can shrink every glyph.
  if (!oLayout.Fit(arChosen, TPixelCellStore::DefaultWidth, TPixelCellStore::DefaultHeight,
                   oSettings.iStroke, oSettings.dHeight, sError)) {
    return false;
  }
  std::vector<TCorpusGlyph> arGlyphs;
  for (std::size_t i = 0; i < sChars.size(); ++i) {
    TCorpusGlyph& rGlyph = arGlyphs.emplace_back();
    rGlyph.sName = GlyphName(sChars[i]);
    // A glyph without strokes, such as a blank, gets an empty truth and nothing is drawn for it.
    rGlyph.oTruth.arPolylines = oLayout.Place(*arChosen[i]);
    for (const TPolylineD& rLine : rGlyph.oTruth.arPolylines) {
      RasterisePolyline(rGlyph.oCells, rLine, oSettings.iStroke);
    }
  }
  rGlyphs = std::move(arGlyphs);
  return true;
}

bool WriteCorpus(const std::vector<TCorpusGlyph>& arGlyphs, const std::string& sFolder,
                 std::string& sError) {
  std::error_code oError;
  // A folder that already exists is no error here.
  std::filesystem::create_directories(sFolder, oError);
  if (oError) {
    sError = sFolder + ": Ordner kann nicht angelegt werden: " + oError.message();
    return false;
  }
  for (const TCorpusGlyph& rGlyph : arGlyphs) {
    const std::string sPattern = sFolder + "/" + rGlyph.sName + ".bin";
    const std::vector<unsigned char> arBytes = EncodePixelPattern(rGlyph.oCells);
    const std::string sTruth = TruthJsonPathOf(sPattern);
    for (const auto& [sFile, sData] :
         {std::pair{sPattern, std::string(arBytes.begin(), arBytes.end())},
          std::pair{sTruth, TruthJson(rGlyph.oTruth)}}) {
      const TFileWriteError oWrite = WriteFileReplacing(sFile, sData, false, false);
      if (!oWrite.IsOk()) {
        sError = sFile + ": " + oWrite.sReason;
        return false;
      }
    }
  }
  return true;
}
