/*
 * Seeds a test database with the rows a cash summary adds up: each small builder inserts one row
 * into one table, and salesDay combines several of them into a day whose figures are known.
 * Amounts are passed as whole hundredths and go through m, while moments go through at, so tests
 * write plain numbers and dates. Where a builder takes a QVariant amount, QVariant() stands for a
 * null column, which differs from a stored zero. The builders clear nothing and check nothing, so
 * rows add to what the database already holds, and receipt and order numbers must be kept
 * consistent by the caller.
 */
#pragma once

#include "Database.h"
#include "Money.h"
#include "TrText.h"

#include <QDate>
#include <QTime>
#include <QVariant>

// Rows of every table the cash summary reads, written the way the till, the account windows,
// the expenses and the service counter write them. The test day is 13.01.2024.
namespace CashFixture {

// Without a time the result is midnight, so at(day) lies on the first instant of the day and still
// has to count for that day.
inline QVariant at(const QDate& d, const QTime& t = QTime(0, 0)) { return TrText::wall(d, t); }
// Takes whole hundredths, so 9000 is 90,00 and no rounding comes in. Quantities use it too: a crop
// of 1250 is 12,50 kg.
inline QVariant m(qint64 cents) { return QVariant::fromValue(Money::cents(cents)); }

// The total is what remains after the discount: a receipt of 100,00 with 10,00 off is passed as
// total 9000 and discount 1000. The discount is stored in Kazanc.
inline void sale(Database& db, qint64 no, const QVariant& when, qint64 total, qint64 discount, qint64 cost)
{
    // SatisSaati is the same text for every sale, whatever the time in when; a row's place inside
    // or outside the day rests on SatisTarihi.
    db.insert(QStringLiteral("Satislar"), {{QStringLiteral("SatisNo"), no},
                                           {QStringLiteral("SatisTarihi"), when},
                                           {QStringLiteral("ToplamTutar"), m(total)},
                                           {QStringLiteral("Kazanc"), m(discount)},
                                           {QStringLiteral("AlisFiyati"), m(cost)},
                                           {QStringLiteral("SatisSaati"), QStringLiteral("10:00:00")}});
}

// One payment split of a receipt; a null amount is one the till left unwritten.
inline void split(Database& db, qint64 no, const QVariant& when, const QVariant& nakit, const QVariant& kart,
                  const QVariant& borc, const QVariant& internet)
{
    // The receipt number is text here but a number in Satislar, so a join between the two has to
    // convert. The amounts are stored as given, which lets the caller pass QVariant() for a null.
    db.insert(QStringLiteral("satisHareketleri"), {{QStringLiteral("satisNo"), QString::number(no)},
                                                   {QStringLiteral("tarih"), when},
                                                   {QStringLiteral("nakit"), nakit},
                                                   {QStringLiteral("kart"), kart},
                                                   {QStringLiteral("borc"), borc},
                                                   {QStringLiteral("internet"), internet},
                                                   {QStringLiteral("deger"), 1}});
}

// A collection (tahsilat) or payment (odeme) leaves the other amount unwritten (null).
inline void finans(Database& db, const QVariant& when, const QString& kind, const QVariant& tahsilat,
                   const QVariant& odeme, const QVariant& indirim, int deger = 1)
{
    // Every entry belongs to customer 1, and one moment fills both Tarih and saat. Passing 0 for
    // deger makes a cancelled entry, which stays in the table.
    db.insert(QStringLiteral("Finans"), {{QStringLiteral("MusteriNo"), 1},
                                         {QStringLiteral("MusteriAdi"), QStringLiteral("AHMET YILMAZ")},
                                         {QStringLiteral("Tarih"), when},
                                         {QStringLiteral("saat"), when},
                                         {QStringLiteral("islemTipi"), kind},
                                         {QStringLiteral("TahsilatMiktari"), tahsilat},
                                         {QStringLiteral("OdemeMiktari"), odeme},
                                         {QStringLiteral("indirim"), indirim},
                                         {QStringLiteral("deger"), deger}});
}

inline void returned(Database& db, const QVariant& when, qint64 amount)
{
    db.insert(QStringLiteral("Uruniade"), {{QStringLiteral("UrunAdi"), QStringLiteral("ÇAY")},
                                           {QStringLiteral("MusteriNo"), QStringLiteral("1")},
                                           {QStringLiteral("AlisAdedi"), 1},
                                           {QStringLiteral("Tarih"), when},
                                           {QStringLiteral("Tutar"), m(amount)}});
}

inline void expense(Database& db, const QVariant& when, qint64 amount, const QString& name = QStringLiteral("KİRA"))
{
    db.insert(QStringLiteral("MasrafGiderler"), {{QStringLiteral("Tarih"), when},
                                                 {QStringLiteral("Miktar"), m(amount)},
                                                 {QStringLiteral("GiderAdi"), name},
                                                 {QStringLiteral("GiderAciklamasi"), QString()},
                                                 {QStringLiteral("deger"), 1}});
}

// All figures are whole hundredths. The intake moment comes last and has a default, so an
// initializer list may leave it out.
struct Order
{
    qint64 no;
    int hazir;
    int teslimat;
    QVariant delivery;
    qint64 crop;   // kg in hundredths
    qint64 amount; // Tutar
    qint64 nakit, kart, borc, indirim;
    QVariant intake = QVariant();
};

inline void order(Database& db, const Order& o)
{
    // An intake that was left out is an invalid QVariant, and the delivery moment then fills
    // VerilisTarihi and Tarih as well. An order meant to be taken in one day and delivered another
    // must set it.
    db.insert(QStringLiteral("uretim_hizmet"),
              {{QStringLiteral("HizmetNo"), o.no},
               {QStringLiteral("MusteriAdi"), QStringLiteral("MEHMET KAYA")},
               {QStringLiteral("Hazir"), o.hazir},
               {QStringLiteral("Teslimat"), o.teslimat},
               {QStringLiteral("TeslimatTarihi"), o.delivery},
               {QStringLiteral("VerilisTarihi"), o.intake.isValid() ? o.intake : o.delivery},
               {QStringLiteral("Tarih"), o.intake.isValid() ? o.intake : o.delivery},
               {QStringLiteral("ZelvakMiktari"), m(o.crop)},
               {QStringLiteral("Tutar"), m(o.amount)},
               {QStringLiteral("nakit"), m(o.nakit)},
               {QStringLiteral("kart"), m(o.kart)},
               {QStringLiteral("borc"), m(o.borc)},
               {QStringLiteral("indirim"), m(o.indirim)}});
}

// Belongs to the order with the same HizmetNo, which is not checked to exist. The unit price is
// fixed at 1,00, so tutar is what the caller passes and need not equal miktar times fiyat.
inline void operation(Database& db, qint64 no, const QString& name, qint64 qty, qint64 amount)
{
    db.insert(QStringLiteral("uretim_hizmette_islemler"), {{QStringLiteral("HizmetNo"), no},
                                                           {QStringLiteral("IslemAdi"), name},
                                                           {QStringLiteral("miktar"), m(qty)},
                                                           {QStringLiteral("fiyat"), m(100)},
                                                           {QStringLiteral("tutar"), m(amount)}});
}

// The sales tab's day: every table the figures read, with rows just inside the day's first and
// last second and rows of the day before and after that must not count.
inline void salesDay(Database& db, const QDate& day)
{
    const QDate before = day.addDays(-1);
    const QDate after = day.addDays(1);
    // A receipt of 100,00 with 10,00 discount (stored 90,00) and cost 60,00; one of 50,00 at the
    // day's last second; one of yesterday.
    sale(db, 7000001, at(day, QTime(0, 0, 0)), 9000, 1000, 6000);
    // Together the day's two receipts make 140,00 in sales, 10,00 in discounts and 80,00 in cost.
    sale(db, 7000002, at(day, QTime(23, 59, 59)), 5000, 0, 2000);
    sale(db, 7000000, at(before, QTime(23, 59, 59)), 99900, 900, 100);
    // Each receipt's splits add up to its total: 40,00 + 50,00 = 90,00 here and 30,00 + 20,00 =
    // 50,00 on the next line. Every payment column has one null and one amount, so nulls have to
    // add as nothing.
    split(db, 7000001, at(day), m(4000), m(5000), QVariant(), QVariant());
    split(db, 7000002, at(day, QTime(23, 59, 59)), QVariant(), QVariant(), m(3000), m(2000));
    // All four columns are filled, so a range that starts too early shows up in each payment
    // figure, if only by 0,01.
    split(db, 7000000, at(before, QTime(23, 59, 59)), m(99900), m(1), m(1), m(1));
    // A cash collection of 50,00 with 5,00 discount, card and cheque collections, three kinds
    // of payment, a cancelled cash collection, a collection of a kind the summary does not know.
    finans(db, at(day, QTime(9, 0)), QStringLiteral("Nakit"), m(5000), QVariant(), m(500));
    finans(db, at(day, QTime(9, 5)), QStringLiteral("Kredi Kartı"), m(2500), QVariant(), QVariant());
    finans(db, at(day, QTime(9, 10)), QStringLiteral("Çek"), m(70000), QVariant(), QVariant());
    // This payment carries a discount of its own: the uncancelled cash rows of the day hold 6,00
    // in indirim, of which 5,00 belongs to the collection.
    finans(db, at(day, QTime(9, 15)), QStringLiteral("Nakit"), QVariant(), m(1200), m(100));
    finans(db, at(day, QTime(9, 20)), QStringLiteral("Kredi Kartı"), QVariant(), m(1300), QVariant());
    finans(db, at(day, QTime(9, 25)), QStringLiteral("Çek"), QVariant(), m(1400), QVariant());
    finans(db, at(day, QTime(9, 30)), QStringLiteral("Nakit"), m(88800), QVariant(), m(800), 0);
    finans(db, at(day, QTime(9, 35)), QStringLiteral("Havale"), m(77700), QVariant(), m(700));
    finans(db, at(before, QTime(12, 0)), QStringLiteral("Nakit"), m(66600), m(600), m(60));
    // Midnight of the next day is the first instant outside the range, so an end bound that
    // includes it would wrongly add this row.
    finans(db, at(after, QTime(0, 0)), QStringLiteral("Nakit"), m(55500), m(500), m(50));
    returned(db, at(day, QTime(11, 0)), 1500);
    returned(db, at(before, QTime(11, 0)), 44400);
    expense(db, at(day), 25000);
    expense(db, at(before), 33300);
}

} // namespace CashFixture
