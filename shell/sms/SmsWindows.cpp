/*
 * Ties the menu key MenuItem4 to opening the SMS settings window.
 */
#include "SmsWindows.h"

#include "Openers.h"
#include "UnitSMSAYARI.h"

void registerSmsWindows()
{
    Openers::add(QStringLiteral("MenuItem4"),
                 [](QWidget* main, DataModel& model) { TFormSMSAYARI::open(main, model); });
}
