// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <functional>
#include <string>

#include "uImageImport.h"
#include "uInputSize.h"

class QImageReader;

// Pictures through Qt's image readers: PNG, BMP and JPEG for the runner; the window's import
// also takes GIF through the same limit and fitting.

// The largest picture that is decoded. A decoded picture is held whole (Qt's readers give no
// rows before the last), at up to four bytes a pixel, eight for 16 bits per colour; a
// progressive JPEG's decoder also holds up to eight bytes a pixel of its own until the end.
constexpr qint64 MaxPicturePixels = 16000000;
constexpr qint64 MaxDeepPicturePixels = 8000000;  // 16 bits per colour
constexpr qint64 MaxProgressiveJpegPixels = 5000000;

// The cells of oImage, as CellsFromLuma makes them, converting a few rows at a time.
TPixelCellStore CellsFromImage(const QImage& oImage);

// Hands oImage's rows to rRows, transparency laid over white, converting a few rows at a time.
// fnGoOn, when given, is asked between strips of rows; once it says no, no further rows go and
// the result is false. Nothing goes for a null picture (true).
bool FeedImageRows(const QImage& oImage, ILumaRows& rRows,
                   const std::function<bool()>& fnGoOn = nullptr);

// Empty when a picture of oSize decoded to enFormat is within the limit (also when the size is
// not known), else the German reason that names its size and the limits. Read at its own size
// (lNative) a picture may have up to MaxSide pixels each way, whatever its format: its cells,
// four bytes each, outweigh the decoded picture.
std::string PictureSizeRefusal(const QSize& oSize, QImage::Format enFormat,
                               bool lProgressiveJpeg = false, bool lNative = false);

enum class TPictureRead { Ok, TooLarge, Unreadable, Damaged };

// Reads rReader's picture into oImage when its size is within the limit, checked before
// decoding and again on the result. A picture the decoder reports as damaged or cut short is
// Damaged, even where the decoder would make up the missing part: a BMP whose file ends before
// its pixels do, a JPEG or PNG whose decoder warns while reading. The decoders' own lines are kept
// off standard error. Anything but Ok comes with a German reason, oImage null.
TPictureRead ReadPictureWithinLimit(QImageReader& rReader, QImage& oImage, std::string& sReason,
                                    bool lNative = false);

// True when the suffix of sFileName (case ignored) is .png, .bmp, .jpg or .jpeg.
bool IsQtImageName(const std::string& sFileName);

// Reads a PNG, BMP or JPEG file, the format chosen by the name's suffix: a file whose content is
// another format is refused, and so is a picture above the limit. The cells follow oTone, fitted
// into oSize or one per pixel. False with a reason when the file cannot be read or decoded;
// oCells is then unchanged.
bool ReadImagePattern(const std::string& sFileName, TPixelCellStore& oCells, std::string& sReason,
                      const TImportTone& oTone = TImportTone(),
                      const TInputSize& oSize = TInputSize());
