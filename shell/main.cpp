/*
 * Starts the program, handing runTelvoraZelvak a callback that registers the service counter and
 * whichever optional parts were compiled in.
 */
#include "ServiceCounter.h"
#include "StartUp.h"

#ifdef TZ_HAVE_POS
#include "PosParts.h"
#endif
#ifdef TZ_HAVE_REPORTS
#include "ReportOpeners.h"
#endif

int main(int argc, char* argv[])
{
    return runTelvoraZelvak(argc, argv, [] {
        registerServiceCounter();
#ifdef TZ_HAVE_POS
        registerPosParts();
#endif
#ifdef TZ_HAVE_REPORTS
        registerReportOpeners();
#endif
    });
}
