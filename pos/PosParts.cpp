/*
 * Enters two windows with the openers by name: a factory that returns the new window, and an
 * action that opens the till itself.
 */
#include "PosParts.h"

#include "Openers.h"
#include "UnitCARI_LISTESI.h"
#include "UnitUrunSatis.h"

void registerPosParts()
{
    Openers::addFactory(QStringLiteral("TFormCARI_LISTESI"),
                        [](QWidget* owner, DataModel& model) { return new TFormCARI_LISTESI(owner, model); });
    // "Hızlı Satış POS": the till, its quick buttons filled.
    Openers::add(QStringLiteral("sSpeedButton34"),
                 [](QWidget* mainWindow, DataModel& model) { TFormUrunSatis::open(mainWindow, model); });
}
