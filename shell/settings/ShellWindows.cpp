/*
 * Adds one opener; the window it creates deletes itself on close.
 */
#include "ShellWindows.h"

#include "Openers.h"
#include "UnitIsYeriAyari.h"

void registerShellWindows()
{
    Openers::add(QStringLiteral("N2"), [](QWidget* main, DataModel& model) { TFormIsYeriAyari::open(main, model); });
}
