/*
 * Loads and saves the SMS settings row and maintains the recipient list for bulk messages.
 * Settings are read through a dataset shared with the rest of the program but written straight to
 * the database in a transaction. The recipient functions work at two levels: those given a
 * Database act on the whole table, while those given a Dataset act on its current row or on the
 * rows it selects. numaralar turns the selected rows into the text of phone numbers.
 */
#include "SmsSettings.h"

#include "DataModel.h"
#include "Database.h"
#include "Dataset.h"
#include "TrText.h"

#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>

namespace {
// Compared as text, both with a customer's babaAdi and with the KaraListe column it is copied to.
const QString BlackListed = QStringLiteral("1");
QString text(Dataset& d, int row, int column) { return d.storedAt(row, column).toString(); }
} // namespace

// --- the settings row ---------------------------------------------------------------------

Dataset& SmsAyari::row(DataModel& model)
{
    Dataset& d = model.dataset(QStringLiteral("tableSMSAYARI"));
    // Unsaved changes in the dataset are dropped here, so calling row, load or save discards an
    // edit in progress.
    if (d.isEditing())
        d.cancel();
    d.applyFilter(Filter().eq(QStringLiteral("NO"), 1));
    return d;
}

SmsAyari SmsAyari::load(DataModel& model)
{
    Dataset& d = row(model);
    // Only 1 counts as on; any other number reads as off.
    auto on = [&d](const char* column) { return d.integer(QString::fromLatin1(column)) == 1; };
    SmsAyari s;
    s.kullaniciNo = d.text(QStringLiteral("API_KUL_NO"));
    s.kullaniciAdi = d.text(QStringLiteral("API_KUL_ADI"));
    s.sifre = d.text(QStringLiteral("API_SIFRE"));
    s.orginator = d.text(QStringLiteral("ORGINATOR"));
    s.kabulMesaji = d.text(QStringLiteral("SMS_MESAJ_KABUL"));
    s.bittiMesaji = d.text(QStringLiteral("SMS_MESAJ_BITTI"));
    s.kabulIsim = on("SMS_KABUL_ISIM");
    s.kabulKg = on("SMS_KABUL_KG");
    s.kabulTarih = on("SMS_KABUL_TARIH");
    s.bittIsim = on("SMS_BITT_ISIM");
    s.hataKoduUyari = on("SMS_HATAKODU_UYARI");
    s.okUyari = on("SMS_OK_UYARI");
    s.ok2Uyari = on("SMS_OK2_UYARI");
    s.aktif = on("AKTIFLIK");
    return s;
}

void SmsAyari::save(DataModel& model) const
{
    Database& db = model.baglanti();
    // An edit left open on the shared dataset must not be posted over this save later.
    row(model);
    // Switches are written as 1 or 0, the form load tests for. A field added to the struct needs a
    // line both here and in load.
    const RowValues values{{QStringLiteral("API_KUL_NO"), kullaniciNo},
                           {QStringLiteral("API_KUL_ADI"), kullaniciAdi},
                           {QStringLiteral("API_SIFRE"), sifre},
                           {QStringLiteral("ORGINATOR"), orginator},
                           {QStringLiteral("SMS_MESAJ_KABUL"), kabulMesaji},
                           {QStringLiteral("SMS_MESAJ_BITTI"), bittiMesaji},
                           {QStringLiteral("SMS_KABUL_ISIM"), kabulIsim ? 1 : 0},
                           {QStringLiteral("SMS_KABUL_TARIH"), kabulTarih ? 1 : 0},
                           {QStringLiteral("SMS_BITT_ISIM"), bittIsim ? 1 : 0},
                           {QStringLiteral("SMS_KABUL_KG"), kabulKg ? 1 : 0},
                           {QStringLiteral("AKTIFLIK"), aktif ? 1 : 0},
                           {QStringLiteral("SMS_HATAKODU_UYARI"), hataKoduUyari ? 1 : 0},
                           {QStringLiteral("SMS_OK_UYARI"), okUyari ? 1 : 0},
                           {QStringLiteral("SMS_OK2_UYARI"), ok2Uyari ? 1 : 0}};
    const Filter rowOne = Filter().eq(QStringLiteral("NO"), 1);
    Transaction t(db);
    // The schema seeds row 1; a file that lost it gets it back rather than a save going nowhere.
    if (db.count(QStringLiteral("SMS_AYARI"), rowOne) == 0)
        db.insert(QStringLiteral("SMS_AYARI"), {{QStringLiteral("NO"), 1}});
    // Runs after the possible insert, so a row just brought back is filled in by the same
    // transaction.
    db.update(QStringLiteral("SMS_AYARI"), values, rowOne);
    t.commit();
}

// --- the recipient list -------------------------------------------------------------------

namespace TopluSmsListesi {

namespace {
const QString Table = QStringLiteral("TopluSMS");
}

int ekle(Database& db, const QList<Musteri>& musteriler, bool skipBlackListed)
{
    // Names as the engine compares them: without regard to case, by Turkish rules.
    QSet<QString> listed;
    // Reads the table itself, not a dataset, so names hidden by a list search count as listed too.
    QSqlQuery q = db.select(QStringLiteral("SELECT MusteriAdiSoyadi FROM TopluSMS"));
    while (q.next())
        listed.insert(TrText::fold(q.value(0).toString()));

    Transaction t(db);
    int added = 0;
    for (const Musteri& m : musteriler) {
        // Tested before the name is noted, so a skipped customer does not keep out a later one of
        // the same name who is not black-listed.
        if (skipBlackListed && m.babaAdi == BlackListed)
            continue;
        const QString name = TrText::fold(m.adiSoyadi);
        if (listed.contains(name))
            continue;
        db.insert(Table, {{QStringLiteral("MusteriAdiSoyadi"), m.adiSoyadi},
                          {QStringLiteral("Telefon"), m.telefon},
                          {QStringLiteral("KaraListe"), m.babaAdi}});
        // Catches repeats within the given customers as well: of two with the same name only the
        // first is added, even if their phones differ.
        listed.insert(name);
        ++added;
    }
    t.commit();
    return added;
}

bool cikar(Dataset& liste)
{
    // Without a current row there is nothing to delete, and the dataset is left untouched.
    if (!liste.hasCurrent())
        return false;
    liste.remove();
    return true;
}

int tumunuCikar(Dataset& liste) { return liste.removeAll(); }

int karaListeCikar(Dataset& liste)
{
    // The conditions add up: the dataset's fixed filter, the search if one is active, and the
    // black-list mark. Without the search condition, black-listed rows the operator cannot see
    // would be deleted too.
    Filter shown = liste.baseFilter();
    if (liste.isFiltered())
        shown.and_(liste.filter());
    shown.eq(QStringLiteral("KaraListe"), BlackListed);
    const int n = liste.database().remove(Table, shown);
    // The rows were deleted past the dataset, which has to read again to stop showing them.
    liste.requery();
    return n;
}

QString numaralar(Dataset& liste)
{
    const int column = liste.table().indexOf(QStringLiteral("Telefon"));
    QStringList numbers;
    const int rows = liste.recordCount();
    for (int i = 0; i < rows; ++i) {
        QString n = text(liste, i, column);
        // Inner blanks go as well: "12 34" becomes "1234", and a text of blanks alone ends up
        // empty and is skipped, so no stray comma appears.
        n.remove(QRegularExpression(QStringLiteral("\\s")));
        if (!n.isEmpty())
            numbers << n;
    }
    return numbers.join(QLatin1Char(','));
}

// The empty filter sets no condition, so every row goes.
void bosalt(Database& db) { db.remove(Table, Filter()); }

} // namespace TopluSmsListesi
