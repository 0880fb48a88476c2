// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include <QString>

// The program's files beside its binary, and the folder of the user's pattern files.

// The folder of the example patterns for a program whose binary lies in sProgramDir:
// AppExamplesDir below sProgramDir's parent. That parent is the install prefix of an installed
// copy (binary in bin/) and the build folder of a built one (binary in app/). Returns the
// absolute, clean path, or an empty string when there is no such folder.
QString FindExamplesFolder(const QString& sProgramDir);

// The window icon in the program's resources.
QString AppIconResource();

// Where pattern files are loaded from and saved to, and SVG pictures offered.
struct TPatternFolder {
  QString sPath;           // absolute and clean; the folder need not exist yet
  bool lFallback = false;  // true when sPath is the user's folder instead of "Files"
  QString sRefused;        // with lFallback: the folder "Files" below the start folder
};

// The folder "Files" below sStartDir whenever that folder can be used: it is a folder this
// process may write to, or it is missing and sStartDir is such a folder. Otherwise (a launcher
// started the program in "/" or in another folder the user may not write) UserPatternFolder(),
// as the user could never save a pattern. Decided by the permissions alone: nothing is created.
TPatternFolder ChoosePatternFolder(const QString& sStartDir);

// "PixelTrace/Files" in the user's documents folder, or in the home folder when the documents
// folder the desktop names does not exist (a folder of that name would otherwise appear in the
// home folder, in the wrong language or unwanted).
QString UserPatternFolder();

// The status line's text when the patterns go to the user's folder.
QString PatternFolderNotice(const TPatternFolder& oFolder);

// The folder a file dialog for sFolder starts in: sFolder when it exists, else its nearest
// existing parent. A dialog cannot start in a missing folder, and loading creates none.
QString ExistingFolderAt(const QString& sFolder);

class QSettings;
// What the window keeps between starts: $XDG_CONFIG_HOME/PixelTrace/PixelTrace.conf.
std::unique_ptr<QSettings> AppSettings();
