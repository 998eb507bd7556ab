#include "DataModel.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("TELVORA ZELVAK v.5.7.1"));

    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption databaseOption(QStringLiteral("database"),
                                      QStringLiteral("Veritabanı dosyası (varsayılan: çalışma klasöründe veritabani.db)."),
                                      QStringLiteral("FILE"), QStringLiteral("veritabani.db"));
    parser.addOption(databaseOption);
    parser.process(app);

    const QString path = QDir::current().absoluteFilePath(parser.value(databaseOption));
    QTextStream err(stderr);
    try {
        DataModel model(path);
        QTextStream(stdout) << "Veritabanı hazır: " << path << Qt::endl;
    } catch (const DataError& e) {
        err << "Veritabanı açılamadı: " << e.message() << Qt::endl;
        return 1;
    }
    return 0;
}
