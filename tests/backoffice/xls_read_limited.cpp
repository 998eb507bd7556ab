// Reads a workbook as the import does, in an address space held to a limit, and prints how long
// the read took (ms) and its error on two lines. A reader that lets the file's claims allocate
// dies here instead of printing.
//   xls_read_limited FILE LIMIT_MB

#include "CustomerImport.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <sys/resource.h>

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    const rlim_t limit = rlim_t(std::atoll(argv[2])) * 1024 * 1024;
    const rlimit space{limit, limit};
    if (setrlimit(RLIMIT_AS, &space) != 0)
        return 3;
    QCoreApplication app(argc, argv);
    QElapsedTimer t;
    t.start();
    const CustomerImport::ReadResult r = CustomerImport::read(QString::fromLocal8Bit(argv[1]));
    std::printf("%lld\n%s\n", static_cast<long long>(t.elapsed()), r.error.toUtf8().constData());
    return 0;
}
