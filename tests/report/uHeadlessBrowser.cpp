// SPDX-License-Identifier: MIT
#include "uHeadlessBrowser.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

QString ChromiumProgram() {
  const QString sOnPath = QStandardPaths::findExecutable(QStringLiteral("chromium"));
  if (!sOnPath.isEmpty()) {
    return sOnPath;
  }
  const QFileInfo oDebian(QStringLiteral("/usr/bin/chromium"));
  return oDebian.isExecutable() ? oDebian.filePath() : QString();
}

QByteArray DumpDom(const QString& sUrl, const QString& sProfile) {
  QStringList arArgs = {"--headless",
                        "--disable-gpu",
                        "--no-first-run",
                        "--disable-background-networking",
                        "--disable-component-update",
                        "--disable-sync",
                        "--user-data-dir=" + sProfile};
  if (::geteuid() == 0) {
    arArgs << "--no-sandbox";
  }
  arArgs << "--dump-dom" << sUrl;
  // The browser's lock socket lies in the temporary folder, whose name must leave room for it
  // within the 107 bytes of a socket's path: a test's own folder is too deep.
  char arShort[] = "/tmp/pt-chromium-XXXXXX";
  // mkdtemp replaces the X's inside arShort, so the array must be writable, and each later use of
  // it names the folder really made.
  if (mkdtemp(arShort) == nullptr) {
    ADD_FAILURE() << "no temporary folder for chromium";
    return {};
  }
  // setProcessEnvironment replaces the child's whole environment. Starting from a copy of this
  // process's own keeps the other variables and changes TMPDIR alone.
  QProcessEnvironment oEnv = QProcessEnvironment::systemEnvironment();
  oEnv.insert(QStringLiteral("TMPDIR"), QString::fromLocal8Bit(arShort));
  QProcess oBrowser;
  oBrowser.setProcessEnvironment(oEnv);
  oBrowser.start(ChromiumProgram(), arArgs);
  // Removes the temporary folder on both returns below. It keeps only a pointer to arShort, which
  // is declared earlier and so outlives it.
  const struct TRemove {
    const char* sFolder;
    ~TRemove() { QDir(QString::fromLocal8Bit(sFolder)).removeRecursively(); }
  } oRemove{arShort};
  // Ten seconds to start, sixty to finish. After the kill a second wait collects the ended process
  // before the folder goes.
  if (!oBrowser.waitForStarted(10000) || !oBrowser.waitForFinished(60000)) {
    oBrowser.kill();
    oBrowser.waitForFinished();
    ADD_FAILURE() << "chromium did not run to its end";
    return {};
  }
  const QByteArray arDom = oBrowser.readAllStandardOutput();
  // A nonzero exit code fails the test but does not stop it: the caller still gets what was
  // printed.
  EXPECT_EQ(oBrowser.exitCode(), 0) << oBrowser.readAllStandardError().toStdString();
  return arDom;
}
