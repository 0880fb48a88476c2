// SPDX-License-Identifier: MIT
#include "uMainFormHelp.h"

#include <QListWidget>
#include <QToolButton>
#include <QWidget>

#include "uCategoryListView.h"
#include "uRealSlider.h"

namespace {

// Sets the help texts of named controls from a table: each row pairs an object name with the
// accessible name and tooltip for the widget that bears it. AddHelpTexts walks the rows once, then
// handles the parts of the algorithm list, which it reaches through the list's getters.
struct THelp {
  // Read as Latin-1 and matched exactly, case included, against the name given with setObjectName.
  const char* sObjectName;
  const char* sAccessibleName;
  const char* sToolTip;
};

// Texts in UTF-8.
const THelp HelpTexts[] = {
    {"TrackBarStepSleepTime", "Verzögerung in ms",
     "Wartezeit nach jedem Schritt eines Algorithmus in Millisekunden, damit sein Lauf zu "
     "verfolgen ist; bis 1 ms läuft er ohne Pause"},
    {"btnReset", "Reset", "Nimmt die Farben des letzten Laufs zurück und beendet die Auswahl"},
    {"btnAlgoritmenRunMode", "Algoritmen",
     "Modus Algorithmen: einen Algorithmus auf das Pixelmuster anwenden"},
    {"btnPixelpatternDefMode", "Musterdef.",
     "Modus Musterdefinition: ein Klick mit einer Maustaste schaltet eine Zelle um, Ziehen mit "
     "der linken zeichnet; das Menü ☰ (auf dem Raster auch Menütaste oder Umschalt+F10) bietet "
     "Rückgängig, Wiederherstellen und Bild importieren"},
    {"btnPixelPatternClear", "Pixelmuster löschen",
     "Leert alle Zellen des Pixelmusters (Strg+Z macht es rückgängig)"},
    {"btnSavePixelPattern", "Pixelmuster speichern",
     "Speichert das Pixelmuster in eine Datei im Ordner \"Files\""},
    {"btnLoadPixelPattern", "Pixelmuster laden",
     "Lädt ein Pixelmuster aus einer Datei; eine Datei lässt sich auch auf das Fenster ziehen"},
    {"btnTraceStart", "Trace Start", "Startet den in der Liste gewählten Algorithmus"},
    {"TableViewMain", "Trace Algoritmen", "Die Algorithmen: ein Eintrag zeigt seine Einstellungen"},
    {"PixelGrid", "Pixelraster",
     "Das Pixelraster, 40 × 30 Zellen. Im Modus Musterdef. schaltet ein Klick eine Zelle um und "
     "Ziehen zeichnet; Pfeiltasten und Leertaste tun dasselbe mit der Tastatur"},
};

}  // namespace

// Needs the controls created and named beforehand; FinishForm calls it before WrapToolTips. It
// overwrites texts set earlier, so a repeated call changes nothing.
void AddHelpTexts(QWidget& oForm) {
  for (const THelp& oHelp : HelpTexts) {
    // The search covers all descendants, so btnReset is found although its parent is ToolBar1.
    auto* pWidget = oForm.findChild<QWidget*>(QLatin1String(oHelp.sObjectName));
    if (pWidget == nullptr) {
      continue;
    }
    // The table's bytes are UTF-8: read as Latin-1, the "ö" in "Verzögerung" would become two
    // characters.
    pWidget->setToolTip(QString::fromUtf8(oHelp.sToolTip));
    pWidget->setAccessibleName(QString::fromUtf8(oHelp.sAccessibleName));
  }
  // The table has already named the view as a whole.
  if (auto* pList = oForm.findChild<TCategoryListView*>(QStringLiteral("TableViewMain"))) {
    pList->GetBackButton()->setToolTip(QStringLiteral("Zurück zur Liste der Algorithmen"));
    pList->GetBackButton()->setAccessibleName(QStringLiteral("Zurück"));
    pList->GetList()->setAccessibleName(QStringLiteral("Liste der Trace Algoritmen"));
  }
}
