// Developer tool (not a test): renders the product record, the catalogue picker and the product
// movement and sales report in every skin and in the plain style, for a look at their layout.
// Run under the offscreen platform with a screen size, e.g.
//   QT_QPA_PLATFORM=offscreen:configfile=tests/tools/screen-1024.json build/tests/tools/tz_product_screens OUTDIR
#include "Clock.h"
#include "DataModel.h"
#include "QtTurkish.h"
#include "Shots.h"
#include "Skins.h"
#include "UnitURUN_LISTESI.h"
#include "UnitUrunKayit2.h"
#include "UnitUrunlereGoreS2.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The text must be a valid amount with a decimal comma, such as "1234,5": the parse result is
// dereferenced without a check, so this is for literals only.
QVariant money(const char* text) { return QVariant::fromValue(*Money::parse(QString::fromUtf8(text))); }

void fillShop(Database& db)
{
    // The order matters: the sale and the movements below refer to UrunNo 1, the first row of a
    // new table, which is ÇAY. main() looks up the same product by its barcode.
    const QList<std::tuple<const char*, const char*, const char*, const char*, const char*>> products{
        {"ÇAY 500 G", "8690000000028", "1234,5", "50", "75"},
        {"TÜRK KAHVESİ 100 G", "8690000000035", "48", "22,5", "35"},
        {"ZEYTİNYAĞI 1 L SIZMA SOĞUK SIKIM", "8690000000042", "12", "180", "249,9"},
        {"BAL 850 G", "8690000000059", "7", "210", "320"},
        {"PEYNİR BEYAZ 1 KG", "8690000000066", "15", "160", "235"},
    };
    for (const auto& [name, barcode, stock, cost, price] : products)
        db.insert("Urunler", {{"UrunAdi", QString::fromUtf8(name)},
                              {"SeriNumarasi", QString::fromUtf8(barcode)},
                              {"StoktakiBirimMiktari", money(stock)},
                              {"BirimAlisFiyati", money(cost)},
                              {"BirimSatisFiyati", money(price)},
                              {"BirimSatisFiyati2", money(price)},
                              {"GrupAdi", "GIDA"}});
    db.insert("Satislar", {{"SatisNo", 7000001}, {"SatisTarihi", QDate(2024, 1, 12)}});
    db.insert("SatilanUrunler", {{"SatisNo", 7000001}, {"UrunNo", 1}, {"BirimAdedi", money("3")}});
    // Six days from 2 to 7 January, where even steps bring in 100 and odd steps take out 3. Bakiye
    // is not worked out from these rows; it repeats the product's stock of 1234,5.
    for (int i = 0; i < 6; ++i)
        db.insert("UrunHareketleri", {{"Tarih", QDate(2024, 1, 2 + i)},
                                      {"UrunNo", 1},
                                      {"Giris", money(i % 2 ? "0" : "100")},
                                      {"Cikis", money(i % 2 ? "3" : "0")},
                                      {"Bakiye", money("1234,5")}});
}

} // namespace

// Seeds a small shop under a fixed clock and then, for each skin and the plain style, drives one
// product record through its states: empty, filled from a barcode, with the product picker open,
// and with the movement report open. The picker and the report are opened by the record's own
// button handlers and found among the top-level widgets. Each is closed and its deletion carried
// out before the next step, and the record goes last because the others are opened from it.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QtTurkish::install();
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/shots");
    QDir().mkpath(out);
    QTemporaryDir dir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.filePath("config"));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath("config"));
    // From here on relative names resolve in the temporary directory, so the two design files
    // below are created there.
    QDir::setCurrent(dir.path());
    for (const char* design : {"etiket-buyuk.tzr", "etiket.tzr"}) {
        QFile f(QString::fromLatin1(design));
        // Opening for writing is enough to create an empty file; f closes it when it goes out of
        // scope.
        f.open(QIODevice::WriteOnly);
    }
    // The day after the seeded sale and in the same month as the movements, so the pictures do not
    // depend on the day of the run.
    Clock::setFixed(QDateTime(QDate(2024, 1, 13), QTime(10, 0), Qt::UTC));
    DataModel model(dir.filePath("veritabani.db"));
    fillShop(model.baglanti());
    const int w = QGuiApplication::primaryScreen()->geometry().width();
    QStringList skins = Skins::names();
    skins << QStringLiteral("0");
    for (const QString& skin : skins) {
        Skins::apply(skin);
        const QString prefix =
            out + QLatin1Char('/') + (skin == QLatin1String("0") ? QStringLiteral("TEMASIZ") : skin.section(' ', 0, 0));
        const QString suffix = QStringLiteral("-%1.png").arg(w);
        QWidget main;
        main.setObjectName(QStringLiteral("MdiForm"));

        auto* record = new TFormUrunKayit2(&main, model);
        record->show();
        QTest::qWait(50);
        Shots::save(record, prefix + "-urunkayit-empty" + suffix);
        // Setting the text does not look anything up; the Return handler called next does. Edit6
        // is filled after that, so that loading the product cannot overwrite it.
        record->findChild<QLineEdit*>(QStringLiteral("seriNumarasi"))->setText(QStringLiteral("8690000000028"));
        record->seriNumarasiKeyDown(Qt::Key_Return);
        record->findChild<QLineEdit*>(QStringLiteral("Edit6"))->setText(QStringLiteral("25"));
        QTest::qWait(50);
        Shots::save(record, prefix + "-urunkayit" + suffix);

        record->BitBtn5Click();
        QTest::qWait(50);
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->objectName() == QLatin1String("FormURUN_LISTESI") && t->isVisible()) {
                Shots::save(t, prefix + "-urunlistesi" + suffix);
                t->close();
            }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        record->BitBtn21Click();
        // Found by class here and not by object name, because the report's own handler has to be
        // called before the picture is taken. The visibility test passes over a closed report.
        for (QWidget* t : QApplication::topLevelWidgets())
            if (auto* report = qobject_cast<TformUrunlereGoreS2*>(t); report && report->isVisible()) {
                report->BtnGosterSClick();
                QTest::qWait(50);
                Shots::save(report, prefix + "-urunhareket" + suffix);
                report->close();
            }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        record->close();
        // main is a local of this pass, so the record's pending deletion is carried out while its
        // parent still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return 0;
}
