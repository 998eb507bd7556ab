// Takes a receipt back as an exchange through the real windows, says what the till then shows,
// and waits to be killed: the victim of the test that kills the program right after an exchange.
#include "DataModel.h"
#include "Messages.h"
#include "PosParts.h"
#include "ServiceCounter.h"
#include "StartUp.h"
#include "UnitGUVENLIK.h"
#include "mdiUnit.h"

#include <QLabel>
#include <QPushButton>
#include <QTextStream>

namespace {

QWidget* shown(const char* name)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name) && w->isVisible())
            return w;
    return nullptr;
}

bool press(QWidget* window, const char* key)
{
    auto* b = window ? window->findChild<QPushButton*>(QLatin1String(key)) : nullptr;
    if (b)
        b->click();
    return b;
}

} // namespace

int main(int argc, char* argv[])
{
    ProgramApplication app(argc, argv);
    if (argc < 2)
        return 2;
    registerPosParts();
    registerServiceCounter();
    Messages::setResponder([](const Messages::Shown&) { return true; }); // "Evet"
    DataModel model(QString::fromLocal8Bit(argv[1]));
    TMdiForm main(model);
    main.show();
    QCoreApplication::processEvents();
    main.loginWindow()->hide();
    main.setEnabled(true);
    if (!press(&main, "sSpeedButton34"))
        return 3;
    QWidget* till = shown("FormUrunSatis");
    // "İADE", then "İADE AL DEĞİŞİM YAP" on the newest receipt, which the list selects.
    if (!press(till, "sSpeedButton35") || !press(shown("formUrunSatisIptali"), "Label17"))
        return 4;
    QTextStream(stdout) << till->findChild<QLabel*>(QStringLiteral("labelToplamTutar"))->text() << Qt::endl;
    for (;;)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}
