#pragma once

#include <QList>
#include <QString>

class DataModel;
class Database;
class Dataset;

// The settings row SMS_AYARI NO 1 as the SMS window edits it. A switch is on when it holds 1.
struct SmsAyari
{
    QString kullaniciNo, kullaniciAdi, sifre, orginator; // API_KUL_NO, API_KUL_ADI, API_SIFRE, ORGINATOR
    QString kabulMesaji, bittiMesaji;                    // SMS_MESAJ_KABUL, SMS_MESAJ_BITTI
    bool kabulIsim = false, kabulKg = false, kabulTarih = false, bittIsim = false;
    bool hataKoduUyari = false, okUyari = false, ok2Uyari = false; // SMS_HATAKODU_UYARI, SMS_OK_UYARI, SMS_OK2_UYARI
    bool aktif = false;                                            // AKTIFLIK

    // The main window's settings dataset, filtered to NO 1 (and left so).
    static Dataset& row(DataModel& model);
    static SmsAyari load(DataModel& model);
    // Writes row 1 (bringing it back when the file lost it) in one transaction; throws DataError.
    void save(DataModel& model) const;
};

// The recipient list of the bulk SMS: the work table TopluSMS.
namespace TopluSmsListesi {

struct Musteri
{
    QString adiSoyadi, telefon, babaAdi; // BabaAdi "1": black-listed
};

// Appends each customer whose name is not on the list yet (judged by name only, over the whole
// table, without regard to case), with KaraListe a copy of BabaAdi; with skipBlackListed the
// black-listed customers are left out. One transaction; returns the rows added.
int ekle(Database& db, const QList<Musteri>& musteriler, bool skipBlackListed);
// Deletes the dataset's current row; false when it has none.
bool cikar(Dataset& liste);
// Deletes the rows the dataset selects (a list search leaves the others). Returns the rows deleted.
int tumunuCikar(Dataset& liste);
// Deletes the black-listed rows among the rows the dataset selects. Returns the rows deleted.
int karaListeCikar(Dataset& liste);
// The phone numbers of the rows the dataset selects, in its order, joined with "," with no
// blanks; a row without a number adds nothing.
QString numaralar(Dataset& liste);
// Empties the whole table, whatever the list shows.
void bosalt(Database& db);

} // namespace TopluSmsListesi
