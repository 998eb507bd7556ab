/*
 * Starts the program through runTelvoraZelvak(), handing it a function that registers the windows
 * and report openers; the POS and back-office parts join in only where their build switches are
 * defined.
 */
#include "ServiceCounter.h"
#include "ServiceWindows.h"
#include "SmsWindows.h"
#include "StartUp.h"

#include "ReportOpeners.h"
#include "ShellWindows.h"

#ifdef TZ_HAVE_POS
#include "PosParts.h"
#endif
#ifdef TZ_HAVE_BACKOFFICE
#include "BackofficeParts.h"
#endif

int main(int argc, char* argv[])
{
    return runTelvoraZelvak(argc, argv, [] {
        registerServiceCounter();
        registerServiceWindows();
        registerSmsWindows();
#ifdef TZ_HAVE_POS
        registerPosParts();
#endif
#ifdef TZ_HAVE_BACKOFFICE
        registerBackofficeParts();
#endif
        registerReportOpeners();
        registerShellWindows();
    });
}
