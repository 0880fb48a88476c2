#include "uCliRun.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "uRunJson.h"
#include "uRunPicture.h"
#include "uTextBoard.h"

namespace {

void AddError(TJobOutput& rOutput, const QString& sFile, const QString& sReason) {
  rOutput.sErrors += QStringLiteral("pixeltrace-cli: %1: %2\n").arg(sFile, sReason).toStdString();
  rOutput.iStatus = CombineStatus(rOutput.iStatus, 2);
}

bool WriteBytes(const QString& sFileName, const std::string& sData) {
  QFile oFile(sFileName);
  return oFile.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
         oFile.write(sData.data(), static_cast<qint64>(sData.size())) ==
             static_cast<qint64>(sData.size()) &&
         oFile.flush();
}

}  // namespace

int CombineStatus(int iStatus, int iStatus1) {
  return std::max(iStatus, iStatus1);
}

bool HasSeveralRuns(const TCliOptions& oOptions) {
  if (oOptions.arPatterns.size() != 1 || oOptions.lStartAll || oOptions.lOrderAll) {
    return true;
  }
  const QString& sName = oOptions.arPatterns.front();
  return sName != QLatin1String("-") && QFileInfo(sName).isDir();
}

TCliRun::TCliRun(const TCliOptions& oOptions, bool lSeveral)
    : m_oOptions(oOptions), m_lSeveral(lSeveral) {}

QString TCliRun::RunFileName(const QString& sFolder, const QString& sPattern,
                             const TRunSetup& oSetup, const char* sSuffix) {
  QString sName =
      sPattern == QLatin1String("-") ? QStringLiteral("stdin") : QFileInfo(sPattern).fileName();
  sName += QLatin1Char('.') + QLatin1String(AlgorithmName(oSetup.enAlgorithm));
  if (oSetup.enAlgorithm == TAlgorithm::LineTrace2) {
    sName += QStringLiteral(".w%1").arg(oSetup.iMaxLineWidth);
  }
  if (oSetup.enAlgorithm == TAlgorithm::RobotDFS) {
    sName += QStringLiteral(".x%1y%2.").arg(oSetup.iStartX).arg(oSetup.iStartY) +
             QLatin1String(RobotOrderName(oSetup.enOrder));
  }
  return sFolder + QLatin1Char('/') + sName + QLatin1String(sSuffix);
}

QString TCliRun::TargetOf(const QString& sTarget, const QString& sPattern, const TRunSetup& oSetup,
                          const char* sSuffix) const {
  if (sTarget.isEmpty() || !m_lSeveral) {
    return sTarget;
  }
  return RunFileName(sTarget, sPattern, oSetup, sSuffix);
}

void TCliRun::WriteRunFiles(const QString& sPattern, const TRunSetup& oSetup,
                            const TRunResult& oResult, TJobOutput& rOutput) const {
  const auto Write = [&](const QString& sFile, const std::string& sData) {
    if (!sFile.isEmpty() && !WriteBytes(sFile, sData)) {
      AddError(rOutput, sFile, QStringLiteral("cannot write the file"));
    }
  };
  if (const QString sFile = TargetOf(m_oOptions.sSteps, sPattern, oSetup, ".steps.jsonl");
      !sFile.isEmpty()) {
    std::string sSteps;
    AppendStepsJson(sSteps, oResult.oRecord);
    Write(sFile, sSteps);
  }
  if (const QString sFile = TargetOf(m_oOptions.sBoard, sPattern, oSetup, ".txt");
      !sFile.isEmpty()) {
    Write(sFile, WriteTextBoard(oResult.oCells));
  }
  if (const QString sFile = TargetOf(m_oOptions.sSvg, sPattern, oSetup, ".svg"); !sFile.isEmpty()) {
    Write(sFile, RunSvg(oResult));
  }
  if (const QString sFile = TargetOf(m_oOptions.sPng, sPattern, oSetup, ".png"); !sFile.isEmpty()) {
    if (!PaintRunImage(oResult.oCells).save(sFile, "PNG")) {
      AddError(rOutput, sFile, QStringLiteral("cannot write the file"));
    }
  }
}

void TCliRun::RunInput(const TPatternInput& oInput, TJobOutput& rOutput) const {
  if (!oInput.sError.isEmpty()) {
    AddError(rOutput, oInput.sPath, oInput.sError);
    return;
  }
  TPixelCellStore oLoaded;
  QString sReason;
  if (!LoadPatternInput(oInput.sPath, oLoaded, sReason)) {
    AddError(rOutput, oInput.sPath, sReason);
    return;
  }
  const std::string sPattern = oInput.sPath.toStdString();
  const bool lRecord = !m_oOptions.sSteps.isEmpty();
  const std::vector<TRunSetup> arSetups = RunSetupsOf(m_oOptions, RunStartCells(oLoaded));
  // A run's line is about 12 kB, nearly all of it the cells.
  rOutput.sJson.reserve(arSetups.size() * 16 * 1024);
  for (const TRunSetup& oSetup : arSetups) {
    const TRunResult oResult = RunPattern(oLoaded, oSetup, lRecord);
    AppendRunJson(rOutput.sJson, sPattern, oSetup, oResult);
    rOutput.iStatus = CombineStatus(rOutput.iStatus, oResult.lOk ? 0 : 1);
    WriteRunFiles(oInput.sPath, oSetup, oResult, rOutput);
  }
}
