#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "uPixelCellStore.h"

// The patterns a run can start from: pattern files (.bin), text boards (.txt), pictures (.pbm,
// .png, .bmp, .jpg, .jpeg), folders of those, and "-", a pattern file on standard input.

// One pattern to run, or the reason why a named input yields none.
struct TPatternInput {
  QString sPath;   // as named by the user, or the folder joined with the file's name
  QString sError;  // empty when the input can be loaded
};

// True when a file of this name is a pattern input by its suffix (case ignored).
bool IsPatternInputName(const QString& sFileName);

// The inputs behind the names given: a file name as it is, a folder as its pattern inputs
// sorted by name (code unit order; other files skipped), "-" as it is. A name that is neither a
// file nor a folder, a file of another kind, a second "-" and an unreadable folder give an entry
// with an error in their place.
std::vector<TPatternInput> ExpandPatternInputs(const QStringList& arNames);

// Loads one input into oCells. A pattern file goes through the program's own loader with all its
// checks, and its text is the loader's; the other kinds give English reasons. "-" reads standard
// input to its end. False with sReason when nothing was loaded; oCells is then unchanged.
bool LoadPatternInput(const QString& sPath, TPixelCellStore& oCells, QString& sReason);
