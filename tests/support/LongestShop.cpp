/*
 * Fills a database with a shop's customers, products, orders, receipts and accounts, using long
 * texts and ten-digit amounts. The small functions compute a value from an index alone, so the
 * same index gives the same name, price or note in whichever table it lands, and a caller can work
 * out what was written. fill() writes customers, products and operations first; later rows refer
 * back to them by position plus one, which holds when the tables start empty and number their rows
 * from 1. Dates are taken from the day passed in, not from the system clock.
 */
#include "LongestShop.h"

#include "Database.h"
#include "Filter.h"

namespace LongestShop {

namespace {

// The functions below index these tables modulo a written-out size: 10 here, 8 for Surnames, 5 for
// Goods. A name added without raising its modulus is not picked, and one removed without lowering
// it lets an index run past the end. The bytes are decoded with fromUtf8, so the literals must be
// compiled as UTF-8.
const char* const FirstNames[] = {"ABDULKADİR", "MÜŞERREF", "GÜLÇİÇEK",       "ŞÜKRÜ",  "İSMAİL HAKKI",
                                  "ÖZGÜR",      "ÇAĞATAY",  "HÜSEYİN ÇELEBİ", "GÜLSÜM", "İBRAHİM ETHEM"};
const char* const Surnames[] = {"BÜYÜKKÜÇÜKOĞLU",  "KÖSEOĞLU ŞAHİNGÖZ", "DÖKMECİOĞULLARI", "ÇİFTÇİBAŞI",
                                "GÜMÜŞHANELİOĞLU", "İŞGÖRENLER",        "ÖZDEMİRCİOĞLU",   "ŞIHMEHMETOĞLU"};
const char* const Goods[] = {"ZEYTİNYAĞI SOĞUK SIKIM NATÜREL SIZMA", "ÇİKOLATA KAPLI KAVRULMUŞ FINDIK İÇİ",
                             "GÜNDÖNDÜ ÇEKİRDEĞİ İRİ ŞEKERLİ ÖĞÜTÜLMÜŞ", "KÖY PEYNİRİ ÖZEL OLGUNLAŞTIRILMIŞ",
                             "ÜZÜM PEKMEZİ DOĞAL ŞEKERSİZ CAM ŞİŞE"};

// Words repeated and cut to exactly `length` letters, no blank at the end.
QString ofLength(QString text, int length)
{
    // Each round doubles the text and adds a blank, so "YIKAMA" grows from 6 to 13 to 27 letters.
    // The loop stops at the first size that is long enough, and the cut below takes off the rest.
    while (text.size() < length)
        text += QLatin1Char(' ') + text;
    text.truncate(length);
    // A cut can fall just after a word: "YIKAMA" at length 14 ends on the blank at index 13. A
    // letter takes its place, so that trimming the value cannot make it shorter than asked.
    if (text.endsWith(QLatin1Char(' ')))
        text[length - 1] = QChar(u'Ş');
    return text;
}

// Wraps an amount so that it can stand beside texts, numbers and dates in the column lists given
// to insert().
QVariant money(Money m) { return QVariant::fromValue(m); }

} // namespace

// The first name changes with every index and the surname every ten, so the pair repeats after 80
// customers. Index 12 gives "GÜLÇİÇEK KÖSEOĞLU ŞAHİNGÖZ 13. ŞUBE ŞIHMEHMETOĞLU" before ofLength()
// repeats or cuts it. The index must not be negative.
QString customerName(int i)
{
    const QString first = QString::fromUtf8(FirstNames[i % 10]);
    const QString last = QString::fromUtf8(Surnames[(i / 10) % 8]);
    // A number within keeps the names apart, as a shop's own do ("… 2. BÖLGE").
    return ofLength(first + QLatin1Char(' ') + last + QStringLiteral(" %1. ŞUBE ").arg(i + 1) +
                        QString::fromUtf8(Surnames[(i + 3) % 8]),
                    NameLength);
}

// Two goods with a number between them: index 3 starts with Goods[3], then "4 KG", then Goods[0].
// The goods repeat after five products, so the number tells products apart, provided NameLength
// leaves it in front of the cut.
QString productName(int i)
{
    return ofLength(QString::fromUtf8(Goods[i % 5]) + QStringLiteral(" %1 KG ").arg(i + 1) +
                        QString::fromUtf8(Goods[(i + 2) % 5]),
                    NameLength);
}

// Thirteen digits counted up from a fixed start, so index 5 gives 8690000000005 and no two
// products share one.
QString barcode(int i) { return QString::number(8690000000000LL + i); }

Money amount(int i)
{
    // Every fifth index, 0 included, gives the largest amount, so any run of five consecutive rows
    // contains it once.
    if (i % 5 == 0)
        return Money::cents(999999999999LL); // 9.999.999.999,99
    return Money::cents(100000000000LL + qint64(i) * 8765432101LL % 899999999999LL);
}

// One long line serving as both address and remark. The surname repeats every eight indexes while
// the house number goes on counting, so two indexes do not give the same text.
QString note(int i)
{
    return QStringLiteral("%1 MAHALLESİ GÜZELYURT CADDESİ NO:%2 DAİRE 14 ÇAĞLAYAN ÜSKÜDAR İSTANBUL — ÖĞLEDEN "
                          "SONRA TESLİM, ARAMADAN GELİNMESİN")
        .arg(QString::fromUtf8(Surnames[i % 8]))
        .arg(i + 1);
}

// Only the date of `now` is used; the times of day come from the row index and may lie before or
// after the caller's time. Receipt and order numbers start from the same fixed value on every
// call, so a second call on the same database would write them again.
void fill(Database& db, const QDateTime& now)
{
    const QDate today = now.date();
    // Hours run from 8 to 17, with minutes and seconds kept below 60, so the time is valid for any
    // index from 0 up. Index 5 gives 13:35:05. The hour falls back to 8 at index 10, so rows are
    // not in order of time.
    const auto at = [&](int i) { return QDateTime(today, QTime(8 + i % 10, (7 * i) % 60, (13 * i) % 60)); };
    const QString phone = QStringLiteral("05321234567");

    // The number is padded to eight digits after "053", so the first customer gets 05321234567,
    // the same as `phone`, and the following ones count up from it.
    for (int i = 0; i < Customers; ++i)
        db.insert("Musteriler",
                  {{"AdiSoyadi", customerName(i)},
                   {"TelefonNumarasi", QStringLiteral("053%1").arg(21234567 + i, 8, 10, QLatin1Char('0'))},
                   {"ToplamBorc", money(amount(i))},
                   {"FaturaAdresi", note(i)},
                   {"Aciklama", note(i + 1)},
                   {"MusteriTipi", QStringLiteral("Bireysel")}});

    // The first 64 products take the button numbers 2 to 65; the others get a null text there.
    for (int i = 0; i < Products; ++i)
        db.insert("Urunler", {{"UrunAdi", productName(i)},
                              {"SeriNumarasi", barcode(i)},
                              {"StoktakiBirimMiktari", money(Money::cents(99999999 - i))},
                              {"BirimAlisFiyati", money(amount(i + 1))},
                              {"BirimSatisFiyati", money(amount(i))},
                              {"BirimSatisFiyati2", money(amount(i + 2))},
                              {"HIZLIBUTON_NO", i < 64 ? QString::number(2 + i) : QString()},
                              {"UrunAciklamasi", note(i)}});

    // The first product's stock movements: goods in and sold, the stock left each time.
    for (int i = 0; i < Movements; ++i)
        db.insert("UrunHareketleri", {{"Tarih", today},
                                      {"UrunAdi", productName(0)},
                                      {"UrunNo", 1},
                                      {"Giris", money(i % 3 ? Money() : Money::cents(99999999))},
                                      {"Cikis", money(i % 3 ? Money::cents(99999999 - i) : Money())},
                                      {"Bakiye", money(Money::cents(99999999 - i))},
                                      {"Ekleyen", customerName(i)},
                                      {"Saat", at(i).time()},
                                      {"AlisFiyati", money(amount(i + 1))},
                                      {"SatisFiyati", money(amount(i))}});

    // The counter's operations, named as long as a shop names them and priced in ten digits, and its
    // four templates, named as long as a name.
    const char* const operations[] = {
        "ZEYTİN SIKIM", "SOĞUK SIKIM ÖZEL PARTİ", "ÇEKİRDEK AYIKLAMA VE İNCE ÖĞÜTME", "YIKAMA", "KURUTMA", "ÖĞÜTME",
        "ELEME",        "PAKETLEME ŞİŞELEME"};
    // The values in a braced list are evaluated from left to right, so Sira is stored before the
    // price raises the counter. Moving Fiyat above Sira would shift the numbering by one. The
    // fifth operation gets amount(5), the largest.
    int sira = 1;
    for (const char* op : operations)
        db.insert("YapilacakIslemler", {{"YapilacakIslemAdi", QString::fromUtf8(op)},
                                        {"Sira", sira},
                                        {"Fiyat", money(amount(sira++))},
                                        {"IslemicinZelvakMiktari", money(Money::fromInt(1))}});
    const char* const templates[] = {"ZEYTİN SIKIM", "SOĞUK SIKIM ÖZEL PARTİ", "ÇEKİRDEK AYIKLAMA İNCE ÖĞÜTME",
                                     "GÜNLÜK YIKAMA KURUTMA"};
    // Each template takes three neighbouring operations, starting one further on than the template
    // before. islem_no is the operation's place counted from 1, equal to its Sira above: the last
    // row, t = 3 and k = 2, is "ÖĞÜTME" with number 6.
    for (int t = 0; t < 4; ++t)
        for (int k = 0; k < 3; ++k)
            db.insert(QStringLiteral("islemSablon%1").arg(t + 1),
                      {{"sablon_buton_adi", ofLength(QString::fromUtf8(templates[t]), NameLength)},
                       {"islem_adi", QString::fromUtf8(operations[(t + k) % 8])},
                       {"islem_no", (t + k) % 8 + 1}});

    // Orders in preparation, ready and delivered, taken in today.
    qint64 number = 7000001;
    // The order number runs on across the three states and is not reset, so every order has its
    // own and its lines can refer to it.
    for (int state = 0; state < 3; ++state)
        for (int i = 0; i < OrdersPerState; ++i, ++number) {
            // Steps of seven spread the orders over the customers. Unless Customers is a multiple
            // of 7, one state goes through all of them before any comes again.
            const int c = (i * 7 + state) % Customers;
            const Money total = amount(i + state);
            // State 0 sets neither flag, state 1 sets Hazir, and state 2 sets Hazir and Teslimat.
            // TamamlamaTarihi stays null until state 2. Every order carries the same phone,
            // whichever customer it names.
            db.insert("uretim_hizmet", {{"HizmetNo", number},
                                        {"MusteriAdi", customerName(c)},
                                        {"MusteriTelefon", phone},
                                        {"MusteriNo", c + 1},
                                        {"ZelvakMiktari", money(Money::cents(123456750 + 100 * i))},
                                        {"Tutar", money(total)},
                                        {"indirim", money(Money::cents(12345678901LL))},
                                        {"ParaAlindi", i % 2},
                                        {"Hazir", state > 0 ? 1 : 0},
                                        {"Teslimat", state > 1 ? 1 : 0},
                                        {"VerilisTarihi", at(i)},
                                        {"TeslimatTarihi", QDateTime(today.addDays(i % 12), QTime(17, 45))},
                                        {"TamamlamaTarihi", state > 1 ? at(i + 1) : QVariant()},
                                        {"Tarih", at(i)},
                                        {"islemTipi", QStringLiteral("Kredi Kartı")},
                                        {"nakit", money(total)},
                                        {"SiparisNotu", note(i)}});
            // The first order in preparation is a long receipt, for its edit window.
            const int lines = state == 0 && i == 0 ? OrderLinesLongest : 3;
            // The tutar of a line comes from amount(), not from miktar times fiyat, and the lines
            // do not add up to the order's Tutar. Do not use these rows to check sums.
            for (int k = 0; k < lines; ++k)
                db.insert("uretim_hizmette_islemler", {{"IslemAdi", QString::fromUtf8(operations[(i + k) % 8])},
                                                       {"miktar", money(Money::cents(123456750))},
                                                       {"fiyat", money(Money::cents(123456789))},
                                                       {"tutar", money(amount(i + k))},
                                                       {"HizmetNo", number},
                                                       {"tarih", at(i)}});
        }

    // Till receipts of today with their lines and payments.
    for (int i = 0; i < Receipts; ++i) {
        // The receipt number ties the four tables below together. Satislar and SatilanUrunler get
        // it as a number, satisHareketleri as text.
        const qint64 receipt = 7000001 + i;
        const int c = i % Customers;
        db.insert("Satislar", {{"SatisNo", receipt},
                               {"MusteriNo", c + 1},
                               {"MusteriAdi", note(i)},
                               {"SatisTarihi", today},
                               {"SatisSaati", at(i).time().toString(QStringLiteral("HH:mm:ss"))},
                               {"ToplamTutar", money(amount(i))},
                               {"Kazanc", money(amount(i + 3))},
                               {"SatisTipi", QStringLiteral("Kredi Kartı")}});
        // Four consecutive products, going back to the first after the last. The remainder is
        // counted from 0, so one is added for UrunNo but not for productName().
        for (int k = 0; k < 4; ++k)
            db.insert("SatilanUrunler", {{"SatisNo", receipt},
                                         {"UrunNo", (i + k) % Products + 1},
                                         {"UrunAdi", productName((i + k) % Products)},
                                         {"BirimAdedi", money(Money::cents(99999))},
                                         {"UrunSatisTutari", money(amount(i + k))},
                                         {"BirimSatisFiyati", money(amount(i + k + 1))},
                                         {"SatisTarihi", today},
                                         {"MusteriNo", c + 1},
                                         {"MusteriAdi", customerName(c)}});
        // The whole total of the receipt is paid by card: kart is the same amount(i) as
        // ToplamTutar.
        db.insert("satisHareketleri", {{"satisNo", QString::number(receipt)},
                                       {"tarih", today},
                                       {"DetayliTarih", at(i)},
                                       {"kart", money(amount(i))},
                                       {"indirim", money(amount(i + 3))}});
        // The returned product is the one on the receipt's first line, where k is 0.
        db.insert("Uruniade", {{"UrunAdi", productName(i % Products)},
                               {"UrunNo", QString::number(i % Products + 1)},
                               {"AlisAdedi", 99999},
                               {"MusteriNo", QString::number(c + 1)},
                               {"MusteriAdi", customerName(c)},
                               {"Tarih", today},
                               {"DetayliTarih", at(i)},
                               {"Tutar", money(amount(i))},
                               {"fiyat", money(amount(i + 1))}});
    }

    // The first customer's account: sales, orders, collections and payments, a balance each time.
    const char* const kinds[] = {"POS Satış", "Üretim Hizmet", "Tahsilat", "Ödeme", "POS İade"};
    for (int i = 0; i < Movements; ++i) {
        const bool debt = i % 5 < 2;
        db.insert("cariHareketleri", {{"Tarih", today},
                                      {"DetayliTarih", at(i)},
                                      {"HareketTipi", QString::fromUtf8(kinds[i % 5])},
                                      {"islemTipi", QStringLiteral("Kredi Kartı")},
                                      {"Aciklama", note(i)},
                                      {"Borc", debt ? money(amount(i)) : money(Money())},
                                      {"Alacak", debt ? money(Money()) : money(amount(i))},
                                      {"Bakiye", money(amount(i + 1))},
                                      {"MusteriAdi", customerName(0)},
                                      {"MusteriNo", QStringLiteral("1")},
                                      {"SatisNo", QString::number(7000001 + i)},
                                      {"HizmetTutar", money(amount(i))},
                                      {"ZelvakMiktari", money(Money::cents(123456750))}});
    }
    // Odd rows are card collections and even rows cash payments, shared among the first three
    // customers. With index 0 and index 5 both columns reach the largest amount. The date
    // 1899-12-30 in saat is day zero of OLE dates, which marks a value that is a time alone.
    for (int i = 0; i < FinanceRows; ++i)
        db.insert("Finans", {{"MusteriNo", i % 3 + 1},
                             {"Tarih", today},
                             {"saat", QDateTime(QDate(1899, 12, 30), at(i).time())},
                             {"MusteriAdi", customerName(i % 3)},
                             {"islemTipi", i % 2 ? QStringLiteral("Kredi Kartı") : QStringLiteral("Nakit")},
                             {"TahsilatMiktari", money(i % 2 ? amount(i) : Money())},
                             {"OdemeMiktari", money(i % 2 ? Money() : amount(i))},
                             {"Aciklama", note(i)},
                             {"bakiye", money(amount(i + 1))},
                             {"indirim", money(amount(i + 2))}});
    // Two of the three hold slots of the counter and of the till taken, as their windows park a
    // sale: its lines worth the largest amount together; the third slot free.
    for (int slot = 1; slot <= 2; ++slot)
        for (int k = 0; k < 3; ++k) {
            const QString id = QString::number(k + 1);
            const QString part = Money::cents(333333333333LL).toPlainText();
            db.insert(QStringLiteral("BeklemeHizmetTablo%1").arg(slot),
                      {{"Alan1", id},
                       {"Alan2", customerName(slot)},
                       {"Alan3", id},
                       {"Alan4", QString::fromUtf8(operations[k])},
                       {"Alan5", QStringLiteral("2700")},
                       {"Alan6", phone},
                       {"Alan7", Money::cents(123456789).toPlainText()},
                       {"Alan8", part},
                       {"Alan9", QStringLiteral("8100")}});
            // The parked receipts carry the numbers 7000002 and 7000003, one for each slot, and
            // the three lines of a slot share theirs.
            db.insert(QStringLiteral("BeklemeTablo%1").arg(slot), {{"Alan1", id},
                                                                   {"Alan3", QString::number(7000001 + slot)},
                                                                   {"Alan4", productName(k)},
                                                                   {"Alan5", QStringLiteral("1")},
                                                                   {"Alan6", note(k)},
                                                                   {"Alan7", part},
                                                                   {"Alan8", part},
                                                                   {"Alan9", part}});
        }

    // The business profile as long as its boxes take, and the SMS account with its messages.
    db.update("Ureticiler",
              {{"UreticiAdi",
                ofLength(QStringLiteral("GÜNEŞLİ ZEYTİNYAĞI VE ÇEKİRDEK İŞLETMESİ ÖZGÜR ÇİFTÇİLER"), NameLength)},
               {"KisiAdi", customerName(7)},
               {"TelefonNumarasi", QStringLiteral("0532 123 45 67 / 0216 987 6543")},
               {"Adres", note(3)},
               {"EpostaAdresi",
                ofLength(QStringLiteral("siparis.gunesli.zeytinyagi.cekirdek@ornekisletme.com.tr"), NameLength)},
               {"InternetAdresi",
                ofLength(QStringLiteral("https://www.gunesli-zeytinyagi-cekirdek-isletmesi.com.tr"), NameLength)}},
              Filter().eq(QStringLiteral("UreticiNo"), 1));
    // This and the profile above are updates of row 1, not inserts, so both rows must exist before
    // fill() is called.
    db.update("SMS_AYARI",
              {{"API_KUL_NO", QStringLiteral("9876543210")},
               {"API_KUL_ADI", customerName(3)},
               {"API_SIFRE", QStringLiteral("GİZLİ-ŞİFRE-1234567890")},
               {"ORGINATOR", QStringLiteral("GUNESLIZYT")},
               {"SMS_MESAJ_KABUL", note(4)},
               {"SMS_MESAJ_BITTI", note(5)}},
              Filter().eq(QStringLiteral("NO"), 1));

    // Expenses are dated at midnight of the day, without a time of their own, and are all marked
    // paid.
    for (int i = 0; i < Expenses; ++i)
        db.insert("MasrafGiderler", {{"Tarih", QDateTime(today, QTime(0, 0))},
                                     {"Miktar", money(amount(i))},
                                     {"GiderOdendi", true},
                                     {"GiderAdi", customerName(i)},
                                     {"GiderAciklamasi", note(i)}});
}

} // namespace LongestShop
