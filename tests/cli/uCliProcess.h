// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

#include "uPixelCellStore.h"

// The built pixeltrace-cli, run as a user would: in a chosen folder, without any display or
// Qt platform setting in its environment.
struct TCliOutcome {
  int iExitCode = -1;
  QByteArray arOut;
  QByteArray arErr;

  // Standard error's lines, without their ends.
  QStringList ErrLines() const;
};

TCliOutcome RunCli(const QStringList& arArgs, const QString& sWorkDir = QString(),
                   const QByteArray& arStdin = QByteArray());

// Environment variables set for one run: name and value; an empty value unsets the variable.
using TEnvironment = std::vector<std::pair<QString, QString>>;
// RunCli with arVariables over the test's environment.
TCliOutcome RunCliWith(const TEnvironment& arVariables, const QStringList& arArgs,
                       const QString& sWorkDir = QString());

// A bash script that runs the program as $CLI, for what only a shell sets up: a closed pipe, a
// limit on the size of files written.
TCliOutcome RunCliInShell(const QString& sScript, const QString& sWorkDir);

// The JSON Lines of an output, one object per line; a line that is no object fails the test.
std::vector<QJsonObject> JsonLines(const QByteArray& arText);

// A run's "cells" as cell colours: the visible ones, or with "--cells all" the border too.
TPixelCellStore CellsOfRun(const QJsonObject& oRun);

// The folder of the test boards and golden outputs.
QString CliDataDir();
