#include "BackofficeParts.h"

#include "Openers.h"
#include "UnitAylikOdemeler3.h"
#include "UnitExcelSec.h"
#include "UnitKASAOZET2.h"
#include "UnitMasraflarGiderler.h"
#include "UnitURUN_LISTESI.h"
#include "UnitUrunKayit2.h"

void registerBackofficeParts()
{
    // The windows register here as they are built; until then their toolbar keys stay disabled.
    // "Ürün/Stok": the product record, owned by the main window; it shows itself.
    Openers::add(QStringLiteral("sSpeedButton5"),
                 [](QWidget* main, DataModel& model) { (new TFormUrunKayit2(main, model))->show(); });
    Openers::addFactory(QStringLiteral("TFormUrunKayit2"),
                        [](QWidget* owner, DataModel& model) { return new TFormUrunKayit2(owner, model); });
    Openers::addFactory(QStringLiteral("TFormURUN_LISTESI"),
                        [](QWidget* owner, DataModel& model) { return new TFormURUN_LISTESI(owner, model); });
    Openers::add(QStringLiteral("sSpeedButton41"),
                 [](QWidget* main, DataModel& model) { TformKASAOZET2::create(main, model)->show(); });
    Openers::add(QStringLiteral("sSpeedButton59"),
                 [](QWidget* main, DataModel& model) { TFormMasraflarGiderler::create(main, model)->show(); });

    // "Cari/Müşteri": a new customer hub each time; the hub disables the main window, so the key
    // cannot open a second one meanwhile.
    Openers::add(QStringLiteral("sSpeedButton4"), [](QWidget* mainWindow, DataModel& model) {
        formAylikOdemeler3 = new TformAylikOdemeler3(mainWindow, model);
        formAylikOdemeler3->show();
    });
    // The hub's "EXCEL": the spreadsheet chooser over the hub.
    Openers::addFactory(QStringLiteral("TFormExcelSec"),
                        [](QWidget* hub, DataModel& model) { return TFormExcelSec::open(hub, model); });
}
