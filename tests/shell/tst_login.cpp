/*
 * Drives the PIN window, the password change window, the database backup and the about box through
 * their widgets and slots, and compares what the user is shown with what reaches the database, the
 * settings and the desktop. Each test builds its own TestEnv and opens a main window on it; rows
 * that the windows must find at start are written between those two steps. Desktop requests end in
 * a recorder, and message texts are read back from Messages, so a test can go on after a quit
 * request. Tests that don't enter a PIN hide the PIN window and, where the main window has to be
 * in use, enable it by hand.
 */
#include "DataSchema.h"
#include "DatabaseBackup.h"
#include "Desktop.h"
#include "MD5.h"
#include "MessageBoxes.h"
#include "Messages.h"
#include "Settings.h"
#include "UnitGUVENLIK.h"
#include "UnitHakkinda.h"
#include "UnitSifreDegisimi.h"
#include "Windows.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>
#include <QWindow>

namespace {

// Turns each character into the name of a pad key, so "25" clicks "tus2" and then "tus5". The PIN
// box is never written to directly: the digits arrive there only if the keys themselves work.
void typePin(TFormGUVENLIK* pad, const QString& pin)
{
    for (QChar c : pin)
        click(pad, QStringLiteral("tus") + c);
}

} // namespace

// Qt Test runs the private slots as tests, with init before and cleanup after each one. A slot
// ending in _data fills a table for the slot of the same name without the ending, which then runs
// once per row; init and cleanup run around each row too.
class TestLogin : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // Each request is answered with an empty string. A test that needs a real answer, as
        // backup does for the file name, installs its own recorder over this one. The list is
        // emptied as well, because tests compare exact numbers of requests.
        Desktop::setRecorder([](const Desktop::Request&) { return QString(); });
        Desktop::clearRequests();
    }
    // A failing check returns from the test at once, so the recorder is removed here, where it
    // also happens after a failure.
    void cleanup() { Desktop::clearRecorder(); }

    void pinPad()
    {
        TestEnv env;
        // This user is added beside the one a new database already has. The column holds the MD5
        // digest of the PIN, not its digits, so the row has to be written through MD5Hesapla to be
        // matched later.
        env.model().baglanti().insert("Kullanicilar", {{"Sifre", MD5Hesapla("2580")}});
        auto main = openMainWindow(env);
        // A QPointer becomes null when its object is deleted. The pad may be either hidden or
        // deleted after a good PIN, and the check further down accepts both.
        QPointer<TFormGUVENLIK> pad = main->loginWindow();
        QVERIFY(pad && pad->isVisible());
        QVERIFY(!main->isEnabled());
        QCOMPARE(child<QLabel>(pad, "sLabelFX2")->text(), QStringLiteral("TELVORA"));
        QCOMPARE(child<QLabel>(pad, "labelVarsayilanSifre")->text(), QStringLiteral("İlk kurulum şifresi: 1234"));
        auto* pin = child<QLineEdit>(pad, "tsifre");
        QCOMPARE(pin->echoMode(), QLineEdit::Password);

        // The empty entry comes first, then a wrong one. The wrong PIN must also empty the box:
        // otherwise the next digits would be added to it and give "11112580", which matches
        // nobody.
        click(pad, "btnSistemeGir");
        QCOMPARE(Messages::lastText(), QStringLiteral("Lütfen Önce Şifreyi Giriniz."));
        typePin(pad, "1111");
        QCOMPARE(pin->text(), QStringLiteral("1111"));
        click(pad, "btnSistemeGir");
        QCOMPARE(Messages::lastText(), QStringLiteral("Şifreniz doğru değildir."));
        QCOMPARE(pin->text(), QString());
        QVERIFY(!main->isEnabled());

        // Any user's PIN opens the program, not only the first user's.
        typePin(pad, "2580");
        click(pad, "btnSistemeGir");
        QCoreApplication::processEvents();
        QVERIFY(main->isEnabled());
        QVERIFY(pad.isNull() || !pad->isVisible());
        // Giving up the PIN asks the desktop to quit; a correct PIN must close the pad without
        // sending that request.
        QVERIFY(Desktop::requests().isEmpty());
        // The users dataset stays filtered on the match.
        Dataset& users = env.model().dataset("tableKullanicilar");
        QVERIFY(users.isFiltered());
        QCOMPARE(users.recordCount(), 1);
        // Number 2 is the user inserted above. User 1 has another PIN and is filtered out, so the
        // remaining row tells who logged in.
        QCOMPARE(users.integer("no"), qint64(2));
    }

    // The pad's message stands over the pad, the window tapped, even while the window manager
    // still counts the disabled main window active: over the main window alone it could stand
    // under the pad, out of reach, while it holds every window.
    void messageStandsOverThePadAndTakesATap()
    {
        TestEnv env;
        auto main = openMainWindow(env);
        TFormGUVENLIK* pad = main->loginWindow();
        QVERIFY(pad && pad->isVisible());
        main->activateWindow();
        QCoreApplication::processEvents();
        // With the responder gone and the real presenter installed, the message opens as a true
        // QMessageBox, whose parent window and buttons can be looked at.
        Messages::clearResponder();
        MessageBoxes::install();
        QString text;
        bool enabled = false;
        QWindow* owner = nullptr;
        // The message box runs its own event loop inside the click below, so the code that
        // inspects it must be queued beforehand. It fires within that loop, notes the state and
        // closes the box.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // Without a box the three variables keep their starting values, and the text
            // comparison after the click fails.
            if (!box)
                return;
            text = box->text();
            enabled = box->isEnabled() && box->defaultButton() && box->defaultButton()->isEnabled();
            owner = box->windowHandle() ? box->windowHandle()->transientParent() : nullptr;
            // Ends the box's event loop. The click can return only after this, so the captured
            // values are complete when they are checked.
            box->done(0);
        });
        QTest::mouseClick(child<QPushButton>(pad, "btnSistemeGir"), Qt::LeftButton);
        // The presenter is taken away before the checks, since a failing check would leave the
        // slot and the real boxes would stay installed for the tests that follow.
        Messages::setPresenter(nullptr);
        QCOMPARE(text, QStringLiteral("Lütfen Önce Şifreyi Giriniz."));
        QVERIFY(enabled);
        QCOMPARE(owner, pad->windowHandle());
    }

    // The keyboard is the counter's once the PIN has opened the main window, and it comes back to
    // the box that had it when a window over the main window closes: letters typed for a name
    // picked a skin by their first letter in the selector, first in the tab chain, and stored it.
    void theNameBoxHasTheKeyboard_data()
    {
        // "before" names the box tapped before the about box is opened and closed. When it is
        // empty, typing starts right after the PIN and the name box is the expected target.
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("typed");
        QTest::newRow("after the PIN") << ""
                                       << "MEHMET";
        QTest::newRow("name box tapped, about box closed") << "comboMusteriAdi"
                                                           << "MEHMET";
        QTest::newRow("phone box tapped, about box closed") << "Edit5"
                                                            << "5321";
    }
    void theNameBoxHasTheKeyboard()
    {
        QFETCH(QString, before);
        QFETCH(QString, typed);
        TestEnv env;
        auto main = openMainWindow(env);
        TFormGUVENLIK* pad = main->loginWindow();
        // Keyboard focus belongs to the active window, so each step waits for its window to become
        // active before anything is typed or judged.
        QVERIFY(waitUntilActive(pad));
        typePin(pad, "1234");
        click(pad, "btnSistemeGir");
        QVERIFY(waitUntilActive(main.get()));
        // Noted before any typing: letters that landed in the skin selector would change this
        // stored value.
        const QString tema = Settings::read(Ayar::TEMA);
        QString target = QStringLiteral("comboMusteriAdi");
        if (!before.isEmpty()) {
            target = before;
            // The tap gives the box the focus, and the about box then takes it away. Closing the
            // about box must bring it back to this same box without another tap.
            tapInto(child(main.get(), before));
            click(main.get(), "sSpeedButton6");
            TFormHakkinda* about = nullptr;
            // The lambda runs repeatedly until the about box is the active window, and leaves the
            // pointer to it in "about" for the click that follows.
            QVERIFY(QTest::qWaitFor([&] {
                about = qobject_cast<TFormHakkinda*>(QApplication::activeWindow());
                return about != nullptr;
            }));
            QTest::mouseClick(child<QPushButton>(about, "btnTamam"), Qt::LeftButton);
            QVERIFY(!about->isVisible());
            QVERIFY(waitUntilActive(main.get()));
        }
        // The call names the window and not the box, so the letters show where the focus really
        // is.
        typeOnWindow(main.get(), typed);
        QWidget* box = child(main.get(), target);
        const QString shown = qobject_cast<QComboBox*>(box) ? qobject_cast<QComboBox*>(box)->currentText()
                                                            : qobject_cast<QLineEdit*>(box)->text();
        // Only the end of the text is compared, so anything the box already showed in front of the
        // typed characters does not matter. The full text is printed on failure.
        QVERIFY2(shown.endsWith(typed), qPrintable(shown));
        QCOMPARE(Settings::read(Ayar::TEMA), tema);
        // With ClickFocus the selector can get the keyboard by a click, but not by the Tab key or
        // as the first box in the tab chain.
        QVERIFY(child<QComboBox>(main.get(), "sSkinSelector1")->focusPolicy() == Qt::ClickFocus);
    }

    void givingUpEndsTheProgram_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("VAZGEÇ") << "button";
        QTest::newRow("window closed") << "close";
        QTest::newRow("Escape") << "escape";
    }
    void givingUpEndsTheProgram()
    {
        QFETCH(QString, how);
        TestEnv env;
        // One counter line is stored so that the end of the test can tell giving up at the PIN
        // window from leaving through the main window, which empties this table.
        env.model().baglanti().insert("gecici_uretim_hizmet", {{"IslemAdi", "YIKAMA"}});
        auto main = openMainWindow(env);
        TFormGUVENLIK* pad = main->loginWindow();
        // A half-typed PIN must make no difference to any of the three ways out.
        typePin(pad, "9");
        if (how == "button")
            click(pad, "btnVazgec");
        else if (how == "close")
            pad->close();
        else
            QTest::keyClick(pad, Qt::Key_Escape);
        // Exactly one request is expected: closing the pad must not add a second one to that of
        // the button or the key. The recorder takes the request, so the process keeps running for
        // the remaining checks.
        QCOMPARE(Desktop::requests().size(), 1);
        QCOMPARE(Desktop::requests().first().kind, QStringLiteral("quit"));
        QVERIFY(!main->isEnabled());
        // The main window is not closed: the counter's lines stay.
        QCOMPARE(env.model().baglanti().count("gecici_uretim_hizmet"), qint64(1));
    }

    void emptyUsersTableDoesNothing()
    {
        TestEnv env;
        // No condition is given, so every user goes, including the first one with PIN 1234. It
        // happens before the window opens, so the pad is built on an empty table and has no first
        // PIN to tell.
        env.model().baglanti().remove("Kullanicilar", {});
        auto main = openMainWindow(env);
        TFormGUVENLIK* pad = main->loginWindow();
        QCOMPARE(child<QLabel>(pad, "labelVarsayilanSifre")->text(), QString());
        typePin(pad, "1234");
        click(pad, "btnSistemeGir");
        QVERIFY(Messages::shown().isEmpty());
        QVERIFY(!main->isEnabled());
    }

    // The rows also fix the order of the checks. The first one has no old PIN and two different
    // new ones, and the message about the difference must win. In "no new PIN" both new entries
    // are empty and therefore equal, so that row passes the comparison and reaches the check for
    // an empty PIN.
    void passwordChange_data()
    {
        QTest::addColumn<QString>("oldPin");
        QTest::addColumn<QString>("newPin");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<QString>("message");
        QTest::newRow("mismatch comes first") << ""
                                              << "5555"
                                              << "5556"
                                              << "Girdiğiniz Şifreler Farklı. Lütfen Kontrol Edin !";
        QTest::newRow("no old PIN") << ""
                                    << "5555"
                                    << "5555"
                                    << "Lütfen Eski Şifreyi Giriniz.";
        QTest::newRow("no new PIN") << "1234"
                                    << ""
                                    << ""
                                    << "Lütfen Yeni Şifreyi Giriniz.";
        QTest::newRow("not digits") << "1234"
                                    << "55a5"
                                    << "55a5"
                                    << "Şifre sadece rakamlardan oluşmalıdır.";
        QTest::newRow("wrong old PIN") << "4321"
                                       << "5555"
                                       << "5555"
                                       << "Eski Sifrenizi Yanlış Girdiniz. Lütfen Kontrol Edin !";
        QTest::newRow("saved") << "1234"
                               << "5555"
                               << "5555"
                               << "Güvenlik Bilgileri Güncellenmiştir.";
    }
    void passwordChange()
    {
        QFETCH(QString, oldPin);
        QFETCH(QString, newPin);
        QFETCH(QString, confirm);
        QFETCH(QString, message);
        // The clock is set to a fixed moment, so the time written with the new PIN can be compared
        // as exact text.
        TestEnv env(QDateTime(QDate(2024, 2, 1), QTime(9, 30)));
        auto main = openMainWindow(env);
        main->loginWindow()->hide();
        QPointer<TformSifreDegisimi> w = new TformSifreDegisimi(main.get());
        w->show();
        QCOMPARE(w->windowTitle(), QStringLiteral("GÜVENLİK - KULLANICI"));
        QCOMPARE(child<QLabel>(w, "labelVarsayilanSifre")->text(), QStringLiteral("İlk kurulum şifresi: 1234"));
        child<QLineEdit>(w, "tsifre")->setText(oldPin);
        child<QLineEdit>(w, "ysifrem")->setText(newPin);
        child<QLineEdit>(w, "ysifred")->setText(confirm);
        click(w, "btnTamam");
        QCOMPARE(Messages::lastText(), message);
        Database& db = env.model().baglanti();
        // Only the last row expects this message. In the others user 1 must still have the digest
        // of 1234, and the window must stay open for another try.
        const bool saved = message == "Güvenlik Bilgileri Güncellenmiştir.";
        QCOMPARE(db.scalar("SELECT Sifre FROM Kullanicilar WHERE no = 1").toString(),
                 MD5Hesapla(saved ? newPin : "1234"));
        if (saved) {
            QCOMPARE(db.scalar("SELECT OlusturmaTarih FROM Kullanicilar WHERE no = 1").toString(),
                     QStringLiteral("2024-02-01 09:30:00"));
            QCoreApplication::processEvents();
            QVERIFY(w.isNull() || !w->isVisible());
            // Once no user has the first PIN, no window tells it any more.
            auto* again = new TformSifreDegisimi(main.get());
            QCOMPARE(child<QLabel>(again, "labelVarsayilanSifre")->text(), QString());
            again->close();
            TFormGUVENLIK pad(main.get());
            QCOMPARE(child<QLabel>(&pad, "labelVarsayilanSifre")->text(), QString());
        } else {
            QVERIFY(w && w->isVisible());
            w->close();
        }
    }

    void backup()
    {
        TestEnv env;
        Database& db = env.model().baglanti();
        db.insert("Musteriler", {{"AdiSoyadi", "AYŞE KAYA"}, {"TelefonNumarasi", "05321112233"}});
        auto main = openMainWindow(env);
        const QString chosen = env.path("yedek");
        QString answer = chosen;
        // Only a "save" request gets a file name. The answer is captured by reference, so
        // assigning to it later changes what the next backup is told; an empty one counts as
        // cancelled.
        Desktop::setRecorder([&](const Desktop::Request& r) { return r.kind == "save" ? answer : QString(); });

        // The date is joined straight to the chosen name as day.month.year, so "yedek" becomes
        // "yedek13.01.2024.db".
        QCOMPARE(backupTarget(db, chosen, QDate(2024, 1, 13)), chosen + "13.01.2024.db");
        main->V2Click();
        // The click can return while the backup is still running. The wait keeps the event loop
        // going for up to 30 seconds, and neither the message nor the copy is looked at before it
        // ends.
        QTRY_VERIFY_WITH_TIMEOUT(!main->runningBackup(), 30000);
        const QString copy = chosen + "13.01.2024.db";
        QCOMPARE(Messages::lastText(),
                 QStringLiteral(" Veritabanınız başarılı bir şekilde yedeklendi.\nYedek dosyası: ") + copy);
        QVERIFY(QFile::exists(copy));
        // The open file works with a log beside it; the copy is one file of its own, kept with a
        // rollback journal, that opens read-only with every row and leaves no log beside it.
        QVERIFY(QFileInfo(env.databasePath() + "-wal").size() > 0);
        QVERIFY(!QFile::exists(copy + "-wal"));
        {
            // The block ends the life of both the query and the database object. Qt requires that
            // before removeDatabase, or the connection still counts as in use.
            QSqlDatabase look = QSqlDatabase::addDatabase("QSQLITE", "look");
            look.setDatabaseName(copy);
            look.setConnectOptions("QSQLITE_OPEN_READONLY");
            QVERIFY(look.open());
            QSqlQuery q(look);
            QVERIFY(q.exec("PRAGMA journal_mode") && q.next());
            QCOMPARE(q.value(0).toString(), QStringLiteral("delete"));
            QVERIFY(q.exec("SELECT AdiSoyadi FROM Musteriler") && q.next());
            QCOMPARE(q.value(0).toString(), QStringLiteral("AYŞE KAYA"));
            q.finish();
            look.close();
        }
        QSqlDatabase::removeDatabase("look");
        QVERIFY(!QFile::exists(copy + "-wal"));
        // Masks out everything but the group's and others' read and write bits. None may be set,
        // so only the owner can read the customer data in the copy.
        QCOMPARE(QFile::permissions(copy) &
                     (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
                 QFileDevice::Permissions());
        {
            // The copy must work as a program database in its own right, not just as a readable
            // file. The block closes it before the next backup replaces it.
            DataModel restored(copy);
            QCOMPARE(restored.dataset("tableMusteriler").text("AdiSoyadi"), QStringLiteral("AYŞE KAYA"));
            QCOMPARE(restored.baglanti().count("Musteriler"), qint64(1));
        }
        // The same name on the same day replaces the earlier copy.
        db.insert("Musteriler", {{"AdiSoyadi", "ALİ VELİ"}});
        main->V2Click();
        QTRY_VERIFY_WITH_TIMEOUT(!main->runningBackup(), 30000);
        QCOMPARE(DataModel(copy).baglanti().count("Musteriler"), qint64(2));

        // A folder that does not exist: the error message, nothing written.
        answer = env.path("yok/klasor/yedek");
        main->V2Click();
        QTRY_VERIFY_WITH_TIMEOUT(!main->runningBackup(), 30000);
        QCOMPARE(
            Messages::lastText(),
            QStringLiteral("HATA! Şuanda işleminizi gerçekleştiremiyoruz.\nYedeğin yazılacağı klasör bulunamadı."));

        // Cancelled: nothing happens.
        Messages::clearShown();
        answer.clear();
        main->V2Click();
        QVERIFY(Messages::shown().isEmpty());
    }

    void aboutBox()
    {
        TestEnv env;
        const QString program = env.path("uzak.sh");
        {
            // The block closes the file, so its content is written before the permissions are
            // changed.
            QFile f(program);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("#!/bin/sh\n");
        }
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        env.model().baglanti().update("PLUBASLIKTUSLARI",
                                      {{"ANYDESK_KONUM", program},
                                       {"WHATSAPP_ILETISIM", "https://wa.me/905321112233"},
                                       {"GOOGLE_DEGERLENDIR", "javascript:alert(1)"}},
                                      Filter().eq("no", 1));
        auto main = openMainWindow(env);
        main->loginWindow()->hide();
        // The main window is disabled until a PIN is accepted. None is entered here, so it is
        // enabled by hand and the later checks can see the about box disable it and enable it
        // again.
        main->setEnabled(true);
        main->sSpeedButton6Click();
        auto* about = qobject_cast<TFormHakkinda*>(QApplication::topLevelWidgets().last());
        // Hidden windows are in the list of top-level widgets too, so the loop looks for an about
        // box that is visible.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* a = qobject_cast<TFormHakkinda*>(w); a && a->isVisible())
                about = a;
        QVERIFY(about && about->isVisible());
        QVERIFY(!main->isEnabled());
        QCOMPARE(child<QLabel>(about, "labelTesekkur")->text(),
                 QStringLiteral("Bizi tercih ettiğiniz için teşekkürler..."));
        click(about, "btnUzaktanBaglanti");
        click(about, "btnWhatsapp");
        click(about, "btnYorum"); // not a web address: nothing opens
        about->CerceveClick();    // no address set: nothing opens
        // Four keys were used and two requests are expected, the program and the https link. The
        // copy keeps these two apart from the request made further down.
        const auto requests = Desktop::requests();
        QCOMPARE(requests.size(), 2);
        QCOMPARE(requests[0].kind, QStringLiteral("program"));
        QCOMPARE(requests[0].target, program);
        QCOMPARE(requests[1].kind, QStringLiteral("link"));
        QCOMPARE(requests[1].target, QStringLiteral("https://wa.me/905321112233"));
        // The address is stored while the box is already open, and the next click must use it, so
        // it can't be a value read once when the box was built.
        Settings::write(Ayar::HakkindaWebAdresi, "https://telvora.example/");
        about->CerceveClick();
        QCOMPARE(Desktop::requests().last().target, QStringLiteral("https://telvora.example/"));
        click(about, "btnTamam");
        QVERIFY(!about->isVisible());
        QVERIFY(main->isEnabled());
    }

    // "UZAKTAN BAĞLANTI" starts only an absolute path: a relative name ran a program of the
    // working folder. Whatever is refused starts nothing and says nothing.
    void aboutBoxStartsOnlyAbsolutePaths_data()
    {
        // "@" stands for the test's folder and is replaced by its full path before the value is
        // stored; "@" alone is therefore the folder itself. The three relative rows all lead to an
        // existing, executable file, so only their form can be the reason to refuse them.
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("started");
        QTest::newRow("bare name") << "evil.sh" << false;
        QTest::newRow("dot slash") << "./evil.sh" << false;
        QTest::newRow("up and back") << "../calisma/evil.sh" << false;
        QTest::newRow("absolute") << "@/evil.sh" << true;
        QTest::newRow("absolute, not executable") << "@/duz.txt" << false;
        QTest::newRow("absolute folder") << "@" << false;
        QTest::newRow("absolute, missing") << "@/yok.sh" << false;
    }
    void aboutBoxStartsOnlyAbsolutePaths()
    {
        QFETCH(QString, link);
        QFETCH(bool, started);
        TestEnv env;
        const QString folder = env.path("calisma");
        QVERIFY(QDir().mkpath(folder));
        for (const QString& name : {QStringLiteral("evil.sh"), QStringLiteral("duz.txt")}) {
            QFile f(folder + "/" + name);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("#!/bin/sh\n");
        }
        // Both files have the same content and only this one gets the execute permission, so
        // "duz.txt" is refused for that difference alone.
        QFile::setPermissions(folder + "/evil.sh", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString before = QDir::currentPath();
        // The relative names are resolved from the working folder. Without this step they would
        // find no file and the rows would pass for the wrong reason.
        QVERIFY(QDir::setCurrent(folder));
        link.replace("@", folder);
        env.model().baglanti().update("PLUBASLIKTUSLARI", {{"ANYDESK_KONUM", link}}, Filter().eq("no", 1));
        auto main = openMainWindow(env);
        main->loginWindow()->hide();
        main->setEnabled(true);
        main->sSpeedButton6Click();
        TFormHakkinda* about = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* a = qobject_cast<TFormHakkinda*>(w); a && a->isVisible())
                about = a;
        QVERIFY(about);
        // Anything left from opening the window and the about box is dropped, so the counts below
        // belong to this one click.
        Messages::clearShown();
        Desktop::clearRequests();
        click(about, "btnUzaktanBaglanti");
        // The old working folder comes back before the checks, because a failing check returns at
        // once and later tests would run in the wrong folder.
        QDir::setCurrent(before);
        QVERIFY(Messages::shown().isEmpty());
        if (started) {
            QCOMPARE(Desktop::requests().size(), 1);
            QCOMPARE(Desktop::requests()[0].target, folder + "/evil.sh");
        } else {
            QVERIFY(Desktop::requests().isEmpty());
        }
        click(about, "btnTamam");
    }
};

TZ_WINDOW_TEST_MAIN(TestLogin)
#include "tst_login.moc"
