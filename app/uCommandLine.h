// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

// What the program's command line asks for.
struct TCommandLine {
  enum class TAction {
    Run,    // open the window, with sPatternFile when one is given
    Print,  // print sText (help or version) to standard output and end successfully
    Fail,   // print sText (what is wrong, and how to get help) to standard error and end with 1
  };
  TAction enAction = TAction::Run;
  QString sText;
  QString sPatternFile;  // the pattern file to open at start-up; empty for none
};

// Reads the program's arguments, arArgs[0] being the program itself (as
// QCoreApplication::arguments() gives them: Qt's own options already taken out). --help (-h)
// wins over --version (-v), and both over any mistake in the other arguments. At most one
// pattern file may be named. Texts are German; the headings of the help come from Qt's
// translations when they are installed.
TCommandLine ParseCommandLine(const QStringList& arArgs);
