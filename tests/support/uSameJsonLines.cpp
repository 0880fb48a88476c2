// SPDX-License-Identifier: MIT
#include "uSameJsonLines.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QStringList>
#include <algorithm>
#include <string>

namespace {

// Enough to find the fault without burying it: lines and fields shown, characters per value.
constexpr int MaxLinesShown = 3;
constexpr int MaxFieldsShown = 8;
constexpr int MaxValueChars = 100;

// At most MaxValueChars of arText from iFrom on, and how long all of it is when that is more.
QByteArray Shortened(const QByteArray& arText, qsizetype iFrom = 0) {
  QByteArray arShown = arText.mid(iFrom, MaxValueChars);
  if (iFrom + MaxValueChars < arText.size()) {
    arShown += "... (" + QByteArray::number(arText.size()) + " characters)";
  }
  return arShown;
}

// A value as compact JSON, cut short; a key one side lacks shows as "(missing)".
QByteArray Shown(const QJsonValue& oValue) {
  if (oValue.isUndefined()) {
    return "(missing)";
  }
  // A lone scalar is no JSON document: it goes into an array, whose brackets are cut off.
  const QByteArray arText =
      QJsonDocument(QJsonArray{oValue}).toJson(QJsonDocument::Compact).chopped(1).mid(1);
  return Shortened(arText);
}

void AddDifferences(const QJsonValue& oActual, const QJsonValue& oExpected, const QString& sPath,
                    QStringList& rarFields);

// The keys of both, the expected one's first.
QStringList KeysOfBoth(const QJsonObject& oActual, const QJsonObject& oExpected) {
  QStringList arKeys = oExpected.keys();
  for (const QString& sKey : oActual.keys()) {
    if (!oExpected.contains(sKey)) {
      arKeys.append(sKey);
    }
  }
  return arKeys;
}

void AddArrayDifferences(const QJsonArray& arActual, const QJsonArray& arExpected,
                         const QString& sPath, QStringList& rarFields) {
  const qsizetype iBoth = std::min(arActual.size(), arExpected.size());
  for (qsizetype i = 0; i < iBoth && rarFields.size() < MaxFieldsShown; ++i) {
    AddDifferences(arActual[i], arExpected[i], sPath + QStringLiteral("[%1]").arg(i), rarFields);
  }
  if (arActual.size() != arExpected.size() && rarFields.size() < MaxFieldsShown) {
    rarFields.append(QStringLiteral("%1: %2 elements, expected %3")
                         .arg(sPath.isEmpty() ? QStringLiteral(".") : sPath)
                         .arg(arActual.size())
                         .arg(arExpected.size()));
  }
}

// Appends "path: actual, expected expected" for each leaf that differs, jq's paths, until
// MaxFieldsShown are named.
void AddDifferences(const QJsonValue& oActual, const QJsonValue& oExpected, const QString& sPath,
                    QStringList& rarFields) {
  if (rarFields.size() >= MaxFieldsShown || oActual == oExpected) {
    return;
  }
  if (oActual.isObject() && oExpected.isObject()) {
    const QJsonObject oA = oActual.toObject();
    const QJsonObject oE = oExpected.toObject();
    for (const QString& sKey : KeysOfBoth(oA, oE)) {
      AddDifferences(oA.value(sKey), oE.value(sKey), sPath + "." + sKey, rarFields);
    }
  } else if (oActual.isArray() && oExpected.isArray()) {
    AddArrayDifferences(oActual.toArray(), oExpected.toArray(), sPath, rarFields);
  } else {
    rarFields.append((sPath.isEmpty() ? QStringLiteral(".") : sPath) + ": " +
                     QString::fromUtf8(Shown(oActual)) + ", expected " +
                     QString::fromUtf8(Shown(oExpected)));
  }
}

// Both texts from a little before their first differing character.
QString TextDifference(const QByteArray& arActual, const QByteArray& arExpected) {
  qsizetype i = 0;
  while (i < arActual.size() && i < arExpected.size() && arActual[i] == arExpected[i]) {
    ++i;
  }
  const qsizetype iFrom = std::max<qsizetype>(0, i - 20);
  return QStringLiteral("  from character %1:\n    %2\n  expected\n    %3")
      .arg(iFrom + 1)
      .arg(QString::fromUtf8(Shortened(arActual, iFrom)),
           QString::fromUtf8(Shortened(arExpected, iFrom)));
}

// What differs between two lines: their fields when both are JSON objects that differ as
// values, else their texts.
QString LineDifference(const QByteArray& arActual, const QByteArray& arExpected) {
  const QJsonDocument oActual = QJsonDocument::fromJson(arActual);
  const QJsonDocument oExpected = QJsonDocument::fromJson(arExpected);
  if (!oActual.isObject() || !oExpected.isObject()) {
    return TextDifference(arActual, arExpected);
  }
  if (oActual == oExpected) {
    return "  the same values, written otherwise\n" + TextDifference(arActual, arExpected);
  }
  QStringList arFields;
  AddDifferences(oActual.object(), oExpected.object(), QString(), arFields);
  return "  " + arFields.join("\n  ");
}

// "1 line", "2 lines".
std::string Counted(qsizetype iLines) {
  return std::to_string(iLines) + (iLines == 1 ? " line" : " lines");
}

// The lines of a text; a last line break ends the last line and starts no new one.
QList<QByteArray> Lines(const QByteArray& arText) {
  if (arText.isEmpty()) {
    return {};
  }
  QList<QByteArray> arLines = arText.split('\n');
  if (arText.endsWith('\n')) {
    arLines.removeLast();
  }
  return arLines;
}

// The indices of the lines that differ or that only one side has.
QList<qsizetype> DifferingLines(const QList<QByteArray>& arA, const QList<QByteArray>& arE) {
  QList<qsizetype> arDiffering;
  for (qsizetype i = 0; i < std::max(arA.size(), arE.size()); ++i) {
    if (i >= arA.size() || i >= arE.size() || arA[i] != arE[i]) {
      arDiffering.append(i);
    }
  }
  return arDiffering;
}

}  // namespace

testing::AssertionResult SameJsonLines(const QByteArray& arActual, const QByteArray& arExpected) {
  if (arActual == arExpected) {
    return testing::AssertionSuccess();
  }
  const QList<QByteArray> arA = Lines(arActual);
  const QList<QByteArray> arE = Lines(arExpected);
  const QList<qsizetype> arDiffering = DifferingLines(arA, arE);
  testing::AssertionResult oFailure = testing::AssertionFailure();
  oFailure << Counted(arA.size()) << ", expected " << Counted(arE.size()) << "; "
           << arDiffering.size() << (arDiffering.size() == 1 ? " differs" : " differ");
  if (arDiffering.isEmpty()) {
    return oFailure << ", but the text ends " << (arActual.endsWith('\n') ? "with" : "without")
                    << " a line break";
  }
  for (qsizetype i : arDiffering.mid(0, MaxLinesShown)) {
    oFailure << "\nline " << i + 1 << ":\n";
    if (i >= arA.size() || i >= arE.size()) {
      oFailure << "  only in the " << (i < arA.size() ? "actual" : "expected")
               << " text: " << Shortened(i < arA.size() ? arA[i] : arE[i]).toStdString();
    } else {
      oFailure << LineDifference(arA[i], arE[i]).toStdString();
    }
  }
  return oFailure;
}
