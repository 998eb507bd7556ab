// Developer tool (not a test): renders the windows into PNG files for a look at their layout.
// Run under the offscreen platform with a screen size, e.g.
//   QT_QPA_PLATFORM=offscreen:configfile=screen-1024.json tz_screens OUTDIR [TEMA]
// TEMA is the skin's name as the selector lists it, or "0" for the plain style; the pictures'
// names then carry it.
#include "DataModel.h"
#include "Desktop.h"
#include "HostWindow.h"
#include "MessageBoxes.h"
#include "Messages.h"
#include "Openers.h"
#include "QtTurkish.h"
#include "ServiceCounter.h"
#include "Settings.h"
#include "Shots.h"
#include "Skins.h"
#include "UnitGUVENLIK.h"
#include "UnitHakkinda.h"
#include "UnitHizmetSablon.h"
#include "UnitIsYeriAyari.h"
#include "UnitSifreDegisimi.h"
#include "UnitTUTARGIR.h"
#include "UnitYapilacakIslemler.h"
#include "mdiUnit.h"
#ifdef TZ_HAVE_POS
#include "PosParts.h"
#include "TillCart.h"
#include "TillReceipt.h"
#include "TillReceiptPrint.h"
#include "TillSale.h"
#include "UnitDialog.h"
#include "UnitFiyatGor.h"
#include "UnitUrunSatis.h"
#endif
#ifdef TZ_HAVE_POS
#include "UnitBeklemeyeAlma2.h"
#include "UnitCOKLUODEME2.h"
#include "UnitINDIRIMLER.h"
#include "UnitURUN_LISTESI2.h"
#endif

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// Renders one skin per run, unlike a loop over all of them. It seeds a temporary database, opens
// the main window and saves it in several states, then goes through its smaller windows and menus.
// With TZ_HAVE_POS it goes on to the till: a stored sale and its receipt, the till window,
// receipts and returns, an exchange credit and the till's extra windows. The sections share one
// database and one cart, so later ones rely on rows and sales left by earlier ones, and their
// order cannot be changed freely.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QtTurkish::install();
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/shots");
    QDir().mkpath(out);
    QTemporaryDir dir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.filePath("config"));
    // Answers program messages without showing a box, which would otherwise wait for a click. The
    // exchange section near the end takes this away for one picture and then puts it back.
    Messages::setResponder([](const Messages::Shown&) { return true; });
    Desktop::setRecorder([](const Desktop::Request&) { return QString(); });
    const QString tema = argc > 2 ? QString::fromUtf8(argv[2]) : QString();
    // Without a TEMA argument the setting is left alone and the file names carry no skin.
    if (!tema.isEmpty())
        Settings::write(Ayar::TEMA, tema);
    registerServiceCounter();
#ifdef TZ_HAVE_POS
    registerPosParts();
#endif
    DataModel model(dir.filePath("veritabani.db"));
    Database& db = model.baglanti();
    // ALİ VELİ has to stay first: the till sale below names this customer together with number 1.
    for (const char* c : {"ALİ VELİ", "AYŞE KARA", "MEHMET ÖZTÜRK"})
        db.insert("Musteriler", {{"AdiSoyadi", QString::fromUtf8(c)}, {"TelefonNumarasi", "0532 111 22 33"}});
    int sira = 1;
    // Fiyat is evaluated after sira++, so the first operation gets Sira 1 and price 4, and the
    // seventh Sira 7 and price 16. There being seven of them matters for the template rows further
    // down.
    for (const char* op :
         {"YIKAMA", "KURUTMA", "ÖĞÜTME", "ELEME", "PAKETLEME", "SOĞUK SIKIM", "ÇEKİRDEK AYIKLAMA VE İNCE ÖĞÜTME"})
        db.insert("YapilacakIslemler", {{"YapilacakIslemAdi", QString::fromUtf8(op)},
                                        {"Sira", sira++},
                                        {"Fiyat", QVariant::fromValue(Money::fromInt(2 * sira))},
                                        {"IslemicinZelvakMiktari", QVariant::fromValue(Money::fromInt(1))}});
    // Orders 7000001 to 7000040, with every third one ready from the first on, and due dates
    // spread from today to eight days ahead.
    for (int i = 0; i < 40; ++i)
        db.insert("uretim_hizmet", {{"HizmetNo", 7000001 + i},
                                    {"ZelvakMiktari", QVariant::fromValue(Money::fromInt(25 + i))},
                                    {"Hazir", i % 3 == 0 ? 1 : 0},
                                    {"VerilisTarihi", QDateTime::currentDateTime()},
                                    {"TeslimatTarihi", QDateTime(QDate::currentDate().addDays(i % 9), QTime(10, 0))}});
    // Enough lines to show how many rows the grid has room for, with wide figures.
    for (int i = 0; i < 9; ++i)
        db.insert("gecici_uretim_hizmet", {{"IslemAdi", i == 1 ? "ÇEKİRDEK AYIKLAMA VE İNCE ÖĞÜTME" : "YIKAMA"},
                                           {"miktar", QVariant::fromValue(Money::fromInt(i == 2 ? 1250 : 50))},
                                           {"fiyat", QVariant::fromValue(Money::fromInt(i == 2 ? 12500 : 4))},
                                           {"tutar", QVariant::fromValue(Money::fromInt(i == 2 ? 15625000 : 200))}});
    const int w = QGuiApplication::primaryScreen()->geometry().width();
    QString skin = tema;
    // Trims the name for the files only; the setting above was written in full. At a width of 1024
    // the suffix is "-1024.png" without a skin and "-0-1024.png" for the plain style.
    skin.remove(QStringLiteral(" (internal)"));
    const QString suffix = (skin.isEmpty() ? QString() : QStringLiteral("-") + skin) + QStringLiteral("-%1.png").arg(w);

    TMdiForm main(model);
    main.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    main.show();
    QTest::qWait(200);
    // The login window is a window of its own and may be absent, so it is tested first and saved
    // separately from the main window.
    if (main.loginWindow())
        Shots::save(main.loginWindow(), out + "/pin" + suffix);
    QTest::qWait(50);
    Shots::save(&main, out + "/main" + suffix);
    // The counter alone, with a line selected and a customer held.
    if (auto* grid = main.findChild<QTableView*>("DBGrid1"))
        grid->selectRow(2);
    // The caption is put on the button directly, so no customer has to be held in the database for
    // this picture.
    main.findChild<QPushButton*>("Button31")->setText("BEKLEYEN\nÇEK");
    QTest::qWait(50);
    // Grabs just this group box, where the other pictures take a whole window through Shots::save.
    main.findChild<QWidget*>("GroupBox1")->grab().save(out + "/counter" + suffix);
    // With a customer chosen the detail box shows beside today's crop.
    main.findChild<QWidget*>("Panel28")->show();
    // Figures typed straight into the labels, so no customer is really chosen and nothing is
    // stored.
    main.findChild<QLabel*>("Label17")->setText("12");
    main.findChild<QLabel*>("Label18")->setText("1.250,00");
    QTest::qWait(50);
    Shots::save(&main, out + "/main-detail" + suffix);
    auto* about = new TFormHakkinda(&main);
    about->show();
    QTest::qWait(100);
    Shots::save(about, out + "/about" + suffix);
    about->hide();
    auto* password = new TformSifreDegisimi(&main);
    password->show();
    QTest::qWait(100);
    Shots::save(password, out + "/password" + suffix);
    {
        auto* pad = new TFormTUTARGIR(&main);
        pad->show();
        pad->keyClick("1");
        pad->keyClick("2");
        pad->keyClick(",");
        pad->keyClick("5");
        QTest::qWait(50);
        Shots::save(pad, out + "/pad" + suffix);
        pad->close();
    }
    for (const char* menu : {"MenuAYARLAR", "MenuRAPORLAR", "MenuSIPARISLER"}) {
        auto* m = main.findChild<QMenu*>(QString::fromLatin1(menu));
        // popup() returns at once, while exec() would wait for a choice. The menu is hidden again
        // so that it does not stay open over the next one.
        m->popup(QPoint(100, 100));
        QTest::qWait(50);
        Shots::save(m, out + "/" + QString::fromLatin1(menu) + suffix);
        m->hide();
    }
    {
        auto* settings = TFormIsYeriAyari::open(&main, model);
        QTest::qWait(100);
        Shots::save(settings, out + "/settings" + suffix);
        // With TZ_DEBUG set, prints one line for each direct child of the settings window: class,
        // object name, minimum size hint, size hint, position and size. This helps to find the
        // widget that forces a layout too wide or too tall.
        if (qEnvironmentVariableIsSet("TZ_DEBUG"))
            for (QWidget* c : settings->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
                qWarning("%s %s min %dx%d hint %dx%d at %d,%d %dx%d", c->metaObject()->className(),
                         qPrintable(c->objectName()), c->minimumSizeHint().width(), c->minimumSizeHint().height(),
                         c->sizeHint().width(), c->sizeHint().height(), c->x(), c->y(), c->width(), c->height());
        settings->close();
    }
    {
        // The two setup windows of the counter with long names and a long list.
        for (int i = 0; i < 30; ++i)
            db.insert(
                "YapilacakIslemler",
                {{"YapilacakIslemAdi", QStringLiteral("ŞİŞELEME ÖĞÜTME VE İNCE ÇEKİRDEK AYIKLAMA İŞİ %1").arg(i + 1)},
                 {"Sira", 100 + i},
                 {"Fiyat", QVariant::fromValue(Money::fromInt(1234567890))},
                 {"IslemicinZelvakMiktari", QVariant::fromValue(Money::fromInt(1))}});
        // Twenty lines for each of the four templates. islem_no starts at 8 because seven short
        // operations were inserted before the long ones: i = 0 pairs number 8 with the long name
        // ending in 1, and i = 19 pairs 27 with the one ending in 20.
        for (int t = 1; t <= 4; ++t)
            for (int i = 0; i < 20; ++i)
                db.insert(QStringLiteral("islemSablon%1").arg(t),
                          {{"sablon_buton_adi",
                            QStringLiteral("GÜNLÜK BÜYÜK PARTİ İŞLEME KURUTMA VE ELEME ŞABLONU %1").arg(t)},
                           {"islem_adi", QStringLiteral("ŞİŞELEME ÖĞÜTME VE İNCE ÇEKİRDEK AYIKLAMA İŞİ %1").arg(i + 1)},
                           {"islem_no", 8 + i}});
        auto* operations = TFormYapilacakIslemler::open(&main, model, HostWindow::counter(&main));
        QTest::qWait(100);
        Shots::save(operations, out + "/operations" + suffix);
        operations->close();
        auto* templates = TFormHizmetSablon::open(&main, model);
        QTest::qWait(100);
        Shots::save(templates, out + "/templates" + suffix);
        templates->close();
    }
    if (QWidget* picker = Openers::create("TFormCARI_LISTESI", &main, model)) {
        picker->show();
        QTest::qWait(100);
        Shots::save(picker, out + "/picker" + suffix);
        picker->close();
    }
#ifdef TZ_HAVE_POS
    // A stored till sale: its print question, its receipt in the preview and as a PDF
    // (tillreceipt/00001.pdf, for pdftoppm).
    db.update("Ureticiler",
              {{"UreticiAdi", "ZELVAK İŞLETMESİ"},
               {"Adres", "Çarşı Cad. No:5 Merkez"},
               {"Notlar", "Bizi tercih ettiğiniz için teşekkürler"}},
              Filter().eq("UreticiNo", 1));
    // One moment for the cart lines and the sale, so their times agree.
    const QDateTime now = QDateTime::currentDateTime();
    for (const auto& [name, price, quantity] :
         {std::tuple{"ELMA", 1050, 3}, std::tuple{"KURU KAYISI 1 KG PAKET, GÜN KURUSU", 24990, 1},
          std::tuple{"ZEYTİNYAĞI 5 LT", 129900, 2}}) {
        // Prices are in cents. The cart comes to 3 x 10,50 + 249,90 + 2 x 1299,00 = 2879,40, and
        // less the discount of 15 the sale's total is 2864,40.
        const qint64 no = db.insert("Urunler", {{"UrunAdi", QString::fromUtf8(name)},
                                                {"BirimSatisFiyati", QVariant::fromValue(Money::cents(price))}});
        TillCart::addLine(db, *productByNumber(db, no), quantity, false, now);
    }
    SaleInput sale;
    sale.kind = TillPaymentKind::Veresiye;
    sale.customerName = QStringLiteral("ALİ VELİ");
    sale.customer = 1;
    sale.discount = Money::fromInt(15);
    // total is what remains after the discount, so the discount is taken off here and must not be
    // taken off again. The cart is summed before completeSale() is called.
    sale.total = TillCart::lineSum(db) - Money::fromInt(15);
    const qint64 number = completeSale(db, sale, now).number;
    auto* question =
        new TFormDialog(&main, model, TillReceipt::questionPayment(sale.kind, sale.customerName),
                        TillReceipt::questionTotal(sale.total), TillReceipt::questionDiscount(Money::fromInt(15)));
    question->show();
    // Set through the property system, so this code need not know the widget's class, only that it
    // has a text property.
    question->findChild<QWidget*>("sEdit1")->setProperty("text", QStringLiteral("KAPIDA ÖDEME"));
    QTest::qWait(100);
    Shots::save(question, out + "/printquestion" + suffix);
    question->close();
    const TillReceiptPrint::Receipt receipt{number, sale.kind, sale.customerName, Money::fromInt(15), sale.total};
    // The preview is modal and print() does not return while it is open, so the timer is started
    // first and takes the picture from inside the dialog's loop. It then stops itself and
    // dismisses the dialog, which lets the PDF step go ahead.
    auto* timer = new QTimer;
    timer->setInterval(50);
    QObject::connect(timer, &QTimer::timeout, [timer, file = out + "/preview-tillreceipt" + suffix] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            Shots::save(d, file);
            timer->stop();
            timer->deleteLater();
            d->done(QDialog::Rejected);
        }
    });
    timer->start();
    TillReceiptPrint::print(model, &main, receipt, Reports::Output::Preview);
    // Has to be written before the second print() call, which sends the receipt straight to the
    // printer named in this setting, here a folder beside the pictures.
    Settings::write(Ayar::FisYazicisi, QStringLiteral("PDF:") + out + QStringLiteral("/tillreceipt"));
    TillReceiptPrint::print(model, &main, receipt, Reports::Output::PrintAtOnce);
    {
        // The till with a few lines and filled quick buttons, on both pages, and its price check.
        const char* names[] = {"ELMA",          "ARMUT",  "ÇİKOLATA KAPLI FINDIK 500 GR",
                               "SU 0,5 LT",     "EKMEK",  "SÜT 1 LT",
                               "YUMURTA 10'LU", "PEYNİR", "ÇİĞDEMOĞLU ŞEKERLEME KAHVALTILIK ÜRÜNLERİ ÖZEL SET",
                               "ÇAY 1000 GR"};
        // Runs parallel to names, ten entries each, and mixes the ways a colour can be stored:
        // none, a cl name, hexadecimal after a dollar sign, and a plain decimal number.
        const char* colours[] = {"", "clRed", "$0080FF", "clYellow", "", "clBtnFace", "65280", "", "clNavy", ""};
        for (int i = 0; i < 40; ++i)
            db.insert(
                "Urunler",
                {{"UrunAdi", (QString::fromUtf8(names[i % 10]) + (i < 10 ? QString() : QString::number(i))).left(50)},
                 {"SeriNumarasi", QString::number(8690000 + i)},
                 {"BirimSatisFiyati",
                  QVariant::fromValue(i == 8 ? Money::cents(123456789099) : Money::cents(1250 + 99 * i * i))},
                 {"HIZLIBUTON_NO", QString::number(2 + i * 3 / 2)},
                 {"BUTON_RENK", QString::fromLatin1(colours[i % 10])}});
        main.setEnabled(true);
        TFormUrunSatis* till = TFormUrunSatis::open(&main, model);
        // More lines than the grid holds, so it shows its last ones.
        for (int i = 0; i < 12; ++i) {
            auto* box = till->findChild<QLineEdit*>("seriNumarasi");
            // Evaluated as (i * 2) % 20, so the scans take the even products 0 to 18 and then 0
            // and 2 again. The fifth scan is 8690008, the product with the long name and the
            // ten-digit price.
            box->setText(QString::number(8690000 + i * 2 % 20));
            till->seriNumarasiKeyDown(Qt::Key_Return);
        }
        QTest::qWait(100);
        Shots::save(till, out + "/till" + suffix);
        till->sSpeedButton41Click();
        till->sSpeedButton12Click();
        QTest::qWait(50);
        Shots::save(till, out + "/till-page1" + suffix);
        // The price check gets its name and price as ready text, so it needs no product from the
        // database.
        auto* check =
            new TFormFiyatGor(till, QStringLiteral("ÇİKOLATA KAPLI FINDIK 500 GR"), QStringLiteral("1.234,50"));
        check->show();
        QTest::qWait(50);
        Shots::save(check, out + "/pricecheck" + suffix);
        check->close();

        // The receipt list and the returns window over a few stored receipts.
        for (int sale = 0; sale < 3; ++sale) {
            // The loop's sale is a number and hides the SaleInput of the same name above. Receipt
            // 0 is cash, receipt 1 is by card with a note, and receipt 2 is cash with a discount
            // of 10.
            SaleInput in;
            in.kind = sale == 1 ? TillPaymentKind::Kart : TillPaymentKind::Nakit;
            if (sale == 2)
                in.discount = Money::fromInt(10);
            in.total = TillCart::lineSum(db) - (sale == 2 ? Money::fromInt(10) : Money());
            in.note = sale == 1 ? QStringLiteral("hediye paketi") : QString();
            completeSale(db, in, QDateTime::currentDateTime());
            // Fills the cart for the next round, as the first receipt uses the lines scanned
            // above. After receipt 0 these are products 1, 4 and 7, after receipt 1 products 2, 5,
            // 8 and 11. The last round leaves five lines standing in the cart.
            for (int i = 0; i < 3 + sale; ++i)
                TillCart::addLine(db, *productByNumber(db, 1 + i * 3 + sale), 1 + i % 2, false,
                                  QDateTime::currentDateTime());
        }
        for (const auto& [key, window, file] : {std::tuple{"sSpeedButton25", "FormFIS_LISTESI", "/receiptlist"},
                                                std::tuple{"sSpeedButton35", "formUrunSatisIptali", "/returns"}}) {
            // The button is clicked as an operator would do it, and the window it opens is then
            // looked up by object name. It is closed before the next button is pressed.
            till->findChild<QPushButton*>(QString::fromLatin1(key))->click();
            QTest::qWait(100);
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->objectName() == QLatin1String(window) && top->isVisible()) {
                    Shots::save(top, out + file + suffix);
                    top->close();
                }
            QTest::qWait(50);
        }
        // An exchange's credit standing on the till (a long name, a ten-digit amount), and the
        // question "KAPAT" asks while it stands.
        {
            const qint64 product = db.insert(
                "Urunler", {{"UrunAdi", QString::fromUtf8("ÇİĞ KÖFTE ŞİŞ ÜZÜM ÖZEL GÜNEŞ İÇECEĞİ ĞÜÖÇŞİ 1 LTR")},
                            {"SeriNumarasi", "8699999"},
                            {"BirimSatisFiyati", QVariant::fromValue(Money::cents(987654321099))}});
            TillCart::clear(db);
            TillCart::addLine(db, *productByNumber(db, product), 1, false, QDateTime::currentDateTime());
            SaleInput in;
            in.total = TillCart::lineSum(db);
            // The exchange needs a stored sale to give back, so this comes before the returns
            // window is opened.
            completeSale(db, in, QDateTime::currentDateTime());
            till->findChild<QPushButton*>(QStringLiteral("sSpeedButton35"))->click();
            QTest::qWait(100);
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->objectName() == QLatin1String("formUrunSatisIptali") && top->isVisible())
                    top->findChild<QPushButton*>(QStringLiteral("Label17"))->click();
            QTest::qWait(100);
            auto* box = till->findChild<QLineEdit*>("seriNumarasi");
            // The barcode of the first of the forty products, ELMA at 12,50, so the till shows an
            // ordinary line together with the credit.
            box->setText(QStringLiteral("8690000"));
            till->seriNumarasiKeyDown(Qt::Key_Return);
            QTest::qWait(50);
            Shots::save(till, out + "/till-credit" + suffix);
            // The question as the operator sees it: the program's own box, answered "Hayır".
            Messages::clearResponder();
            MessageBoxes::install();
            // Scheduled before the click below, which does not return while the question is open.
            // The callback runs inside the question's loop, saves it and presses "Hayır"; without
            // that press the run would stop here. Capturing by reference works because the
            // captured variables belong to main().
            QTimer::singleShot(300, [&] {
                if (QWidget* question = QApplication::activeModalWidget()) {
                    Shots::save(question, out + "/till-close-credit" + suffix);
                    for (QPushButton* b : question->findChildren<QPushButton*>())
                        if (b->text() == QStringLiteral("Hayır"))
                            b->click();
                }
            });
            till->findChild<QPushButton*>(QStringLiteral("sSpeedButton40"))->click();
            // Puts the automatic answer back, so that later messages do not wait for a click.
            Messages::setResponder([](const Messages::Shown&) { return true; });
        }
        till->close();
    }
#endif
#ifdef TZ_HAVE_POS
    {
        // The till's extras: product picker, discount pad, split keypad, hold window, button menu.
        main.setEnabled(true);
        TFormUrunSatis* till = TFormUrunSatis::open(&main, model);
        for (int i = 0; i < 3; ++i) {
            auto* box = till->findChild<QLineEdit*>("seriNumarasi");
            box->setText(QString::number(8690000 + i));
            till->seriNumarasiKeyDown(Qt::Key_Return);
        }
        // Waits, then saves and closes the first visible window with this object name, and writes
        // no picture if there is none. It returns straight after closing, so the list is not
        // walked any further once a window in it may be gone. The w in the loop hides the screen
        // width.
        const auto shot = [&](const char* name, const char* file) {
            QTest::qWait(100);
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == QLatin1String(name) && w->isVisible()) {
                    Shots::save(w, out + "/" + QString::fromLatin1(file) + suffix);
                    w->close();
                    QTest::qWait(50);
                    return;
                }
        };
        till->sSpeedButton15Click();
        shot("FormURUN_LISTESI2", "till-products");
        till->sSpeedButton61Click();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* pad = qobject_cast<TFormINDIRIMLER*>(w)) {
                // Keys go in before shot() is called, since shot() closes the pad once it is
                // saved.
                pad->Label18Click();
                pad->Label18Click();
                pad->Label15Click();
            }
        shot("FormINDIRIMLER", "till-discount");
        till->VeresiyeSatisClick();
        shot("FormCOKLUODEME2", "till-split");
        till->sSpeedButton5Click();
        shot("FormBeklemeyeAlma2", "till-hold");
        till->sSpeedButton23Click();
        QTest::qWait(50);
        // This picture is of the till itself, so it is saved directly; shot() would close the
        // till, which is still needed for the button menu.
        Shots::save(till, out + "/till-level2" + suffix);
        // The handler takes a screen position, so the point inside the till is converted first.
        // The menu it opens is then found as a child of the till and hidden before the till
        // closes.
        till->Label419MouseDown(3, Qt::RightButton, till->mapToGlobal(QPoint(700, 200)));
        QTest::qWait(50);
        if (auto* menu = till->findChild<QMenu*>("PopupMenu2")) {
            Shots::save(menu, out + "/till-buttonmenu" + suffix);
            menu->hide();
        }
        till->close();
    }
#endif
    return 0;
}
