#include "BackofficeParts.h"

#include "Openers.h"
#include "UnitKASAOZET2.h"
#include "UnitMasraflarGiderler.h"

void registerBackofficeParts()
{
    // The windows register here as they are built; until then their toolbar keys stay disabled.
    Openers::add(QStringLiteral("sSpeedButton41"), [](QWidget* main, DataModel& model) {
        TformKASAOZET2::create(main, model)->show();
    });
    Openers::add(QStringLiteral("sSpeedButton59"), [](QWidget* main, DataModel& model) {
        TFormMasraflarGiderler::create(main, model)->show();
    });
}
