/*
 * Writes the settings of the business row, one group of columns at a time. The save functions
 * build column and value pairs and pass them to write, which updates the row in a transaction and
 * throws when no row matched. Only the capacity save reads first, because its change is relative
 * to the stored figure.
 */
#include "BusinessSettings.h"

#include "Database.h"

namespace BusinessSettings {

namespace {

const QString Table = QStringLiteral("Ureticiler");

// The row is chosen by its number, the same one the schema's seed gives it and saveCapacity
// selects.
Filter businessRow() { return Filter().eq(QStringLiteral("UreticiNo"), 1); }

void write(Database& db, const RowValues& values)
{
    Transaction t(db);
    // The schema seeds the row; a file that lost it is told so rather than a save going nowhere.
    if (db.update(Table, values, businessRow()) == 0)
        throw DataError(QStringLiteral("Ureticiler tablosunda düzenlenecek kayıt yok."));
    t.commit();
}

} // namespace

void saveProfile(Database& db, const Profile& p)
{
    write(db, {{QStringLiteral("UreticiAdi"), p.ureticiAdi},
               {QStringLiteral("KisiAdi"), p.kisiAdi},
               {QStringLiteral("TelefonNumarasi"), p.telefonNumarasi},
               {QStringLiteral("Adres"), p.adres},
               {QStringLiteral("EpostaAdresi"), p.epostaAdresi},
               {QStringLiteral("InternetAdresi"), p.internetAdresi}});
}

std::optional<Money> saveCapacity(Database& db, const CapacityChange& change)
{
    // This transaction spans the read and the write, so the step is added to the very figure the
    // update replaces; write opens its own inside it.
    Transaction t(db);
    QSqlQuery q = db.select(QStringLiteral("SELECT AraKapasite FROM Ureticiler WHERE UreticiNo = 1"));
    if (!q.next())
        throw DataError(QStringLiteral("Ureticiler tablosunda düzenlenecek kayıt yok."));
    Money capacity = Money::fromUnits(q.value(0).toLongLong());
    RowValues values{{QStringLiteral("kapasiteAdetteSure"), QVariant::fromValue(change.minutes)}};
    if (change.step) {
        // From 1000, a step of -200 stores 800; a step of -1000 gives 0 and returns before write,
        // so the minutes are not saved either.
        capacity += *change.step;
        // A capacity of 0 or less would stop every appointment.
        if (capacity <= Money())
            return std::nullopt;
        values.append({QStringLiteral("AraKapasite"), QVariant::fromValue(capacity)});
    }
    write(db, values);
    t.commit();
    return capacity;
}

void saveHours(Database& db, const QTime& opening, const QTime& closing)
{
    write(db, {{QStringLiteral("AcilisSaati"), opening}, {QStringLiteral("KapanisSaati"), closing}});
}

void saveSwitches(Database& db, const Switches& s)
{
    write(db, {{QStringLiteral("BirGunSonraRandevu"), s.birGunSonraRandevu ? 1 : 0},
               {QStringLiteral("KapasiteYenile"), s.kapasiteYenile ? 1 : 0},
               {QStringLiteral("PazarGunuAktiflik"), s.pazarGunuAktiflik ? 1 : 0},
               {QStringLiteral("SiparisNotu"), s.siparisNotu ? 1 : 0}});
}

} // namespace BusinessSettings
