/*
 * Checks the database file through its whole life: the tables, indexes and seed rows of a new
 * file, the files that opening refuses, and the update of files of earlier versions. Most tests
 * let env.model() create a file, close it with closeModel(), change it with plain SQL through
 * alter(), and open it again with env.model(), where the checks and the update steps run. The
 * version...Objects() helpers give the DROP statements that turn a new file into an earlier one;
 * most of them build on the list of a later version. Side tables, kept by triggers beside the
 * business tables, are compared with what the rows themselves add up to.
 */
#include "DataSchema.h"
#include "Database.h"
#include "EarlierKeptSums.h"
#include "MD5.h"
#include "Settings.h"
#include "TestEnv.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

namespace {

// The data model as the business describes it, table by table, column by column in order.
// Kinds: a auto, l long, m money, d decimal(18,0), t text(255), tN text(N), memo, dt date-time, yn yes/no.
const char* const Expected = R"(
uretim_hizmet: islemID a, MusteriAdi t, MusteriTelefon t, ZelvakMiktari m, Tutar m, indirim m, ParaAlindi l, Hazir l, Teslimat l, VerilisTarihi dt, TeslimatTarihi dt, TamamlamaTarihi dt, KullaniciAdi t, SMS l, MusteriNo l, islemTipi t, Tarih dt, HizmetNo l, nakit m, kart m, borc m, SiparisNotu t
uretim_hizmette_islemler: ID a, IslemAdi t, miktar m, fiyat m, tutar m, HizmetNo l, tarih dt
uretim_hizmet_iptal: islemID a, MusteriAdi t, MusteriTelefon t, ZelvakMiktari m, Tutar m, indirim m, ParaAlindi l, Hazir l, Teslimat l, VerilisTarihi dt, TeslimatTarihi dt, TamamlamaTarihi dt, KullaniciAdi t, SMS l, MusteriNo l, islemTipi t, Tarih dt, HizmetNo l, İptal_Tarihi dt, nakit m, kart m, borc m, SiparisNotu t
uretim_hizmette_islemler_iptal: ID a, IslemAdi t, miktar m, fiyat m, tutar m, HizmetNo l, tarih dt
gecici_uretim_hizmet: ID a, IslemAdi t, miktar m, fiyat m, tutar m, islemID l
BeklemeHizmetTablo1: Kimlik a, Alan1 t, Alan2 t, Alan3 t, Alan4 t, Alan5 t, Alan6 t, Alan7 t, Alan8 t, Alan9 t, Alan10 t
BeklemeHizmetTablo2: Kimlik a, Alan1 t, Alan2 t, Alan3 t, Alan4 t, Alan5 t, Alan6 t, Alan7 t, Alan8 t, Alan9 t, Alan10 t
BeklemeHizmetTablo3: Kimlik a, Alan1 t, Alan2 t, Alan3 t, Alan4 t, Alan5 t, Alan6 t, Alan7 t, Alan8 t, Alan9 t, Alan10 t
YapilacakIslemler: no a, YapilacakIslemAdi t, Sira l, Fiyat m, IslemicinZelvakMiktari m
islemSablon1: NO a, sablon_buton_adi t, islem_adi t, islem_no l
islemSablon2: NO a, sablon_buton_adi t, islem_adi t, islem_no l
islemSablon3: NO a, sablon_buton_adi t, islem_adi t, islem_no l
islemSablon4: NO a, sablon_buton_adi t, islem_adi t, islem_no l
Ureticiler: UreticiNo a, UreticiAdi t50, KisiAdi t50, KisiUnvani t50, Adres t, Sehir t50, PostaKodu t20, Ulke t50, TelefonNumarasi t30, FaksNumarasi t30, InternetAdresi t50, EpostaAdresi t50, Notlar memo, Alan1 l, Alan2 l, Alan3 l, Alan4 l, Alan5 l, ToplamKapasite m, AraKapasite m, SonucKapasite m, kapasiteAdetteSure m, SonRandevuTarihi dt, SonRandevuSaati dt, DetaliSonRandevuTarihi t, AcilisSaati dt, KapanisSaati dt, BirGunSonraRandevu l, KapasiteYenile l, PazarGunuAktiflik l, SiparisNotu l
SMS_AYARI: NO a, API_KUL_NO t, API_KUL_ADI t, API_SIFRE t, ORGINATOR t, SMS_MESAJ_KABUL t, SMS_MESAJ_BITTI t, SMS_KABUL_ISIM l, SMS_KABUL_TARIH l, SMS_BITT_ISIM l, AKTIFLIK l, SMS_KABUL_KG l, SMS_HATAKODU_UYARI l, SMS_OK_UYARI l, SMS_OK2_UYARI l
TopluSMS: NO a, MusteriAdiSoyadi t, Telefon t, KaraListe t
Kullanicilar: no a, KullaniciAdi t, Sifre t, Yetki t, OlusturmaTarih dt, KullaniciTipi t, GuvenlikSorusu t, GuvenlikCevabi t
PLUBASLIKTUSLARI: no a, PLU1 t, PLU2 t, PLU3 t, PLU4 t, PLU5 t, PLU6 t, PLU7 t, PLU8 t, PLU9 t, PLU10 t, PLU11 t, PLU12 t, PLU13 t, PLU14 t, PLURENK t, PULUHIZLITUSLAR t, ANYDESK_KONUM t, WHATSAPP_ILETISIM t, GOOGLE_DEGERLENDIR t
Tablo3: Kimlik a, Alan1 t, Alan2 t, Alan3 t, Alan4 t, Alan5 t, Alan6 t, Alan7 t, Alan8 t, Alan9 t, Alan10 t
YEDEK_1: Kimlik a, Alan1 t, Alan2 t, Alan3 t, Alan4 t, Alan5 t, Alan6 t, Alan7 t, Alan8 t, Alan9 t, Alan10 t, Alan11 t, Alan12 t, Alan13 m, Alan14 m, Alan15 m, Alan16 t, Alan17 t, Alan18 t, Alan19 t, Alan20 t
Musteriler: MusteriNo a, AdiSoyadi t50, BabaAdi t50, SirketAdi t50, FaturaAdresi t, TelefonNumarasi t30, FaksNumarasi t30, ToplamBorc m, MusteriTipi t, MusteriGrubAdi t, MusteriGrupNo l, KullaniciAdi t, KullaniciTuru t, VergiNo t, mail t, OdemeTarihi dt, FirmaAdi t, Aciklama t, Tel2 t, VergiDairesi t
cariHareketleri: no a, Tarih dt, BelgeNo t, HareketTipi t, Aciklama t, Borc m, Alacak m, Bakiye m, islemTipi t, MusteriAdi t, MusteriNo t, SatisNo t, DetayliTarih dt, KullaniciAdi t, KullaniciTuru t, HizmetTutar m, ZelvakMiktari m
Finans: FinansNo a, MusteriNo l, Tarih dt, MusteriAdi t, islemTipi t, TahsilatMiktari m, OdemeMiktari m, Aciklama t, bakiye m, KullaniciAdi t, KullaniciTuru t, saat dt, indirim m, deger l
Odemeler: OdemeNo a, MusteriNo l, OdemeMiktari m, OdemeTarihi dt
Urunler: UrunNo a, UstKategori l, UrunAdi t50, UrunAciklamasi t, KategoriNo l, UreticiNo l, SeriNumarasi t, SonKullanmaTarihi dt, StoktakiBirimMiktari m, BirimAlisFiyati m, BirimSatisFiyati m, BarkodFiyat2 m, GrupAdi t, URUN_RESIM t, HIZLIBUTON_NO t, BUTON_RENK t, BirimSatisFiyati2 m, LIMIT m, marka t, model t, renk t, beden t
UrunHareketleri: No a, Tarih dt, UrunAdi t, UrunNo l, Giris m, Cikis m, Bakiye m, Ekleyen t, Saat dt, AlisFiyati m, SatisFiyati m
Satislar: SatisNom a, MusteriNo l, SatisTarihi dt, ToplamTutar m, MusteriAdi t, Kazanc m, Birim l, AlisFiyati m, SatisFiyati m, Nakit yn, SatisSaati t, KullaniciAdi t, KullaniciTipi t, SatisTipi t, deger l, SatisNo l
SatilanUrunler: UrunSatisNo a, SatisNo l, UrunNo l, UrunAdi t50, BirimAdedi m, UrunSatisTutari m, Kazanc m, BirimAlisFiyati m, BirimSatisFiyati m, SatisTarihi dt, MusteriNo l, MusteriAdi t, Nakit yn, barkod t, deger l
satisHareketleri: no a, borc m, kart m, nakit m, satisNo t, tarih dt, indirim m, paraUstu m, alinanPara m, KullaniciTuru t, KullaniciAdi t, DetayliTarih dt, deger l, internet m
GeciciSatilanUrunler: UrunSatisNo a, SatisNo l, UrunNo l, UrunAdi t50, UrunAciklamasi t, BirimAdedi d, BirimSatisFiyati m, UrunSatisTutari m, Kazanc m, MusteriAdi t, AlisFiyati m, MasaAdi t, barkod t
Uruniade: No a, UrunAdi t, KategoriNo l, SeriNumarasi t, AlisAdedi l, MusteriNo t, MusteriAdi t, KategoriAdi t, UrunNo t, Tarih dt, DetayliTarih dt, Tutar m, fiyat m, KullaniciAdi t, KullaniciTuru t, deger l
BeklemeTablo1: Kimlik a, Alan1 t, Alan2 t, Alan3 t, Alan4 t, Alan5 t, Alan6 t, Alan7 t, Alan8 t, Alan9 t, Alan10 t
BeklemeTablo2: Kimlik a, Alan1 t, Alan2 t, Alan3 t, Alan4 t, Alan5 t, Alan6 t, Alan7 t, Alan8 t, Alan9 t, Alan10 t
BeklemeTablo3: Kimlik a, Alan1 t, Alan2 t, Alan3 t, Alan4 t, Alan5 t, Alan6 t, Alan7 t, Alan8 t, Alan9 t, Alan10 t
MasrafGiderler: Kimlik a, Tarih dt, Miktar m, GiderOdendi yn, GiderAciklamasi t, GiderAdi t, deger l
Tablo1: Kimlik a, Alan1 t, Alan2 t, Alan3 t, Alan4 t, Alan5 t, Alan6 t, Alan7 t, Alan8 t, Alan9 t, Alan10 t
Tablo2: Kimlik a, Alan1 t, Alan2 t, Alan3 t, Alan4 t, Alan5 t, Alan6 t, Alan7 t, Alan8 t, Alan9 t, Alan10 t
Kategoriler: KategoriNo a, KategoriAdi t50, KategoriKDVorani m, FiyatlaSat l, Kar m
Tablo4: UrunNo a, UstKategori l, UrunAdi t50, UrunAciklamasi t, KategoriNo l, UreticiNo l, SeriNumarasi t, SonKullanmaTarihi dt, StoktakiBirimMiktari m, BirimAlisFiyati m, BirimSatisFiyati m, BarkodFiyat2 m, GrupAdi t, URUN_RESIM t, HIZLIBUTON_NO t, BUTON_RENK t, BirimSatisFiyati2 m, LIMIT m
GunSonlari: NO a, CIRO t, KAR t, IADE t, NAKITSATIS t, KARTLISATIS t, BORCLUSATIS t, INDIRIM t, MASRAFLAR t, SATISSAYISI t, TAHSILATNAKIT t, TAHSILATKART t, TAHSILATCEK t, ODEMENAKIT t, ODEMEKART t, ODEMECEK t, TARIH dt, SAAT dt, DETAYLITARIH dt, KULLANICI t, INTERNETSATIS t
tz_exchange_credit: id a, receipt l, amount m, given dt
tz_given_numbers: name t50, highest l
)";

// Turns a kind from the Expected table into the column type that SQLite reports. The fixed kinds
// are looked up first, so "t" gives VARCHAR(255) and "memo" gives TEXT before the sized form is
// considered.
QString sqlTypeOf(const QString& kind)
{
    // Money is a whole number of ten-thousandths, hence BIGINT: an amount of 2 is stored as 20000.
    // Both automatic numbers and plain longs are INTEGER; the primary key is not part of this type
    // and is checked apart.
    static const QHash<QString, QString> types{{"a", "INTEGER"},       {"l", "INTEGER"},     {"m", "BIGINT"},
                                               {"d", "DECIMAL(18,0)"}, {"memo", "TEXT"},     {"dt", "DATETIME_TEXT"},
                                               {"yn", "BOOLEAN"},      {"t", "VARCHAR(255)"}};
    if (types.contains(kind))
        return types[kind];
    // What is left is a text with its length: "t50" loses its first character and becomes
    // VARCHAR(50).
    return QStringLiteral("VARCHAR(%1)").arg(kind.mid(1));
}

// Digest of the file's whole content, taken before and after a refused opening: equal digests show
// that not one byte was written. A file that cannot be opened gives the digest of no bytes.
QByteArray fileHash(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Every side table against what its rows make of it: the order figures, the receipts' days, the
// quantity sold, the folded copies and sort keys (no row of a side table without its row, every
// trigram index whole). One text per difference.
QStringList sideTablesOutOfStep(Database& db)
{
    // Runs a query and gives each row as one text, its values joined by '|', so that two result
    // sets can be compared as string lists. NULL becomes an empty text here, so it reads the same
    // as an empty string.
    const auto rows = [&](const QString& sql) {
        QStringList out;
        QSqlQuery q = db.select(sql);
        while (q.next()) {
            QStringList r;
            for (int i = 0; i < q.record().count(); ++i)
                r << q.value(i).toString();
            out << r.join('|');
        }
        return out;
    };
    // A kept sum is stored in two columns, and its value is high × 4294967296 + low: high 1 with
    // low 705032704 makes 5000000000. The text has no brackets of its own, which suits its use as
    // a whole column of a SELECT.
    const auto parts = [](const char* column) {
        return QStringLiteral("sum_hi_%1 * 4294967296 + sum_lo_%1").arg(column);
    };
    QStringList wrong;
    // Compares what is kept with what the rows make, position by position. Both queries therefore
    // need the same columns and the same ORDER BY; a group that exists on one side alone shows as
    // a difference too.
    const auto same = [&](const QString& what, const QString& kept, const QString& made) {
        const QStringList k = rows(kept), m = rows(made);
        if (k != m)
            wrong << QStringLiteral("%1: kept %2, rows make %3").arg(what, k.join(", "), m.join(", "));
    };
    // One group per combination of the three state flags. An empty amount counts as 0 in the sum
    // while its row still counts in n, and a group whose last order has gone must have left the
    // kept table, or it shows up as an extra row.
    same("order figures",
         "SELECT Teslimat, Hazir, ParaAlindi, n, " + parts("Tutar") + ", " + parts("ZelvakMiktari") +
             " FROM tz_sums_uretim_hizmet ORDER BY 1, 2, 3",
         "SELECT Teslimat, Hazir, ParaAlindi, count(*), sum(ifnull(Tutar, 0)), sum(ifnull(ZelvakMiktari, 0)) "
         "FROM uretim_hizmet GROUP BY 1, 2, 3 ORDER BY 1, 2, 3");
    // The day is the first ten characters of the stored date text: "2024-01-13 09:30:00" belongs
    // to 2024-01-13.
    same("receipts' days", "SELECT day, n, " + parts("ToplamTutar") + " FROM tz_days_Satislar ORDER BY 1",
         "SELECT substr(SatisTarihi, 1, 10), count(*), sum(ifnull(ToplamTutar, 0)) FROM Satislar GROUP BY 1 "
         "ORDER BY 1");
    // Only lines whose receipt is stored count as sold, so the figure has to follow changes of the
    // receipts as well as of the lines. Lines without a product number are left out.
    same("quantity sold", "SELECT UrunNo, n, " + parts("BirimAdedi") + " FROM tz_sold_SatilanUrunler ORDER BY 1",
         "SELECT l.UrunNo, count(*), sum(ifnull(l.BirimAdedi, 0)) FROM SatilanUrunler l JOIN Satislar r ON "
         "r.SatisNo = l.SatisNo WHERE l.UrunNo IS NOT NULL GROUP BY 1 ORDER BY 1");
    // A folded copy must hold exactly the row ids of its table: an id too many is left over from a
    // deleted row, an id too few is a row that searches on the copy would miss.
    for (const FoldedColumn& f : zelvakSchema().folded) {
        same(f.foldTable(), QStringLiteral("SELECT id FROM %1 ORDER BY 1").arg(f.foldTable()),
             QStringLiteral("SELECT rowid FROM \"%1\" ORDER BY 1").arg(f.table));
        try {
            // This is the full-text index's own check command, written as an insert into the
            // column named like the table. It stores no row and fails when the index does not hold
            // together, so the error is taken as a difference and the loop goes on with the next
            // copy.
            db.execute(QStringLiteral("INSERT INTO %1(%1) VALUES ('integrity-check')").arg(f.searchTable()), {}, {});
        } catch (const DataError& e) {
            wrong << f.searchTable() + ": " + e.message();
        }
    }
    // For the sort keys the row ids are compared, not the key texts.
    for (const SortKeyColumn& k : zelvakSchema().sortKeys)
        same(k.keyTable(), QStringLiteral("SELECT tz_id FROM %1 ORDER BY 1").arg(k.keyTable()),
             QStringLiteral("SELECT rowid FROM \"%1\" ORDER BY 1").arg(k.table));
    return wrong;
}

// Changes a database file with plain SQL, the way a foreign tool would.
void alter(const QString& path, const QStringList& statements)
{
    {
        // The connection lives in a block of its own because removeDatabase() below expects that
        // no QSqlDatabase or QSqlQuery of that name is left. The fixed name is free again for the
        // next call.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "alter");
        db.setDatabaseName(path);
        QVERIFY(db.open());
        // The statements run in the order given, each committed by itself, so a list has to name
        // things in an order SQLite accepts. A QVERIFY that fails leaves only this helper: the
        // calling test is marked as failed but goes on.
        for (const QString& s : statements) {
            QSqlQuery q(db);
            QVERIFY2(q.exec(s), qPrintable(s + " " + q.lastError().text()));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase("alter");
}

// What version 2 added: the order lists' indexes and the folded copies with their triggers.
QStringList versionTwoObjects()
{
    // The helpers return their statements instead of running them, so that a test can join several
    // lists, add its own statements and hand the whole to alter() in one call.
    QStringList drop;
    for (const char* index :
         {"ix_uretim_hizmet_Teslimat_Hazir_VerilisTarihi", "ix_uretim_hizmet_Teslimat_Hazir_TeslimatTarihi",
          "ix_uretim_hizmet_ZelvakMiktari", "ix_uretim_hizmet_Tutar"})
        drop << QStringLiteral("DROP INDEX %1").arg(index);
    for (const char* folded : {"Musteriler_AdiSoyadi", "uretim_hizmet_MusteriAdi", "uretim_hizmet_MusteriTelefon"}) {
        // The triggers are dropped by name besides the tables they fill. They hang on the business
        // table, and SQLite removes a trigger only together with the table it belongs to; one left
        // behind would make the next write to Musteriler or uretim_hizmet fail on a table that is
        // gone.
        for (const char* trigger : {"ai", "ad", "au"})
            drop << QStringLiteral("DROP TRIGGER tz_fold_%1_%2").arg(folded, trigger);
        drop << QStringLiteral("DROP TABLE tz_search_%1").arg(folded)
             << QStringLiteral("DROP TABLE tz_fold_%1").arg(folded);
    }
    return drop;
}

// What version 12 added: the copies of the rows REPLACE removes, and their triggers.
// What version 13 added: the orders' sums kept per delivery day and the index of the handed-over
// orders in intake order; the orders' REPLACE copies, made anew by the step, go as well.
QStringList versionThirteenObjects()
{
    // The end of the chain: versionTwelveObjects() starts from this list, versionElevenObjects()
    // from that one, and so on down. A file of version 12 is made with this list alone.
    QStringList drop;
    for (const char* trigger : {"ai", "ad", "au"})
        drop << QStringLiteral("DROP TRIGGER tz_days_uretim_hizmet_%1").arg(trigger);
    drop << "DROP TABLE tz_days_uretim_hizmet"
         << "DROP INDEX ix_uretim_hizmet_Teslimat_Tarih_TeslimatTarihi";
    // IF EXISTS lets the same seven trigger names serve for a table that has only some of them.
    for (const char* trigger : {"bi", "ai", "bu", "au", "ad", "gone", "free"})
        drop << QStringLiteral("DROP TRIGGER IF EXISTS tz_replaced_uretim_hizmet_%1").arg(trigger);
    return drop << "DROP TABLE tz_replaced_uretim_hizmet";
}

// Takes back version 12 together with version 13: the copies of the rows that REPLACE removes, for
// nine tables, and their triggers. The orders' copy is in both lists, so by the time the loop
// reaches uretim_hizmet its table and triggers are gone already; IF EXISTS on the triggers and on
// the table lets the second pass go through.
QStringList versionTwelveObjects()
{
    QStringList drop = versionThirteenObjects();
    for (const char* table : {"uretim_hizmet", "uretim_hizmet_iptal", "Satislar", "satisHareketleri", "Finans",
                              "Uruniade", "MasrafGiderler", "SatilanUrunler", "Musteriler"}) {
        for (const char* trigger : {"bi", "ai", "bu", "au", "ad", "gone", "free"})
            drop << QStringLiteral("DROP TRIGGER IF EXISTS tz_replaced_%1_%2").arg(table, trigger);
        drop << QStringLiteral("DROP TABLE IF EXISTS tz_replaced_%1").arg(table);
    }
    return drop;
}

// What version 11 added: the quantity sold kept per product, with its triggers.
QStringList versionElevenObjects()
{
    QStringList drop = versionTwelveObjects();
    // Six triggers keep this one table, where other side tables have three, since a quantity sold
    // depends on two tables: the sale lines and the receipts they belong to.
    for (const char* trigger : {"ai", "ad", "au", "rai", "rad", "rau"})
        drop << QStringLiteral("DROP TRIGGER tz_sold_SatilanUrunler_%1").arg(trigger);
    return drop << "DROP TABLE tz_sold_SatilanUrunler";
}

// What version 10 added: the index of the stock movements' amounts and the partial index of the
// customers whose phone holds more than digits (with version 11's objects).
QStringList versionTenObjects()
{
    // Both indexes come after the list of version 11, so the result takes a file back to version
    // 9.
    return versionElevenObjects() + QStringList{"DROP INDEX ix_UrunHareketleri_UrunNo_Giris_Cikis",
                                                "DROP INDEX tz_others_Musteriler_TelefonNumarasi"};
}

// What version 9 added: the exchange credits and the numbers given (its sums kept in two parts are
// made anew by the step, whatever form they had).
QStringList versionNineObjects() { return {"DROP TABLE tz_exchange_credit", "DROP TABLE tz_given_numbers"}; }

// What version 7 added: the back office's indexes, the customers' name sort key and the cash
// summary's sums kept per day.
QStringList versionSevenObjects()
{
    // The objects of version 9 have to be added here by name, as versionTenObjects() covers
    // version 10 and later only. Together with the drops below, the list leaves a file of version
    // 6.
    QStringList drop = versionTenObjects() + versionNineObjects();
    for (const char* index :
         {"ix_SatilanUrunler_UrunNo_SatisNo_BirimAdedi", "ix_cariHareketleri_MusteriNo_DetayliTarih",
          "ix_cariHareketleri_MusteriNo_Tarih_DetayliTarih", "ix_Satislar_SatisTarihi_SatisNo"})
        drop << QStringLiteral("DROP INDEX %1").arg(index);
    for (const char* trigger : {"ai", "ad", "au"})
        drop << QStringLiteral("DROP TRIGGER tz_sort_Musteriler_AdiSoyadi_%1").arg(trigger);
    drop << "DROP TABLE tz_sort_Musteriler_AdiSoyadi";
    // The day sums of five tables. The orders' day sums are not among them:
    // versionThirteenObjects(), at the start of the chain, has dropped those.
    for (const char* table : {"Satislar", "satisHareketleri", "Finans", "Uruniade", "MasrafGiderler"}) {
        for (const char* trigger : {"ai", "ad", "au"})
            drop << QStringLiteral("DROP TRIGGER tz_days_%1_%2").arg(table, trigger);
        drop << QStringLiteral("DROP TABLE tz_days_%1").arg(table);
    }
    return drop;
}

// What version 8 changed: the receipts' and the entries' days keep bounds; a file of version 7
// keeps those days without them.
QStringList versionEightObjects()
{
    // Unlike the other lists this one also creates something. The day tables of the receipts and
    // the entries are dropped in their present form and then made again in the form without
    // bounds, as a file of version 7 has them.
    QStringList downgrade = versionTenObjects() + versionNineObjects();
    for (const char* table : {"Satislar", "Finans"}) {
        for (const char* trigger : {"ai", "ad", "au"})
            downgrade << QStringLiteral("DROP TRIGGER tz_days_%1_%2").arg(table, trigger);
        downgrade << QStringLiteral("DROP TABLE tz_days_%1").arg(table);
        // A copy of the schema's description, so that clearing its bounds changes the SQL made
        // here and leaves zelvakSchema() as it is for the tests that follow. The table has to be
        // one with day sums, since the result is used without a check.
        KeptSums before = *zelvakSchema().daySumsOf(table);
        before.bounds.clear();
        downgrade << before.createSql(*zelvakSchema().table(table));
    }
    return downgrade;
}

// What version 6 added: the indexes of the receipt numbers kept as text and the folded copy of the
// till's receipt numbers (with version 7's objects, which a file of version 6 or earlier lacks).
QStringList versionSixObjects()
{
    // The whole list of version 7 comes first, so the result takes a file back to version 5.
    QStringList drop = versionSevenObjects();
    drop << "DROP INDEX ix_satisHareketleri_satisNo_number"
         << "DROP INDEX ix_cariHareketleri_SatisNo_number";
    for (const char* trigger : {"ai", "ad", "au"})
        drop << QStringLiteral("DROP TRIGGER tz_fold_Satislar_SatisNo_%1").arg(trigger);
    return drop << "DROP TABLE tz_search_Satislar_SatisNo"
                << "DROP TABLE tz_fold_Satislar_SatisNo";
}

// What version 5 added: the folded copy of the customers' phones (with version 6's objects, which a
// file of version 5 or earlier lacks).
QStringList versionFiveObjects()
{
    // Leaves a file of version 4: the objects of versions 5 to 13 are gone.
    QStringList drop = versionSixObjects();
    for (const char* trigger : {"ai", "ad", "au"})
        drop << QStringLiteral("DROP TRIGGER tz_fold_Musteriler_TelefonNumarasi_%1").arg(trigger);
    return drop << "DROP TABLE tz_search_Musteriler_TelefonNumarasi"
                << "DROP TABLE tz_fold_Musteriler_TelefonNumarasi";
}

// What version 4 added: the folded copies of the receipt numbers and of the cancelled orders' names
// and phones, and the figures kept per order state (with version 5's objects, which a file of
// version 4 or earlier lacks).
QStringList versionFourObjects()
{
    // The longest list of the chain, leaving a file of version 3. Versions 1 and 2 start from it
    // as well and add further drops of their own.
    QStringList drop = versionFiveObjects();
    for (const char* folded : {"uretim_hizmet_HizmetNo", "uretim_hizmet_iptal_MusteriAdi",
                               "uretim_hizmet_iptal_MusteriTelefon", "uretim_hizmet_iptal_HizmetNo"}) {
        for (const char* trigger : {"ai", "ad", "au"})
            drop << QStringLiteral("DROP TRIGGER tz_fold_%1_%2").arg(folded, trigger);
        drop << QStringLiteral("DROP TABLE tz_search_%1").arg(folded)
             << QStringLiteral("DROP TABLE tz_fold_%1").arg(folded);
    }
    // The figures per order state exist for the open and for the cancelled orders, each table with
    // three triggers of its own.
    for (const char* table : {"uretim_hizmet", "uretim_hizmet_iptal"}) {
        for (const char* trigger : {"ai", "ad", "au"})
            drop << QStringLiteral("DROP TRIGGER tz_sums_%1_%2").arg(table, trigger);
        drop << QStringLiteral("DROP TABLE tz_sums_%1").arg(table);
    }
    return drop;
}

} // namespace

// Each test works on a TestEnv of its own, so no test sees another's rows. Where a test uses plain
// connections, it removes their names again, which lets later data rows use the same names.
class TestSchema : public QObject
{
    Q_OBJECT
private slots:
    void everyTableAndColumnInOrder()
    {
        TestEnv env;
        // The first call creates the file with its tables and seed rows. The model is closed
        // before the plain connection opens the file, so that what is read is what the file itself
        // holds.
        env.model();
        env.closeModel();
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "inspect");
        db.setDatabaseName(env.databasePath());
        QVERIFY(db.open());
        int tables = 0;
        // The raw string begins and ends with a line break; without SkipEmptyParts the empty first
        // and last parts would be taken for tables without a name.
        for (const QString& line : QString::fromUtf8(Expected).split('\n', Qt::SkipEmptyParts)) {
            const QString table = line.section(':', 0, 0);
            QStringList expected;
            // After the colon each column is a name and a kind: "UreticiAdi t50" becomes
            // "UreticiAdi VARCHAR(50)". The comma can separate the columns because no kind
            // contains one; decimal(18,0) is written as d for that reason.
            for (const QString& col : line.section(':', 1).split(',')) {
                const QStringList parts = col.trimmed().split(' ');
                expected << parts[0] + ' ' + sqlTypeOf(parts[1]);
            }
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("PRAGMA table_info(\"%1\")").arg(table)));
            QStringList actual;
            while (q.next())
                actual << q.value(1).toString() + ' ' + q.value(2).toString();
            QCOMPARE(actual, expected);
            ++tables;
        }
        // The loop sees only the tables listed in Expected. Comparing the count with the schema
        // finds a table that the schema has and the list lacks; the fixed 42 finds one added to or
        // taken from both.
        QCOMPARE(tables, zelvakSchema().tables.size());
        QCOMPARE(tables, 42);

        // Auto numbers and the unique document numbers.
        QSqlQuery q(db);
        QVERIFY(q.exec("SELECT sql FROM sqlite_master WHERE name = 'Musteriler'") && q.next());
        // AUTOINCREMENT keeps SQLite from giving the number of a deleted last customer to a new
        // one, which a plain INTEGER PRIMARY KEY may do.
        QVERIFY(q.value(0).toString().contains("\"MusteriNo\" INTEGER PRIMARY KEY AUTOINCREMENT"));
        for (const char* table : {"uretim_hizmet", "uretim_hizmet_iptal"}) {
            QSqlQuery insert(db);
            // The same document number twice in one table: the second insert has to be refused.
            // The open and the cancelled orders each keep their own numbers unique, so 7000001 is
            // accepted once in both.
            QVERIFY(insert.exec(QStringLiteral("INSERT INTO %1 (HizmetNo) VALUES (7000001)").arg(table)));
            QVERIFY(!insert.exec(QStringLiteral("INSERT INTO %1 (HizmetNo) VALUES (7000001)").arg(table)));
        }
        QVERIFY(q.exec("INSERT INTO Satislar (SatisNo) VALUES (7000001)"));
        QVERIFY(!q.exec("INSERT INTO Satislar (SatisNo) VALUES (7000001)"));
        db.close();
        // The handle is emptied before the connection's name is removed, as Qt asks for.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase("inspect");
        // Readable by its owner only.
        QCOMPARE(QFile::permissions(env.databasePath()) & 0x0FFF & ~(QFile::ReadUser | QFile::WriteUser),
                 QFileDevice::Permissions());
    }

    // Commits go to a log beside the file, synced in full; the log and its index are as private
    // as the file.
    void logBesideTheFileIsTheOwnersOnly()
    {
        TestEnv env;
        Database& db = env.model().baglanti();
        // A committed row while the file stays open, so that the log and its index lie beside the
        // file for the checks below.
        db.insert("Musteriler", {{"AdiSoyadi", "ALİ VELİ"}});
        QCOMPARE(db.scalar("PRAGMA journal_mode").toString(), QStringLiteral("wal"));
        QCOMPARE(db.scalar("PRAGMA synchronous").toInt(), 2); // FULL
        for (const char* side : {"-wal", "-shm"}) {
            const QString file = env.databasePath() + side;
            QVERIFY2(QFile::exists(file), side);
            // The mask 0x0FFF leaves out Qt's separate owner bits and keeps those of the user, the
            // group and others. With the user's read and write taken away nothing may remain: no
            // right for the group or others, and no execute bit.
            QCOMPARE(QFile::permissions(file) & 0x0FFF & ~(QFile::ReadUser | QFile::WriteUser),
                     QFileDevice::Permissions());
        }
        // When the last connection closes, SQLite copies the log into the database file and
        // deletes the log.
        env.closeModel();
        // Closed, the file holds every row by itself.
        QVERIFY(!QFile::exists(env.databasePath() + "-wal"));
        // The customer was written with the log in use, so finding the row after reopening shows
        // that it has reached the file.
        QCOMPARE(env.model().baglanti().count("Musteriler"), qint64(1));
    }

    void seedRows()
    {
        TestEnv env;
        Database& db = env.model().baglanti();
        // The seed row is read through the dataset straight after opening, without moving to a
        // record first.
        Dataset& uretici = env.model().dataset("tableUreticiler");
        QCOMPARE(uretici.recordCount(), 1);
        QCOMPARE(uretici.integer("UreticiNo"), qint64(1));
        QCOMPARE(uretici.text("UreticiAdi"), QStringLiteral("TELVORA"));
        QCOMPARE(uretici.money("AraKapasite"), Money::fromInt(1000));
        QCOMPARE(uretici.integer("KapasiteYenile"), qint64(1));
        QCOMPARE(uretici.money("kapasiteAdetteSure"), Money::fromInt(1));
        QCOMPARE(uretici.dateTime("AcilisSaati").time(), QTime(8, 0));
        // An opening hour is a time without a day. It is stored with 30 December 1899, the zero
        // day of OLE automation dates, so code that reads it has to use the time part only.
        QCOMPARE(uretici.dateTime("AcilisSaati").date(), QDate(1899, 12, 30));
        QCOMPARE(uretici.dateTime("KapanisSaati").time(), QTime(18, 0));
        QCOMPARE(uretici.integer("PazarGunuAktiflik"), qint64(1));
        QCOMPARE(uretici.integer("BirGunSonraRandevu"), qint64(0));
        QCOMPARE(uretici.integer("SiparisNotu"), qint64(0));
        QCOMPARE(uretici.money("ToplamKapasite"), Money());
        // Checked with isNull() because text() would not tell an empty text from a value that was
        // never set.
        QVERIFY(uretici.isNull("DetaliSonRandevuTarihi"));

        Dataset& sms = env.model().dataset("tableSMSAYARI");
        QCOMPARE(sms.recordCount(), 1);
        QCOMPARE(sms.integer("NO"), qint64(1));
        QCOMPARE(sms.integer("AKTIFLIK"), qint64(0));
        QCOMPARE(sms.text("API_KUL_ADI"), QString());

        QCOMPARE(env.model().dataset("tablePLUTUSLARI").integer("no"), qint64(1));
        Dataset& users = env.model().dataset("tableKullanicilar");
        QCOMPARE(users.recordCount(), 1);
        QCOMPARE(users.integer("no"), qint64(1));
        // The digest of "1234", the same value as in the "default PIN" row of the MD5 test: the
        // PIN itself is not in the file.
        QCOMPARE(users.text("Sifre"), QStringLiteral("81dc9bdb52d04dc20036dbd8313ed055"));
        // A new file carries the current version at once, so opening it again runs no update step.
        QCOMPARE(db.storedVersion(), zelvakSchema().version);
        QCOMPARE(db.count("Musteriler"), qint64(0));
    }

    void defaultPinIsASetting()
    {
        TestEnv env;
        // The setting has to be written before the first env.model(), since that call creates the
        // file and the user row with it. A change made later would find the row already there.
        Settings::write(Ayar::VarsayilanSifre, "4321");
        QCOMPARE(env.model().dataset("tableKullanicilar").text("Sifre"), MD5Hesapla("4321"));
    }

    void namedDatasets()
    {
        TestEnv env;
        DataModel& model = env.model();
        QCOMPARE(model.baglanti().objectName(), QStringLiteral("baglanti"));
        // Every dataset must be found under its own name, carry that name as its object name and
        // be open from the start, since forms and reports reach the datasets by these names.
        for (const QString& name : model.datasetNames()) {
            Dataset& ds = model.dataset(name);
            QCOMPARE(ds.objectName(), name);
            QVERIFY(ds.isOpen());
        }
        // A fixed number, so that a dataset added or lost is noticed even though the loop above
        // follows whatever names the model gives.
        QCOMPARE(model.datasetNames().size(), 37);
        QCOMPARE(model.dataset("tablegeciciuretimhizmet").table().name(), QStringLiteral("gecici_uretim_hizmet"));
        // The counter's hold slots and the till's held sales are different tables.
        QCOMPARE(model.dataset("tableBekleme").table().name(), QStringLiteral("BeklemeHizmetTablo1"));
        QCOMPARE(model.dataset("tableBekleme3").table().name(), QStringLiteral("BeklemeHizmetTablo3"));
        QCOMPARE(model.dataset("tablePosBekleme1").table().name(), QStringLiteral("BeklemeTablo1"));
        QCOMPARE(model.dataset("tablePosBekleme2").table().name(), QStringLiteral("BeklemeTablo2"));
        QCOMPARE(model.dataset("tablePosBekleme3").table().name(), QStringLiteral("BeklemeTablo3"));
        // Reports use names of their own for the datasets. The addresses are compared, so a report
        // name has to lead to the very object that the program works with, not to a second one on
        // the same table; two report names may lead to one dataset, as for tableSatilanUrunler.
        QCOMPARE(model.reportDataset("TABLO3"), &model.dataset("dsTABLO3"));
        QCOMPARE(model.reportDataset("frxDBDatasetureticiler"), &model.dataset("tableUreticiler"));
        QCOMPARE(model.reportDataset("SATILANURUNLER"), &model.dataset("tableSatilanUrunler"));
        QCOMPARE(model.reportDataset("frxDBSatilanUrunler"), &model.dataset("tableSatilanUrunler"));
        // The two lookups differ for a name that is not known: reportDataset() gives a null
        // pointer, which the caller has to check, while dataset() returns a reference and throws
        // instead.
        QVERIFY(!model.reportDataset("nothing"));
        QVERIFY_THROWS_EXCEPTION(DataError, model.dataset("tableYok"));
    }

    void refusedFilesStayUnchanged_data()
    {
        // Each row holds the SQL that spoils a sound file and a piece of the message that must
        // come back. The piece names the table, column, trigger or version concerned, so a refusal
        // for another reason does not pass.
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing table") << QStringList{"DROP TABLE Tablo4"} << "Tablo4 tablosu eksik";
        QTest::newRow("missing column") << QStringList{"ALTER TABLE Kategoriler DROP COLUMN Kar"}
                                        << "Kategoriler tablosunda Kar sütunu eksik";
        // SQLite cannot change the type of an existing column, so the table is dropped and made
        // again with OdemeMiktari as TEXT in place of BIGINT.
        QTest::newRow("column of another type")
            << QStringList{"DROP TABLE Odemeler",
                           "CREATE TABLE Odemeler (OdemeNo INTEGER PRIMARY KEY AUTOINCREMENT, MusteriNo INTEGER, "
                           "OdemeMiktari TEXT, OdemeTarihi DATETIME_TEXT)"}
            << "OdemeMiktari sütununun türü BIGINT olmalı";
        QTest::newRow("newer version") << QStringList{"UPDATE schema_version SET version = 99"}
                                       << "daha yeni bir sürümüyle";
        QTest::newRow("no version row") << QStringList{"DROP TABLE schema_version"} << "bu programın veritabanı değil";
        // The version row is read whole: past 32 bits it is no current or older version.
        const qint64 past32Bits = qint64(1) << 32;
        // Cut to 32 bits the first number would read as the current version and be opened as it
        // is, and the second, 4294967301, would read as 5 and start an update. The message must
        // therefore show the number in full.
        for (const qint64 version : {past32Bits + zelvakSchema().version, past32Bits + 5})
            QTest::newRow(qPrintable(QStringLiteral("version %1").arg(version)))
                << QStringList{QStringLiteral("UPDATE schema_version SET version = %1").arg(version)}
                << QStringLiteral("daha yeni bir sürümüyle oluşturulmuş (veritabanı sürümü %1, desteklenen %2)")
                       .arg(version)
                       .arg(zelvakSchema().version);
        QTest::newRow("version 0") << QStringList{"UPDATE schema_version SET version = 0"}
                                   << "bu programın tanıdığı bir veritabanı sürümünde değil (veritabanı sürümü 0, "
                                      "desteklenen 1–" +
                                          QString::number(zelvakSchema().version) + ")";
        QTest::newRow("negative version") << QStringList{"UPDATE schema_version SET version = -13"}
                                          << "tanıdığı bir veritabanı sürümünde değil (veritabanı sürümü -13,";
        // SQLite keeps 12.5 as a fraction even in a column for whole numbers. The message quotes
        // the stored value as it stands instead of rounding it to a version that exists.
        QTest::newRow("version not whole") << QStringList{"UPDATE schema_version SET version = 12.5"}
                                           << "tanıdığı bir veritabanı sürümünde değil (veritabanı sürümü \"12.5\")";
        // All the tables and rows are there, but without this trigger new customers would not get
        // into the folded copy and searches would miss them. The file is refused for that trigger
        // alone.
        QTest::newRow("folded copy without its trigger")
            << QStringList{"DROP TRIGGER tz_fold_Musteriler_AdiSoyadi_ai"} << "tz_fold_Musteriler_AdiSoyadi_ai eksik";
        QTest::newRow("kept figures without their trigger")
            << QStringList{"DROP TRIGGER tz_sums_uretim_hizmet_au"} << "tz_sums_uretim_hizmet_au eksik";
    }
    void refusedFilesStayUnchanged()
    {
        QFETCH(QStringList, statements);
        QFETCH(QString, reason);
        TestEnv env;
        // A sound file is created and closed first; alter() then makes the one change that the row
        // is about.
        env.model();
        env.closeModel();
        alter(env.databasePath(), statements);
        // Taken after alter(), so that the comparison covers only what the refused opening does.
        const QByteArray before = fileHash(env.databasePath());
        try {
            env.model();
            // Reached only when the opening throws nothing.
            QFAIL("the file was accepted");
        } catch (const DataError& e) {
            QVERIFY2(e.message().contains(reason), qPrintable(e.message()));
        }
        // The check has to come to its refusal by reading alone: even a changed header byte, such
        // as one from switching the journal mode, would show here.
        QCOMPARE(fileHash(env.databasePath()), before);
        QVERIFY(!QFile::exists(env.databasePath() + "-journal"));
        // Nor is a log or its index left beside it.
        QVERIFY(!QFile::exists(env.databasePath() + "-wal"));
        QVERIFY(!QFile::exists(env.databasePath() + "-shm"));
    }

    void foreignFiles()
    {
        TestEnv env;
        // Not an SQLite file at all.
        {
            // The block closes the file object, which writes its buffer out before the digest is
            // taken.
            QFile f(env.databasePath());
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The length is given because the text holds a zero byte: 15 characters, the zero and
            // 9 more make 25. Without it the write would stop after "Standard Jet DB".
            f.write("Standard Jet DB\0 not ours", 25);
        }
        const QByteArray before = fileHash(env.databasePath());
        try {
            env.model();
            QFAIL("a foreign file was accepted");
        } catch (const DataError& e) {
            QVERIFY2(e.message().contains("SQLite veritabanı değil"), qPrintable(e.message()));
        }
        QCOMPARE(fileHash(env.databasePath()), before);

        // An SQLite file of another program.
        const QString other = env.path("other.db");
        // SQLite creates the file on the first write, so this is a sound database that merely has
        // other tables and no version row.
        alter(other, {"CREATE TABLE notes (id INTEGER, body TEXT)", "INSERT INTO notes VALUES (1, 'x')"});
        const QByteArray otherBefore = fileHash(other);
        // The model is built directly on the path, and the refusal comes out of its constructor;
        // no object is left behind that would need closing.
        QVERIFY_THROWS_EXCEPTION(DataError, DataModel{other});
        QCOMPARE(fileHash(other), otherBefore);
    }

    // A header whose page size was changed was refused in SQLite's English ("database disk image
    // is malformed"). It is told as damaged, with the last backup to bring back, and left as it
    // was; with a log of its own beside it too, since the file alone does not read either.
    void changedPageSizeIsToldAsDamaged_data()
    {
        QTest::addColumn<int>("pageSize"); // as the header holds it: 1 stands for 65536
        QTest::addColumn<bool>("withLog");
        QTest::newRow("1024") << 1024 << false;
        QTest::newRow("8192") << 8192 << false;
        QTest::newRow("65536") << 1 << false;
        QTest::newRow("not a power of two") << 3000 << false;
        QTest::newRow("8192, its own log beside it") << 8192 << true;
    }
    void changedPageSizeIsToldAsDamaged()
    {
        QFETCH(int, pageSize);
        QFETCH(bool, withLog);
        TestEnv env;
        const QString path = env.path("hasarli.db");
        env.model().baglanti().insert("Musteriler", {{"AdiSoyadi", "AYŞE KARA"}});
        env.closeModel();
        // The first customer is in the file itself in both cases. With the log, a second customer
        // is added after reopening and is still in the log when the files are copied.
        if (withLog) {
            // A killed program's file and its log, as they lie.
            env.model().baglanti().insert("Musteriler", {{"AdiSoyadi", "ALİ VELİ"}});
            // Both files are copied while the model is open. Closing it first would move the log's
            // content into the file and delete the log, and there would be nothing left to copy.
            QVERIFY(QFile::copy(env.databasePath(), path));
            QVERIFY(QFile::copy(env.databasePath() + "-wal", path + "-wal"));
            env.closeModel();
        } else {
            QVERIFY(QFile::copy(env.databasePath(), path));
        }
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadWrite));
            // The page size stands at byte 16 of an SQLite header, as two bytes with the high one
            // first: 8192 is 0x20 0x00 and 3000 is 0x0B 0xB8. The rest of the file stays as it
            // was, so its pages no longer lie where the header says.
            f.seek(16);
            f.write(QByteArray(1, char(pageSize >> 8)) + QByteArray(1, char(pageSize & 0xff)));
        }
        const QByteArray before = fileHash(path);
        const QByteArray logBefore = withLog ? fileHash(path + "-wal") : QByteArray();
        try {
            DataModel refused(path);
            QFAIL("the file was accepted");
        } catch (const DataError& e) {
            QCOMPARE(e.message(), QStringLiteral("Veritabanı dosyası bozuk (%1): dosyanın başlığı ya da bir sayfası "
                                                 "okunamadı. Dosya olduğu gibi bırakıldı; lütfen son yedeği geri "
                                                 "yükleyin.")
                                      .arg(path));
        }
        QCOMPARE(fileHash(path), before);
        // The log has to be there afterwards exactly when it was there before: an opening that
        // removes it would lose rows, and one that makes a new one would leave a trace beside the
        // file.
        QCOMPARE(QFile::exists(path + "-wal"), withLog);
        if (withLog)
            QCOMPARE(fileHash(path + "-wal"), logBefore);
        QVERIFY(!QFile::exists(path + "-journal"));
    }

    // Another database's log beside a sound file (a backup copied over the file while the old
    // file's log stayed beside it) was refused in SQLite's English. The refusal says that the
    // file alone is sound and the log is not its own, and what to do; neither file is changed, and
    // once the log is moved away the file opens.
    void anotherDatabasesLogIsToldAndKept()
    {
        TestEnv env;
        env.model().baglanti().insert("Musteriler", {{"AdiSoyadi", "AYŞE KARA"}});
        env.closeModel();
        const QString path = env.databasePath();
        // The file has no log of its own at this point, so the log copied in below is the only one
        // it can be read with.
        QVERIFY(!QFile::exists(path + "-wal"));
        {
            // Another program's file, grown by a commit still in its log.
            const QString other = env.path("baska.db");
            // WAL mode is stored in the file, so the connection opened below finds it in force
            // without setting it again.
            QStringList made{"PRAGMA journal_mode = WAL"};
            // Eighty tables need a page each at the least, which makes this file differ in size
            // and layout from the database that its log is put beside.
            for (int i = 0; i < 80; ++i)
                made << QStringLiteral("CREATE TABLE not%1 (id INTEGER PRIMARY KEY, body TEXT)").arg(i);
            alter(other, made);
            {
                QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "other");
                db.setDatabaseName(other);
                QVERIFY(db.open());
                QSqlQuery q(db);
                // Keeps SQLite from moving the commit into the file by itself, so that it stays in
                // the log.
                QVERIFY(q.exec("PRAGMA wal_autocheckpoint = 0"));
                // One text of 20000 characters. It does not fit a single page at SQLite's usual
                // page size of 4096 bytes, so the commit adds several pages.
                QVERIFY(q.exec("INSERT INTO not1 (body) VALUES (printf('%.20000c', 'x'))"));
                // Copied before the connection closes, since closing the last connection empties
                // the log into its own file and deletes it.
                QVERIFY(QFile::copy(other + "-wal", path + "-wal"));
                // The query is finished first, so that no statement is still active when the
                // connection closes.
                q.finish();
                db.close();
            }
            QSqlDatabase::removeDatabase("other");
        }
        const QByteArray before = fileHash(path);
        const QByteArray logBefore = fileHash(path + "-wal");
        try {
            env.model();
            QFAIL("the file was accepted");
        } catch (const DataError& e) {
            QCOMPARE(e.message(),
                     QStringLiteral("%1 yanındaki günlük dosyası (%1-wal) bu veritabanının değil: dosya tek başına "
                                    "sağlam, günlükle birlikte okunamıyor. İki dosyaya da dokunulmadı. Günlük, üzerine "
                                    "yedek kopyalanmış eski dosyadan kalmış olabilir: program kapalıyken %1-wal ve "
                                    "%1-shm dosyalarını başka bir klasöre taşıyıp programı yeniden başlatın.")
                         .arg(path));
        }
        // Neither file may change: SQLite would otherwise be able to copy pages of the foreign log
        // over the sound file.
        QCOMPARE(fileHash(path), before);
        QCOMPARE(fileHash(path + "-wal"), logBefore);

        // Does what the message tells the operator to do. A file of the pair that is not there is
        // passed over, since the result of the rename is not looked at.
        for (const char* side : {"-wal", "-shm"})
            QFile::rename(path + side, env.path("eski") + side);
        // Exactly the one customer stored at the start: nothing of the foreign log has got into
        // the file.
        QCOMPARE(env.model().baglanti().count("Musteriler"), qint64(1));
    }

    // A file of an earlier version gets the till's and the back office's indexes, ends with the
    // objects of a new file, and keeps every row.
    // Writes made with the sqlite3 tool, REPLACE among them, leave every side table as its rows
    // make it (SQLite's REPLACE removes the rows in its way without their delete triggers).
    void toolWritesKeepTheSideTables_data()
    {
        // Each row is SQL for the sqlite3 tool, run against two receipts, two orders, two sale
        // lines and one customer. Receipt 7000001 has row key 1 and 7000002 has row key 2, which
        // the collisions below build on. Amounts are written as stored, so 500000 is 50,00.
        QTest::addColumn<QString>("sql");
        QTest::newRow("plain insert and delete")
            << "INSERT INTO Satislar (SatisNo, SatisTarihi, ToplamTutar) VALUES (7000009, '2024-01-14 00:00:00', "
               "10000); DELETE FROM Satislar WHERE SatisNo = 7000002;";
        // Collides on the unique number: the old receipt of 25,00 on 13 January goes and one of
        // 50,00 on 14 January comes, so both days' sums have to change.
        QTest::newRow("INSERT OR REPLACE of a receipt by its number")
            << "INSERT OR REPLACE INTO Satislar (SatisNo, SatisTarihi, ToplamTutar) VALUES (7000001, "
               "'2024-01-14 00:00:00', 500000);";
        // Collides on the row key and brings a new number. Receipt 7000001 disappears, and its
        // sale line no longer counts as sold although the line itself is not touched.
        QTest::newRow("REPLACE INTO a receipt by its row key")
            << "REPLACE INTO Satislar (SatisNom, SatisNo, SatisTarihi, ToplamTutar) VALUES (1, 7000005, "
               "'2024-01-12 00:00:00', 70000);";
        // One new row collides with two stored ones, by row key with the first receipt and by
        // number with the second. Both have to leave the sums, so two receipts become one.
        QTest::newRow("REPLACE INTO a receipt colliding twice")
            << "REPLACE INTO Satislar (SatisNom, SatisNo, SatisTarihi, ToplamTutar) VALUES (1, 7000002, "
               "'2024-01-12 00:00:00', 70000);";
        // The new order has other flags than the one it replaces, so the amounts move from one
        // state group to another, and the folded name and phone have to change as well.
        QTest::newRow("REPLACE INTO an order")
            << "REPLACE INTO uretim_hizmet (HizmetNo, MusteriAdi, MusteriTelefon, Tutar, ZelvakMiktari, Teslimat, "
               "Hazir, ParaAlindi) VALUES (7000001, 'VELİ KAYA', '05559876543', 990000, 20000, 1, 1, 1);";
        QTest::newRow("INSERT OR REPLACE of a sale line by its row key")
            << "INSERT OR REPLACE INTO SatilanUrunler (UrunSatisNo, SatisNo, UrunNo, BirimAdedi) VALUES (1, 7000001, "
               "2, 50000);";
        // Here an UPDATE removes a row: the second receipt takes the number 7000001, and the
        // receipt that had it is deleted to make way.
        QTest::newRow("UPDATE OR REPLACE of a receipt's number onto another's")
            << "UPDATE OR REPLACE Satislar SET SatisNo = 7000001 WHERE SatisNo = 7000002;";
        QTest::newRow("REPLACE INTO a customer by its row key")
            << "REPLACE INTO Musteriler (MusteriNo, AdiSoyadi, TelefonNumarasi) VALUES (1, 'ZEYNEP ÇELİK', "
               "'05321112233');";
        // The first insert is skipped because its number is stored. The second, ordinary one shows
        // that nothing begun for the skipped row is carried over to the next.
        QTest::newRow("INSERT OR IGNORE of a stored number")
            << "INSERT OR IGNORE INTO Satislar (SatisNo, ToplamTutar) VALUES (7000001, 990000); "
               "INSERT INTO Satislar (SatisNo, SatisTarihi, ToplamTutar) VALUES (7000003, '2024-01-13 00:00:00', 1);";
        // The upsert changes the stored receipt in place instead of removing it. The insert and
        // the delete after it then check that the sums still follow from there.
        QTest::newRow("an upsert")
            << "INSERT INTO Satislar (SatisNo, ToplamTutar) VALUES (7000001, 30000) ON CONFLICT(SatisNo) DO UPDATE "
               "SET ToplamTutar = excluded.ToplamTutar; INSERT INTO Satislar (SatisNo, SatisTarihi, ToplamTutar) VALUES "
               "(7000004, '2024-01-13 00:00:00', 1); DELETE FROM Satislar WHERE SatisNo = 7000001;";
        // With this setting SQLite does run the delete triggers for the rows that REPLACE removes.
        // The old receipt must then be taken off once, not twice.
        QTest::newRow("REPLACE with recursive triggers on")
            << "PRAGMA recursive_triggers = ON; REPLACE INTO Satislar (SatisNo, SatisTarihi, ToplamTutar) VALUES "
               "(7000001, '2024-01-14 00:00:00', 500000);";
        // The rollback takes back the order and the trigger work done for it, so the kept figures
        // must be those from before.
        QTest::newRow("a refused REPLACE")
            << "BEGIN; REPLACE INTO uretim_hizmet (HizmetNo, Tutar) VALUES (7000001, 1); ROLLBACK;";
    }
    void toolWritesKeepTheSideTables()
    {
        QFETCH(QString, sql);
        TestEnv env;
        Database& db = env.model().baglanti();
        const QVariant day = QDateTime(QDate(2024, 1, 13), QTime(9, 30));
        db.insert("Musteriler", {{"AdiSoyadi", "AYŞE YILMAZ"}, {"TelefonNumarasi", "05321234567"}});
        for (int i = 1; i <= 2; ++i) {
            // The two orders differ in ParaAlindi, 0 and 1, so they fall into two groups of the
            // order figures, with 100,00 in one and 200,00 in the other.
            db.insert("uretim_hizmet", {{"HizmetNo", 7000000 + i},
                                        {"MusteriAdi", "AYŞE YILMAZ"},
                                        {"MusteriTelefon", "05321234567"},
                                        {"Tutar", QVariant::fromValue(Money::fromInt(100 * i))},
                                        {"ZelvakMiktari", QVariant::fromValue(Money::fromInt(10))},
                                        {"Teslimat", 0},
                                        {"Hazir", 0},
                                        {"ParaAlindi", i - 1}});
            db.insert("Satislar", {{"SatisNo", 7000000 + i},
                                   {"SatisTarihi", day},
                                   {"ToplamTutar", QVariant::fromValue(Money::fromInt(25))}});
            // Both lines sell product 1, two units each: the quantity sold starts at 2 lines and
            // 40000, that is 4.
            db.insert(
                "SatilanUrunler",
                {{"SatisNo", 7000000 + i}, {"UrunNo", 1}, {"BirimAdedi", QVariant::fromValue(Money::fromInt(2))}});
        }
        // The side tables have to be in step before the tool runs; a difference found later then
        // comes from the tool's statement.
        QCOMPARE(sideTablesOutOfStep(db), QStringList());

        // The tool is another process writing to the file while this program keeps it open, so the
        // triggers stored in the file are all that keeps the side tables in step. It has to be
        // installed under the name sqlite3.
        QProcess tool;
        tool.start("sqlite3", {env.databasePath(), sql});
        // False when the tool did not start or took longer than 30 seconds, so a machine without
        // it fails here.
        QVERIFY(tool.waitForFinished(30000));
        QVERIFY2(tool.exitCode() == 0, tool.readAllStandardError().constData());
        QCOMPARE(sideTablesOutOfStep(db), QStringList());
    }

    void earlierVersionsMigrate_data()
    {
        QTest::addColumn<int>("version");
        QTest::newRow("version 1") << 1;
        QTest::newRow("version 2") << 2;
        QTest::newRow("version 3") << 3;
        QTest::newRow("version 4") << 4;
        QTest::newRow("version 5") << 5;
        QTest::newRow("version 6") << 6;
        QTest::newRow("version 7") << 7;
        QTest::newRow("version 8") << 8;
        QTest::newRow("version 9") << 9;
        QTest::newRow("version 10") << 10;
        QTest::newRow("version 11") << 11;
        QTest::newRow("version 12") << 12;
    }
    void earlierVersionsMigrate()
    {
        QFETCH(int, version);
        // Indexes that a file of version 3 has and one of version 2 lacks; they are dropped below
        // for the two oldest versions and looked for again after the update.
        const QStringList added{"ix_Urunler_HIZLIBUTON_NO", "ix_Satislar_SatisTarihi", "ix_satisHareketleri_tarih",
                                "ix_Finans_Tarih",          "ix_Uruniade_Tarih",       "ix_MasrafGiderler_Tarih"};
        // Every table, index and trigger, as SQLite keeps their statements.
        const auto objects = [](Database& db) {
            QStringList out;
            // Indexes that SQLite makes for itself have no SQL text; without ifnull the whole
            // joined text would be NULL for them. The sqlite_stat tables hold statistics, not
            // structure, so they are left out. Sorting by name makes the lists comparable although
            // an update creates the objects in another order than a new file does.
            QSqlQuery q = db.select("SELECT type || ' ' || name || ' ' || tbl_name || ' ' || ifnull(sql, '') "
                                    "FROM sqlite_master WHERE name NOT LIKE 'sqlite_stat%' ORDER BY name");
            while (q.next())
                out << q.value(0).toString();
            return out;
        };
        TestEnv env;
        QStringList newFile;
        {
            Database& db = env.model().baglanti();
            // Taken before any row is written, from a file that no update step has touched. This
            // is the measure for the updated file.
            newFile = objects(db);
            // These rows are stored by the current version and stay through the downgrade, which
            // drops side tables and indexes only. The update has to build its side tables from
            // them.
            db.insert("Urunler", {{"UrunAdi", "ÇAY"}, {"HIZLIBUTON_NO", "2"}});
            db.insert("Satislar", {{"SatisNo", 7000001}, {"SatisTarihi", QDateTime(QDate(2016, 3, 1), QTime())}});
            db.insert("Finans", {{"MusteriAdi", "ALİ VELİ"}, {"Tarih", QDateTime(QDate(2024, 1, 2), QTime())}});
            db.insert("MasrafGiderler", {{"Tarih", QDateTime(QDate(2024, 1, 3), QTime())}});
            // A line of the receipt and one whose receipt is gone.
            for (qint64 receipt : {7000001, 7000009})
                db.insert(
                    "SatilanUrunler",
                    {{"SatisNo", receipt}, {"UrunNo", 1}, {"BirimAdedi", QVariant::fromValue(Money::fromInt(2))}});
        }
        env.closeModel();
        // To get a file of version N, the additions of version N + 1 and later are taken back, so
        // 12 uses the list named thirteen. Versions 1 to 3 share the last list and differ by the
        // drops that follow.
        QStringList downgrade = version == 12   ? versionThirteenObjects()
                                : version == 11 ? versionTwelveObjects()
                                : version == 10 ? versionElevenObjects()
                                : version == 9  ? versionTenObjects()
                                : version == 8  ? versionEightFile(zelvakSchema())
                                : version == 7  ? versionEightObjects()
                                : version == 6  ? versionSevenObjects()
                                : version == 5  ? versionSixObjects()
                                : version == 4  ? versionFiveObjects()
                                                : versionFourObjects();
        if (version <= 2)
            for (const QString& index : added)
                downgrade << QStringLiteral("DROP INDEX %1").arg(index);
        if (version == 1)
            downgrade << versionTwoObjects();
        // The version row is what the opening goes by to choose its steps, so it has to agree with
        // the objects dropped above.
        downgrade << QStringLiteral("UPDATE schema_version SET version = %1").arg(version);
        alter(env.databasePath(), downgrade);

        // The update runs inside this call; the lines below look only at its result.
        Database& db = env.model().baglanti();
        QCOMPARE(db.storedVersion(), zelvakSchema().version);
        // The steps built every object as a new file has it.
        QCOMPARE(objects(db), newFile);
        // The cash summary's day sums hold the rows already stored.
        QCOMPARE(db.scalar("SELECT day || ' ' || n FROM tz_days_Satislar").toString(), QStringLiteral("2016-03-01 1"));
        // And the bounds of the day's receipt numbers and of the entries' rows.
        QCOMPARE(db.scalar("SELECT lo_SatisNo || ' ' || hi_SatisNo FROM tz_days_Satislar").toString(),
                 QStringLiteral("7000001 7000001"));
        // With a single entry the lowest and the highest row key of its day are the same.
        QCOMPARE(db.scalar("SELECT lo_FinansNo = hi_FinansNo FROM tz_days_Finans").toInt(), 1);
        // The quantity sold per product holds the lines whose receipt is stored.
        QCOMPARE(
            db.scalar("SELECT UrunNo || ' ' || n || ' ' || sum_lo_BirimAdedi FROM tz_sold_SatilanUrunler").toString(),
            QStringLiteral("1 1 20000"));
        QCOMPARE(db.scalar("SELECT count(*) FROM tz_sort_Musteriler_AdiSoyadi").toInt(),
                 db.scalar("SELECT count(*) FROM Musteriler").toInt());
        for (const QString& index :
             added + QStringList{"ix_UrunHareketleri_UrunNo_Giris_Cikis", "tz_others_Musteriler_TelefonNumarasi"})
            QCOMPARE(db.scalar("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = ?", {index}).toInt(),
                     1);
        // From here on the rows themselves: one of each as written before, with the product's name
        // and the receipt's date unchanged.
        QCOMPARE(db.count("Urunler"), qint64(1));
        QCOMPARE(db.scalar("SELECT UrunAdi FROM Urunler WHERE HIZLIBUTON_NO = '2'").toString(), QStringLiteral("ÇAY"));
        QCOMPARE(db.scalar("SELECT SatisTarihi FROM Satislar WHERE SatisNo = 7000001").toString(),
                 QStringLiteral("2016-03-01 00:00:00"));
        QCOMPARE(db.count("Finans"), qint64(1));
        QCOMPARE(db.count("MasrafGiderler"), qint64(1));
        // Still the one seeded user: an update must not seed the file a second time.
        QCOMPARE(db.count("Kullanicilar"), qint64(1));
    }

    // A file of an earlier version whose rows add up past 64 bits (another program may write any
    // amounts) opens and is brought up to date: its kept sums are made exact, a total past 64 bits
    // is refused as the direct sums refuse it, and deleting the rows brings the kept sums back to
    // what is left, exactly.
    void overflowingFilesOpen_data()
    {
        // The statements that make the file earlier, and whether the rows are written before or
        // after them. After them means that the earlier version's own triggers have added the
        // amounts up.
        QTest::addColumn<QStringList>("downgrade");
        QTest::addColumn<bool>("rowsFirst"); // the rows written before the file is made earlier
        // Before version 4 and version 7 the kept sums were built from the rows with sum(), which
        // refused them ("integer overflow"); version 8's triggers kept them in floating point.
        QTest::newRow("version 3") << (versionFourObjects() << "UPDATE schema_version SET version = 3") << true;
        QTest::newRow("version 6") << (versionSevenObjects() << "UPDATE schema_version SET version = 6") << true;
        QTest::newRow("version 8") << versionEightFile(zelvakSchema()) << false;
    }
    void overflowingFilesOpen()
    {
        QFETCH(QStringList, downgrade);
        QFETCH(bool, rowsFirst);
        // Ten expenses and ten open orders of 99.999.999.999.999,00, and one of 5,00.
        QStringList rows;
        // Ten large amounts make 9999999999999900000, above the largest 64-bit number,
        // 9223372036854775807; nine would still fit. The eleventh row, 50000, is what has to
        // remain after the large ones are deleted.
        for (int i = 0; i < 11; ++i) {
            const QString amount = i < 10 ? QStringLiteral("999999999999990000") : QStringLiteral("50000");
            rows << QStringLiteral("INSERT INTO MasrafGiderler (Tarih, Miktar, GiderAdi, deger) "
                                   "VALUES ('2024-01-13 00:00:00', %1, 'KİRA', 1)")
                        .arg(amount)
                 << QStringLiteral("INSERT INTO uretim_hizmet (HizmetNo, Tutar, Teslimat, Hazir, ParaAlindi) "
                                   "VALUES (%1, %2, 0, 0, 0)")
                        .arg(7000001 + i)
                        .arg(amount);
        }
        TestEnv env;
        env.model();
        env.closeModel();
        // With the rows first the present triggers see them and the downgrade then drops those
        // sums, so the update starts from the rows. The other order leaves the sums as version 8
        // made them.
        alter(env.databasePath(), rowsFirst ? rows + downgrade : downgrade + rows);

        Database& db = env.model().baglanti();
        QCOMPARE(db.storedVersion(), zelvakSchema().version);
        // totalSql() gives the expression that joins the two kept parts into one total, so this
        // reads the kept table and not the expenses themselves.
        const QString expenses =
            QStringLiteral("SELECT %1 FROM tz_days_MasrafGiderler").arg(KeptSums::totalSql("Miktar"));
        // The orders all have the flags 0, 0, 0 and make one group, so the query gives one row.
        const QString orders =
            QStringLiteral("SELECT %1 FROM tz_sums_uretim_hizmet WHERE Teslimat = 0").arg(KeptSums::totalSql("Tutar"));
        // The file opens although its total cannot be told; only asking for the total fails. A
        // rounded or wrapped number in its place would pass for a real sum.
        QVERIFY_THROWS_EXCEPTION(SumTooLarge, db.scalar(expenses));
        QVERIFY_THROWS_EXCEPTION(SumTooLarge, db.scalar(orders));
        // Leaves the row of 5,00 in each table: 50000 is not greater than 50000.
        db.execute("DELETE FROM MasrafGiderler WHERE Miktar > 50000", {}, {"MasrafGiderler"});
        db.execute("DELETE FROM uretim_hizmet WHERE Tutar > 50000", {}, {"uretim_hizmet"});
        // Exact to the last unit. Floating-point numbers of about 10^19 lie 2048 apart, so a total
        // kept that way could not be relied on to come back to 50000.
        QCOMPARE(db.scalar(expenses).toLongLong(), qint64(50000));
        QCOMPARE(db.scalar(orders).toLongLong(), qint64(50000));
        QVERIFY(db.integrityCheck().isEmpty());
    }

    // Version 9 keeps the last receipt number the settings remember in the file as well, so that a
    // receipt returned whole before the update is not given again once the settings are lost.
    void versionNineRemembersTheLastReceiptNumber_data()
    {
        QTest::addColumn<QString>("setting");
        // The number expected in tz_given_numbers after the update; an invalid QVariant means that
        // no row may be there.
        QTest::addColumn<QVariant>("kept");
        QTest::newRow("a number") << "7000005" << QVariant(qint64(7000005));
        QTest::newRow("none") << "" << QVariant();
        // Read up to the first wrong character this would pass as 70000, so the text has to be a
        // number as a whole.
        QTest::newRow("not a number") << "70000x5" << QVariant();
        QTest::newRow("beyond the receipt numbers") << "99999999999" << QVariant();
    }
    void versionNineRemembersTheLastReceiptNumber()
    {
        QFETCH(QString, setting);
        QFETCH(QVariant, kept);
        TestEnv env;
        env.model();
        env.closeModel();
        alter(env.databasePath(), versionEightFile(zelvakSchema()));
        // Written after the file is made earlier and before it is opened again, so that the step
        // to version 9 finds the setting in place.
        Settings::write(Ayar::SonSatisNo, setting);
        Database& db = env.model().baglanti();
        const QVariant stored = db.scalar("SELECT highest FROM tz_given_numbers WHERE name = 'SonSatisNo'");
        // Brought to one type first, so that the comparison is about the number. An answer without
        // a row stays an invalid QVariant and matches the rows that expect none.
        QCOMPARE(stored.isValid() ? QVariant(stored.toLongLong()) : QVariant(), kept);
    }

    // The migration is one transaction: a step that fails leaves the file as it was.
    void failedMigrationChangesNothing()
    {
        TestEnv env;
        env.model();
        env.closeModel();
        // Marks the file as version 2 and removes the table Uruniade, which the update cannot do
        // without. The index on that table's date is not named because SQLite drops it with the
        // table.
        alter(env.databasePath(),
              {"DROP INDEX ix_Urunler_HIZLIBUTON_NO", "DROP INDEX ix_Satislar_SatisTarihi",
               "DROP INDEX ix_satisHareketleri_tarih", "DROP INDEX ix_Finans_Tarih",
               "DROP INDEX ix_MasrafGiderler_Tarih", "DROP TABLE Uruniade", "UPDATE schema_version SET version = 2"});
        // Lists every object and the stored version through a plain connection. The connection is
        // local to the function, so its name can be removed only after the call has returned,
        // which is why removeDatabase() follows each call outside.
        const auto contents = [&] {
            QStringList out;
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "look");
            db.setDatabaseName(env.databasePath());
            db.open();
            QSqlQuery q(db);
            q.exec("SELECT type, name FROM sqlite_master ORDER BY type, name");
            while (q.next())
                out << q.value(0).toString() + " " + q.value(1).toString();
            q.exec("SELECT version FROM schema_version");
            while (q.next())
                out << "version " + q.value(0).toString();
            q.finish();
            db.close();
            return out;
        };
        const QStringList before = contents();
        QSqlDatabase::removeDatabase("look");
        // Shows that the list was really read: two lists left empty by a failed opening would be
        // equal as well.
        QVERIFY(before.contains("version 2"));
        QVERIFY_THROWS_EXCEPTION(DataError, env.model());
        // The same objects and still version 2: indexes that earlier steps had made are gone
        // again, and the next opening starts from the same point.
        QCOMPARE(contents(), before);
        QSqlDatabase::removeDatabase("look");
    }

    // A file of version 1 (made here from a new file, as the first release left it) is brought to
    // the current version in its opening transaction and keeps every row; its names are then found folded.
    void versionOneIsMigrated()
    {
        TestEnv env;
        env.model();
        env.closeModel();
        // The rows are appended at the end of this list, after the triggers and copies have been
        // dropped, so no folded copy of them exists until the update makes one.
        QStringList toVersionOne =
            QStringList{"UPDATE schema_version SET version = 1"} + versionFourObjects() + versionTwoObjects();
        for (const char* index : {"ix_Urunler_HIZLIBUTON_NO", "ix_Satislar_SatisTarihi", "ix_satisHareketleri_tarih",
                                  "ix_Finans_Tarih", "ix_Uruniade_Tarih", "ix_MasrafGiderler_Tarih"})
            toVersionOne << QStringLiteral("DROP INDEX %1").arg(index);
        toVersionOne << "INSERT INTO Musteriler (AdiSoyadi, TelefonNumarasi) VALUES ('IŞIL ÇAĞLAR', '05321234567')"
                     << "INSERT INTO Musteriler (AdiSoyadi, TelefonNumarasi) VALUES ('İsmail Öz', '05329876543')"
                     << "INSERT INTO uretim_hizmet (MusteriAdi, MusteriTelefon, HizmetNo, Teslimat, Hazir) "
                        "VALUES ('IŞIL ÇAĞLAR', '05321234567', 7000001, 0, 0)";
        alter(env.databasePath(), toVersionOne);
        {
            QSqlDatabase check = QSqlDatabase::addDatabase("QSQLITE", "v1");
            check.setDatabaseName(env.databasePath());
            QVERIFY(check.open());
            QSqlQuery q(check);
            // Makes sure that the starting point is right: no side table, trigger or index of the
            // later versions may be left, or the update would not have to build it.
            QVERIFY(q.exec(
                "SELECT count(*) FROM sqlite_master WHERE name LIKE 'tz_%' OR name LIKE 'ix_uretim_hizmet_Teslimat_Hazir%'"));
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toInt(), 0);
            check.close();
        }
        QSqlDatabase::removeDatabase("v1");

        Database& db = env.model().baglanti();
        QCOMPARE(db.storedVersion(), zelvakSchema().version);
        QCOMPARE(db.count("Musteriler"), qint64(2));
        QCOMPARE(db.count("uretim_hizmet"), qint64(1));
        QCOMPARE(db.count("Kullanicilar"), qint64(1));
        QCOMPARE(db.count("Musteriler", Filter().eq("AdiSoyadi", "ışıl çağlar")), qint64(1));
        // A part of a name across the space: folded, "İsmail Öz" contains "mail öz", and "MAİL ö"
        // folds to a piece of that.
        QCOMPARE(db.count("Musteriler", Filter().contains("AdiSoyadi", "MAİL ö")), qint64(1));
        QCOMPARE(db.count("uretim_hizmet", Filter().contains("MusteriAdi", "ıl ç")), qint64(1));
        QCOMPARE(db.count("uretim_hizmet", Filter().contains("MusteriTelefon", "1234")), qint64(1));
        // The digits 2123 occur in 05321234567 but not in 05329876543, so one customer is right
        // and two would mean that the search does not look at the number.
        QCOMPARE(db.count("Musteriler", Filter().contains("TelefonNumarasi", "2123")), qint64(1));
        QCOMPARE(
            db.scalar("SELECT count(*) FROM sqlite_master WHERE name LIKE 'ix_uretim_hizmet_Teslimat_Hazir%'").toInt(),
            2);
        // A row written after the migration is kept folded too.
        db.insert("Musteriler", {{"AdiSoyadi", "ILGAZ İNCE"}});
        // This row was never seen by an update step; it is found only if the new triggers work.
        QCOMPARE(db.count("Musteriler", Filter().eq("AdiSoyadi", "ılgaz ince")), qint64(1));
        // The check gives a list of problems, so an empty list is the good result.
        QVERIFY(db.integrityCheck().isEmpty());
    }

    // A file of version 5 gets the receipt numbers' indexes and folded copy, filled from its rows, in
    // place and once; the operator is told while it takes longer than the threshold (here none).
    void versionFiveIsUpdatedOnceWithANotice()
    {
        TestEnv env;
        {
            Database& db = env.model().baglanti();
            // One transaction for the 4001 inserts. Separately, each would be a commit of its own,
            // synced to the disk.
            Transaction t(db);
            for (int i = 0; i < 2000; ++i) {
                db.insert("Satislar", {{"SatisNo", 7000001 + i}});
                db.insert("satisHareketleri", {{"satisNo", QString::number(7000001 + i)}});
            }
            db.insert("cariHareketleri", {{"HareketTipi", "POS Satış"}, {"SatisNo", "7002500"}});
            t.commit();
        }
        env.closeModel();
        alter(env.databasePath(), versionSixObjects() << "UPDATE schema_version SET version = 5");

        QStringList told;
        // The second argument is the threshold, here 0, so that the notice comes however fast the
        // machine is. The function refers to the local list told and stays set for later openings,
        // so it has to be taken away before the test ends.
        Database::setMigrationProgress([&](const QString& text) { told << text; }, 0);
        {
            Database& db = env.model().baglanti();
            QCOMPARE(db.storedVersion(), zelvakSchema().version);
            for (const char* index : {"ix_satisHareketleri_satisNo_number", "ix_cariHareketleri_SatisNo_number"})
                QCOMPARE(
                    db.scalar("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = ?", {index}).toInt(),
                    1);
            // The numbers run from 7000001 to 7002000, and 01999 occurs in 7001999 alone. Finding
            // it shows that the folded copy was filled from the stored rows.
            QCOMPARE(db.count("Satislar", Filter().contains("SatisNo", "01999")), qint64(1));
            QCOMPARE(db.count("satisHareketleri"), qint64(2000));
        }
        // At least the notice and the empty text that ends it; further texts in between are
        // allowed.
        QVERIFY(told.size() >= 2);
        QCOMPARE(
            told.first(),
            QStringLiteral("Veritabanı güncelleniyor (sürüm 5 → %1), lütfen bekleyiniz…").arg(zelvakSchema().version));
        // The empty text at the end tells the receiver to take the notice away; without it the
        // request to wait would stay on the screen.
        QCOMPARE(told.last(), QString());

        // Up to date, the file opens without an update.
        env.closeModel();
        told.clear();
        // The receiver is still set with threshold 0, so even the shortest update would be heard
        // here.
        env.model();
        Database::setMigrationProgress(nullptr);
        QVERIFY(told.isEmpty());
    }

    // Quicker than the threshold, an update says nothing.
    void quickUpdateSaysNothing()
    {
        TestEnv env;
        env.model();
        env.closeModel();
        alter(env.databasePath(), versionSixObjects() << "UPDATE schema_version SET version = 5");
        QStringList told;
        // Without a second argument the usual threshold applies, and the update of a file with
        // hardly a row in it is expected to stay below it.
        Database::setMigrationProgress([&](const QString& text) { told << text; });
        QCOMPARE(env.model().baglanti().storedVersion(), zelvakSchema().version);
        // Taken away before the check, because the receiver refers to the local list and the
        // setting outlives this test.
        Database::setMigrationProgress(nullptr);
        QVERIFY(told.isEmpty());
    }

    void reopenKeepsRows()
    {
        TestEnv env;
        // The phone number is stored along with the name, so the row also passes through the
        // triggers of both folded copies.
        env.model().baglanti().insert("Musteriler", {{"AdiSoyadi", "ALİ VELİ"}, {"TelefonNumarasi", "05321234567"}});
        env.closeModel();
        QCOMPARE(env.model().dataset("tableMusteriler").text("AdiSoyadi"), QStringLiteral("ALİ VELİ"));
        // The producer row is there once: reopening finds it and adds no second one.
        QCOMPARE(env.model().dataset("tableUreticiler").recordCount(), 1); // seeds only once
    }
};

// Runs with a core application and no window system, since nothing here opens a window; the tests
// can run on a machine without a display.
QTEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"
