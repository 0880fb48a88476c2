// SPDX-License-Identifier: MIT
#include "uCliProcess.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

// Starts a program as a child process, waits for it to end and hands back its exit code and both
// output streams, then turns such output into values that tests can compare. The three run
// functions differ only in the program, arguments and variables they pass to RunProgram. JsonLines
// parses the captured bytes, and CellsOfRun rebuilds a cell grid from one parsed object. Problems
// are reported as non-fatal test failures, so callers still get a result back.
QStringList TCliOutcome::ErrLines() const {
  return QString::fromUtf8(arErr).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

namespace {

TCliOutcome RunProgram(const QString& sProgram, const QStringList& arArgs, const QString& sWorkDir,
                       const QByteArray& arStdin, const TEnvironment& arVariables = {}) {
  QProcess oProcess;
  QProcessEnvironment oEnv = QProcessEnvironment::systemEnvironment();
  // Removed before arVariables is applied, so a caller can still set one of these for a single
  // run.
  for (const char* sName : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
    oEnv.remove(QLatin1String(sName));
  }
  for (const auto& [sName, sValue] : arVariables) {
    if (sValue.isEmpty()) {
      oEnv.remove(sName);
    } else {
      oEnv.insert(sName, sValue);
    }
  }
  if (!sWorkDir.isEmpty()) {
    oProcess.setWorkingDirectory(sWorkDir);
  }
  // Inserted last, so arVariables cannot replace it.
  oEnv.insert(QStringLiteral("CLI"), QStringLiteral(PT_CLI_PATH));
  oProcess.setProcessEnvironment(oEnv);
  oProcess.start(sProgram, arArgs);
  TCliOutcome oOutcome;
  if (!oProcess.waitForStarted(10000)) {
    ADD_FAILURE() << "pixeltrace-cli did not start";
    return oOutcome;
  }
  oProcess.write(arStdin);
  // Signals end of input; a child reading standard input to its end would otherwise wait until the
  // timeout.
  oProcess.closeWriteChannel();
  if (!oProcess.waitForFinished(120000)) {
    ADD_FAILURE() << "pixeltrace-cli did not finish";
    oProcess.kill();
    oProcess.waitForFinished();
    return oOutcome;
  }
  // A crash gives -1, the same value an outcome keeps when the start fails or the time runs out.
  oOutcome.iExitCode = oProcess.exitStatus() == QProcess::NormalExit ? oProcess.exitCode() : -1;
  oOutcome.arOut = oProcess.readAllStandardOutput();
  oOutcome.arErr = oProcess.readAllStandardError();
  return oOutcome;
}

}  // namespace

TCliOutcome RunCli(const QStringList& arArgs, const QString& sWorkDir, const QByteArray& arStdin) {
  return RunProgram(QStringLiteral(PT_CLI_PATH), arArgs, sWorkDir, arStdin);
}

TCliOutcome RunCliWith(const TEnvironment& arVariables, const QStringList& arArgs,
                       const QString& sWorkDir) {
  return RunProgram(QStringLiteral(PT_CLI_PATH), arArgs, sWorkDir, {}, arVariables);
}

// The exit code is that of bash, normally the script's last command.
TCliOutcome RunCliInShell(const QString& sScript, const QString& sWorkDir) {
  return RunProgram(QStringLiteral("bash"), {QStringLiteral("-c"), sScript}, sWorkDir, {});
}

std::vector<QJsonObject> JsonLines(const QByteArray& arText) {
  std::vector<QJsonObject> arObjects;
  for (const QByteArray& sLine : arText.split('\n')) {
    if (sLine.isEmpty()) {
      continue;
    }
    QJsonParseError oError;
    const QJsonDocument oDoc = QJsonDocument::fromJson(sLine, &oError);
    EXPECT_TRUE(oDoc.isObject()) << oError.errorString().toStdString() << ": "
                                 << sLine.left(200).toStdString();
    // A line that fails to parse still adds an empty object.
    arObjects.push_back(oDoc.object());
  }
  return arObjects;
}

TPixelCellStore CellsOfRun(const QJsonObject& oRun) {
  TPixelCellStore oCells;
  const QJsonArray arRows = oRun.value(QLatin1String("cells")).toArray();
  // 30 rows of the visible cells, or 31 with the border row and column first.
  const int iFirst = arRows.size() == TPixelCellStore::DefaultHeight ? 1 : 0;
  EXPECT_TRUE(arRows.size() == TPixelCellStore::DefaultHeight ||
              arRows.size() == TPixelCellStore::DefaultHeight + 1);
  for (int i = 0; i < arRows.size(); ++i) {
    const QString sRow = arRows[i].toString();
    // With 31 rows iFirst is 0 and a row holds 41 colours of 8 hex digits, 328 characters; with 30
    // rows it holds 320.
    EXPECT_EQ(sRow.size(), 8 * (TPixelCellStore::DefaultWidth + 1 - iFirst)) << "row " << i;
    for (int k = 0; k * 8 < sRow.size(); ++k) {
      oCells.SetPixelColor(iFirst + k, iFirst + i, sRow.mid(k * 8, 8).toUInt(nullptr, 16));
    }
  }
  return oCells;
}

QString CliDataDir() {
  return QStringLiteral(PT_CLI_DATA_DIR);
}
