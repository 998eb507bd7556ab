/*
 * Ties four menu entry names to the windows they open. Each lambda captures nothing and receives
 * the main window and the model when it is called, so registering opens no window and keeps no
 * reference to either.
 */
#include "ReportOpeners.h"

#include "MenuReports.h"
#include "Openers.h"
#include "UnitTASARIMDIZAYN.h"

void registerReportOpeners()
{
    Openers::add(QStringLiteral("MenuItem5"),
                 [](QWidget* main, DataModel& model) { Reports::showStockReport(model, main); });
    Openers::add(QStringLiteral("MenuItem6"),
                 [](QWidget* main, DataModel& model) { Reports::showCustomersReport(model, main); });
    Openers::add(QStringLiteral("MenuItem7"),
                 [](QWidget* main, DataModel& model) { Reports::showOrdersReport(model, main); });
    Openers::add(QStringLiteral("MenuItem3"),
                 [](QWidget* main, DataModel& model) { TFormTASARIMDIZAYN::open(main, model); });
}
