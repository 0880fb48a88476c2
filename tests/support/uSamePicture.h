// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <QString>

// Success when oActual has oExpected's size and each pixel outside oSkip differs from the
// expected one by at most iTolerance, summed over the four channels. Otherwise the failure names
// both sizes, or how many pixels differ, the box round them and the first one with both colours,
// and where it wrote the actual picture and a picture of the difference (the expected one faded,
// the differing pixels red, the part left out blue): sName-actual.png and sName-difference.png
// in the temporary folder. Small pictures are written enlarged, one square per pixel.
testing::AssertionResult SamePicture(const QImage& oActual, const QImage& oExpected,
                                     const QString& sName, const QRect& oSkip = QRect(),
                                     int iTolerance = 0);
