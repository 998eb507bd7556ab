/*
 * Runs the SMS client against a fake gateway and checks the exact bytes it posts, the result it
 * returns and the messages it shows. Apart from the endpoint test, each test builds its own
 * SmsEnv, adjusts the settings row, the stored address or the gateway's answer, and then calls
 * SmsGonder for one recipient or TopluSmsGonder for a list. Checks then compare the recorded
 * requests and messages with the expected ones. The client's switches and time limits are static,
 * so SmsEnv sets them before a test and puts them back after it.
 */
#include "FakeGateway.h"
#include "Messages.h"
#include "Settings.h"
#include "SmsGateway.h"
#include "TestEnv.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

using namespace std::chrono_literals;

// Lets the enum travel through a test table: addColumn and QFETCH store their values as metatypes.
Q_DECLARE_METATYPE(SmsNotice)

namespace {

// The full wording is compared, so a change to the client's text has to be made here as well.
const QString NoInternet =
    QStringLiteral("İnternet Bağlantınız olmadığı için SMS gönderme işleminizi gerçekleştiremiyoruz.");

// Kept at namespace scope because a Qt message handler is a plain function pointer and cannot
// capture a local list.
QStringList logged;
void recordLog(QtMsgType, const QMessageLogContext&, const QString& message) { logged << message; }

// A fresh database and settings folder, a connected machine, a fake gateway as the configured
// address and a short time-out; the notices told once per run start untold.
struct SmsEnv
{
    // Declared ahead of the gateway, so it is built first and destroyed last; the constructor body
    // can already use both the settings folder and the gateway's address.
    TestEnv env;
    FakeGateway gateway;

    // Tests that need another state, such as offline or a different address, override these values
    // after construction.
    SmsEnv()
    {
        SmsGateway::setInternetAnswer(true);
        SmsGateway::setTransferTimeout(2s);
        SmsGateway::forgetNotices();
        Settings::write(Ayar::SmsAdresi, gateway.address());
    }
    // Doing this in a destructor matters because a failing QCOMPARE returns from the test at once;
    // a line at the end of the test would then be skipped and the next test would inherit the
    // values. The deadline is reset too, although the constructor leaves it alone, because one
    // test shortens it.
    ~SmsEnv()
    {
        SmsGateway::setInternetAnswer(std::nullopt);
        SmsGateway::setTransferTimeout(SmsGateway::DefaultTimeout);
        SmsGateway::setTransferDeadline(SmsGateway::DefaultDeadline);
        SmsGateway::forgetNotices();
    }

    DataModel& model() { return env.model(); }

    // Sets just the columns passed in, so a test can call setAccount and then setRow for the
    // switches without losing the account. It edits the first row and therefore needs one to
    // exist; the test that empties the table does not call it.
    void setRow(const QList<QPair<QString, QVariant>>& values)
    {
        Dataset& row = model().dataset(QStringLiteral("tableSMSAYARI"));
        row.first();
        row.edit();
        for (const auto& [column, value] : values)
            row.setValue(column, value);
        row.post();
    }
    // The argument order matches the account lists in the test tables: kno, kulad, sifre,
    // gonderen.
    void setAccount(const QString& kno, const QString& kulad, const QString& sifre, const QString& gonderen)
    {
        setRow({{"API_KUL_NO", kno}, {"API_KUL_ADI", kulad}, {"API_SIFRE", sifre}, {"ORGINATOR", gonderen}});
    }
};

// Comparing the whole list checks the number of messages as well as their wording, so an empty
// list proves that nothing was shown.
QStringList shownTexts()
{
    QStringList texts;
    for (const Messages::Shown& s : Messages::shown())
        texts << s.text;
    return texts;
}

} // namespace

// Qt Test finds the private slots by name. A slot ending in _data fills the table for the slot of
// the same name, which then runs once per row and fetches its columns by the same strings, so a
// renamed column must change in both.
class TestSmsGateway : public QObject
{
    Q_OBJECT
private slots:
    // Expected bodies are raw bytes, so they pin the UTF-8 encoding, the element order and the
    // absence of whitespace between elements.
    void formA_data()
    {
        QTest::addColumn<QStringList>("account"); // kno, kulad, sifre, gonderen
        QTest::addColumn<QString>("telefon");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("Turkish letters")
            << QStringList{"12345", "dükkân", "gizli", "TELVORA"} << "05321234567"
            << "Sayın ÇİĞDEM ÖZÜŞ siparişiniz hazır ığüşöç"
            << QByteArray(
                   "<sms><kno>12345</kno><kulad>dükkân</kulad><sifre>gizli</sifre>"
                   "<gonderen>TELVORA</gonderen><telmesajlar><telmesaj><tel>05321234567</tel><mesaj>Sayın ÇİĞDEM ÖZÜŞ siparişiniz hazır "
                   "ığüşöç</mesaj></telmesaj></telmesajlar><tur>Turkce</tur></sms>");
        // Only the ampersand and the angle brackets become entities; both kinds of quote stay as
        // typed. The password p&s<>"' is therefore sent as p&amp;s&lt;&gt;"'.
        QTest::newRow("escaping in every value")
            << QStringList{"1&2", "<ad>", "p&s<>\"'", "A&B \"Ltd\" 'Şti'"} << "0532 & 1"
            << "a<b>c & \"d\" 'e'"
            << QByteArray("<sms><kno>1&amp;2</kno><kulad>&lt;ad&gt;</kulad><sifre>p&amp;s&lt;&gt;\"'</sifre>"
                          "<gonderen>A&amp;B \"Ltd\" 'Şti'</gonderen><telmesajlar><telmesaj><tel>0532 &amp; 1</tel>"
                          "<mesaj>a&lt;b&gt;c &amp; \"d\" 'e'</mesaj></telmesaj></telmesajlar>"
                          "<tur>Turkce</tur></sms>");
        // Text that already looks escaped is escaped again, so &#39; goes out as &amp;#39; and the
        // recipient reads what the user typed.
        QTest::newRow("an entity is text too")
            << QStringList{"1", "u", "s", "g"} << "1"
            << "&amp; &#39;"
            << QByteArray("<sms><kno>1</kno><kulad>u</kulad><sifre>s</sifre><gonderen>g</gonderen><telmesajlar>"
                          "<telmesaj><tel>1</tel><mesaj>&amp;amp; &amp;#39;</mesaj></telmesaj></telmesajlar>"
                          "<tur>Turkce</tur></sms>");
        // Leading and doubled blanks, CR LF and the final newline must all survive; trimming or
        // normalising the message would fail this row.
        QTest::newRow("blanks and line breaks as they are")
            << QStringList{"1", "u", "s", "g"} << "05321234567"
            << "  Sayın  Ali\r\n Fiş No :7000001 \n"
            << QByteArray("<sms><kno>1</kno><kulad>u</kulad><sifre>s</sifre><gonderen>g</gonderen><telmesajlar>"
                          "<telmesaj><tel>05321234567</tel><mesaj>  Sayın  Ali\r\n Fiş No :7000001 \n</mesaj>"
                          "</telmesaj></telmesajlar><tur>Turkce</tur></sms>");
        // Empty values keep their elements and do not stop the send.
        QTest::newRow("empty values")
            << QStringList{"", "", "", ""} << ""
            << ""
            << QByteArray("<sms><kno></kno><kulad></kulad><sifre></sifre><gonderen></gonderen><telmesajlar>"
                          "<telmesaj><tel></tel><mesaj></mesaj></telmesaj></telmesajlar><tur>Turkce</tur></sms>");
    }
    void formA()
    {
        QFETCH(QStringList, account);
        QFETCH(QString, telefon);
        QFETCH(QString, mesaj);
        QFETCH(QByteArray, body);
        SmsEnv sms;
        sms.setAccount(account[0], account[1], account[2], account[3]);

        // With SmsNotice::None no reply message is asked for, which is why the list of shown texts
        // must be empty at the end.
        const SmsResult result = SmsGonder(sms.model(), telefon, mesaj, SmsNotice::None);

        QCOMPARE(result.outcome, SmsResult::Outcome::Replied);
        QCOMPARE(result.status, 200);
        QCOMPARE(result.reason, QStringLiteral("OK"));
        QCOMPARE(sms.gateway.requests().size(), 1);
        const FakeGateway::Request& r = sms.gateway.requests().first();
        QCOMPARE(r.method, QByteArray("POST"));
        QCOMPARE(r.path, QByteArray("/panel/smsgonderNNpost.php"));
        QCOMPARE(r.header("Content-Type"), QByteArray("application/xml"));
        QCOMPARE(r.body, body);
        QCOMPARE(shownTexts(), QStringList());
    }

    // The bulk form has a layout of its own: tur comes before gonderen, single blanks separate
    // most elements, two blanks follow mesaj and numaralar, and one blank trails the closing tag.
    // The comparison is byte for byte, so tidying that spacing breaks these rows.
    void formB_data()
    {
        QTest::addColumn<QStringList>("account");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<QString>("numaralar");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("two numbers")
            << QStringList{"12345", "dükkân", "gizli", "TELVORA"} << "Kampanya: şeker, çay ve ığdır"
            << "05321234567,05441234567"
            << QByteArray("<sms><kno>12345</kno> <kulad>dükkân</kulad> <sifre>gizli</sifre> <tur>Turkce</tur> "
                          "<gonderen>TELVORA</gonderen> <mesaj>Kampanya: şeker, çay ve ığdır</mesaj>  "
                          "<numaralar>05321234567,05441234567</numaralar>  </sms> ");
        // The recipient list is escaped as one string and its commas are kept: 1&2,<3> becomes
        // 1&amp;2,&lt;3&gt;.
        QTest::newRow("escaping in every value")
            << QStringList{"1&2", "<ad>", "p&s<>\"'", "A&B 'Şti'"} << "a<b>c & \"d\" 'e'\r\nson"
            << "1&2,<3>"
            << QByteArray("<sms><kno>1&amp;2</kno> <kulad>&lt;ad&gt;</kulad> <sifre>p&amp;s&lt;&gt;\"'</sifre> "
                          "<tur>Turkce</tur> <gonderen>A&amp;B 'Şti'</gonderen> <mesaj>a&lt;b&gt;c &amp; \"d\" "
                          "'e'\r\nson</mesaj>  <numaralar>1&amp;2,&lt;3&gt;</numaralar>  </sms> ");
        // An empty recipient list is not filtered out by the client; a caller that wants no
        // request has to check first.
        QTest::newRow("no recipients still posts")
            << QStringList{"1", "u", "s", "g"} << "metin"
            << ""
            << QByteArray("<sms><kno>1</kno> <kulad>u</kulad> <sifre>s</sifre> <tur>Turkce</tur> "
                          "<gonderen>g</gonderen> "
                          "<mesaj>metin</mesaj>  <numaralar></numaralar>  </sms> ");
    }
    void formB()
    {
        QFETCH(QStringList, account);
        QFETCH(QString, mesaj);
        QFETCH(QString, numaralar);
        QFETCH(QByteArray, body);
        SmsEnv sms;
        sms.setAccount(account[0], account[1], account[2], account[3]);
        // The bulk send shows nothing about the reply, whatever the switches say.
        sms.setRow({{"SMS_OK_UYARI", 1}, {"SMS_OK2_UYARI", 1}});
        // An error status together with both switches on is the strongest case for a notice, so
        // silence here shows that the bulk form ignores them.
        sms.gateway.answerWith(500, "Internal Server Error");
        QStringList events;

        // The two callbacks stand for opening and closing the caller's popup. They write to one
        // list so that their order, and that each runs once, can be checked afterwards.
        const SmsResult result =
            TopluSmsGonder(sms.model(), mesaj, numaralar, {[&] { events << "show"; }, [&] { events << "close"; }});

        QCOMPARE(result.outcome, SmsResult::Outcome::Replied);
        QCOMPARE(result.status, 500);
        QCOMPARE(sms.gateway.requests().size(), 1);
        const FakeGateway::Request& r = sms.gateway.requests().first();
        QCOMPARE(r.method, QByteArray("POST"));
        QCOMPARE(r.path, QByteArray("/panel/smsgonder1Npost.php"));
        QCOMPARE(r.header("Content-Type"), QByteArray("application/xml"));
        QCOMPARE(r.body, body);
        QCOMPARE(events, (QStringList{"show", "close"}));
        QCOMPARE(shownTexts(), QStringList());
    }

    // With no settings row at all the account values are sent as empty elements, and both forms
    // still post.
    void emptySettingsRow()
    {
        SmsEnv sms;
        sms.model().dataset(QStringLiteral("tableSMSAYARI")).removeAll();

        // Asks for the notice tied to SMS_OK_UYARI; without a row that switch counts as off.
        QCOMPARE(SmsGonder(sms.model(), "1", "m", SmsNotice::SMS_OK_UYARI).outcome, SmsResult::Outcome::Replied);
        QCOMPARE(TopluSmsGonder(sms.model(), "m", "1").outcome, SmsResult::Outcome::Replied);

        QCOMPARE(sms.gateway.requests().size(), 2);
        QCOMPARE(sms.gateway.requests().at(0).body,
                 QByteArray("<sms><kno></kno><kulad></kulad><sifre></sifre><gonderen></gonderen><telmesajlar>"
                            "<telmesaj><tel>1</tel><mesaj>m</mesaj></telmesaj></telmesajlar><tur>Turkce</tur></sms>"));
        QCOMPARE(sms.gateway.requests().at(1).body,
                 QByteArray("<sms><kno></kno> <kulad></kulad> <sifre></sifre> <tur>Turkce</tur> <gonderen></gonderen> "
                            "<mesaj>m</mesaj>  <numaralar>1</numaralar>  </sms> "));
        QCOMPARE(shownTexts(), QStringList()); // no row, no switch on
    }

    // The notice argument names the switch to consult, and the text is built from the reason and
    // then the status, as in "SMS : OK 200".
    void replyNotice_data()
    {
        QTest::addColumn<SmsNotice>("notice");
        QTest::addColumn<int>("okUyari");
        QTest::addColumn<int>("ok2Uyari");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reason");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("SMS_OK_UYARI on, 200")
            << SmsNotice::SMS_OK_UYARI << 1 << 0 << 200 << QByteArray("OK") << QStringList{"SMS : OK 200"};
        QTest::newRow("SMS_OK_UYARI on, 500")
            << SmsNotice::SMS_OK_UYARI << 1 << 0 << 500 << QByteArray("Internal Server Error")
            << QStringList{"SMS : Internal Server Error 500"};
        QTest::newRow("the gateway's own reason")
            << SmsNotice::SMS_OK_UYARI << 1 << 0 << 403 << QByteArray("Yetkisiz Erişim")
            << QStringList{"SMS : Yetkisiz Erişim 403"};
        // The byte E9 on its own is not valid UTF-8, so the reason has to be read as Latin-1 to
        // give é. The row above it holds a UTF-8 reason, so both readings are needed.
        QTest::newRow("a Latin-1 reason")
            << SmsNotice::SMS_OK_UYARI << 1 << 0 << 401 << QByteArray("Refus\xE9") << QStringList{"SMS : Refusé 401"};
        // The other switch is on here, so reading the wrong column would show a message and fail
        // the row. The SMS_OK2_UYARI off row does the same the other way round.
        QTest::newRow("SMS_OK_UYARI off")
            << SmsNotice::SMS_OK_UYARI << 0 << 1 << 200 << QByteArray("OK") << QStringList{};
        QTest::newRow("a switch is on only at 1")
            << SmsNotice::SMS_OK_UYARI << 2 << 0 << 200 << QByteArray("OK") << QStringList{};
        QTest::newRow("SMS_OK2_UYARI on, 500")
            << SmsNotice::SMS_OK2_UYARI << 0 << 1 << 500 << QByteArray("Internal Server Error")
            << QStringList{"SMS : Internal Server Error 500"};
        QTest::newRow("SMS_OK2_UYARI off")
            << SmsNotice::SMS_OK2_UYARI << 1 << 0 << 200 << QByteArray("OK") << QStringList{};
        QTest::newRow("no switch") << SmsNotice::None << 1 << 1 << 500 << QByteArray("Internal Server Error")
                                   << QStringList{};
    }
    void replyNotice()
    {
        QFETCH(SmsNotice, notice);
        QFETCH(int, okUyari);
        QFETCH(int, ok2Uyari);
        QFETCH(int, status);
        QFETCH(QByteArray, reason);
        QFETCH(QStringList, shown);
        SmsEnv sms;
        sms.setRow({{"SMS_OK_UYARI", okUyari}, {"SMS_OK2_UYARI", ok2Uyari}});
        sms.gateway.answerWith(status, reason);

        const SmsResult result = SmsGonder(sms.model(), "05321234567", "m", notice);

        // Any status is an answer, not a failure.
        QCOMPARE(result.outcome, SmsResult::Outcome::Replied);
        QCOMPARE(result.status, status);
        // Cuts the reason back out of the notice by dropping the first two words and the last one:
        // "SMS : Internal Server Error 500" gives "Internal Server Error". Rows that show nothing
        // compare with the raw reason read as UTF-8 instead.
        QCOMPARE(result.reason, shown.isEmpty() ? QString::fromUtf8(reason) : shown.first().section(' ', 2, -2));
        QCOMPARE(sms.gateway.requests().size(), 1);
        QCOMPARE(shownTexts(), shown);
        for (const Messages::Shown& s : Messages::shown())
            QCOMPARE(s.icon, Messages::Icon::None);
    }

    // These cases end before any request, except the row that switches the connection check off.
    // The stars and the exclamation mark are placeholders that the test body replaces.
    void notSent_data()
    {
        QTest::addColumn<char>("form");
        QTest::addColumn<bool>("online");
        QTest::addColumn<bool>("checkInternet");
        QTest::addColumn<QString>("address"); // "*": the fake gateway
        QTest::addColumn<bool>("sends");
        QTest::addColumn<QString>("message"); // "*": the missing-address notice; "!": the bad-address one
        QTest::newRow("offline, one number") << 'A' << false << true << "*" << false << NoInternet;
        QTest::newRow("offline, many numbers") << 'B' << false << true << "*" << false << NoInternet;
        // With checkInternet false the offline answer is not consulted, so the message is sent and
        // no warning appears. This lets a loop over many receipts check once beforehand.
        QTest::newRow("offline, checked before the bulk-by-receipt loop")
            << 'A' << false << false << "*" << true << QString();
        QTest::newRow("no address, one number") << 'A' << true << true << "" << false << "*";
        QTest::newRow("no address, many numbers") << 'B' << true << true << "" << false << "*";
        // An address made only of blanks counts as missing, not as malformed, so it gets the
        // missing-address text.
        QTest::newRow("blank address") << 'A' << true << true << "   " << false << "*";
        QTest::newRow("not an http address") << 'B' << true << true << "ftp://127.0.0.1:21" << false << "!";
        // Fixes the order of the checks: the connection is tested before the address, so only the
        // connection message appears.
        QTest::newRow("offline and no address") << 'A' << false << true << "" << false << NoInternet;
    }
    void notSent()
    {
        QFETCH(char, form);
        QFETCH(bool, online);
        QFETCH(bool, checkInternet);
        QFETCH(QString, address);
        QFETCH(bool, sends);
        QFETCH(QString, message);
        SmsEnv sms;
        sms.setRow({{"AKTIFLIK", 1}});
        SmsGateway::setInternetAnswer(online);
        if (address != "*")
            Settings::write(Ayar::SmsAdresi, address);
        // The path is known only once SmsEnv has set up its settings folder, so the two messages
        // that quote it are put together here and not in the table.
        const QString file = Settings::filePath();
        if (message == "*")
            message = "SMS gönderilemedi: SMS sağlayıcısının adresi girilmemiş. Adresi " + file +
                      " dosyasına SmsAdresi değeri olarak yazınız.";
        else if (message == "!")
            message = "SMS gönderilemedi: " + file +
                      " dosyasındaki SmsAdresi değeri geçerli bir http ya da https "
                      "adresi değil.";
        // Set by the bulk form's show callback. It must stay false, because a send that stops
        // early may not open the popup.
        bool popup = false;

        const SmsResult result = form == 'A' ? SmsGonder(sms.model(), "1", "m", SmsNotice::None, checkInternet)
                                             : TopluSmsGonder(sms.model(), "m", "1", {[&] { popup = true; }, {}});

        QCOMPARE(sms.gateway.requests().size(), sends ? 1 : 0);
        QCOMPARE(result.outcome, sends ? SmsResult::Outcome::Replied : SmsResult::Outcome::NotSent);
        // NotSent is a separate outcome from a failed transfer.
        QVERIFY(!result.failed()); // the caller goes on
        QCOMPARE(popup, false);
        QCOMPARE(shownTexts(), message.isEmpty() ? QStringList() : QStringList{message});
        QVERIFY(file.endsWith("/DOVRIK/ZELVAK.conf"));
    }

    void addressNoticeOncePerRun()
    {
        SmsEnv sms;
        Settings::write(Ayar::SmsAdresi, "");
        SmsGonder(sms.model(), "1", "m", SmsNotice::None);
        TopluSmsGonder(sms.model(), "m", "1");
        SmsGonder(sms.model(), "1", "m", SmsNotice::None);
        QCOMPARE(Messages::shown().size(), 1);
        QVERIFY(Messages::lastText().contains("SmsAdresi"));

        // A different unusable value is told about; an address that worked resets the once.
        Settings::write(Ayar::SmsAdresi, "ftp://x");
        SmsGonder(sms.model(), "1", "m", SmsNotice::None);
        QCOMPARE(Messages::shown().size(), 2);
        Settings::write(Ayar::SmsAdresi, sms.gateway.address());
        QCOMPARE(SmsGonder(sms.model(), "1", "m", SmsNotice::None).outcome, SmsResult::Outcome::Replied);
        Settings::write(Ayar::SmsAdresi, "ftp://x");
        SmsGonder(sms.model(), "1", "m", SmsNotice::None);
        QCOMPARE(Messages::shown().size(), 3);
        QCOMPARE(sms.gateway.requests().size(), 1);
    }

    // The client never tests AKTIFLIK: the bulk senders send whatever it holds, and the senders
    // about one order ask isSmsOn first.
    void aktiflik_data()
    {
        // The column is a QVariant so that a row can hold NULL, which counts as off. Only exactly
        // 1 is on; 2 is not.
        QTest::addColumn<QVariant>("aktiflik");
        QTest::addColumn<bool>("on");
        QTest::newRow("0") << QVariant(0) << false;
        QTest::newRow("1") << QVariant(1) << true;
        QTest::newRow("2") << QVariant(2) << false;
        QTest::newRow("NULL") << QVariant() << false;
    }
    void aktiflik()
    {
        QFETCH(QVariant, aktiflik);
        QFETCH(bool, on);
        SmsEnv sms;
        sms.setRow({{"AKTIFLIK", aktiflik}});
        QCOMPARE(isSmsOn(sms.model()), on);
        // Both sends go out whatever the column holds, so a caller that must respect the setting
        // has to ask isSmsOn itself.
        SmsGonder(sms.model(), "1", "m", SmsNotice::None, false);
        TopluSmsGonder(sms.model(), "m", "1");
        QCOMPARE(sms.gateway.requests().size(), 2);
    }

    void endpoint_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("url"); // empty: not usable
        const QString a = "/panel/smsgonderNNpost.php";
        QTest::newRow("host alone") << "sms.example.com"
                                    << "http://sms.example.com" + a;
        QTest::newRow("host and port") << "sms.example.com:8080"
                                       << "http://sms.example.com:8080" + a;
        QTest::newRow("blanks and a slash") << " http://sms.example.com/ "
                                            << "http://sms.example.com" + a;
        QTest::newRow("https honoured") << "HTTPS://sms.example.com"
                                        << "https://sms.example.com" + a;
        QTest::newRow("under a base path") << "http://sms.example.com/tr//"
                                           << "http://sms.example.com/tr" + a;
        QTest::newRow("empty") << ""
                               << "";
        // Schemes other than http and https, a missing host and a port that is not a number each
        // give an invalid URL, which the test turns into an empty string for comparison.
        QTest::newRow("other scheme") << "ftp://sms.example.com"
                                      << "";
        QTest::newRow("no host") << "http://"
                                 << "";
        QTest::newRow("bad port") << "sms.example.com:port"
                                  << "";
    }
    void endpoint()
    {
        QFETCH(QString, address);
        QFETCH(QString, url);
        const QUrl got = SmsGateway::endpoint(address, SmsGateway::PathFormA);
        QCOMPARE(got.isValid() ? got.toString() : QString(), url);
    }

    // A redirect is the gateway's answer: the account is never carried to another host.
    void redirectNotFollowed()
    {
        SmsEnv sms;
        FakeGateway elsewhere;
        sms.setRow({{"SMS_OK_UYARI", 1}});
        FakeGateway::Answer redirect;
        // A 307 asks the client to repeat the same method and body at the new place, so following
        // it would hand over the whole account.
        redirect.status = 307;
        redirect.reason = "Temporary Redirect";
        // Points to a second fake gateway that records requests, so its count of zero proves the
        // redirect was not followed.
        redirect.headers = {{"Location", ("http://" + elsewhere.address() + "/panel/smsgonderNNpost.php").toUtf8()}};
        sms.gateway.setAnswer(redirect);

        const SmsResult result = SmsGonder(sms.model(), "1", "m", SmsNotice::SMS_OK_UYARI);

        QCOMPARE(result.status, 307);
        QCOMPARE(sms.gateway.requests().size(), 1);
        QCOMPARE(elsewhere.requests().size(), 0);
        QCOMPARE(shownTexts(), QStringList{"SMS : Temporary Redirect 307"});
    }

    // A gateway that sends a byte every little while never trips the no-activity time-out; the
    // whole transfer has a deadline of its own, and the window's timers and painting go on while
    // it waits.
    void tricklingAnswerMeetsTheDeadline_data()
    {
        // A gap of 200 ms stays far below the 2 s time-out, so in the first two rows only the 1000
        // ms deadline can end the transfer. The last row trickles every 10 ms with 8000 ms to
        // spare and must succeed.
        QTest::addColumn<char>("form");
        QTest::addColumn<int>("trickleMs");
        QTest::addColumn<int>("deadlineMs");
        QTest::addColumn<bool>("answered");
        QTest::newRow("one number, past the deadline") << 'A' << 200 << 1000 << false;
        QTest::newRow("many numbers, past the deadline") << 'B' << 200 << 1000 << false;
        QTest::newRow("slow but within the deadline") << 'A' << 10 << 8000 << true;
    }
    void tricklingAnswerMeetsTheDeadline()
    {
        QFETCH(char, form);
        QFETCH(int, trickleMs);
        QFETCH(int, deadlineMs);
        QFETCH(bool, answered);
        SmsEnv sms;
        sms.setAccount("12345", "dukkan", "sifre", "TELVORA");
        sms.setRow({{"SMS_OK_UYARI", 1}, {"SMS_OK2_UYARI", 1}});
        SmsGateway::setTransferTimeout(2s);
        SmsGateway::setTransferDeadline(std::chrono::milliseconds(deadlineMs));
        FakeGateway::Answer answer;
        answer.trickleMs = trickleMs;
        sms.gateway.setAnswer(answer);
        // The timer can fire only while an event loop runs, so the ticks counted during the
        // blocking call show that the rest of the program stayed alive.
        int ticks = 0;
        QTimer ticking;
        connect(&ticking, &QTimer::timeout, [&] { ++ticks; });
        ticking.start(50);
        QElapsedTimer clock;
        clock.start();
        const SmsResult result = form == 'A' ? SmsGonder(sms.model(), "1", "m", SmsNotice::SMS_OK_UYARI)
                                             : TopluSmsGonder(sms.model(), "m", "1");
        const qint64 elapsed = clock.elapsed();
        QCOMPARE(result.failed(), !answered);
        if (answered) {
            QCOMPARE(result.status, 200);
            QVERIFY(elapsed > 500); // it did trickle
        } else {
            // The lower bound allows 50 ms of timer inaccuracy and the upper one 1500 ms for a
            // slow machine: a 1000 ms deadline must end between 950 and 2499 ms.
            QVERIFY2(elapsed >= deadlineMs - 50 && elapsed < deadlineMs + 1500, qPrintable(QString::number(elapsed)));
            QCOMPARE(result.error, QStringLiteral("SMS gönderilemedi: SMS sağlayıcısından zamanında yanıt gelmedi."));
            QCOMPARE(Messages::lastText(), result.error);
        }
        // Asks for half of the ideal tick count, to tolerate late timers: after 1000 ms, 20 ticks
        // would be ideal and 10 are enough.
        QVERIFY2(ticks >= elapsed / 50 / 2, qPrintable(QString::number(ticks)));
    }

    // An empty message means the exact wording is not fixed. For a refused connection the test
    // checks just the common beginning and that some detail follows it.
    void transportFailure_data()
    {
        QTest::addColumn<char>("form");
        QTest::addColumn<bool>("silent"); // or nothing listens
        QTest::addColumn<QString>("message");
        const QString timedOut = "SMS gönderilemedi: SMS sağlayıcısından zamanında yanıt gelmedi.";
        QTest::newRow("no answer, one number") << 'A' << true << timedOut;
        QTest::newRow("no answer, many numbers") << 'B' << true << timedOut;
        QTest::newRow("refused, one number") << 'A' << false << QString();
        QTest::newRow("refused, many numbers") << 'B' << false << QString();
    }
    void transportFailure()
    {
        QFETCH(char, form);
        QFETCH(bool, silent);
        QFETCH(QString, message);
        SmsEnv sms;
        // Contains characters that get escaped, so its raw and escaped forms differ and the leak
        // check at the end can look for each.
        const QString password = "Gizli&Şifre<1>";
        sms.setAccount("12345", "dukkan", password, "TELVORA");
        sms.setRow({{"SMS_OK_UYARI", 1}, {"SMS_OK2_UYARI", 1}});
        SmsGateway::setTransferTimeout(300ms);
        if (silent) {
            sms.gateway.answerNothing();
        } else {
            // Listening on port 0 makes the system pick a free port. The server is destroyed at
            // the end of this block, so the stored address then points to a port where nothing
            // listens and the connection is refused.
            QTcpServer closed;
            QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
            Settings::write(Ayar::SmsAdresi, QStringLiteral("127.0.0.1:%1").arg(closed.serverPort()));
        }
        QStringList events;
        // Writes to the same list as the popup callbacks, so the order of message and popup can be
        // compared.
        Messages::setResponder([&](const Messages::Shown&) {
            events << "message";
            return true;
        });
        logged.clear();
        const QtMessageHandler previous = qInstallMessageHandler(recordLog);
        QElapsedTimer clock;
        clock.start();

        const SmsResult result = form == 'A' ? SmsGonder(sms.model(), "1", "m", SmsNotice::SMS_OK_UYARI)
                                             : TopluSmsGonder(sms.model(), "m", "1",
                                                              {[&] { events << "show"; }, [&] { events << "close"; }});

        const qint64 elapsed = clock.elapsed();
        // Put back before the first check, because a failing check leaves the function and would
        // leave recordLog installed for later tests.
        qInstallMessageHandler(previous);
        QVERIFY2(elapsed < 10000, qPrintable(QString::number(elapsed)));
        QVERIFY(result.failed());
        // A silent gateway still receives the request and merely withholds the answer; in the
        // refused case the fake gateway is never contacted.
        QCOMPARE(sms.gateway.requests().size(), silent ? 1 : 0);
        // The failure is shown once, as an error, after the popup is gone; no reply notice.
        const QStringList order = form == 'A' ? QStringList{"message"} : QStringList{"show", "close", "message"};
        QCOMPARE(events, order);
        QCOMPARE(Messages::shown().size(), 1);
        const Messages::Shown shown = Messages::shown().first();
        QCOMPARE(shown.icon, Messages::Icon::Critical);
        QCOMPARE(shown.text, result.error);
        // The fixed beginning is 19 characters long, so a size above 20 means at least two
        // characters of detail follow it.
        if (!message.isEmpty())
            QCOMPARE(shown.text, message);
        else
            QVERIFY2(shown.text.startsWith("SMS gönderilemedi: ") && shown.text.size() > 20, qPrintable(shown.text));
        // Covers the shown text and everything logged during the send. "Gizli&amp;" is how the
        // password begins once escaped, so a logged request body would be caught too.
        for (const QString& text : QStringList{shown.text} + logged) {
            QVERIFY(!text.contains(password));
            QVERIFY(!text.contains("Gizli&amp;"));
        }
    }
};

// Supplies main and the application object that timers and network calls need. The moc include
// after it is required because a Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_MAIN(TestSmsGateway)
#include "tst_smsgateway.moc"
