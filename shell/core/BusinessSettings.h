#pragma once

#include "Money.h"

#include <QString>
#include <QTime>

#include <optional>

class Database;

// The business row (Ureticiler, UreticiNo 1) as the general settings window saves it. Each save
// is one transaction and throws DataError when the row cannot be written.
namespace BusinessSettings {

struct Profile
{
    QString ureticiAdi, kisiAdi, telefonNumarasi, adres, epostaAdresi, internetAdresi;
};

struct Switches
{
    bool birGunSonraRandevu = false, kapasiteYenile = false, pazarGunuAktiflik = false, siparisNotu = false;
};

// What a capacity save does: a step up or down of the daily capacity (none: the capacity stays)
// and the minutes one unit takes.
struct CapacityChange
{
    std::optional<Money> step; // negative lowers
    Money minutes;
};

void saveProfile(Database& db, const Profile& profile);
// The new daily capacity AraKapasite, or nothing when the step would bring it to 0 or below:
// then nothing is written.
std::optional<Money> saveCapacity(Database& db, const CapacityChange& change);
// Opening and closing hours, stored as times of day; the caller checks their order.
void saveHours(Database& db, const QTime& opening, const QTime& closing);
void saveSwitches(Database& db, const Switches& switches);

} // namespace BusinessSettings
