// Developer tool (not a test): renders the order windows into PNG files for a look at their
// layout. Run under the offscreen platform with a screen size, e.g.
//   QT_QPA_PLATFORM=offscreen:configfile=screen-1024.json tz_order_screens OUTDIR
#include "DataModel.h"
#include "Desktop.h"
#include "Messages.h"
#include "Openers.h"
#include "ServiceCounter.h"
#include "ServiceWindows.h"
#include "mdiUnit.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace {
QVariant m(qint64 v) { return QVariant::fromValue(Money::fromInt(v)); }
} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/shots");
    QDir().mkpath(out);
    QTemporaryDir dir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.filePath("config"));
    Messages::setResponder([](const Messages::Shown&) { return true; });
    Desktop::setRecorder([](const Desktop::Request&) { return QString(); });
    registerServiceCounter();
    registerServiceWindows();
    DataModel model(dir.filePath("veritabani.db"));
    Database& db = model.baglanti();
    int sira = 1;
    for (const char* op : {"YIKAMA", "KURUTMA", "ÖĞÜTME", "ELEME", "PAKETLEME", "SOĞUK SIKIM"})
        db.insert("YapilacakIslemler", {{"YapilacakIslemAdi", QString::fromUtf8(op)}, {"Sira", sira++},
                                        {"Fiyat", m(2 * sira)}, {"IslemicinZelvakMiktari", m(1)}});
    const QStringList names{"ALİ VELİ", "AYŞE KARA", "MEHMET ÖZTÜRK", "FATMA ŞAHİN", "HASAN ÇELİK"};
    for (int i = 0; i < 30; ++i) {
        const qint64 no = 7000001 + i;
        db.insert("uretim_hizmet", {{"HizmetNo", no}, {"MusteriAdi", names[i % 5]}, {"MusteriTelefon", "05321112233"},
                                    {"ZelvakMiktari", m(25 + i)}, {"Tutar", m(1000 + 37 * i)},
                                    {"ParaAlindi", i % 2}, {"Hazir", i % 3 == 0 ? 1 : 0}, {"Teslimat", 0},
                                    {"VerilisTarihi", QDateTime::currentDateTime()},
                                    {"TeslimatTarihi", QDateTime(QDate::currentDate().addDays(i % 9), QTime(10, 0))},
                                    {"SiparisNotu", i % 4 == 0 ? "ACELE" : ""}});
        for (const char* op : {"YIKAMA", "KURUTMA", "PAKETLEME"})
            db.insert("uretim_hizmette_islemler", {{"HizmetNo", no}, {"IslemAdi", op}, {"miktar", m(25 + i)},
                                                   {"fiyat", m(4)}, {"tutar", m(100 + i)}});
    }
    const int w = QGuiApplication::primaryScreen()->geometry().width();
    const QString suffix = QStringLiteral("-%1.png").arg(w);
    TMdiForm main(model);
    main.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    main.show();
    main.setEnabled(true);
    QTest::qWait(100);
    for (const char* cls : {"TFormUrunHazir", "TFormUrunTeslim"}) {
        QWidget* win = Openers::create(QString::fromLatin1(cls), &main, model);
        win->show();
        QTest::qWait(100);
        win->grab().save(out + "/" + cls + suffix);
        // The other face: payment panel / payment buttons.
        auto* grid = win->findChild<QTableView*>("DBGrid1");
        grid->setFocus();
        grid->selectRow(2);
        if (QString::fromLatin1(cls) == "TFormUrunHazir") {
            QMetaObject::invokeMethod(win, "F3Click");
            QTest::qWait(100);
            for (QWidget* t : QApplication::topLevelWidgets())
                if (t->objectName() == QLatin1String("FormFISDUZENLE") && t->isVisible()) {
                    t->grab().save(out + "/FormFISDUZENLE" + suffix);
                    t->close();
                }
            QMetaObject::invokeMethod(win, "N1Click");
        }
        QTest::qWait(50);
        win->grab().save(out + "/" + cls + "-pay" + suffix);
        win->close();
    }
    for (int i = 0; i < 6; ++i)
        db.insert("uretim_hizmet_iptal", {{"HizmetNo", 7100001 + i}, {"MusteriAdi", names[i % 5]},
                                          {"MusteriTelefon", "05321112233"}, {"ZelvakMiktari", m(25 + i)},
                                          {"Tutar", m(1000 + 37 * i)}, {"ParaAlindi", i % 2},
                                          {"İptal_Tarihi", QDateTime(QDate::currentDate(), QTime(0, 0))}});
    db.execute("UPDATE uretim_hizmet SET Teslimat = 1, Tarih = VerilisTarihi WHERE HizmetNo % 4 = 0", {},
               {"uretim_hizmet"});
    for (const auto& [entry, form] : {std::pair{"MenuItem16", "FormUretimSiparis"},
                                      std::pair{"MenuItem17", "FormUretimSiparisTamam"},
                                      std::pair{"N3", "FormUretimiptal"}}) {
        Openers::open(QString::fromLatin1(entry), &main, model);
        QTest::qWait(100);
        for (QWidget* win : QApplication::topLevelWidgets())
            if (win->objectName() == QLatin1String(form) && win->isVisible()) {
                win->grab().save(out + "/" + form + suffix);
                win->close();
            }
    }
    return 0;
}
