// SPDX-License-Identifier: MIT
#include "uTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool InstallGermanTranslations(QCoreApplication& oApp) {
  // Parented to the application, so it lives as long as the texts it translates.
  auto* pTranslator = new QTranslator(&oApp);
  if (!pTranslator->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qt"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete pTranslator;
    return false;
  }
  return QCoreApplication::installTranslator(pTranslator);
}
