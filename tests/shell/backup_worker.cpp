// Copies a database file a few pages at a time until it is killed: the leftover test's victim.
//   backup_worker SOURCE TARGET    prints a dot each time the copy has moved on
#include "Backup.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 3)
        return 2;
    Backup backup(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    backup.setPagesPerStep(8);
    QObject::connect(&backup, &Backup::progress, [](int, int) { QTextStream(stdout) << "." << Qt::flush; });
    QObject::connect(&backup, &Backup::finished, &app, [](const Backup::Result&) { QCoreApplication::exit(1); });
    backup.start();
    return app.exec();
}
