#include "PosParts.h"

#include "Openers.h"
#include "UnitCARI_LISTESI.h"

void registerPosParts()
{
    Openers::addFactory(QStringLiteral("TFormCARI_LISTESI"),
                        [](QWidget* owner, DataModel& model) { return new TFormCARI_LISTESI(owner, model); });
}
