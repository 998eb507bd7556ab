#include "Fit.h"
#include "Messages.h"
#include "Skins.h"
#include "TestEnv.h"
#include "UnitTUTARGIR.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace {

// Stands in for the counter and for the till: their mailbox labels and handlers by their names,
// each handler recording its label's text when it runs.
class Opener : public QWidget
{
    Q_OBJECT
public:
    Opener()
    {
        for (const char* name : {"SatisFiyatiGizli", "SatirMiktariGizli"}) {
            auto* l = new QLabel(this);
            l->setObjectName(QString::fromLatin1(name));
        }
        show();
    }
    QString label(const char* name) const { return findChild<QLabel*>(QString::fromLatin1(name))->text(); }
    QStringList calls;

public slots:
    void SatisFiyatClick() { calls << "SatisFiyatClick:" + label("SatisFiyatiGizli"); }
    void SatisMiktarClick() { calls << "SatisMiktarClick:" + label("SatirMiktariGizli"); }
};

// What the counter and the till register for their line price and quantity.
InputTarget lineTarget(Opener* o, bool quantity)
{
    InputTarget t;
    t.window = o;
    t.text = [o, quantity](const QString& value) {
        o->findChild<QLabel*>(quantity ? "SatirMiktariGizli" : "SatisFiyatiGizli")->setText(value);
    };
    t.done = [o, quantity] { quantity ? o->SatisMiktarClick() : o->SatisFiyatClick(); };
    return t;
}

void press(QWidget* pad, const QString& key)
{
    auto* b = pad->findChild<QPushButton*>(key);
    QVERIFY2(b, qPrintable(key));
    QTest::mouseClick(b, Qt::LeftButton);
}

void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

} // namespace

class TestNumericPad : public QObject
{
    Q_OBJECT
private slots:
    void init() { Messages::clearShown(); }

    // Each mode with what its opener registers: whether the opener is disabled while the pad is
    // open, and what TAMAM hands over.
    void handOver_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("target"); // 0 none, 1 the line price, 2 the line quantity
        QTest::addColumn<bool>("disables");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("counter price") << "Fiyattangeldi" << 1 << true << QStringList{"SatisFiyatClick:80,5"};
        QTest::newRow("counter quantity") << "Miktardangeldi" << 2 << true << QStringList{"SatisMiktarClick:80,5"};
        QTest::newRow("till price") << "Fiyattangeldi2" << 1 << false << QStringList{"SatisFiyatClick:80,5"};
        QTest::newRow("till quantity") << "Miktardangeldi2" << 2 << false << QStringList{"SatisMiktarClick:80,5"};
        QTest::newRow("till barcode: nothing") << "UrunSatisBARKOD" << 0 << false << QStringList{};
        QTest::newRow("product record stock: nothing") << "UrunKayit2MIKTAR" << 0 << false << QStringList{};
        QTest::newRow("product record price: nothing") << "UrunKayit2SFIYAT2" << 0 << false << QStringList{};
    }
    void handOver()
    {
        QFETCH(QString, mode);
        QFETCH(int, target);
        QFETCH(bool, disables);
        QFETCH(QStringList, calls);
        TestEnv env;
        Opener opener;
        QPointer<TFormTUTARGIR> pad = new TFormTUTARGIR(&opener);
        pad->show();
        InputTarget t;
        t.window = &opener;
        if (target > 0)
            t = lineTarget(&opener, target == 2);
        pad->tick(mode, t);
        QVERIFY(pad->findChild<QCheckBox*>(mode)->isChecked());
        QCOMPARE(opener.isEnabled(), !disables);
        for (const char* key : {"tus8", "tus0", "tusVirgul", "tus5"})
            press(pad, key);
        QCOMPARE(pad->display()->text(), QStringLiteral("80,5"));
        press(pad, "btnTamam");
        flushDeletes();
        QVERIFY(Messages::shown().isEmpty());
        QCOMPARE(opener.calls, calls);
        QVERIFY(opener.isEnabled());
        QVERIFY(!pad); // freed on close
    }

    void emptyValueKeepsThePadAndItsMode()
    {
        TestEnv env;
        Opener opener;
        QPointer<TFormTUTARGIR> pad = new TFormTUTARGIR(&opener);
        pad->show();
        pad->tick("Miktardangeldi", lineTarget(&opener, true));
        press(pad, "tusSil"); // on an empty display
        QCOMPARE(pad->display()->text(), QString());
        press(pad, "btnTamam");
        QCOMPARE(Messages::lastText(), QStringLiteral("Değer Boş Gönderemezsiniz. Lütfen Değer giriniz."));
        flushDeletes();
        QVERIFY(pad && pad->isVisible());
        QVERIFY(pad->findChild<QCheckBox*>("Miktardangeldi")->isChecked());
        QVERIFY(!opener.isEnabled());
        QVERIFY(opener.calls.isEmpty());
        press(pad, "tus7");
        press(pad, "btnTamam");
        flushDeletes();
        QCOMPARE(opener.calls, QStringList{"SatisMiktarClick:7"});
        QVERIFY(opener.isEnabled());
    }

    void cancelHandsNothingOver_data()
    {
        QTest::addColumn<bool>("byKey"); // VAZGEÇ, or the window closed another way
        QTest::newRow("VAZGEÇ") << true;
        QTest::newRow("closed") << false;
    }
    void cancelHandsNothingOver()
    {
        QFETCH(bool, byKey);
        TestEnv env;
        Opener opener;
        QPointer<TFormTUTARGIR> pad = new TFormTUTARGIR(&opener);
        pad->show();
        pad->tick("Fiyattangeldi", lineTarget(&opener, false));
        QVERIFY(!opener.isEnabled());
        press(pad, "tus9");
        if (byKey)
            press(pad, "btnVazgec");
        else
            pad->close();
        flushDeletes();
        QVERIFY(!pad);
        QVERIFY(opener.isEnabled());
        QVERIFY(opener.calls.isEmpty());
        QCOMPARE(opener.label("SatisFiyatiGizli"), QString());
    }

    void goesWithItsOwner()
    {
        TestEnv env;
        auto* opener = new Opener;
        QPointer<TFormTUTARGIR> pad = new TFormTUTARGIR(opener);
        pad->show();
        pad->tick("Miktardangeldi", lineTarget(opener, true));
        delete opener;
        flushDeletes();
        QVERIFY(pad.isNull());
    }

    // In every skin and the plain style: the display's digits are the pad's own large type (121
    // pixels at the design width of 1335), a value too long for it shrinks to stay whole, and
    // the tiles are big enough for a finger. Run at 1024 and 1366 pixels wide; TZ_SCREENSHOTS
    // saves a picture of each.
    void layout_data()
    {
        QTest::addColumn<QString>("skin");
        for (const QString& s : Skins::names())
            QTest::newRow(qPrintable(s)) << s;
        QTest::newRow("plain") << "0";
    }
    void layout()
    {
        QFETCH(QString, skin);
        const int width = QGuiApplication::primaryScreen()->geometry().width();
        if (width != 1024 && width != 1366)
            QSKIP("run on the 1024 and 1366 pixel screens");
        TestEnv env;
        Skins::apply(skin);
        Opener opener;
        QPointer<TFormTUTARGIR> pad = new TFormTUTARGIR(&opener);
        pad->show();
        pad->tick("Miktardangeldi", lineTarget(&opener, true));
        press(pad, "tus7");
        QTest::qWait(20);
        QLineEdit* display = pad->display();
        const int full = width == 1024 ? 93 : 124;
        QCOMPARE(QFontInfo(display->font()).pixelSize(), full);
        // A price as typed most days stays large on the narrowest type the machine may have.
        for (const char* key : {"tusSil", "tus1", "tus2", "tusVirgul", "tus5"})
            press(pad, key);
        QCOMPARE(display->text(), QStringLiteral("12,5"));
        QVERIFY(QFontInfo(display->font()).pixelSize() >= full * 3 / 4);
        QVERIFY(display->fontMetrics().horizontalAdvance(display->text()) <= display->contentsRect().width());
        const QString dir = qEnvironmentVariable("TZ_SCREENSHOTS");
        const QString name = skin == "0" ? QStringLiteral("plain") : skin.section(' ', 0, 0);
        if (!dir.isEmpty()) {
            QDir().mkpath(dir);
            pad->grab().save(QStringLiteral("%1/pad-%2-%3.png").arg(dir, name).arg(width));
        }
        for (int i = 0; i < 8; ++i)
            press(pad, "tus0");
        QCOMPARE(display->text(), QStringLiteral("12,500000000"));
        QVERIFY(QFontInfo(display->font()).pixelSize() < full);
        QVERIFY(display->fontMetrics().horizontalAdvance(display->text()) <= display->contentsRect().width());
        // Every key a finger's size, VAZGEÇ too, whose design height scales below 40 at 1024.
        Fit::checkWhole(pad);
        for (QPushButton* b : pad->findChildren<QPushButton*>()) {
            QVERIFY2(pad->rect().contains(b->geometry()), qPrintable(b->objectName()));
            QVERIFY2(b->width() >= 40 && b->height() >= 40, qPrintable(b->objectName()));
            for (QPushButton* other : pad->findChildren<QPushButton*>())
                if (other != b)
                    QVERIFY2(!b->geometry().intersects(other->geometry()), qPrintable(b->objectName()));
            QVERIFY2(b->fontMetrics().horizontalAdvance(b->text()) <= b->width(), qPrintable(b->objectName()));
        }
        pad->close();
        Skins::apply("0");
        qApp->setStyleSheet(QString());
    }
};

QTEST_MAIN(TestNumericPad)
#include "tst_numericpad.moc"
