#include "DataSchema.h"

#include "Clock.h"
#include "Database.h"
#include "MD5.h"
#include "Migration.h"
#include "Money.h"
#include "Numbering.h"
#include "Settings.h"

#include <QHash>
#include <QTime>

#include <limits>

namespace {

using T = ColumnType;

Column autoCol(const char* n) { return {QString::fromUtf8(n), T::Auto}; }
Column longCol(const char* n) { return {QString::fromUtf8(n), T::Long}; }
Column money(const char* n) { return {QString::fromUtf8(n), T::Money}; }
Column text(const char* n, int len = 255) { return {QString::fromUtf8(n), T::Text, len}; }
Column memo(const char* n) { return {QString::fromUtf8(n), T::Memo}; }
Column moment(const char* n) { return {QString::fromUtf8(n), T::DateTime}; }
Column yesNo(const char* n) { return {QString::fromUtf8(n), T::YesNo}; }
Column decimal(const char* n) { return {QString::fromUtf8(n), T::Decimal}; }

QList<Column> alanTexts(int from, int to)
{
    QList<Column> cols;
    for (int i = from; i <= to; ++i)
        cols << Column{QStringLiteral("Alan%1").arg(i), T::Text, 255};
    return cols;
}

// Kimlik and Alan1 to Alan10: the hold slots and the scratch tables.
Table slotTable(const char* name)
{
    return Table(QString::fromUtf8(name), QList<Column>{autoCol("Kimlik")} + alanTexts(1, 10));
}

QList<Column> orderColumns(bool cancelled)
{
    QList<Column> c{autoCol("islemID"),   text("MusteriAdi"),      text("MusteriTelefon"),   money("ZelvakMiktari"),
                    money("Tutar"),       money("indirim"),        longCol("ParaAlindi"),    longCol("Hazir"),
                    longCol("Teslimat"),  moment("VerilisTarihi"), moment("TeslimatTarihi"), moment("TamamlamaTarihi"),
                    text("KullaniciAdi"), longCol("SMS"),          longCol("MusteriNo"),     text("islemTipi"),
                    moment("Tarih"),      longCol("HizmetNo")};
    if (cancelled)
        c << moment("İptal_Tarihi");
    c << money("nakit") << money("kart") << money("borc") << text("SiparisNotu");
    return c;
}

QList<Column> orderLineColumns()
{
    return {autoCol("ID"),  text("IslemAdi"),    money("miktar"), money("fiyat"),
            money("tutar"), longCol("HizmetNo"), moment("tarih")};
}

QList<Column> productColumnsUpToLimit()
{
    return {autoCol("UrunNo"),        longCol("UstKategori"),      text("UrunAdi", 50),
            text("UrunAciklamasi"),   longCol("KategoriNo"),       longCol("UreticiNo"),
            text("SeriNumarasi"),     moment("SonKullanmaTarihi"), money("StoktakiBirimMiktari"),
            money("BirimAlisFiyati"), money("BirimSatisFiyati"),   money("BarkodFiyat2"),
            text("GrupAdi"),          text("URUN_RESIM"),          text("HIZLIBUTON_NO"),
            text("BUTON_RENK"),       money("BirimSatisFiyati2"),  money("LIMIT")};
}

QList<Table> tables()
{
    QList<Table> t;

    // --- the service counter and its orders
    t << Table("uretim_hizmet", orderColumns(false));
    t << Table("uretim_hizmette_islemler", orderLineColumns());
    t << Table("uretim_hizmet_iptal", orderColumns(true));
    t << Table("uretim_hizmette_islemler_iptal", orderLineColumns());
    t << Table("gecici_uretim_hizmet",
               {autoCol("ID"), text("IslemAdi"), money("miktar"), money("fiyat"), money("tutar"), longCol("islemID")});
    t << slotTable("BeklemeHizmetTablo1") << slotTable("BeklemeHizmetTablo2") << slotTable("BeklemeHizmetTablo3");
    t << Table("YapilacakIslemler", {autoCol("no"), text("YapilacakIslemAdi"), longCol("Sira"), money("Fiyat"),
                                     money("IslemicinZelvakMiktari")});
    for (int i = 1; i <= 4; ++i)
        t << Table(QStringLiteral("islemSablon%1").arg(i),
                   {autoCol("NO"), text("sablon_buton_adi"), text("islem_adi"), longCol("islem_no")});

    // --- business, SMS and users
    QList<Column> uretici{autoCol("UreticiNo"),
                          text("UreticiAdi", 50),
                          text("KisiAdi", 50),
                          text("KisiUnvani", 50),
                          text("Adres"),
                          text("Sehir", 50),
                          text("PostaKodu", 20),
                          text("Ulke", 50),
                          text("TelefonNumarasi", 30),
                          text("FaksNumarasi", 30),
                          text("InternetAdresi", 50),
                          text("EpostaAdresi", 50),
                          memo("Notlar")};
    for (int i = 1; i <= 5; ++i)
        uretici << Column{QStringLiteral("Alan%1").arg(i), T::Long};
    uretici << money("ToplamKapasite") << money("AraKapasite") << money("SonucKapasite") << money("kapasiteAdetteSure")
            << moment("SonRandevuTarihi") << moment("SonRandevuSaati") << text("DetaliSonRandevuTarihi")
            << moment("AcilisSaati") << moment("KapanisSaati") << longCol("BirGunSonraRandevu")
            << longCol("KapasiteYenile") << longCol("PazarGunuAktiflik") << longCol("SiparisNotu");
    t << Table("Ureticiler", uretici);

    t << Table("SMS_AYARI",
               {autoCol("NO"), text("API_KUL_NO"), text("API_KUL_ADI"), text("API_SIFRE"), text("ORGINATOR"),
                text("SMS_MESAJ_KABUL"), text("SMS_MESAJ_BITTI"), longCol("SMS_KABUL_ISIM"), longCol("SMS_KABUL_TARIH"),
                longCol("SMS_BITT_ISIM"), longCol("AKTIFLIK"), longCol("SMS_KABUL_KG"), longCol("SMS_HATAKODU_UYARI"),
                longCol("SMS_OK_UYARI"), longCol("SMS_OK2_UYARI")});
    t << Table("TopluSMS", {autoCol("NO"), text("MusteriAdiSoyadi"), text("Telefon"), text("KaraListe")});
    t << Table("Kullanicilar",
               {autoCol("no"), text("KullaniciAdi"), text("Sifre"), text("Yetki"), moment("OlusturmaTarih"),
                text("KullaniciTipi"), text("GuvenlikSorusu"), text("GuvenlikCevabi")});
    QList<Column> plu{autoCol("no")};
    for (int i = 1; i <= 14; ++i)
        plu << Column{QStringLiteral("PLU%1").arg(i), T::Text, 255};
    plu << text("PLURENK") << text("PULUHIZLITUSLAR") << text("ANYDESK_KONUM") << text("WHATSAPP_ILETISIM")
        << text("GOOGLE_DEGERLENDIR");
    t << Table("PLUBASLIKTUSLARI", plu);
    t << slotTable("Tablo3");
    t << Table("YEDEK_1", QList<Column>{autoCol("Kimlik")} + alanTexts(1, 12) +
                              QList<Column>{money("Alan13"), money("Alan14"), money("Alan15")} + alanTexts(16, 20));

    // --- customers and accounts
    t << Table("Musteriler", {autoCol("MusteriNo"),
                              text("AdiSoyadi", 50),
                              text("BabaAdi", 50),
                              text("SirketAdi", 50),
                              text("FaturaAdresi"),
                              text("TelefonNumarasi", 30),
                              text("FaksNumarasi", 30),
                              money("ToplamBorc"),
                              text("MusteriTipi"),
                              text("MusteriGrubAdi"),
                              longCol("MusteriGrupNo"),
                              text("KullaniciAdi"),
                              text("KullaniciTuru"),
                              text("VergiNo"),
                              text("mail"),
                              moment("OdemeTarihi"),
                              text("FirmaAdi"),
                              text("Aciklama"),
                              text("Tel2"),
                              text("VergiDairesi")});
    t << Table("cariHareketleri",
               {autoCol("no"), moment("Tarih"), text("BelgeNo"), text("HareketTipi"), text("Aciklama"), money("Borc"),
                money("Alacak"), money("Bakiye"), text("islemTipi"), text("MusteriAdi"), text("MusteriNo"),
                text("SatisNo"), moment("DetayliTarih"), text("KullaniciAdi"), text("KullaniciTuru"),
                money("HizmetTutar"), money("ZelvakMiktari")});
    t << Table("Finans",
               {autoCol("FinansNo"), longCol("MusteriNo"), moment("Tarih"), text("MusteriAdi"), text("islemTipi"),
                money("TahsilatMiktari"), money("OdemeMiktari"), text("Aciklama"), money("bakiye"),
                text("KullaniciAdi"), text("KullaniciTuru"), moment("saat"), money("indirim"), longCol("deger")});
    t << Table("Odemeler", {autoCol("OdemeNo"), longCol("MusteriNo"), money("OdemeMiktari"), moment("OdemeTarihi")});

    // --- products, stock and till sales
    t << Table("Urunler",
               productColumnsUpToLimit() + QList<Column>{text("marka"), text("model"), text("renk"), text("beden")});
    t << Table("UrunHareketleri",
               {autoCol("No"), moment("Tarih"), text("UrunAdi"), longCol("UrunNo"), money("Giris"), money("Cikis"),
                money("Bakiye"), text("Ekleyen"), moment("Saat"), money("AlisFiyati"), money("SatisFiyati")});
    t << Table("Satislar", {autoCol("SatisNom"), longCol("MusteriNo"), moment("SatisTarihi"), money("ToplamTutar"),
                            text("MusteriAdi"), money("Kazanc"), longCol("Birim"), money("AlisFiyati"),
                            money("SatisFiyati"), yesNo("Nakit"), text("SatisSaati"), text("KullaniciAdi"),
                            text("KullaniciTipi"), text("SatisTipi"), longCol("deger"), longCol("SatisNo")});
    t << Table("SatilanUrunler",
               {autoCol("UrunSatisNo"), longCol("SatisNo"), longCol("UrunNo"), text("UrunAdi", 50), money("BirimAdedi"),
                money("UrunSatisTutari"), money("Kazanc"), money("BirimAlisFiyati"), money("BirimSatisFiyati"),
                moment("SatisTarihi"), longCol("MusteriNo"), text("MusteriAdi"), yesNo("Nakit"), text("barkod"),
                longCol("deger")});
    t << Table("satisHareketleri",
               {autoCol("no"), money("borc"), money("kart"), money("nakit"), text("satisNo"), moment("tarih"),
                money("indirim"), money("paraUstu"), money("alinanPara"), text("KullaniciTuru"), text("KullaniciAdi"),
                moment("DetayliTarih"), longCol("deger"), money("internet")});
    t << Table("GeciciSatilanUrunler",
               {autoCol("UrunSatisNo"), longCol("SatisNo"), longCol("UrunNo"), text("UrunAdi", 50),
                text("UrunAciklamasi"), decimal("BirimAdedi"), money("BirimSatisFiyati"), money("UrunSatisTutari"),
                money("Kazanc"), text("MusteriAdi"), money("AlisFiyati"), text("MasaAdi"), text("barkod")});
    t << Table("Uruniade", {autoCol("No"), text("UrunAdi"), longCol("KategoriNo"), text("SeriNumarasi"),
                            longCol("AlisAdedi"), text("MusteriNo"), text("MusteriAdi"), text("KategoriAdi"),
                            text("UrunNo"), moment("Tarih"), moment("DetayliTarih"), money("Tutar"), money("fiyat"),
                            text("KullaniciAdi"), text("KullaniciTuru"), longCol("deger")});
    t << slotTable("BeklemeTablo1") << slotTable("BeklemeTablo2") << slotTable("BeklemeTablo3");
    t << Table("MasrafGiderler", {autoCol("Kimlik"), moment("Tarih"), money("Miktar"), yesNo("GiderOdendi"),
                                  text("GiderAciklamasi"), text("GiderAdi"), longCol("deger")});
    t << slotTable("Tablo1") << slotTable("Tablo2");
    t << Table("Kategoriler", {autoCol("KategoriNo"), text("KategoriAdi", 50), money("KategoriKDVorani"),
                               longCol("FiyatlaSat"), money("Kar")});
    t << Table("Tablo4", productColumnsUpToLimit());
    QList<Column> gun{autoCol("NO")};
    for (const char* n :
         {"CIRO", "KAR", "IADE", "NAKITSATIS", "KARTLISATIS", "BORCLUSATIS", "INDIRIM", "MASRAFLAR", "SATISSAYISI",
          "TAHSILATNAKIT", "TAHSILATKART", "TAHSILATCEK", "ODEMENAKIT", "ODEMEKART", "ODEMECEK"})
        gun << text(n);
    gun << moment("TARIH") << moment("SAAT") << moment("DETAYLITARIH") << text("KULLANICI") << text("INTERNETSATIS");
    t << Table("GunSonlari", gun);

    // --- what the program keeps of its own (version 9): the exchange credits standing on the till,
    // and the highest number each numbering has given
    t << Table(ExchangeCreditTable, {autoCol("id"), longCol("receipt"), money("amount"), moment("given")});
    t << Table(GivenNumbersTable, {text("name", 50), longCol("highest")});
    return t;
}

Index idx(const char* table, QStringList cols, bool unique = false)
{
    return Index{QStringLiteral("ix_%1_%2").arg(QString::fromUtf8(table), cols.join(QLatin1Char('_'))),
                 QString::fromUtf8(table), cols, unique};
}

// Version 2: what the order lists ask for. The open lists by state, in intake order or in a
// delivery-date range; the order search's ranges.
QList<Index> listIndexes()
{
    return {
        idx("uretim_hizmet", {"Teslimat", "Hazir", "VerilisTarihi"}),
        idx("uretim_hizmet", {"Teslimat", "Hazir", "TeslimatTarihi"}),
        idx("uretim_hizmet", {"ZelvakMiktari"}),
        idx("uretim_hizmet", {"Tutar"}),
    };
}

// Version 2: texts looked up and searched without regard to case.
const QList<QPair<const char*, const char*>> foldedColumns{
    {"Musteriler", "AdiSoyadi"},
    {"uretim_hizmet", "MusteriAdi"},
    {"uretim_hizmet", "MusteriTelefon"},
};

// Version 3: the till opens its quick buttons by number; the cash summary and the reports
// filter sales, payments, finance, returns and expenses by date.
QList<Index> tillAndBackOfficeIndexes()
{
    return {
        idx("Urunler", {"HIZLIBUTON_NO"}), idx("Satislar", {"SatisTarihi"}), idx("satisHareketleri", {"tarih"}),
        idx("Finans", {"Tarih"}),          idx("Uruniade", {"Tarih"}),       idx("MasrafGiderler", {"Tarih"}),
    };
}

// Version 4: the order search finds receipt numbers and the cancelled orders' names and phones
// through folded copies too, and the figures beside the order lists are kept per state.
const QList<QPair<const char*, const char*>> laterFoldedColumns{
    {"uretim_hizmet", "HizmetNo"},
    {"uretim_hizmet_iptal", "MusteriAdi"},
    {"uretim_hizmet_iptal", "MusteriTelefon"},
    {"uretim_hizmet_iptal", "HizmetNo"},
};

// Version 5: the counter narrows its customers to the chosen one's phone number ("contains").
const QList<QPair<const char*, const char*>> phoneFoldedColumns{
    {"Musteriler", "TelefonNumarasi"},
};

// Version 6: the till's first sale reads the highest receipt number kept as text from an index, and
// the returns window finds a receipt by its number through the folded copy's trigram index.
QList<Index> receiptNumberIndexes()
{
    QList<Index> indexes;
    for (const StoredNumbers& s : tillTextNumbers())
        indexes << numberIndex(s);
    return indexes;
}

const QList<QPair<const char*, const char*>> receiptFoldedColumns{
    {"Satislar", "SatisNo"},
};

// Version 7: the back office on ten years of data. The movement report sums a product's sale lines
// by its index; the hub and the statement read a customer's movements in date order; the customer
// lists read their names in alphabetical order from a sort key; the cash summary adds up a row per
// day of each table it totals.
QList<Index> backOfficeIndexes()
{
    return {
        idx("SatilanUrunler", {"UrunNo", "SatisNo", "BirimAdedi"}),
        idx("cariHareketleri", {"MusteriNo", "DetayliTarih"}),
        idx("cariHareketleri", {"MusteriNo", "Tarih", "DetayliTarih"}),
        // The cash summary's receipts of a period in number order without reading their rows.
        idx("Satislar", {"SatisTarihi", "SatisNo"}),
    };
}

const QList<QPair<const char*, const char*>> sortKeyColumns{
    {"Musteriler", "AdiSoyadi"},
};

// Texts typed, pasted or scanned are kept without the characters nobody sees: barcodes and phone
// numbers as a scanner or a keypad types them, names on one line. The rows that copy a product's
// or a customer's name, phone or barcode keep them the same way, so a copy equals what it copies.
struct KeptForm
{
    const char* table;
    const char* column;
    TextForm form;
};
const QList<KeptForm> keptForms{
    {"Urunler", "SeriNumarasi", TextForm::Code},
    {"Urunler", "UrunAdi", TextForm::Name},
    {"Musteriler", "AdiSoyadi", TextForm::Name},
    {"Musteriler", "TelefonNumarasi", TextForm::Code},
    {"uretim_hizmet", "MusteriAdi", TextForm::Name},
    {"uretim_hizmet", "MusteriTelefon", TextForm::Code},
    {"uretim_hizmet_iptal", "MusteriAdi", TextForm::Name},
    {"uretim_hizmet_iptal", "MusteriTelefon", TextForm::Code},
    {"cariHareketleri", "MusteriAdi", TextForm::Name},
    {"Finans", "MusteriAdi", TextForm::Name},
    {"Satislar", "MusteriAdi", TextForm::Name},
    {"SatilanUrunler", "UrunAdi", TextForm::Name},
    {"SatilanUrunler", "MusteriAdi", TextForm::Name},
    {"SatilanUrunler", "barkod", TextForm::Code},
    {"GeciciSatilanUrunler", "UrunAdi", TextForm::Name},
    {"GeciciSatilanUrunler", "MusteriAdi", TextForm::Name},
    {"GeciciSatilanUrunler", "barkod", TextForm::Code},
    {"UrunHareketleri", "UrunAdi", TextForm::Name},
    {"Uruniade", "UrunAdi", TextForm::Name},
    {"Uruniade", "SeriNumarasi", TextForm::Code},
    {"Uruniade", "MusteriAdi", TextForm::Name},
};

QList<KeptSums> cashDaySums()
{
    const auto byDay = [](const char* table, const char* day, QStringList groupBy, QStringList sums,
                          QStringList bounds = {}) {
        KeptSums k{QString::fromUtf8(table), std::move(groupBy), std::move(sums)};
        k.day = QString::fromUtf8(day);
        k.bounds = std::move(bounds);
        return k;
    };
    return {
        byDay("Satislar", "SatisTarihi", {}, {"ToplamTutar", "Kazanc", "AlisFiyati"}, {"SatisNo"}),
        byDay("satisHareketleri", "tarih", {}, {"nakit", "kart", "borc", "internet"}),
        byDay("Finans", "Tarih", {"islemTipi", "deger"}, {"indirim", "TahsilatMiktari", "OdemeMiktari"}, {"FinansNo"}),
        byDay("Uruniade", "Tarih", {}, {"Tutar"}),
        byDay("MasrafGiderler", "Tarih", {}, {"Miktar"}),
    };
}

// Version 10: the movement report's stock sums are read from an index holding the amounts, not
// from each of the product's movements; the customer lists sorted by phone number read the
// number's index in order (see PlainOrderColumn).
QList<Index> stockSumIndexes()
{
    return {
        idx("UrunHareketleri", {"UrunNo", "Giris", "Cikis"}),
    };
}

const QList<QPair<const char*, const char*>> plainOrderColumns{
    {"Musteriler", "TelefonNumarasi"},
};

// Version 11: the movement report's quantity sold over all records is read from a row per product
// kept beside the sale lines (`tz_sold_SatilanUrunler`: the product, its lines and their
// `BirimAdedi` in two parts, as KeptSums keeps them), not from each of the product's lines and its
// receipt. A line counts while its receipt is stored, as the report's join of lines and receipts
// counts it, so triggers on both tables keep the rows: a line coming or going, a receipt coming or
// going with the lines it already has.
// A row going into or out of the kept figures.
enum class Change { Add, Take };

// With `forget`: what the delete triggers of each of the two tables do, by table.
QStringList soldSumsSql(QHash<QString, QString>* forget = nullptr)
{
    const QString s = quoteIdentifier(SoldSumsTable);
    const auto amount = [](const QString& v) { return QStringLiteral("CAST(ifnull(%1, 0) AS INTEGER)").arg(v); };
    const auto high = [&](const QString& v) { return QStringLiteral("(%1 / 4294967296)").arg(amount(v)); };
    const auto low = [&](const QString& v) { return QStringLiteral("(%1 % 4294967296)").arg(amount(v)); };
    const auto receipt = [](const char* row) {
        return QStringLiteral("EXISTS (SELECT 1 FROM \"Satislar\" WHERE \"SatisNo\" = %1.\"SatisNo\")")
            .arg(QLatin1String(row));
    };
    // One line in or out of its product's row, while its receipt is stored.
    const auto line = [&](const char* row, Change change) {
        const QLatin1String sign(change == Change::Add ? "+" : "-");
        const QString r = QLatin1String(row);
        const QString when = QStringLiteral("%1.\"UrunNo\" IS NOT NULL AND %2").arg(r, receipt(row));
        QString sql;
        if (change == Change::Add)
            sql =
                QStringLiteral(
                    "INSERT INTO %1 (\"UrunNo\", n, sum_hi_BirimAdedi, sum_lo_BirimAdedi) SELECT %2.\"UrunNo\", 0, 0, 0 "
                    "WHERE %3 AND NOT EXISTS (SELECT 1 FROM %1 WHERE \"UrunNo\" = %2.\"UrunNo\"); ")
                    .arg(s, r, when);
        sql += QStringLiteral("UPDATE %1 SET n = n %2 1, sum_hi_BirimAdedi = sum_hi_BirimAdedi %2 %3, "
                              "sum_lo_BirimAdedi = sum_lo_BirimAdedi %2 %4 WHERE \"UrunNo\" = %5.\"UrunNo\" AND %6; ")
                   .arg(s, sign, high(r + QStringLiteral(".\"BirimAdedi\"")),
                        low(r + QStringLiteral(".\"BirimAdedi\"")), r, when);
        if (change == Change::Take)
            sql += QStringLiteral("DELETE FROM %1 WHERE \"UrunNo\" = %2.\"UrunNo\" AND n = 0; ").arg(s, r);
        return sql;
    };
    // Every line of a receipt in or out of its products' rows.
    const auto receiptLines = [&](const char* row, Change change) {
        const QLatin1String sign(change == Change::Add ? "+" : "-");
        const QString lines =
            QStringLiteral("\"SatilanUrunler\" l WHERE l.\"SatisNo\" = %1.\"SatisNo\" AND l.\"UrunNo\" IS NOT NULL")
                .arg(QLatin1String(row));
        QString sql;
        if (change == Change::Add)
            sql =
                QStringLiteral(
                    "INSERT INTO %1 (\"UrunNo\", n, sum_hi_BirimAdedi, sum_lo_BirimAdedi) SELECT DISTINCT l.\"UrunNo\", 0, 0, 0 "
                    "FROM %2 AND NOT EXISTS (SELECT 1 FROM %1 k WHERE k.\"UrunNo\" = l.\"UrunNo\"); ")
                    .arg(s, lines);
        const auto part = [&](const QString& what) {
            return QStringLiteral("(SELECT %1 FROM %2 AND l.\"UrunNo\" = %3.\"UrunNo\")").arg(what, lines, s);
        };
        sql += QStringLiteral(
                   "UPDATE %1 SET n = n %2 %3, sum_hi_BirimAdedi = sum_hi_BirimAdedi %2 %4, "
                   "sum_lo_BirimAdedi = sum_lo_BirimAdedi %2 %5 WHERE \"UrunNo\" IN (SELECT l.\"UrunNo\" FROM %6); ")
                   .arg(s, sign, part(QStringLiteral("count(*)")),
                        part(QStringLiteral("sum(%1)").arg(high(QStringLiteral("l.\"BirimAdedi\"")))),
                        part(QStringLiteral("sum(%1)").arg(low(QStringLiteral("l.\"BirimAdedi\"")))), lines);
        if (change == Change::Take)
            sql += QStringLiteral("DELETE FROM %1 WHERE n = 0 AND \"UrunNo\" IN (SELECT l.\"UrunNo\" FROM %2); ")
                       .arg(s, lines);
        return sql;
    };
    const auto trigger = [&](const char* suffix) { return quoteIdentifier(SoldSumsTable + QLatin1String(suffix)); };
    if (forget) {
        forget->insert(QStringLiteral("SatilanUrunler"), line("old", Change::Take));
        forget->insert(QStringLiteral("Satislar"), receiptLines("old", Change::Take));
    }
    return {
        QStringLiteral(
            "CREATE TABLE %1 (\"UrunNo\" INTEGER, n INTEGER, sum_hi_BirimAdedi BIGINT, sum_lo_BirimAdedi BIGINT)")
            .arg(s),
        QStringLiteral("CREATE UNIQUE INDEX %1 ON %2 (\"UrunNo\")").arg(trigger("_product"), s),
        // Added up part by part: the filling cannot leave 64 bits either.
        QStringLiteral(
            "INSERT INTO %1 (\"UrunNo\", n, sum_hi_BirimAdedi, sum_lo_BirimAdedi) SELECT l.\"UrunNo\", count(*), "
            "sum(%2), sum(%3) FROM \"SatilanUrunler\" l JOIN \"Satislar\" r ON r.\"SatisNo\" = l.\"SatisNo\" "
            "WHERE l.\"UrunNo\" IS NOT NULL GROUP BY l.\"UrunNo\"")
            .arg(s, high(QStringLiteral("l.\"BirimAdedi\"")), low(QStringLiteral("l.\"BirimAdedi\""))),
        QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON \"SatilanUrunler\" BEGIN %2 END")
            .arg(trigger("_ai"), line("new", Change::Add)),
        QStringLiteral("CREATE TRIGGER %1 AFTER DELETE ON \"SatilanUrunler\" BEGIN %2 END")
            .arg(trigger("_ad"), line("old", Change::Take)),
        QStringLiteral(
            "CREATE TRIGGER %1 AFTER UPDATE OF \"SatisNo\", \"UrunNo\", \"BirimAdedi\" ON \"SatilanUrunler\" "
            "BEGIN %2 %3 END")
            .arg(trigger("_au"), line("old", Change::Take), line("new", Change::Add)),
        QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON \"Satislar\" BEGIN %2 END")
            .arg(trigger("_rai"), receiptLines("new", Change::Add)),
        QStringLiteral("CREATE TRIGGER %1 AFTER DELETE ON \"Satislar\" BEGIN %2 END")
            .arg(trigger("_rad"), receiptLines("old", Change::Take)),
        QStringLiteral(
            "CREATE TRIGGER %1 AFTER UPDATE OF \"SatisNo\" ON \"Satislar\" WHEN old.\"SatisNo\" IS NOT new.\"SatisNo\" "
            "BEGIN %2 %3 END")
            .arg(trigger("_rau"), receiptLines("old", Change::Take), receiptLines("new", Change::Add)),
    };
}

QList<KeptSums> orderFigureSums()
{
    const QStringList byState{QStringLiteral("Teslimat"), QStringLiteral("Hazir"), QStringLiteral("ParaAlindi")};
    const QStringList sums{QStringLiteral("ZelvakMiktari"), QStringLiteral("Tutar")};
    return {KeptSums{QStringLiteral("uretim_hizmet"), byState, sums},
            KeptSums{QStringLiteral("uretim_hizmet_iptal"), byState, sums}};
}

// Version 13: the cash summary's service tab over any period of whole days. Its figures add up a
// row per delivery day and state (tz_days_uretim_hizmet: the orders per TeslimatTarihi's day,
// Teslimat and Hazir, their count and sums of ZelvakMiktari, Tutar, nakit, kart, borc and
// indirim), never every order of the period; and its list of handed-over orders, newest intake
// first, walks an index in that order (holding the delivery day, so the walk reads no order).
KeptSums orderDaySums()
{
    KeptSums k{QStringLiteral("uretim_hizmet"),
               {QStringLiteral("Teslimat"), QStringLiteral("Hazir")},
               {QStringLiteral("ZelvakMiktari"), QStringLiteral("Tutar"), QStringLiteral("nakit"),
                QStringLiteral("kart"), QStringLiteral("borc"), QStringLiteral("indirim")}};
    k.day = QStringLiteral("TeslimatTarihi");
    return k;
}

QList<Index> orderDayIndexes()
{
    return {
        idx("uretim_hizmet", {"Teslimat", "Tarih", "TeslimatTarihi"}),
    };
}

QList<Index> indexes()
{
    const QList<Index> all{
        // Order and receipt numbers are never given out twice.
        idx("uretim_hizmet", {"HizmetNo"}, true),
        idx("uretim_hizmet_iptal", {"HizmetNo"}, true),
        idx("Satislar", {"SatisNo"}, true),
        // What the windows look rows up by.
        idx("uretim_hizmet", {"MusteriNo"}),
        // The delivery board sums by intake and by delivery day after every clear of the counter.
        idx("uretim_hizmet", {"VerilisTarihi"}),
        idx("uretim_hizmet", {"TeslimatTarihi"}),
        idx("uretim_hizmette_islemler", {"HizmetNo"}),
        idx("uretim_hizmette_islemler_iptal", {"HizmetNo"}),
        idx("Musteriler", {"AdiSoyadi"}),
        idx("Musteriler", {"TelefonNumarasi"}),
        idx("cariHareketleri", {"MusteriNo"}),
        idx("cariHareketleri", {"SatisNo"}),
        idx("Finans", {"MusteriNo"}),
        idx("Urunler", {"SeriNumarasi"}),
        idx("Urunler", {"UrunAdi"}),
        idx("UrunHareketleri", {"UrunNo"}),
        idx("Satislar", {"MusteriNo"}),
        idx("SatilanUrunler", {"SatisNo"}),
        idx("SatilanUrunler", {"MusteriNo"}),
        idx("satisHareketleri", {"satisNo"}),
        givenNumbersIndex(),
    };
    return all + listIndexes() + tillAndBackOfficeIndexes() + receiptNumberIndexes() + backOfficeIndexes() +
           stockSumIndexes() + orderDayIndexes();
}

// Version 12: the rows SQLite's REPLACE removes are taken out of the kept sums, the quantity sold,
// the folded copies and the sort keys as a deleted row is (see ReplacedRows): a write made with
// the sqlite3 tool as INSERT OR REPLACE left them counting the replaced row for good.
QList<ReplacedRows> replacedRows(const Schema& schema)
{
    QList<ReplacedRows> all;
    const auto of = [&](const QString& table) -> ReplacedRows& {
        for (ReplacedRows& r : all)
            if (r.table == table)
                return r;
        ReplacedRows r{table, {}, {}, {}};
        for (const Index& i : schema.indexes)
            if (i.unique && i.expression.isEmpty() && i.table == table)
                r.uniqueKeys << i.columns;
        all << r;
        return all.last();
    };
    for (const KeptSums& k : schema.keptSums)
        of(k.table).forget << k.forgetSql(*schema.table(k.table));
    QHash<QString, QString> sold;
    soldSumsSql(&sold);
    for (const QString& table : {QStringLiteral("Satislar"), QStringLiteral("SatilanUrunler")})
        of(table).forget << sold.value(table);
    for (const FoldedColumn& f : schema.folded)
        of(f.table).forgetUnlessReused << f.forgetSql();
    for (const SortKeyColumn& k : schema.sortKeys)
        of(k.table).forgetUnlessReused << k.forgetSql();
    return all;
}

// --- Migration steps ---------------------------------------------------------------------------
//
// How a file of an earlier version is brought up to this one: a step per version, in order, each
// run by Database::open in the opening transaction through SchemaChange, which builds every object
// as the schema above declares it and fills it from the rows already stored. The runner raises
// the stored version after each step; the last step's number is the schema's version. To add a
// step: declare its objects with the schema's (so that a new file gets them too), then append
// {N, "what it adds", [](SchemaChange& s) { ... }} below, with its history in a comment.
QList<MigrationStep> migrationSteps()
{
    using S = SchemaChange;
    return {
        // Version 2: indexes for the order lists' conditions and ranges (Teslimat, Hazir with the
        // intake or delivery date; crop quantity; amount), and folded copies of the customers' names
        // and of the orders' names and phones (side tables tz_fold_<table>_<column> with an FTS5
        // trigram index tz_search_<table>_<column>, kept by triggers), so that equality and
        // "contains" on them go through an index.
        {2, "the order lists' indexes, folded names and phones",
         [](S& s) {
             for (const Index& i : listIndexes())
                 s.addIndex(i);
             for (const auto& [table, column] : foldedColumns)
                 s.addFolded(table, column);
             // Statistics for the planner: with them a name search goes by its trigram index even
             // inside a long list of open orders.
             s.analyseAll();
         }},
        // Version 3: indexes on the quick-button numbers and on the dates the cash summary and the
        // reports filter by.
        {3, "the till's and the back office's date indexes",
         [](S& s) {
             for (const Index& i : tillAndBackOfficeIndexes())
                 s.addIndex(i);
         }},
        // Version 4: the receipt numbers of the orders and of the cancelled orders folded (kept as
        // their plain text), and the cancelled orders' names and phones, so that the order search
        // finds a number or a name by index in both lists; and the figures beside the order lists
        // kept per Teslimat, Hazir and ParaAlindi (tz_sums_uretim_hizmet, _iptal): the orders'
        // count and their sums of ZelvakMiktari and Tutar.
        {4, "folded receipt numbers, the order figures kept per state",
         [](S& s) {
             for (const auto& [table, column] : laterFoldedColumns)
                 s.addFolded(table, column, S::WithStatistics);
             for (const KeptSums& k : orderFigureSums())
                 s.addKeptSums(k);
         }},
        // Version 5: the customers' phone numbers folded: the counter, having found a customer by
        // name, narrows its customers to that phone number through the trigram index.
        {5, "folded phone numbers",
         [](S& s) {
             for (const auto& [table, column] : phoneFoldedColumns)
                 s.addFolded(table, column, S::WithStatistics);
         }},
        // Version 6: the till's receipt numbers kept as text indexed by their value (partial
        // indexes on CAST(trim(…) AS INTEGER) over the texts that are numbers), so that the next
        // receipt number is read from the ends of indexes; and the receipts' numbers folded, so that
        // the returns window finds a receipt by three digits or more through the trigram index.
        {6, "the receipt numbers' indexes and folded copy",
         [](S& s) {
             for (const Index& i : receiptNumberIndexes())
                 s.addIndex(i, S::WithStatistics);
             for (const auto& [table, column] : receiptFoldedColumns)
                 s.addFolded(table, column, S::WithStatistics);
         }},
        // Version 7: the back office on ten years of data: the indexes of backOfficeIndexes; a sort
        // key of the customers' names (tz_sort_Musteriler_AdiSoyadi), so that a list sorted by name
        // reads its first page from an index instead of sorting every customer through the
        // collation; and sums kept per day (tz_days_<table>) of the sales, the till's payments,
        // finance (per islemTipi and deger), returns and expenses, so that the cash summary adds up
        // a row per day. On a ten-year shop (1,000,000 receipts, 5,000,000 lines, 2,000,000 account
        // movements) this step takes about 30 seconds.
        {7, "the back office's indexes, the names' sort key, the sums kept per day",
         [](S& s) {
             for (const Index& i : backOfficeIndexes())
                 s.addIndex(i);
             for (const auto& [table, column] : sortKeyColumns)
                 s.addSortKey(table, column);
             for (const KeptSums& k : cashDaySums())
                 s.addKeptSums(k);
             for (const Index& i : backOfficeIndexes())
                 s.analyse(i.name);
         }},
        // Version 8: the receipts' days keep their lowest and highest receipt number as well
        // (lo_SatisNo, hi_SatisNo), and the collections' and payments' days their lowest and highest
        // row (lo_FinansNo, hi_FinansNo), so that a period's receipts in number order and its
        // entries in the order they were written are read within those bounds. The two tables of
        // day sums are made anew: about 2 seconds on a ten-year shop, 12 on one with ten times its
        // receipts.
        {8, "the bounds of each day's receipts and entries",
         [](S& s) {
             for (const KeptSums& k : cashDaySums())
                 if (!k.bounds.isEmpty())
                     s.remakeKeptSums(k, KeptSums::lowest(k.bounds.first()));
         }},
        // Version 9: the exchange credits (tz_exchange_credit) and the highest number each numbering
        // has given (tz_given_numbers) are kept in the file; and every kept sum is held in two parts
        // (see KeptSums), which the earlier triggers, adding with SQLite's "+", could not hold beyond
        // 64 bits (they went on in floating point and kept a wrong figure for good): the sums are
        // made anew from the rows, exact, where sum() refused a file whose rows add up beyond 64 bits.
        {9, "exchange credits, numbers given, sums kept in two parts",
         [](S& s) {
             for (const QString& name : {ExchangeCreditTable, GivenNumbersTable})
                 s.addTable(name);
             s.addIndex(givenNumbersIndex());
             // The last receipt number the settings remember may be one that no row holds any more
             // (a receipt returned whole): from now on the file remembers it too.
             bool ok = false;
             const qint64 last = Settings::read(Ayar::SonSatisNo).trimmed().toLongLong(&ok);
             if (ok && last > 0 && last <= std::numeric_limits<qint32>::max())
                 rememberGiven(s.database(), Ayar::SonSatisNo, last);
             for (const KeptSums& k : orderFigureSums() + cashDaySums())
                 s.remakeKeptSums(k, KeptSums::sumHigh(k.sums.first()));
         }},
        // Version 10: an index of the stock movements holding Giris and Cikis, so that the movement
        // report's sums read one index; and the partial index of the customers whose phone number
        // holds anything but digits (see PlainOrderColumn).
        {10, "the stock sums' index, the phone numbers' plain order",
         [](S& s) {
             for (const Index& i : stockSumIndexes())
                 s.addIndex(i, S::WithStatistics);
             for (const auto& [table, column] : plainOrderColumns)
                 s.addIndex(PlainOrderColumn{QString::fromUtf8(table), QString::fromUtf8(column)}.others(),
                            S::WithStatistics);
         }},
        // Version 11: the movement report's quantity sold over all records is read from a row per
        // product kept beside the sale lines (see soldSumsSql), made anew from the rows whatever a
        // file of an earlier version holds under its names.
        {11, "the quantity sold kept per product",
         [](S& s) {
             Database& db = s.database();
             for (const char* suffix : {"_ai", "_ad", "_au", "_rai", "_rad", "_rau"})
                 db.execute(QStringLiteral("DROP TRIGGER IF EXISTS %1")
                                .arg(quoteIdentifier(SoldSumsTable + QLatin1String(suffix))),
                            {}, {});
             db.execute(QStringLiteral("DROP TABLE IF EXISTS %1").arg(quoteIdentifier(SoldSumsTable)), {}, {});
             for (const QString& sql : soldSumsSql())
                 db.execute(sql, {}, {});
         }},
        // Version 12: the rows REPLACE removes are taken out of the side tables (see replacedRows).
        {12, "the side tables kept in step with REPLACE",
         [](S& s) {
             Database& db = s.database();
             for (const ReplacedRows& r : db.schema().replacedRows) {
                 // Made anew, whatever a file of an earlier version holds under their names.
                 for (const QString& name : r.objectNames())
                     db.execute(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(quoteIdentifier(name)), {}, {});
                 db.execute(QStringLiteral("DROP TABLE IF EXISTS %1").arg(quoteIdentifier(r.copyTable())), {}, {});
                 for (const QString& sql : r.createSql(db.table(r.table)))
                     db.execute(sql, {}, {});
             }
         }},
        // Version 13: the orders' sums kept per delivery day and state, and the index of the
        // handed-over orders in intake order (see orderDaySums). The orders' REPLACE copies take the
        // new sums out as well: made anew.
        {13, "the orders' sums kept per delivery day",
         [](S& s) {
             s.addKeptSums(orderDaySums());
             for (const Index& i : orderDayIndexes())
                 s.addIndex(i, S::WithStatistics);
             Database& db = s.database();
             for (const ReplacedRows& r : db.schema().replacedRows) {
                 if (r.table != orderDaySums().table)
                     continue;
                 for (const QString& name : r.objectNames())
                     db.execute(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(quoteIdentifier(name)), {}, {});
                 db.execute(QStringLiteral("DROP TABLE IF EXISTS %1").arg(quoteIdentifier(r.copyTable())), {}, {});
                 for (const QString& sql : r.createSql(db.table(r.table)))
                     db.execute(sql, {}, {});
             }
         }},
    };
}

void seed(Database& db)
{
    for (const QString& sql : soldSumsSql())
        db.execute(sql, {}, {});
    db.insert("Ureticiler", {{"UreticiNo", 1},
                             {"UreticiAdi", QStringLiteral("TELVORA")},
                             {"Alan1", 0},
                             {"Alan2", 0},
                             {"Alan3", 0},
                             {"Alan4", 0},
                             {"Alan5", 0},
                             {"ToplamKapasite", QVariant::fromValue(Money())},
                             {"AraKapasite", QVariant::fromValue(Money::fromInt(1000))},
                             {"SonucKapasite", QVariant::fromValue(Money())},
                             {"kapasiteAdetteSure", QVariant::fromValue(Money::fromInt(1))},
                             {"AcilisSaati", QTime(8, 0)},
                             {"KapanisSaati", QTime(18, 0)},
                             {"BirGunSonraRandevu", 0},
                             {"KapasiteYenile", 1},
                             {"PazarGunuAktiflik", 1},
                             {"SiparisNotu", 0}});
    db.insert("SMS_AYARI", {{"NO", 1},
                            {"SMS_KABUL_ISIM", 0},
                            {"SMS_KABUL_TARIH", 0},
                            {"SMS_BITT_ISIM", 0},
                            {"AKTIFLIK", 0},
                            {"SMS_KABUL_KG", 0},
                            {"SMS_HATAKODU_UYARI", 0},
                            {"SMS_OK_UYARI", 0},
                            {"SMS_OK2_UYARI", 0}});
    db.insert("PLUBASLIKTUSLARI", {{"no", 1}});
    db.insert("Kullanicilar", {{"no", 1}, {"Sifre", MD5Hesapla(defaultPin())}, {"OlusturmaTarih", Clock::now()}});
}

} // namespace

QString defaultPin() { return Settings::effective(Ayar::VarsayilanSifre); }

const Schema& zelvakSchema()
{
    static const Schema schema = [] {
        Schema s;
        s.tables = tables();
        s.indexes = indexes();
        for (const auto& [table, column] :
             foldedColumns + laterFoldedColumns + phoneFoldedColumns + receiptFoldedColumns)
            s.fold(QString::fromUtf8(table), QString::fromUtf8(column));
        s.keptSums = orderFigureSums() + cashDaySums() + QList<KeptSums>{orderDaySums()};
        for (const auto& [table, column] : sortKeyColumns)
            s.sortBy(QString::fromUtf8(table), QString::fromUtf8(column));
        for (const auto& [table, column] : plainOrderColumns)
            s.orderPlainly(QString::fromUtf8(table), QString::fromUtf8(column));
        for (const KeptForm& k : keptForms)
            s.keepAs(QString::fromUtf8(k.table), QString::fromUtf8(k.column), k.form);
        s.replacedRows = replacedRows(s);
        s.migrations = migrationSteps();
        s.version = s.migrations.last().version;
        s.seed = seed;
        return s;
    }();
    return schema;
}
