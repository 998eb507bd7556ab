// Developer tool (not a test): renders the order windows, lists, the order search, the SMS lists,
// the previews and the designer into PNG files for a look at their layout, once in every skin.
// Run under the offscreen platform with a screen size, e.g.
//   QT_QPA_PLATFORM=offscreen:configfile=screen-1024.json tz_order_screens OUTDIR
#include "DataModel.h"
#include "Desktop.h"
#include "Messages.h"
#include "Openers.h"
#include "QtTurkish.h"
#include "ReportDesignerWindow.h"
#include "ReportOpeners.h"
#include "ServiceCounter.h"
#include "ServiceWindows.h"
#include "Settings.h"
#include "Shots.h"
#include "SmsWindows.h"
#include "UnitSMSAYARI.h"
#include "mdiUnit.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QSettings>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {
QVariant m(qint64 v) { return QVariant::fromValue(Money::fromInt(v)); }

// Runs `open`, which shows a modal window, and saves that window's picture once it is up.
void grabModal(const QString& file, const std::function<void()>& open)
{
    // The timer has to be running before open() is called. A modal window holds its caller in an
    // event loop of its own, and a tick inside that loop is what gets to take the picture. Both
    // captures are copies, because the callback belongs to a heap object and not to this call.
    auto* timer = new QTimer;
    timer->setInterval(50);
    QObject::connect(timer, &QTimer::timeout, [timer, file] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            Shots::save(w, file);
            // Stopped before the dialog is dismissed, so one call gives one picture; done() then
            // ends the dialog's loop and lets open() return. The timer is inside its own signal
            // here, hence deleteLater() and not delete.
            timer->stop();
            timer->deleteLater();
            if (auto* d = qobject_cast<QDialog*>(w))
                d->done(QDialog::Rejected);
        }
    });
    timer->start();
    open();
}
} // namespace

// Fills a temporary shop once, then goes through the skins, building a new main window for each
// and saving a picture of the windows opened from it. The database is shared by all skins, so a
// change made during one is still there in the next. Windows are opened by class name, menu entry
// or slot name, and those not returned to the caller are found again by object name among the
// top-level widgets. Plain windows get a short wait so that they are laid out and painted; modal
// ones go through grabModal, since opening them blocks.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QtTurkish::install();
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/shots");
    QDir().mkpath(out);
    QTemporaryDir dir;
    // Must come before the first settings access, because setPath() does not affect QSettings
    // objects that already exist. The settings written below then land in the temporary directory,
    // which is removed at the end of the run.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.filePath("config"));
    Messages::setResponder([](const Messages::Shown&) { return true; });
    Desktop::setRecorder([](const Desktop::Request&) { return QString(); });
    registerServiceCounter();
    registerServiceWindows();
    registerReportOpeners();
    DataModel model(dir.filePath("veritabani.db"));
    Database& db = model.baglanti();
    int sira = 1;
    // Braced lists are evaluated from left to right, so Fiyat already sees the increased sira:
    // YIKAMA gets Sira 1 and price 4, SOĞUK SIKIM gets Sira 6 and price 14. Swapping the two
    // fields would change the prices.
    for (const char* op : {"YIKAMA", "KURUTMA", "ÖĞÜTME", "ELEME", "PAKETLEME", "SOĞUK SIKIM"})
        db.insert("YapilacakIslemler", {{"YapilacakIslemAdi", QString::fromUtf8(op)},
                                        {"Sira", sira++},
                                        {"Fiyat", m(2 * sira)},
                                        {"IslemicinZelvakMiktari", m(1)}});
    const QStringList names{"ALİ VELİ", "AYŞE KARA", "MEHMET ÖZTÜRK", "FATMA ŞAHİN", "HASAN ÇELİK"};
    for (int i = 0; i < 30; ++i) {
        // The remainders mix the states independently of each other. For i = 12 the order is
        // 7000013 for MEHMET ÖZTÜRK, amount 1444, ParaAlindi 0, Hazir 1, due in three days, with
        // the note ACELE.
        const qint64 no = 7000001 + i;
        db.insert("uretim_hizmet", {{"HizmetNo", no},
                                    {"MusteriAdi", names[i % 5]},
                                    {"MusteriTelefon", "05321112233"},
                                    {"ZelvakMiktari", m(25 + i)},
                                    {"Tutar", m(1000 + 37 * i)},
                                    {"ParaAlindi", i % 2},
                                    {"Hazir", i % 3 == 0 ? 1 : 0},
                                    {"Teslimat", 0},
                                    {"VerilisTarihi", QDateTime::currentDateTime()},
                                    {"TeslimatTarihi", QDateTime(QDate::currentDate().addDays(i % 9), QTime(10, 0))},
                                    {"SiparisNotu", i % 4 == 0 ? "ACELE" : ""}});
        for (const char* op : {"YIKAMA", "KURUTMA", "PAKETLEME"})
            db.insert(
                "uretim_hizmette_islemler",
                {{"HizmetNo", no}, {"IslemAdi", op}, {"miktar", m(25 + i)}, {"fiyat", m(4)}, {"tutar", m(100 + i)}});
    }
    // These numbers start at 7100001, well clear of the live orders, which end at 7000030.
    for (int i = 0; i < 6; ++i)
        db.insert("uretim_hizmet_iptal", {{"HizmetNo", 7100001 + i},
                                          {"MusteriAdi", names[i % 5]},
                                          {"MusteriTelefon", "05321112233"},
                                          {"ZelvakMiktari", m(25 + i)},
                                          {"Tutar", m(1000 + 37 * i)},
                                          {"ParaAlindi", i % 2},
                                          {"İptal_Tarihi", QDateTime(QDate::currentDate(), QTime(0, 0))}});
    for (int t = 1; t <= 4; ++t)
        db.insert(
            QStringLiteral("islemSablon%1").arg(t),
            {{"sablon_buton_adi", t == 1 ? QStringLiteral("KAHVALTILIK")
                                         : QStringLiteral("ÇİFTE YIKAMA ÖĞÜTME KURUTMA ŞİŞELEME PAKETLEME %1").arg(t)},
             {"islem_adi", "YIKAMA"},
             {"islem_no", 1}});
    // The index is appended because eight rows share five names: rows 0 and 5 become ALİ VELİ0 and
    // ALİ VELİ5. Rows 1, 4 and 7 get "1" in BabaAdi, so the bulk SMS list further down has both
    // kinds of customer.
    for (int i = 0; i < 8; ++i)
        db.insert("Musteriler", {{"AdiSoyadi", names[i % 5] + QString::number(i)},
                                 {"TelefonNumarasi", "05321112233"},
                                 {"BabaAdi", i % 3 == 1 ? "1" : ""}});
    const int w = QGuiApplication::primaryScreen()->geometry().width();
    const auto& skins = Shots::looks();
    bool delivered = false;
    for (const auto& [tema, tag] : skins) {
        // The skin is written before the main window is built, and that window lives for one pass
        // only, so each pass starts with its own setting.
        Settings::write(Ayar::TEMA, tema);
        const QString suffix = QStringLiteral("-%1-%2.png").arg(tag).arg(w);
        TMdiForm main(model);
        main.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        main.show();
        main.setEnabled(true);
        QTest::qWait(100);
        for (const char* cls : {"TFormUrunHazir", "TFormUrunTeslim"}) {
            QWidget* win = Openers::create(QString::fromLatin1(cls), &main, model);
            win->show();
            QTest::qWait(100);
            Shots::save(win, out + "/" + cls + suffix);
            // The other face: payment panel / payment buttons.
            auto* grid = win->findChild<QTableView*>("DBGrid1");
            // Row 2 is the third order in the grid. The slots invoked below are called with this
            // row selected.
            grid->setFocus();
            grid->selectRow(2);
            if (QString::fromLatin1(cls) == "TFormUrunHazir") {
                // The slot is looked up by name at run time. If it is renamed, this still
                // compiles, and the call merely returns false with a warning from Qt, so the
                // picture would be missing or show the wrong state.
                QMetaObject::invokeMethod(win, "F3Click");
                QTest::qWait(100);
                // The visibility test matters because a closed window can stay in this list until
                // it is deleted.
                for (QWidget* t : QApplication::topLevelWidgets())
                    if (t->objectName() == QLatin1String("FormFISDUZENLE") && t->isVisible()) {
                        Shots::save(t, out + "/FormFISDUZENLE" + suffix);
                        t->close();
                    }
                QMetaObject::invokeMethod(win, "N1Click");
            }
            QTest::qWait(50);
            Shots::save(win, out + "/" + cls + "-pay" + suffix);
            win->close();
        }
        // Done once, in the first skin, after the two windows above are saved and before the lists
        // are opened. It marks the orders whose number divides by four, 7000004 to 7000028, seven
        // in all. Later skins start with these already delivered.
        if (!delivered)
            db.execute("UPDATE uretim_hizmet SET Teslimat = 1, Tarih = VerilisTarihi WHERE HizmetNo % 4 = 0", {},
                       {"uretim_hizmet"});
        delivered = true;
        for (const auto& [entry, form] :
             {std::pair{"MenuItem16", "FormUretimSiparis"}, std::pair{"MenuItem17", "FormUretimSiparisTamam"},
              std::pair{"N3", "FormUretimiptal"}}) {
            Openers::open(QString::fromLatin1(entry), &main, model);
            QTest::qWait(100);
            for (QWidget* win : QApplication::topLevelWidgets())
                if (win->objectName() == QLatin1String(form) && win->isVisible()) {
                    Shots::save(win, out + "/" + form + suffix);
                    win->close();
                }
        }
        // The order search, its report and its bulk SMS list.
        if (QWidget* search = Openers::create(QStringLiteral("TFormSiparisArama"), &main, model)) {
            search->show();
            QTest::qWait(100);
            Shots::save(search, out + "/FormSiparisArama" + suffix);
            // invokeMethod() calls the slot directly in this thread, so it comes back only when
            // the preview is dismissed; grabModal does that, and Button5Click can follow.
            grabModal(out + "/preview-search" + suffix,
                      [search] { QMetaObject::invokeMethod(search, "Button4Click"); });
            QMetaObject::invokeMethod(search, "Button5Click");
            QTest::qWait(100);
            for (QWidget* t : QApplication::topLevelWidgets())
                if (t->objectName() == QLatin1String("FormSMSTOPLUFIS") && t->isVisible()) {
                    Shots::save(t, out + "/FormSMSTOPLUFIS" + suffix);
                    t->close();
                }
            search->close();
        }
        // The SMS window's bulk list, black-listed customers among them.
        if (TFormSMSAYARI* sms = TFormSMSAYARI::open(&main, model)) {
            // The second page is brought to the front first, so the list filled by the next call
            // is the one in the picture.
            sms->findChild<QTabWidget*>("PageControl1")->setCurrentIndex(1);
            QMetaObject::invokeMethod(sms, "TumunuEkleClick");
            QTest::qWait(100);
            Shots::save(sms, out + "/FormSMSAYARI" + suffix);
            sms->close();
        }
        // The three menu reports' previews and the designer.
        for (const auto& [entry, file] :
             {std::pair{"MenuItem5", "preview-menu5"}, std::pair{"MenuItem6", "preview-menu6"},
              std::pair{"MenuItem7", "preview-menu7"}})
            grabModal(out + "/" + file + suffix,
                      [&, entry = entry] { Openers::open(QString::fromLatin1(entry), &main, model); });
        {
            // The block destroys the designer before the templates editor opens. It is hidden and
            // not closed, so no close event is sent to it.
            ReportDesignerWindow designer(model);
            designer.openBuiltIn(QStringLiteral("frxUretimHizmetFormu"));
            designer.show();
            QTest::qWait(100);
            Shots::save(&designer, out + "/designer" + suffix);
            designer.hide();
        }
        // The templates editor with four long names, and Qt's own print and file dialogs.
        Openers::open(QStringLiteral("a1"), &main, model);
        QTest::qWait(100);
        for (QWidget* win : QApplication::topLevelWidgets())
            if (win->objectName() == QLatin1String("FormHizmetSablon") && win->isVisible()) {
                Shots::save(win, out + "/FormHizmetSablon" + suffix);
                win->close();
            }
        {
            // Declared before the dialog that points to it, so it is destroyed after it. The
            // dialog is opened with show(), which returns at once, where exec() would wait for an
            // answer.
            QPrinter printer;
            QPrintDialog print(&printer);
            print.show();
            QTest::qWait(100);
            Shots::save(&print, out + "/printdialog" + suffix);
            print.hide();
            QFileDialog files(nullptr, QStringLiteral("Kaydet"), dir.path());
            // Set before show(), so that Qt draws the dialog from its own widgets; a native one
            // would leave nothing to grab.
            files.setOption(QFileDialog::DontUseNativeDialog);
            files.show();
            QTest::qWait(100);
            Shots::save(&files, out + "/filedialog" + suffix);
            files.hide();
        }
        main.close();
    }
    return 0;
}
