#include "Desktop.h"
#include "Messages.h"
#include "Windows.h"

#include <QSqlQuery>
#include <QTimer>

// A storage error that no window caught reaches the program's event loop: it is shown once and
// the program goes on.
class TestStorageErrors : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        Desktop::setRecorder([](const Desktop::Request&) { return QString(); });
        Messages::clearShown();
    }
    void cleanup() { Desktop::clearRecorder(); }

    void shownOnce_data()
    {
        QTest::addColumn<QString>("thrown");
        QTest::addColumn<QString>("shown");
        QTest::newRow("the data layer's SQL failure") << "Veritabanı hatası: disk I/O error"
                                                      << "Veritabanı hatası oluştu: disk I/O error";
        QTest::newRow("a refused write") << "TopluSMS tablosunda silinecek kayıt yok."
                                         << "Veritabanı hatası oluştu: TopluSMS tablosunda silinecek kayıt yok.";
    }
    void shownOnce()
    {
        QFETCH(QString, thrown);
        QFETCH(QString, shown);
        TestEnv env;
        auto main = openMainWindow(env);
        logIn(main.get());
        auto* key = new QPushButton(QStringLiteral("DENE"), main.get());
        key->show();
        connect(key, &QPushButton::clicked, key, [thrown] { throw DataError(thrown); });
        QTest::mouseClick(key, Qt::LeftButton);
        QCOMPARE(Messages::shown().size(), 1);
        QCOMPARE(Messages::lastText(), shown);
        QCOMPARE(Messages::shown().first().icon, Messages::Icon::Critical);
        QVERIFY(main->isVisible());
        QVERIFY(main->isEnabled());
    }

    void halfWrittenSlotLeavesNothingAndTheWindowWorks()
    {
        TestEnv env;
        Database& db = env.model().baglanti();
        auto main = openMainWindow(env);
        logIn(main.get());
        // A slot that writes a line and then fails on a second write, without a try of its own.
        QTimer::singleShot(0, main.get(), [&db] {
            Transaction t(db);
            db.insert("gecici_uretim_hizmet", {{"IslemAdi", "YIKAMA"}});
            db.select("SELECT yok FROM gecici_uretim_hizmet");
            t.commit();
        });
        QTRY_COMPARE(Messages::shown().size(), 1);
        QVERIFY(Messages::lastText().startsWith("Veritabanı hatası oluştu: "));
        QVERIFY2(!Messages::lastText().contains("Veritabanı hatası oluştu: Veritabanı hatası"),
                 qPrintable(Messages::lastText()));
        QCOMPARE(db.count("gecici_uretim_hizmet"), qint64(0));

        // The program runs on: the exit key still does its work.
        db.insert("gecici_uretim_hizmet", {{"IslemAdi", "ÖĞÜTME"}});
        QTest::mouseClick(child<QPushButton>(main.get(), "sSpeedButton8"), Qt::LeftButton);
        QCOMPARE(db.count("gecici_uretim_hizmet"), qint64(0));
        QCOMPARE(Desktop::requests().last().kind, QStringLiteral("quit"));
    }
};

TZ_WINDOW_TEST_MAIN(TestStorageErrors)
#include "tst_storage_errors.moc"
