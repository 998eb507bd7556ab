// Developer tool (not a test): renders the numeric pad, the on-screen keyboard and the split keypad
// in every skin and in the plain style, for a look at their layout. Run under the offscreen
// platform with a screen size, e.g.
//   QT_QPA_PLATFORM=offscreen:configfile=tests/tools/screen-1024.json build/tests/tools/tz_pad_screens OUTDIR
#include "DataModel.h"
#include "QtTurkish.h"
#include "Shots.h"
#include "Skins.h"
#include "UnitCOKLUODEME.h"
#include "UnitKlavye.h"
#include "UnitTUTARGIR.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

// Applies the skins one after another, with the plain style last, and in each opens the numeric
// pad, the keyboard and the split keypad under a bare parent widget. Input goes in through the
// windows' own key handlers and edit fields, and each state is saved before the next step changes
// it. The parent is made anew for each skin, while the model is shared.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QtTurkish::install();
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/shots");
    QDir().mkpath(out);
    QTemporaryDir dir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.filePath("config"));
    DataModel model(dir.filePath("veritabani.db"));
    const int w = QGuiApplication::primaryScreen()->geometry().width();
    QStringList skins = Skins::names();
    // "0" is added by hand as the plain style; its pictures are named TEMASIZ.
    skins << QStringLiteral("0");
    for (const QString& skin : skins) {
        Skins::apply(skin);
        // Just the first word of the skin's name goes into the file name, so two skins with the
        // same first word would overwrite each other's pictures.
        const QString prefix =
            out + QLatin1Char('/') + (skin == QLatin1String("0") ? QStringLiteral("TEMASIZ") : skin.section(' ', 0, 0));
        const QString suffix = QStringLiteral("-%1.png").arg(w);
        QWidget opener;
        opener.setObjectName(QStringLiteral("MdiForm"));

        auto* pad = new TFormTUTARGIR(&opener);
        pad->show();
        pad->tick(QStringLiteral("Miktardangeldi"), {});
        for (const char* key : {"1", "2", ",", "5"})
            pad->keyClick(QString::fromLatin1(key));
        QTest::qWait(50);
        Shots::save(pad, prefix + "-pad" + suffix);
        // Typed into the same pad after 12,5, to show how it copes with a long entry.
        for (const char* key : {"0", "0", "0", "0", "0", "0"})
            pad->keyClick(QString::fromLatin1(key));
        QTest::qWait(50);
        Shots::save(pad, prefix + "-pad-long" + suffix);
        pad->close();

        auto* keyboard = TFormKlavye::open(&opener, model, QStringLiteral("UrunSatisSTOKADI"), {});
        keyboard->line()->setText(QStringLiteral("ELMA"));
        QTest::qWait(50);
        Shots::save(keyboard, prefix + "-keyboard" + suffix);
        keyboard->close();

        SplitPaymentOpener o;
        o.window = &opener;
        auto* keypad = new TFormCOKLUODEME(std::move(o), &opener);
        keypad->show();
        // The total is 1350,50, and the two parts entered below, 100 and 1250,50, add up to
        // exactly that.
        keypad->setAmount(Money::cents(135050), Money::cents(135050));
        keypad->findChild<QLineEdit*>(QStringLiteral("sEdit1"))->setText(QStringLiteral("100"));
        keypad->findChild<QLineEdit*>(QStringLiteral("sEdit2"))->setText(QStringLiteral("1250,50"));
        QTest::qWait(50);
        Shots::save(keypad, prefix + "-keypad" + suffix);
        keypad->close();
        // Carries out pending deleteLater() calls while opener still exists, so windows that
        // delete themselves on closing are gone before the next skin is applied.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return 0;
}
