// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

// What the program's command line asks for.
struct TCommandLine {
  enum class TAction {
    Run,    // open the window, with sPatternFile when one is given
    Print,  // print sText (help or version) to standard output and end successfully
    Fail,   // print sText (what is wrong, and how to get help) to standard error and end with 2
  };
  TAction enAction = TAction::Run;
  QString sText;
  QString sPatternFile;  // the pattern file to open at start-up; empty for none
};

// Reads the program's arguments, arArgs[0] being the program itself, before the window's
// application exists: Qt's own options for the window system and the widgets ("-platform xcb",
// "--style=fusion", "-reverse", ...) are passed over, as that application takes them out itself;
// after "--" every argument is a file. --help (-h) wins over --version (-v), and both over any
// mistake in the other arguments. At most one pattern file may be named. Texts are German; the
// headings of the help and the parser's messages come from Qt's translations when they are
// installed.
TCommandLine ParseCommandLine(const QStringList& arArgs);
