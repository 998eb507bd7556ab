#include "ServiceWindows.h"

#include "Openers.h"
#include "UnitHizmetSablon.h"
#include "UnitYapilacakIslemler.h"

void registerServiceWindows()
{
    Openers::add(QStringLiteral("N1"),
                 [](QWidget* main, DataModel& model) { TFormYapilacakIslemler::open(main, model); });
    Openers::add(QStringLiteral("a1"), [](QWidget* main, DataModel& model) { TFormHizmetSablon::open(main, model); });
}
