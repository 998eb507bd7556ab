/*
 * Ties menu keys and window class names to the functions that open the service windows. Functions
 * given to Openers::add open their window themselves, while a factory returns the widget to its
 * caller, as the counter's openWindow expects. HostWindow::counter is asked inside the functions,
 * so the counter is looked up when a window is opened, not at registration.
 */
#include "ServiceWindows.h"

#include "CounterPanel.h"
#include "HostWindow.h"
#include "Openers.h"
#include "UnitHizmetSablon.h"
#include "UnitSIPARISARAMA.h"
#include "UnitUretimSiparis.h"
#include "UnitUrunHazir.h"
#include "UnitUrunTeslim.h"
#include "UnitYapilacakIslemler.h"

void registerServiceWindows()
{
    Openers::add(QStringLiteral("N1"), [](QWidget* main, DataModel& model) {
        TFormYapilacakIslemler::open(main, model, HostWindow::counter(main));
    });
    Openers::add(QStringLiteral("a1"), [](QWidget* main, DataModel& model) { TFormHizmetSablon::open(main, model); });
    registerOrderLists();
    // The counter shows what these make.
    Openers::addFactory(QStringLiteral("TFormUrunHazir"), [](QWidget* main, DataModel& model) -> QWidget* {
        return TFormUrunHazir::open(main, model, HostWindow::counter(main));
    });
    // This text must match the one Button37Click passes to openWindow.
    Openers::addFactory(QStringLiteral("TFormUrunTeslim"),
                        [](QWidget* main, DataModel& model) -> QWidget* { return TFormUrunTeslim::open(main, model); });
    Openers::addFactory(QStringLiteral("TFormSiparisArama"), [](QWidget* main, DataModel& model) -> QWidget* {
        return TFormSiparisArama::create(main, model);
    });
}
