/*
 * Pins down how a crop weight, the queue's end, the intake moment and the shop's settings become a
 * proposed delivery moment, and checks the capacity warning, the counting of working days and the
 * delivery board as well. Most cases are rows of a _data function that the test of the same name
 * reads with QFETCH. The calculation takes its settings as a plain value, so proposal() feeds them
 * straight in, while the tests of the business row, the warning and the board work on the database
 * behind env.
 */
#include "DeliveryBoard.h"
#include "DeliverySchedule.h"
#include "TestEnv.h"
#include "TrText.h"

#include <QTest>

// addColumn and QFETCH carry the settings through Qt's metatype system, which needs the type
// declared. The macro has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(ScheduleSettings)

namespace {

// The shop of the worked examples: 08:00-18:00, 600 kg a day, a minute per kg, closed on Sundays.
ScheduleSettings shop() { return {Money::fromInt(600), Money::fromInt(1), QTime(8, 0), QTime(18, 0), false, true}; }

// Changes a copy of shop(), so a row names just the fields it varies. The change must take its
// argument by reference, or its edit would be lost.
template <typename Change> ScheduleSettings shopWith(Change change)
{
    ScheduleSettings s = shop();
    change(s);
    return s;
}

// The same shop open seven days a week: 1800 kg from Thursday the 11th then end on Sunday the 14th
// instead of Monday the 15th.
const ScheduleSettings SundaysWorked = shopWith([](ScheduleSettings& s) { s.workingDays.sundaysOff = false; });

QDateTime at(const char* text) { return TrText::parseDateTimeText(QString::fromLatin1(text)); }

// What the counter does with a result, as one text: the proposed moment, or why there is none.
QString outcome(const DeliveryProposal& p)
{
    switch (p.kind) {
    case DeliveryProposal::Kind::Proposed: return TrText::dateTimeText(p.moment);
    case DeliveryProposal::Kind::ZeroCapacity: return ZeroCapacityMessage;
    case DeliveryProposal::Kind::Nothing: break;
    }
    // Kind::Nothing gets here by its break. The text must stay equal to NoProposal below, which
    // the rows expect.
    return QStringLiteral("öneri yok");
}

const QString NoProposal = QStringLiteral("öneri yok");

// The text has to be one Money::parse accepts, as the result is dereferenced at once. A thousands
// dot is fine here, "1.000" being a thousand, though the crop box refuses it.
QVariant kg(const char* text) { return QVariant::fromValue(*Money::parse(QString::fromUtf8(text))); }

} // namespace

class TestSchedule : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

private slots:
    // Qt Test calls init() and cleanup() around each data row, not just each function, so a row
    // that edits the business row or inserts orders leaves nothing to the next. The _data
    // functions run before init(), so they must not use env.
    void init() { env = std::make_unique<TestEnv>(); }
    void cleanup() { env.reset(); }

    // The rule behind the rows: crop divided by capacity gives whole days, and what is left over,
    // times the minutes per kg, gives rest minutes. A fresh start counts from the opening of the
    // next working day. Without a whole day the rest minutes set the time. With whole days the
    // result is the opening of the day they lead to, unless the rest minutes outlast a working
    // day.
    void proposal_data()
    {
        QTest::addColumn<QString>("now");
        QTest::addColumn<QString>("queueEnd");
        QTest::addColumn<QString>("crop");
        QTest::addColumn<ScheduleSettings>("settings");
        QTest::addColumn<QString>("expected");

        // Wednesday 10.01.2024 14:30, no queue: a fresh start on Thursday.
        const char* wed = "10.01.2024 14:30:00";
        // No work means no rest minutes, so the intake's 14:30 is kept and just the date moves on.
        QTest::newRow("0 kg keeps the time of day") << wed << ""
                                                    << "0" << shop() << "11.01.2024 14:30:00";
        QTest::newRow("100 kg from the opening") << wed << ""
                                                 << "100" << shop() << "11.01.2024 09:40:00";
        QTest::newRow("599 kg just before closing") << wed << ""
                                                    << "599" << shop() << "11.01.2024 17:59:00";
        // 600 / 600 is one whole day with nothing left over, so the moment is Friday's opening and
        // not Thursday's closing.
        QTest::newRow("one day of capacity") << wed << ""
                                             << "600" << shop() << "12.01.2024 08:00:00";
        // One whole day and 100 kg over: the 100 minutes are not added to Friday's 08:00.
        QTest::newRow("rest minutes spent in the first day") << wed << ""
                                                             << "700" << shop() << "12.01.2024 08:00:00";
        QTest::newRow("two days") << wed << ""
                                  << "1300" << shop() << "13.01.2024 08:00:00";
        // Three working days after Thursday the 11th are Friday, Saturday and Monday; Sunday the
        // 14th is stepped over without being counted.
        QTest::newRow("three days skip Sunday") << wed << ""
                                                << "1800" << shop() << "15.01.2024 08:00:00";
        QTest::newRow("three days, Sundays worked") << wed << ""
                                                    << "1800" << SundaysWorked << "14.01.2024 08:00:00";
        // The crop box's keys type no ".": a thousands dot is no number the box takes.
        QTest::newRow("Turkish thousands dot") << wed << ""
                                               << "1.800" << shop() << NoProposal;
        // Ten days from the 11th cross two Sundays, the 14th and the 21st, and end on the 23rd.
        QTest::newRow("ten days, Sundays skipped") << wed << ""
                                                   << "6000" << shop() << "23.01.2024 08:00:00";
        QTest::newRow("ten days, Sundays worked") << wed << ""
                                                  << "6000" << SundaysWorked << "21.01.2024 08:00:00";
        // 500 kg is less than a day's capacity, but its 1000 minutes exceed the 600 between
        // opening and closing, so the next opening is proposed.
        QTest::newRow("two minutes a kg fill the day up to closing")
            << wed << ""
            << "500" << shopWith([](ScheduleSettings& s) { s.minutesPerUnit = Money::fromInt(2); })
            << "12.01.2024 08:00:00";
        // The extra day moves the start from the 11th to the 12th and leaves the time, 08:00 plus
        // 100 minutes, alone.
        QTest::newRow("extra day on a fresh start")
            << wed << ""
            << "100" << shopWith([](ScheduleSettings& s) { s.extraDay = true; }) << "12.01.2024 09:40:00";

        // Rest minutes longer than a working day run on through the whole days, the rest is dropped.
        QTest::newRow("rest minutes spill into the next day") << wed << ""
                                                              << "199" << shopWith([](ScheduleSettings& s) {
                                                                     // 199 kg is one whole day and 99 kg over, 990
                                                                     // minutes. The 11th takes 600 of them, which leaves
                                                                     // 390 for the 12th: 08:00 plus 6:30 is 14:30.
                                                                     s.capacity = Money::fromInt(100);
                                                                     s.minutesPerUnit = Money::fromInt(10);
                                                                 })
                                                              << "12.01.2024 14:30:00";
        QTest::newRow("rest minutes beyond the last day are dropped") << wed << ""
                                                                      << "199" << shopWith([](ScheduleSettings& s) {
                                                                             // Now the 99 kg need 1980 minutes. The 11th and the
                                                                             // 12th take 600 each, and the 780 left do not push
                                                                             // the moment beyond the opening of the 13th.
                                                                             s.capacity = Money::fromInt(100);
                                                                             s.minutesPerUnit = Money::fromInt(20);
                                                                         })
                                                                      << "13.01.2024 08:00:00";

        // Intake outside the working hours.
        QTest::newRow("intake after closing") << "10.01.2024 19:00:00"
                                              << ""
                                              << "100" << shop() << "12.01.2024 09:40:00";
        // However early the intake, the start is the next day. Past closing, as in the row above,
        // it is one day later still, the 12th.
        QTest::newRow("intake before opening") << "10.01.2024 07:00:00"
                                               << ""
                                               << "100" << shop() << "11.01.2024 09:40:00";
        // The kept time of day is raised to the opening: 07:00 becomes 08:00.
        QTest::newRow("0 kg before opening") << "10.01.2024 07:00:00"
                                             << ""
                                             << "0" << shop() << "11.01.2024 08:00:00";
        // A delivery moment at closing becomes the next opening, here the 12th. As an intake time
        // 18:00 is still in time, so the 100 kg of the next row start on the 11th.
        QTest::newRow("0 kg exactly at closing") << "10.01.2024 18:00:00"
                                                 << ""
                                                 << "0" << shop() << "12.01.2024 08:00:00";
        QTest::newRow("100 kg exactly at closing") << "10.01.2024 18:00:00"
                                                   << ""
                                                   << "100" << shop() << "11.01.2024 09:40:00";
        QTest::newRow("0 kg a second before closing") << "10.01.2024 17:59:59"
                                                      << ""
                                                      << "0" << shop() << "11.01.2024 17:59:59";
        // Too late for a start on Saturday, and the day after that is a Sunday, so the start moves
        // on to Monday.
        QTest::newRow("Friday after closing skips Sunday") << "12.01.2024 19:00:00"
                                                           << ""
                                                           << "100" << shop() << "15.01.2024 09:40:00";
        QTest::newRow("Saturday: fresh start on Monday") << "13.01.2024 10:00:00"
                                                         << ""
                                                         << "100" << shop() << "15.01.2024 09:40:00";
        // Sunday is skipped before the capacity is counted: a start on Monday plus one whole day
        // is Tuesday the 16th.
        QTest::newRow("Saturday: a day of capacity gives Tuesday") << "13.01.2024 10:00:00"
                                                                   << ""
                                                                   << "600" << shop() << "16.01.2024 08:00:00";
        QTest::newRow("Saturday, Sundays worked") << "13.01.2024 10:00:00"
                                                  << ""
                                                  << "100" << SundaysWorked << "14.01.2024 09:40:00";

        // The queue.
        const char* sat1630 = "13.01.2024 16:30:00";
        // A queue ending on the 13th lies beyond the fresh start's day, so the work goes on from
        // the queue's own moment: 16:30 plus 60 minutes is 17:30.
        QTest::newRow("queue continues from its time") << wed << sat1630 << "60" << shop() << "13.01.2024 17:30:00";
        // 16:30 plus 90 minutes is 18:00 sharp, which again turns into the next opening: Monday's
        // here, Sunday's in the row below.
        QTest::newRow("queue ends exactly at closing") << wed << sat1630 << "90" << shop() << "15.01.2024 08:00:00";
        QTest::newRow("queue ends exactly at closing, Sundays worked")
            << wed << sat1630 << "90" << SundaysWorked << "14.01.2024 08:00:00";
        QTest::newRow("queue runs past closing") << wed << sat1630 << "100" << shop() << "15.01.2024 08:00:00";
        QTest::newRow("extra day does not touch a queue")
            << wed << sat1630 << "60" << shopWith([](ScheduleSettings& s) { s.extraDay = true; })
            << "13.01.2024 17:30:00";
        // A queue is carried on when it ends later than tomorrow. This one ends on the 11th, so
        // its 15:00 is ignored and the count begins at that day's opening.
        QTest::newRow("queue ending tomorrow starts fresh") << wed << "11.01.2024 15:00:00"
                                                            << "100" << shop() << "11.01.2024 09:40:00";
        QTest::newRow("queue ending in the past starts fresh") << wed << "01.01.2024 12:00:00"
                                                               << "100" << shop() << "11.01.2024 09:40:00";
        QTest::newRow("queue ending the day after tomorrow continues") << wed << "12.01.2024 10:00:00"
                                                                       << "100" << shop() << "12.01.2024 11:40:00";
        // A queue end outside the working hours is first moved to an opening: 06:00 to 08:00 of
        // the same day, 18:30 in the next row to 08:00 of the 13th.
        QTest::newRow("queue ending before opening") << wed << "12.01.2024 06:00:00"
                                                     << "60" << shop() << "12.01.2024 09:00:00";
        QTest::newRow("queue ending after closing") << wed << "12.01.2024 18:30:00"
                                                    << "60" << shop() << "13.01.2024 09:00:00";
        // A queue end on a day off moves to Monday but keeps its time of day: 10:00 plus 60
        // minutes is 11:00 on the 15th.
        QTest::newRow("queue ending on a skipped Sunday") << wed << "14.01.2024 10:00:00"
                                                          << "60" << shop() << "15.01.2024 11:00:00";
        QTest::newRow("queue ending on a worked Sunday") << wed << "14.01.2024 10:00:00"
                                                         << "60" << SundaysWorked << "14.01.2024 11:00:00";
        // Once a whole day is involved the queue's 10:00 no longer matters: the result is the
        // opening of the next working day.
        QTest::newRow("queue with a whole day moves one working day") << wed << "12.01.2024 10:00:00"
                                                                      << "700" << shop() << "13.01.2024 08:00:00";
        QTest::newRow("empty queue text starts fresh") << wed << ""
                                                       << "100" << shop() << "11.01.2024 09:40:00";
        // Text that gives no full date and time counts as no queue, not as an error, so the
        // proposal falls back to the fresh start.
        QTest::newRow("queue text without a time starts fresh") << wed << "13.01.2024"
                                                                << "100" << shop() << "11.01.2024 09:40:00";
        QTest::newRow("queue text not a date starts fresh") << wed << "yarın"
                                                            << "100" << shop() << "11.01.2024 09:40:00";

        // Rest minutes that run past midnight: still the day's next opening, not the night.
        QTest::newRow("past midnight, Sunday skipped") << wed << sat1630 << "500" << shop() << "15.01.2024 08:00:00";
        // 16:30 plus 500 minutes is 00:50 on Sunday. Judged by its clock time alone that lies
        // before closing, so the change of date has to be noticed for the opening to be proposed.
        QTest::newRow("past midnight, Sunday worked")
            << wed << sat1630 << "500" << SundaysWorked << "14.01.2024 08:00:00";
        // One whole day and 500 kg over: 500 rest minutes are fewer than the day's 600, so they
        // add nothing to Sunday's opening.
        QTest::newRow("past midnight with a whole day, Sunday worked")
            << wed << sat1630 << "1100" << SundaysWorked << "14.01.2024 08:00:00";
        QTest::newRow("past midnight with a whole day, Sunday skipped")
            << wed << sat1630 << "1100" << shop() << "15.01.2024 08:00:00";

        // Rounding: capacity and minutes to a whole number, a half to the even neighbour. A
        // 20:00 closing keeps 600 and 601 kg apart.
        auto late = [](const char* capacity, const char* minutes) {
            return shopWith([=](ScheduleSettings& s) {
                // The day is now 720 minutes long, so 600 or 601 rest minutes still end inside it,
                // and a capacity one kg off shows up as another moment.
                s.closing = QTime(20, 0);
                s.capacity = kg(capacity).value<Money>();
                s.minutesPerUnit = kg(minutes).value<Money>();
            });
        };
        // 600,5 goes down to 600, which makes 600 kg a whole day. At 601 the same crop is 600 rest
        // minutes and ends at 18:00, as the next row shows.
        QTest::newRow("capacity 600,5 is 600") << wed << ""
                                               << "600" << late("600,5", "1") << "12.01.2024 08:00:00";
        QTest::newRow("capacity 600,6 is 601") << wed << ""
                                               << "600" << late("600,6", "1") << "11.01.2024 18:00:00";
        // 601,5 goes up to 602, so 601 kg is short of a whole day and ends 601 minutes after
        // 08:00. A capacity of 601 would give the opening of the 12th.
        QTest::newRow("capacity 601,5 is 602") << wed << ""
                                               << "601" << late("601,5", "1") << "11.01.2024 18:01:00";
        // 1,5 and 2,5 both become 2, so 100 kg take 200 minutes in either row, from 08:00 to
        // 11:20.
        QTest::newRow("minutes 1,5 are 2") << wed << ""
                                           << "100" << late("600", "1,5") << "11.01.2024 11:20:00";
        QTest::newRow("minutes 2,5 are 2") << wed << ""
                                           << "100" << late("600", "2,5") << "11.01.2024 11:20:00";
        QTest::newRow("minutes 0,5 are 0: no work, time of day kept")
            << wed << ""
            << "100" << late("600", "0,5") << "11.01.2024 14:30:00";
        // Working minutes of the day: 2,5 are 2 (ends before closing), 3,5 are 4 (runs past it).
        QTest::newRow("working minutes 2,5 are 2")
            << "10.01.2024 07:00:00"
            << ""
            << "100" << shopWith([](ScheduleSettings& s) { s.closing = QTime(8, 2, 30); }) << "11.01.2024 08:02:00";
        // 3,5 minutes count as 4, so the cut ends at 08:04, past the 08:03:30 closing, and the
        // next opening is taken.
        QTest::newRow("working minutes 3,5 are 4")
            << "10.01.2024 07:00:00"
            << ""
            << "100" << shopWith([](ScheduleSettings& s) { s.closing = QTime(8, 3, 30); }) << "12.01.2024 08:00:00";
        QTest::newRow("seconds of the opening count")
            << wed << ""
            << "100" << shopWith([](ScheduleSettings& s) { s.opening = QTime(8, 0, 30); }) << "11.01.2024 09:40:30";

        // No proposal.
        auto capacity = [](const char* text) {
            return shopWith([=](ScheduleSettings& s) { s.capacity = kg(text).value<Money>(); });
        };
        // Zero capacity has an outcome of its own, with a message to show, apart from the plain
        // missing proposal. The 0,5 of the next row lands here too, its even neighbour being 0.
        QTest::newRow("capacity 0") << wed << ""
                                    << "100" << capacity("0") << ZeroCapacityMessage;
        QTest::newRow("capacity 0,5 rounds to 0") << wed << ""
                                                  << "100" << capacity("0,5") << ZeroCapacityMessage;
        QTest::newRow("capacity 0,6 rounds to 1") << wed << ""
                                                  << "0" << capacity("0,6") << "11.01.2024 14:30:00";
        QTest::newRow("empty crop") << wed << ""
                                    << "" << shop() << NoProposal;
        // The crop has to be whole digits: a decimal comma is refused even with zeros or nothing
        // after it, as rows further down show.
        QTest::newRow("crop with a decimal part") << wed << ""
                                                  << "12,5" << shop() << NoProposal;
        QTest::newRow("crop not a number") << wed << ""
                                           << "12a" << shop() << NoProposal;
        QTest::newRow("negative crop") << wed << ""
                                       << "-5" << shop() << NoProposal;
        // The crop is judged before the capacity: with both unusable there is no proposal, and the
        // zero capacity message does not appear.
        QTest::newRow("empty crop with zero capacity") << wed << ""
                                                       << "" << capacity("0") << NoProposal;
        // At 1 kg a day the crop asks for 99999999999999 days, more than a date can take; the
        // result must be no proposal and not some wrapped date.
        QTest::newRow("crop too large for any date") << wed << ""
                                                     << "99999999999999" << capacity("1") << NoProposal;
        // 16666 weeks of six working days and 4 days over, counted from Thursday 11.01.2024, end
        // on a Tuesday.
        QTest::newRow("large crop, far but valid")
            << wed << ""
            << "60000000" << capacity("600") << "15.06.2343 08:00:00"; // 100.000 working days
        QTest::newRow("zero decimals have a decimal part") << wed << ""
                                                           << "100,00" << shop() << NoProposal;
        QTest::newRow("a decimal comma alone") << wed << ""
                                               << "12," << shop() << NoProposal;
        QTest::newRow("one zero decimal") << wed << ""
                                          << "12,0" << shop() << NoProposal;
        // Read as every amount box is: a pasted "1.5" is no 15 kg.
        QTest::newRow("crop 1.5 pasted") << wed << ""
                                         << "1.5" << shop() << NoProposal;
    }
    void proposal()
    {
        QFETCH(QString, now);
        QFETCH(QString, queueEnd);
        QFETCH(QString, crop);
        QFETCH(ScheduleSettings, settings);
        QFETCH(QString, expected);
        const DeliveryProposal p = TeslimZamaniHesapla(crop, queueEnd, TrText::parseDateTimeText(now), settings);
        QCOMPARE(outcome(p), expected);
        // Checks the rows themselves as well: with Sundays off a proposal on a Sunday fails, even
        // if the expected text asks for one.
        if (p.kind == DeliveryProposal::Kind::Proposed && settings.workingDays.sundaysOff)
            QVERIFY(p.moment.date().dayOfWeek() != Qt::Sunday);
    }

    void settingsOfTheBusinessRow()
    {
        Dataset& u = env->model().dataset("tableUreticiler");
        u.first();
        // A new database: no queue yet, Saturday 13.01.2024 10:00 gives Monday.
        QCOMPARE(u.text("DetaliSonRandevuTarihi"), QString());
        QCOMPARE(outcome(TeslimZamaniHesapla("100", u.text("DetaliSonRandevuTarihi"), at("13.01.2024 10:00:00"),
                                             scheduleSettingsFrom(u))),
                 QStringLiteral("15.01.2024 09:40:00"));

        // The values differ from those of shop() in each field, so a setting left at such a value
        // shows up.
        u.edit();
        u.setValue("AraKapasite", kg("750,5"));
        u.setValue("kapasiteAdetteSure", kg("2"));
        // Only the time of day counts, seconds included; the date part is dropped.
        u.setValue("AcilisSaati", QDateTime(QDate(2023, 5, 5), QTime(7, 45, 30), Qt::UTC));
        u.setValue("KapanisSaati", QTime(19, 15, 10));
        u.setValue("BirGunSonraRandevu", 1);
        u.setValue("PazarGunuAktiflik", 2);
        u.post();
        const ScheduleSettings s = scheduleSettingsFrom(u);
        // The settings carry the amount unrounded; 750,5 becomes a whole number only in the
        // calculation.
        QCOMPARE(s.capacity, kg("750,5").value<Money>());
        QCOMPARE(s.minutesPerUnit, Money::fromInt(2));
        QCOMPARE(s.opening, QTime(7, 45, 30));
        QCOMPARE(s.closing, QTime(19, 15, 10));
        QVERIFY(s.extraDay);
        QVERIFY(!s.workingDays.sundaysOff); // only 1 skips
    }

    // With KapasiteYenile at 1 the warning is due when AraKapasite is zero or less. With another
    // value it is due once ToplamKapasite reaches SonucKapasite. The rows fill the columns that
    // should be ignored with amounts that would give the opposite answer, so reading the wrong
    // ones fails.
    void capacityWarning_data()
    {
        QTest::addColumn<int>("kapasiteYenile");
        QTest::addColumn<QVariant>("ara");
        QTest::addColumn<QVariant>("sonuc");
        QTest::addColumn<QVariant>("toplam");
        QTest::addColumn<bool>("warned");
        QTest::newRow("daily capacity left") << 1 << kg("1000") << kg("0") << kg("5000") << false;
        QTest::newRow("daily capacity zero") << 1 << kg("0") << kg("9000") << kg("0") << true;
        QTest::newRow("daily capacity negative") << 1 << kg("-1") << kg("9000") << kg("0") << true;
        QTest::newRow("daily capacity a fraction") << 1 << kg("0,01") << kg("0") << kg("0") << false;
        QTest::newRow("running total left") << 0 << kg("0") << kg("1000") << kg("999,99") << false;
        QTest::newRow("running total used up") << 0 << kg("1000") << kg("1000") << kg("1000") << true;
        QTest::newRow("running total overbooked") << 0 << kg("1000") << kg("1000") << kg("1200") << true;
        QTest::newRow("anything but 1 is a running total") << 2 << kg("1000") << kg("0") << kg("0") << true;
    }
    void capacityWarning()
    {
        QFETCH(int, kapasiteYenile);
        QFETCH(QVariant, ara);
        QFETCH(QVariant, sonuc);
        QFETCH(QVariant, toplam);
        QFETCH(bool, warned);
        Dataset& u = env->model().dataset("tableUreticiler");
        u.first();
        u.edit();
        u.setValue("KapasiteYenile", kapasiteYenile);
        u.setValue("AraKapasite", ara);
        u.setValue("SonucKapasite", sonuc);
        u.setValue("ToplamKapasite", toplam);
        u.post();
        QCOMPARE(capacityWarningDue(u), warned);
    }

    // A large crop steps whole weeks at once: the step lands where walking the working days one
    // at a time does, from every working day of a week, whether Sundays are off or not.
    void workingDaysStepWholeWeeks_data()
    {
        QTest::addColumn<bool>("sundaysOff");
        QTest::newRow("Sundays off") << true;
        QTest::newRow("every day worked") << false;
    }
    void workingDaysStepWholeWeeks()
    {
        QFETCH(bool, sundaysOff);
        const WorkingDays days{sundaysOff};
        // Monday to Sunday. The Sunday serves as a start only when it is worked.
        for (QDate start = QDate(2024, 1, 8); start <= QDate(2024, 1, 14); start = start.addDays(1)) {
            if (!days.isWorkingDay(start))
                continue;
            // The counts lie around one week and two weeks of six working days, where a step by
            // weeks could slip by a day; 600 is 100 such weeks.
            for (qint64 count : {0, 1, 5, 6, 7, 11, 12, 13, 600}) {
                QDate walked = start;
                for (qint64 left = count; left > 0;) {
                    walked = walked.addDays(1);
                    // A day off is walked over without using up a count, so one day from Saturday
                    // the 13th is Monday the 15th.
                    if (walked.dayOfWeek() != Qt::Sunday || !sundaysOff)
                        --left;
                }
                QCOMPARE(days.after(start, count), walked);
            }
        }
    }

    void boardDays_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<bool>("skipSundays");
        QTest::addColumn<QStringList>("firstThree");
        QTest::addColumn<QString>("last");
        // Yarın labels the next day on the board, not necessarily the calendar's tomorrow: here it
        // is Monday the 15th. Twelve cells without Sundays reach Friday the 26th; with Sundays
        // they end on the 24th.
        QTest::newRow("Saturday, Sundays skipped")
            << QDate(2024, 1, 13) << true << QStringList{"13.01.2024\nBugün", "15.01.2024\nYarın", "16.01.2024\nSalı"}
            << "26.01.2024\nCuma";
        QTest::newRow("Saturday, Sundays worked")
            << QDate(2024, 1, 13) << false
            << QStringList{"13.01.2024\nBugün", "14.01.2024\nYarın", "15.01.2024\nPazartesi"} << "24.01.2024\nÇarşamba";
        // Opened on a day off, the board begins with the following Monday and labels that one
        // Bugün.
        QTest::newRow("Sunday, Sundays skipped")
            << QDate(2024, 1, 14) << true
            << QStringList{"15.01.2024\nBugün", "16.01.2024\nYarın", "17.01.2024\nÇarşamba"} << "27.01.2024\nCumartesi";
        QTest::newRow("Sunday, Sundays worked")
            << QDate(2024, 1, 14) << false << QStringList{"14.01.2024\nBugün", "15.01.2024\nYarın", "16.01.2024\nSalı"}
            << "25.01.2024\nPerşembe";
        QTest::newRow("across the year's end")
            << QDate(2024, 12, 30) << true
            << QStringList{"30.12.2024\nBugün", "31.12.2024\nYarın", "01.01.2025\nÇarşamba"} << "11.01.2025\nCumartesi";
    }
    void boardDays()
    {
        QFETCH(QDate, today);
        QFETCH(bool, skipSundays);
        QFETCH(QStringList, firstThree);
        QFETCH(QString, last);
        // The date is passed in, so the expected cells do not depend on the day the test runs.
        const DeliveryBoard board = computeDeliveryBoard(env->model().baglanti(), today, WorkingDays{skipSundays});
        QCOMPARE(board.cells.size(), 12);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(board.cells.at(i).dateText, firstThree.at(i));
        QCOMPARE(board.cells.last().dateText, last);
        for (const BoardCell& c : board.cells) {
            // Sunday is Pazar and Monday is Pazartesi; testing the end of the text keeps Monday
            // from being taken for Sunday.
            if (skipSundays)
                QVERIFY2(!c.dateText.endsWith(QStringLiteral("Pazar")), qPrintable(c.dateText));
            // No orders at all: zero on both sides.
            QCOMPARE(c.amountText, QStringLiteral("0,00 / 0,00"));
        }
        QCOMPARE(board.today, QStringLiteral("0,00"));
    }

    void boardAmounts_data()
    {
        QTest::addColumn<bool>("skipSundays");
        QTest::addColumn<QStringList>("amounts");
        const QString zero = QStringLiteral("0,00 / 0,00");
        // A cell shows the crop due that day, then the part of it marked ready: the 13th has 100,5
        // + 50 due and 50 ready. Starting from twelve zeros also demands that nothing lands on the
        // other days.
        QStringList skipped(12, zero);
        skipped[0] = "150,50 / 50,00";      // Saturday 13th
        skipped[1] = "1.000,00 / 1.000,00"; // Monday 15th
        skipped[11] = "20,00 / 0,00";       // Friday 26th
        QStringList worked(12, zero);
        worked[0] = "150,50 / 50,00";
        worked[1] = "70,00 / 0,00"; // Sunday 14th
        // With Sunday in cell 1, Monday moves to cell 2. The board then ends on the 24th, so the
        // 20 kg due on the 26th have no cell.
        worked[2] = "1.000,00 / 1.000,00";
        QTest::newRow("Sundays skipped") << true << skipped;
        QTest::newRow("Sundays worked") << false << worked;
    }
    void boardAmounts()
    {
        QFETCH(bool, skipSundays);
        QFETCH(QStringList, amounts);
        Database& db = env->model().baglanti();
        // The two dates work apart: due picks the cell, given decides whether the crop belongs to
        // today's intake.
        auto order = [&](const char* table, const char* crop, const char* given, const char* due, int ready,
                         int delivered) {
            db.insert(table, {{"ZelvakMiktari", kg(crop)},
                              {"VerilisTarihi", at(given)},
                              {"TeslimatTarihi", at(due)},
                              {"Hazir", ready},
                              {"Teslimat", delivered}});
        };
        // Today is Saturday 13.01.2024.
        order("uretim_hizmet", "100,5", "13.01.2024 08:15:00", "13.01.2024 10:00:00", 0, 0);
        order("uretim_hizmet", "50", "12.01.2024 17:00:00", "13.01.2024 23:59:59", 1, 0);    // last second counts
        order("uretim_hizmet", "70", "13.01.2024 00:00:00", "14.01.2024 12:00:00", 0, 0);    // due on Sunday
        // Both ends of a day belong to it: given at 23:59:59 this is still the 13th's intake, and
        // due at 00:00:00 it falls on the 15th.
        order("uretim_hizmet", "1.000", "13.01.2024 23:59:59", "15.01.2024 00:00:00", 1, 1); // delivered still counts
        order("uretim_hizmet", "30", "14.01.2024 00:00:00", "12.01.2024 18:00:00", 1, 1);    // due before today
        order("uretim_hizmet", "20", "13.01.2024 12:00:00", "26.01.2024 09:00:00", 0, 0); // day 12 only when skipping
        order("uretim_hizmet", "40", "11.01.2024 12:00:00", "27.01.2024 08:00:00", 0, 0); // beyond the board
        order("uretim_hizmet_iptal", "500", "13.01.2024 09:00:00", "13.01.2024 12:00:00", 1, 0); // cancelled
        // A moment after the day's last second (written by another tool) counts on no day.
        db.execute("INSERT INTO uretim_hizmet (ZelvakMiktari, VerilisTarihi, TeslimatTarihi, Hazir) "
                   "VALUES (600000, '2024-01-10 09:00:00', '2024-01-13 23:59:59.500', 1)",
                   {}, {"uretim_hizmet"});

        const DeliveryBoard board = computeDeliveryBoard(db, QDate(2024, 1, 13), WorkingDays{skipSundays});
        // The crop given on the 13th, whatever its due date: 100,5 + 70 + 1000 + 20. The cancelled
        // 500 and the orders given on other days stay out.
        QCOMPARE(board.today, QStringLiteral("1.190,50"));
        QStringList shown;
        for (const BoardCell& c : board.cells)
            shown << c.amountText;
        QCOMPARE(shown, amounts);
    }
};

// Runs the tests under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestSchedule)
#include "tst_schedule.moc"
