#include "BackofficeParts.h"

#include "Openers.h"
#include "UnitAylikOdemeler3.h"

void registerBackofficeParts()
{
    // The windows register here as they are built; until then their toolbar keys stay disabled.

    // "Cari/Müşteri": a new customer hub each time; the hub disables the main window, so the key
    // cannot open a second one meanwhile.
    Openers::add(QStringLiteral("sSpeedButton4"), [](QWidget* mainWindow, DataModel& model) {
        formAylikOdemeler3 = new TformAylikOdemeler3(mainWindow, model);
        formAylikOdemeler3->show();
    });
}
