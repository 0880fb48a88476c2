#pragma once

#include <QString>

// The program's files beside its binary.

// The folder of the example patterns for a program whose binary lies in sProgramDir:
// AppExamplesDir below sProgramDir's parent. That parent is the install prefix of an installed
// copy (binary in bin/) and the build folder of a built one (binary in app/). Returns the
// absolute, clean path, or an empty string when there is no such folder.
QString FindExamplesFolder(const QString& sProgramDir);

// The window icon in the program's resources.
QString AppIconResource();
