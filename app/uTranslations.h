// SPDX-License-Identifier: MIT
#pragma once

class QCoreApplication;

// Installs Qt's own German translations (its dialogs, message-box buttons and context menus) in
// oApp, whatever the system locale, so that they match the program's German texts. Returns false
// when Qt's German catalogue is not installed; Qt's texts then stay English.
bool InstallGermanTranslations(QCoreApplication& oApp);
