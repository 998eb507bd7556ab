#include "Unit1.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // QtWebEngine shares its GL contexts with the widgets; this must precede the application.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TELVORA TARAYICI"));

    TForm1 Form1;
    Form1.show();
    return app.exec();
}
