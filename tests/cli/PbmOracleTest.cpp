// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "uImageImport.h"

// The PBM reader against netpbm's own: pbmtoxbm reads the first picture of a file as every
// single-picture netpbm program does and writes its size and bits as text. For each input
// either both refuse, or both read the same size and the same pixels; a picture netpbm reads
// with a side outside 1..MaxPbmSide is refused by ours for its size.

namespace fs = std::filesystem;

namespace {

// What netpbm made of a file.
struct TNetpbmRead {
  bool lRead = false;
  int iWidth = 0;
  int iHeight = 0;
  std::vector<bool> arBlack;  // row by row
};

std::string Quoted(const std::string& sPath) {
  std::string s = "'";
  for (char c : sPath) {
    s += c == '\'' ? std::string("'\\''") : std::string(1, c);
  }
  return s + "'";
}

// pbmtoxbm's reading of sPath, or ok false when the program is missing.
TNetpbmRead NetpbmRead(const std::string& sPath, bool& lOk) {
  TNetpbmRead oRead;
  lOk = true;
  FILE* pPipe = popen(("pbmtoxbm " + Quoted(sPath) + " 2>/dev/null").c_str(), "r");
  if (pPipe == nullptr) {
    lOk = false;
    return oRead;
  }
  std::string sText;
  char arBuffer[4096];
  for (std::size_t n; (n = std::fread(arBuffer, 1, sizeof arBuffer, pPipe)) > 0;) {
    sText.append(arBuffer, n);
  }
  const int iStatus = pclose(pPipe);
  if (!WIFEXITED(iStatus) || WEXITSTATUS(iStatus) == 127) {
    lOk = false;
    return oRead;
  }
  if (WEXITSTATUS(iStatus) != 0) {
    return oRead;
  }
  // "#define <name>_width W", "#define <name>_height H", then the bytes as 0x.., each row
  // whole bytes, the first pixel in the lowest bit.
  for (char& c : sText) {
    c = c == ',' || c == '{' || c == '}' || c == ';' ? ' ' : c;
  }
  std::istringstream oText(sText);
  std::string sWord;
  std::vector<unsigned> arBytes;
  while (oText >> sWord) {
    if (sWord.size() > 6 && sWord.compare(sWord.size() - 6, 6, "_width") == 0) {
      oText >> oRead.iWidth;
    } else if (sWord.size() > 7 && sWord.compare(sWord.size() - 7, 7, "_height") == 0) {
      oText >> oRead.iHeight;
    } else if (sWord.compare(0, 2, "0x") == 0) {
      arBytes.push_back(static_cast<unsigned>(std::stoul(sWord, nullptr, 16)));
    }
  }
  const std::size_t iRowBytes = (static_cast<std::size_t>(oRead.iWidth) + 7) / 8;
  if (arBytes.size() != iRowBytes * static_cast<std::size_t>(oRead.iHeight)) {
    ADD_FAILURE() << "pbmtoxbm wrote " << arBytes.size() << " bytes for " << oRead.iWidth << " x "
                  << oRead.iHeight << ": " << sPath;
    return oRead;
  }
  for (int y = 0; y < oRead.iHeight; ++y) {
    for (int x = 0; x < oRead.iWidth; ++x) {
      oRead.arBlack.push_back(((arBytes[y * iRowBytes + x / 8] >> (x % 8)) & 1u) != 0);
    }
  }
  oRead.lRead = true;
  return oRead;
}

std::string ReadFile(const fs::path& oPath) {
  std::ifstream oFile(oPath, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(oFile), std::istreambuf_iterator<char>());
}

// Empty when our reader and netpbm agree on the file, else what differs.
std::string CompareWithNetpbm(const fs::path& oPath) {
  bool lNetpbmThere = true;
  const TNetpbmRead oNetpbm = NetpbmRead(oPath.string(), lNetpbmThere);
  if (!lNetpbmThere) {
    return "pbmtoxbm cannot be run: install netpbm (scripts/install-deps.sh)";
  }
  TLumaImage oOurs;
  std::string sReason;
  const bool lOurs = ReadPbm(ReadFile(oPath), oOurs, sReason);
  const bool lOursTooLarge = sReason.find("keine Größe") != std::string::npos;
  if (!oNetpbm.lRead) {
    return lOurs ? "netpbm refuses, ours reads " + std::to_string(oOurs.iWidth) + " x " +
                       std::to_string(oOurs.iHeight)
                 : "";
  }
  const std::string sNetpbmSize =
      std::to_string(oNetpbm.iWidth) + " x " + std::to_string(oNetpbm.iHeight);
  if (oNetpbm.iWidth < 1 || oNetpbm.iWidth > MaxPbmSide || oNetpbm.iHeight < 1 ||
      oNetpbm.iHeight > MaxPbmSide) {
    return lOursTooLarge ? "" : "netpbm reads " + sNetpbmSize + ", ours: " + sReason;
  }
  if (!lOurs) {
    return "netpbm reads " + sNetpbmSize + ", ours refuses: " + sReason;
  }
  if (oOurs.iWidth != oNetpbm.iWidth || oOurs.iHeight != oNetpbm.iHeight) {
    return "netpbm reads " + sNetpbmSize + ", ours " + std::to_string(oOurs.iWidth) + " x " +
           std::to_string(oOurs.iHeight);
  }
  for (std::size_t i = 0; i < oNetpbm.arBlack.size(); ++i) {
    if ((oOurs.arLuma[i] == 0.0f) != oNetpbm.arBlack[i]) {
      return "pixel " + std::to_string(i % oOurs.iWidth) + "," + std::to_string(i / oOurs.iWidth) +
             " differs";
    }
  }
  return {};
}

class PbmOracle : public ::testing::Test {
 protected:
  void SetUp() override {
    m_oDir = fs::temp_directory_path() / ("pbm-oracle-" + std::to_string(getpid()));
    fs::create_directories(m_oDir);
  }
  void TearDown() override { fs::remove_all(m_oDir); }

  fs::path Write(const std::string& sName, const std::string& sBytes) {
    const fs::path oPath = m_oDir / sName;
    std::ofstream(oPath, std::ios::binary) << sBytes;
    return oPath;
  }

  fs::path m_oDir;
};

}  // namespace

// Hand-made inputs at the corners of the format, each with what netpbm does with it.
TEST_F(PbmOracle, HandMadeEdgeCasesReadAsNetpbmReadsThem) {
  using namespace std::string_literals;
  const struct {
    const char* sName;
    std::string sBytes;
  } arCases[] = {
      // Comments: after the magic, around and inside the sizes, ended by LF, CR or CRLF.
      {"comment_cr_ends", "P1\r# k\r2 1\r1 0\r"},
      {"comment_after_height_p4", "P4 8 1#x\n\xff"s},
      {"comment_after_height_cr_p4", "P4 8 1#x\r\x81"s},
      {"comment_after_height_crlf_p4", "P4 8 1#x\r\n\x81"s},
      {"comment_right_after_magic", "P1#c\n2#c\n1#c\n10"},
      {"comment_between_sizes", "P4\n# a\n# b\n9 # width\n# c\n2\n\xff\x80\x00\x00"s},
      {"comment_in_p1_pixels", "P1 3 2\n1 0 # no 1 here\n1\n0#\r1 1"},
      {"comment_to_the_end", "P1 2 1\n10 # no line end"},
      {"comment_unended_in_header", "P1 2 1 # no line end"},
      {"comment_unended_after_width", "P1 2#"},
      {"comment_in_p4_pixels_is_data", "P4 8 2\n#\n"},
      // Line ends and blanks.
      {"crlf_everywhere", "P1\r\n3 2\r\n1 0 1\r\n0 1 0\r\n"},
      {"cr_everywhere", "P1\r3 2\r101\r010\r"},
      {"tabs", "P1\t2\t1\t1\t0"},
      {"p1_no_blanks_between_pixels", "P1 4 2 10010110"},
      {"vtab_before_width", "P1\v2 1 10"},
      {"vtab_ends_width", "P1 2\v1 10"},
      {"vtab_between_pixels", "P1 2 1 1\v0"},
      {"formfeed_between_pixels", "P1 2 1 1\f0"},
      // Numbers: leading zeros, signs, any one byte after them.
      {"leading_zeros", "P1 0002 0001\n10"},
      {"plus_sign", "P1 +2 1 10"},
      {"minus_sign", "P1 -2 1 10"},
      {"letter_ends_width", "P1 2x1 10"},
      {"letter_ends_height_p4", "P4 8 1x\xff"s},
      {"byte_ff_ends_height_p4", "P4 8 1\xff\x0f"s},
      {"blank_pixel_byte_p4", "P4 8 1\n "},
      {"width_glued_to_magic", "P12 1 10"},
      {"height_ends_at_eof", "P1 2 1"},
      {"width_ends_at_eof", "P4 8"},
      // Sizes.
      {"zero_width", "P1 0 1\n"},
      {"zero_height", "P4 8 0\n"},
      {"width_at_limit", "P1 16384 1\n" + std::string(16383, '0') + "1"},
      {"width_over_limit", "P1 16385 1\n" + std::string(16385, '1')},
      {"width_int_max", "P1 2147483647 1 1"},
      {"width_beyond_int", "P1 99999999999 1 1"},
      {"odd_width_p4", "P4 10 2\n\x80\x40\xff\xc0"s},
      {"padding_bits_ignored_p4", "P4 3 2\n\xbf\x7f"s},
      // After the pixels and before them.
      {"trailing_text_p1", "P1 2 1\n1 0\ngarbage"},
      {"extra_pixels_p1", "P1 2 1\n1 0 1 1 1"},
      {"trailing_bytes_p4", "P4 2 1 \x80garbage\xff"s},
      {"second_picture", "P1 2 1 1 0 P1 1 1 1"},
      {"no_pixels_p1", "P1 2 2\n"},
      {"no_pixels_p4", "P4 8 2\n"},
      {"one_pixel_short_p1", "P1 2 2\n1 0 1\n"},
      {"junk_pixel_p1", "P1 2 2\n1 0 1 x\n"},
      {"digit_2_pixel_p1", "P1 2 1 12"},
      {"last_row_short_p4", "P4 9 2\n\xff\x80\xff"s},
      // Magic numbers.
      {"empty", ""},
      {"magic_only", "P1"},
      {"one_byte", "P"},
      {"pgm", "P2\n2 2\n255\n0 0 0 0\n"},
      {"raw_pgm", "P5 1 1 255 \x00"s},
      {"lower_case_magic", "p1 1 1 1"},
      {"blank_before_magic", " P1 1 1 1"},
  };
  int iCompared = 0;
  for (const auto& rCase : arCases) {
    EXPECT_EQ(CompareWithNetpbm(Write(std::string(rCase.sName) + ".pbm", rCase.sBytes)), "")
        << rCase.sName;
    ++iCompared;
  }
  EXPECT_EQ(iCompared, static_cast<int>(std::size(arCases)));
}

// Every input the fuzzers start from, whatever it was made for, read as a PBM.
TEST_F(PbmOracle, EveryFuzzSeedReadsAsNetpbmReadsIt) {
  int iFiles = 0;
  for (const char* sFolder : {"import-corpus", "corpus", "image-corpus", "regressions"}) {
    const fs::path oFolder = fs::path(PT_FUZZ_DIR) / sFolder;
    if (!fs::is_directory(oFolder)) {
      continue;
    }
    for (const fs::directory_entry& rEntry : fs::directory_iterator(oFolder)) {
      EXPECT_EQ(CompareWithNetpbm(rEntry.path()), "") << rEntry.path();
      ++iFiles;
    }
  }
  EXPECT_GE(iFiles, 30);
}
