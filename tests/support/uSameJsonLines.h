// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>

// Success when arActual is arExpected byte for byte. Otherwise the failure says where they part,
// readably even for lines of many kilobytes: how many lines each has and which differ; for the
// first differing lines, the path of each key whose value differs with both values when both
// lines are JSON objects, else both texts from the first character that differs.
testing::AssertionResult SameJsonLines(const QByteArray& arActual, const QByteArray& arExpected);
