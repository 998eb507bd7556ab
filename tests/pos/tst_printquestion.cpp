/*
 * Drives the till's print question with simulated clicks and keys and checks its texts, its layout
 * and its one answer. Each test starts with a new TestEnv and a plain visible widget that plays
 * the till; ask opens the question over it, and the test then reads the controls by object name
 * and listens to the answered signal, which carries the answer and the note. The till's enabled
 * state is the second thing watched, since it tells whether the operator may go on selling. A
 * closed question is deleted only when pending deletes run, so tests that outlast it hold it in a
 * QPointer and call flushDeletes first.
 */
#include "Money.h"
#include "TestEnv.h"
#include "TillReceipt.h"
#include "Touch.h"
#include "UnitDialog.h"
#include "UnitKlavye.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

// Lets a payment kind be stored in a test data column and fetched again by QFETCH.
Q_DECLARE_METATYPE(TillPaymentKind)

namespace {

// A missing label yields a text such as "<no Label1>", so the comparison in the test fails with
// the label's name instead of crashing on null.
QString label(QWidget* w, const char* name)
{
    auto* l = w->findChild<QLabel*>(QString::fromLatin1(name));
    return l ? l->text() : QStringLiteral("<no %1>").arg(QString::fromLatin1(name));
}

// Clicks a button as the operator would. A disabled button swallows the click without a word, so
// the button and its window are checked first and the failure names the button. A failed check
// leaves this helper only; the calling test runs on.
void press(QWidget* w, const char* name)
{
    auto* b = w->findChild<QPushButton*>(QString::fromLatin1(name));
    QVERIFY2(b, name);
    QVERIFY2(b->isEnabled() && b->window()->isEnabled(), name);
    QTest::mouseClick(b, Qt::LeftButton);
}

// Finds a window that has no parent to search from, such as the keyboard. Hidden windows are
// passed over, because a closed one stays in the list until it is deleted; null when none is
// showing.
QWidget* topLevel(const QString& name)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            return w;
    return nullptr;
}

// deleteLater only posts an event, and a test function does not return to the event loop by
// itself. Sending those events here lets a test check at once that a closed window is gone.
void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

} // namespace

// The till's print question: what it shows, what it answers and the till's enabled state.
class TestPrintQuestion : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestEnv> env;
    // Declared after env, so it is also destroyed before env if cleanup has not run.
    std::unique_ptr<QWidget> till;

    // Opens the question with the fixed total 1.234,50 (123450 cents); by default it is a cash
    // sale without customer or discount. The caller does not own the result: it goes when it is
    // closed or when the till goes.
    TFormDialog* ask(TillPaymentKind kind = TillPaymentKind::Nakit, const QString& customer = QString(),
                     const std::optional<Money>& discount = std::nullopt)
    {
        auto* d =
            new TFormDialog(till.get(), env->model(), TillReceipt::questionPayment(kind, customer),
                            TillReceipt::questionTotal(Money::cents(123450)), TillReceipt::questionDiscount(discount));
        d->show();
        return d;
    }

private slots:
    void init()
    {
        env = std::make_unique<TestEnv>();
        till = std::make_unique<QWidget>();
        till->setObjectName(QStringLiteral("FormUrunSatis"));
        till->show();
    }
    void cleanup()
    {
        // The till goes first and takes an open question with it, then closed questions still
        // waiting for deletion go. The environment is last because the questions were built on its
        // model.
        till.reset();
        flushDeletes();
        env.reset();
    }

    // The customer line appears only when there is a name, and the payment line ends in a space.
    // No discount reads "0 TL", while a given one is a formatted amount without the unit: "1500"
    // becomes "1.500,00".
    void texts_data()
    {
        QTest::addColumn<TillPaymentKind>("kind");
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("payment");
        QTest::addColumn<QString>("discountLine");
        QTest::newRow("cash") << TillPaymentKind::Nakit << ""
                              << ""
                              << "Ödeme Türü : NAKİT "
                              << "İndirim : 0 TL";
        QTest::newRow("card, discount 15") << TillPaymentKind::Kart << ""
                                           << "15"
                                           << "Ödeme Türü : KART "
                                           << "İndirim : 15,00";
        QTest::newRow("on account") << TillPaymentKind::Veresiye << "ALİ VELİ"
                                    << ""
                                    << "Müşteri Adı : ALİ VELİ\nÖdeme Türü : VERESİYE "
                                    << "İndirim : 0 TL";
        QTest::newRow("internet with a name") << TillPaymentKind::Internet << "AYŞE"
                                              << "1500"
                                              << "Müşteri Adı : AYŞE\nÖdeme Türü : INTERNET "
                                              << "İndirim : 1.500,00";
        QTest::newRow("internet without") << TillPaymentKind::Internet << ""
                                          << ""
                                          << "Ödeme Türü : INTERNET "
                                          << "İndirim : 0 TL";
    }
    void texts()
    {
        QFETCH(TillPaymentKind, kind);
        QFETCH(QString, customer);
        QFETCH(QString, discount);
        QFETCH(QString, payment);
        QFETCH(QString, discountLine);
        // An empty column means that no discount was given, which is not the same as a discount of
        // zero, so it is passed as nullopt and not parsed.
        TFormDialog* d = ask(kind, customer, discount.isEmpty() ? std::nullopt : Money::parse(discount));
        QCOMPARE(d->objectName(), QStringLiteral("FormDialog"));
        QCOMPARE(label(d, "Label1"), payment);
        QCOMPARE(label(d, "Label3"), QStringLiteral("Toplam Tutar : 1.234,50"));
        QCOMPARE(label(d, "Label4"), discountLine);
        QCOMPARE(label(d, "Label5"), QStringLiteral("Yazdırmak ister misiniz?"));
        QCOMPARE(label(d, "Label7"), QStringLiteral("Satış Notu"));
        QCOMPARE(d->findChild<QLineEdit*>("sEdit1")->text(), QString());
        for (const auto& [name, caption] :
             QList<QPair<const char*, const char*>>{{"BitBtn3", "EVET"}, {"BitBtn1", "HAYIR"}, {"BitBtn2", "KAPAT"}})
            QCOMPARE(d->findChild<QPushButton*>(name)->text(), QString::fromUtf8(caption));
        d->close();
    }

    // A window of its own over the till, centred, borderless and on top, scaled to the screen.
    void window()
    {
        // The question is destroyed before this test ends, so a plain pointer could not be checked
        // on the last line.
        QPointer<TFormDialog> d = ask();
        QVERIFY(d->isWindow());
        QVERIFY(!d->parentWidget());
        QVERIFY(d->windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(d->windowFlags() & Qt::WindowStaysOnTopHint);
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const int w = screen.width();
        // Designed 620 × 440 on a 1024-pixel screen.
        QCOMPARE(d->width(), Touch::roundHalfEven(620.0 * w / 1024));
        // Both sides scale by the screen's width, not its height, which keeps the proportions: at
        // 1366 pixels 620 becomes 827 (827.07) and 440 becomes 587 (586.95).
        QCOMPARE(d->height(), Touch::roundHalfEven(440.0 * w / 1024));
        // One pixel of play, because QRect::center works in whole pixels and an even width or
        // height has no middle pixel.
        QVERIFY(qAbs(d->geometry().center().x() - screen.center().x()) <= 1);
        QVERIFY(qAbs(d->geometry().center().y() - screen.center().y()) <= 1);
        // The till is disabled, the question is not.
        QVERIFY(!till->isEnabled());
        QVERIFY(d->isEnabled());
        // The question goes with the till.
        till.reset();
        // The question has no parent widget, so Qt's ownership does not remove it. No pending
        // deletes are sent here either: it must be gone by the time the till's destruction is
        // over.
        QVERIFY(d.isNull());
    }

    // Only KAPAT gives the till back. After EVET and HAYIR the till stays disabled, and enabling
    // it is left to whoever handles the answer.
    void answers_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<TFormDialog::Answer>("answer");
        QTest::addColumn<bool>("tillEnabled");
        QTest::newRow("EVET prints") << "BitBtn3" << TFormDialog::Answer::Print << false;
        QTest::newRow("HAYIR does not") << "BitBtn1" << TFormDialog::Answer::NoPrint << false;
        QTest::newRow("KAPAT goes back to the till") << "BitBtn2" << TFormDialog::Answer::Close << true;
    }
    void answers()
    {
        QFETCH(QString, button);
        QFETCH(TFormDialog::Answer, answer);
        QFETCH(bool, tillEnabled);
        QPointer<TFormDialog> d = ask();
        QSignalSpy spy(d.data(), &TFormDialog::answered);
        // Starts as the opposite of what EVET and HAYIR expect, so those rows fail if the slot
        // below never runs.
        bool tillEnabledAtAnswer = true;
        // Reads the till's state while the signal is being sent. Looking only afterwards could not
        // tell whether KAPAT enabled the till before or after it answered.
        connect(d.data(), &TFormDialog::answered, this, [&] { tillEnabledAtAnswer = till->isEnabled(); });
        QTest::keyClicks(d->findChild<QLineEdit*>("sEdit1"), QStringLiteral("KAPIDA ÖDEME"));
        press(d, qPrintable(button));
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy[0][0].value<TFormDialog::Answer>(), answer);
        QCOMPARE(spy[0][1].toString(), QStringLiteral("KAPIDA ÖDEME"));
        // The till is still disabled while it handles EVET and HAYIR.
        QCOMPARE(tillEnabledAtAnswer, tillEnabled);
        QCOMPARE(till->isEnabled(), tillEnabled);
        // The click only schedules the question's deletion, so it is carried out here before the
        // pointer is checked.
        flushDeletes();
        QVERIFY(d.isNull());
    }

    // A second tap while the till is still handling the first answer is not a second answer: the
    // sale would be stored twice.
    void answersOnce()
    {
        // The click handlers are called directly, so it is the question itself that has to refuse
        // a second answer, not a button that happens to be disabled.
        QPointer<TFormDialog> d = ask();
        QSignalSpy spy(d.data(), &TFormDialog::answered);
        // Answers again from inside the first answer. The spy was connected earlier and has
        // already recorded EVET by then; if the question answered again, each new signal would run
        // this lambda once more.
        connect(d.data(), &TFormDialog::answered, this, [&] {
            if (d) {
                d->BitBtn3Click();
                d->BitBtn1Click();
            }
        });
        d->BitBtn3Click();
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy[0][0].value<TFormDialog::Answer>(), TFormDialog::Answer::Print);
    }

    // Closed some other way, the question answers KAPAT once, so the till is usable again.
    void closedWithoutAnAnswer()
    {
        QPointer<TFormDialog> d = ask();
        QSignalSpy spy(d.data(), &TFormDialog::answered);
        // No button is involved: closing the window must itself send the answer and enable the
        // till, before any pending delete runs.
        d->close();
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy[0][0].value<TFormDialog::Answer>(), TFormDialog::Answer::Close);
        QVERIFY(till->isEnabled());
        flushDeletes();
        QVERIFY(d.isNull());
    }

    // The keyboard types the note: it disables the question while it is open, every key shows in
    // the note box at once, and the note typed is the one answered.
    void noteThroughTheKeyboard()
    {
        QPointer<TFormDialog> d = ask();
        QSignalSpy spy(d.data(), &TFormDialog::answered);
        press(d, "BitBtn18");
        // Held in a QPointer because its own closing key deletes it further down.
        QPointer<QWidget> k = topLevel(QStringLiteral("FormKlavye"));
        QVERIFY(k);
        QVERIFY(!d->isEnabled());
        QVERIFY(!till->isEnabled());
        auto* note = d->findChild<QLineEdit*>("sEdit1");
        for (const char* key : {"tusK", "tusA", "tusP", "tusI"}) {
            auto* b = k->findChild<QPushButton*>(QString::fromUtf8(key));
            QVERIFY2(b, key);
            QTest::mouseClick(b, Qt::LeftButton);
        }
        // Read while the keyboard is still open: the keys write straight into the note box, not on
        // closing.
        QCOMPARE(note->text(), QStringLiteral("KAPI"));
        QTest::mouseClick(k->findChild<QPushButton*>("tusSil"), Qt::LeftButton);
        QCOMPARE(note->text(), QStringLiteral("KAP"));
        QTest::mouseClick(k->findChild<QPushButton*>("tusKapat"), Qt::LeftButton);
        flushDeletes();
        QVERIFY(k.isNull());
        QVERIFY(d->isEnabled());
        // Closing the keyboard hands control back one step only: the question is enabled again,
        // but the till waits until the question is answered.
        QVERIFY(!till->isEnabled());
        QCOMPARE(note->text(), QStringLiteral("KAP"));
        QVERIFY(spy.isEmpty());
        // HAYIR carries the note as well, so a note is not lost when nothing is printed.
        press(d, "BitBtn1");
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy[0][1].toString(), QStringLiteral("KAP"));
    }

    // Every control inside the rounded window, none over another, buttons finger-sized, no text
    // cut off. Run at 1024 and 1366 pixels wide; TZ_SCREENSHOTS saves a picture.
    void layout_data()
    {
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QString>("discount");
        QTest::newRow("a name") << "MEHMET ÖZTÜRK"
                                << "15";
        // The type shrinks rather than run off the window.
        QTest::newRow("a long name, a large discount") << "ÖZTÜRK GIDA TARIM ÜRÜNLERİ SANAYİ VE TİCARET LİMİTED ŞİRKETİ"
                                                       << "1234567,89";
    }
    void layout()
    {
        QFETCH(QString, customer);
        QFETCH(QString, discount);
        if (QGuiApplication::primaryScreen()->geometry().width() < 1024)
            QSKIP("the program's screens are 1024 pixels wide or more");
        QPointer<TFormDialog> d = ask(TillPaymentKind::Veresiye, customer, Money::parse(discount));
        // Gives the event loop time to finish showing and laying out the window before positions
        // and fonts are measured.
        QTest::qWait(50);
        // The usable area leaves 7 pixels at the left and top and 2 at the right and bottom: a
        // window of 620 × 440 keeps 611 × 431.
        const QRect inner = d->rect().adjusted(7, 7, -2, -2);
        // Direct children only, since a control's own inner widgets would spoil the count and
        // overlap their parent.
        const QList<QWidget*> controls = d->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        // Five labels, the note box and four buttons. A control added to the window has to be
        // counted here.
        QCOMPARE(controls.size(), 5 + 1 + 4);
        // 55 pixels on a 1024-pixel screen, scaled with the width and cut to whole pixels: 73 at
        // 1366.
        const int minKey = QGuiApplication::primaryScreen()->geometry().width() * 55 / 1024;
        for (QWidget* c : controls) {
            QVERIFY2(inner.contains(c->geometry()), qPrintable(c->objectName()));
            for (QWidget* other : controls)
                if (other != c)
                    QVERIFY2(!c->geometry().intersects(other->geometry()), qPrintable(c->objectName()));
            QString text;
            if (auto* l = qobject_cast<QLabel*>(c))
                text = l->text();
            if (auto* b = qobject_cast<QPushButton*>(c)) {
                text = b->text();
                QVERIFY2(b->height() >= minKey && b->width() >= minKey, qPrintable(c->objectName()));
            }
            const QFontMetrics fm(c->font());
            auto* wrapping = qobject_cast<QLabel*>(c);
            // A wrapping label is asked how much height it needs at its present width. Other texts
            // are measured line by line, with 4 pixels to spare in width. The empty note box still
            // counts as one line, so it must be tall enough for one.
            if (wrapping && wrapping->wordWrap()) {
                QVERIFY2(wrapping->heightForWidth(c->width()) <= c->height(), qPrintable(c->objectName()));
            } else {
                for (const QString& line : text.split('\n'))
                    QVERIFY2(fm.horizontalAdvance(line) <= c->width() - 4, qPrintable(c->objectName()));
                QVERIFY2(fm.lineSpacing() * int(text.split('\n').size()) <= c->height(), qPrintable(c->objectName()));
            }
            // A font has its size in pixels or in points and reports -1 for the other, so either
            // one reaching its minimum is enough.
            if (!text.isEmpty())
                QVERIFY2(c->font().pixelSize() >= 16 || c->font().pointSize() >= 12, qPrintable(c->objectName()));
        }
        const QString dir = qEnvironmentVariable("TZ_SCREENSHOTS");
        if (!dir.isEmpty()) {
            d->findChild<QLineEdit*>("sEdit1")->setText(QStringLiteral("KAPIDA ÖDEME"));
            QDir().mkpath(dir);
            // The row's name and the window's width are in the file name, so runs at different
            // screen widths do not overwrite each other.
            d->grab().save(
                QStringLiteral("%1/printquestion-%2-%3.png").arg(dir, QTest::currentDataTag()).arg(d->width()));
        }
        d->close();
    }
};

// Widgets need the QApplication that this main creates. The moc output is included below because
// the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestPrintQuestion)
#include "tst_printquestion.moc"
