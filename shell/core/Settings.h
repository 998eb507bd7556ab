#pragma once

#include <QList>
#include <QString>

// Every value of the two per-user settings keys, declared once with what an absent value means.
// Values are strings; an absent value and an empty one mean the same; nothing is cached.
struct SettingDef
{
    const char* key;    // last part of Software\DOVRIK\<key>
    const char* name;   // value name
    const char* absent; // what an absent or empty value stands for ("" when it has no default)
};

// A value read under one key first and, where it is absent there, under another.
struct FallbackSetting
{
    SettingDef first;
    SettingDef then;
};

namespace Ayar {

inline constexpr const char* ZelvakKey = "ZELVAK";      // the settings key
inline constexpr const char* BarcodeKey = "TELVORA2_1"; // the barcode key

inline constexpr SettingDef TEMA{ZelvakKey, "TEMA", "AÇIKYEŞİLBEYAZ (internal)"};
inline constexpr SettingDef HizmetNo{ZelvakKey, "HizmetNo", ""};
inline constexpr SettingDef SonSatisNo{ZelvakKey, "SonSatisNo", ""};
inline constexpr SettingDef NakitSatisFisi{ZelvakKey, "NakitSatisFisi", ""};
inline constexpr SettingDef KrediKartSatisFisi{ZelvakKey, "KrediKartSatisFisi", ""};
inline constexpr SettingDef VeresiyeSatisFisi{ZelvakKey, "VeresiyeSatisFisi", ""};
inline constexpr SettingDef CokluOdemeSatisFisi{ZelvakKey, "CokluOdemeSatisFisi", ""};
inline constexpr SettingDef TamamlaSatisFisi{ZelvakKey, "TamamlaSatisFisi", ""};
inline constexpr SettingDef INTERNETSatisFisi{ZelvakKey, "INTERNETSatisFisi", ""};
inline constexpr SettingDef FisYazicisi{ZelvakKey, "FisYazicisi", ""};
inline constexpr SettingDef FisTasarim{ZelvakKey, "FisTasarim", ""};
inline constexpr SettingDef FisYazicisi2{ZelvakKey, "FisYazicisi2", ""};
inline constexpr SettingDef FisTasarim2{ZelvakKey, "FisTasarim2", ""};
inline constexpr SettingDef BarkodYazicisi{ZelvakKey, "BarkodYazicisi", ""};
inline constexpr SettingDef YazdirmaAdedi{ZelvakKey, "YazdirmaAdedi", "1"};
// The copies an automatic print makes: a whole number the printing takes, from 1 to 99 (more would
// keep the printer busy for minutes). The settings window stores nothing else.
inline constexpr int FewestCopies = 1;
inline constexpr int MostCopies = 99;
inline constexpr SettingDef HazirSMSVar{ZelvakKey, "HazirSMSVar", ""};
inline constexpr SettingDef HazirFisNoEnter{ZelvakKey, "HazirFisNoEnter", ""};
// The PIN that a new database's first user gets; its digest, never the PIN, is stored.
inline constexpr SettingDef VarsayilanSifre{ZelvakKey, "VarsayilanSifre", "1234"};
// The outside on-screen keyboard program that "Klavye" keys start.
inline constexpr SettingDef KlavyeProgrami{ZelvakKey, "KlavyeProgrami", "onboard"};
// The web page opened by a click on the about box's frame; nothing opens while it is empty.
inline constexpr SettingDef HakkindaWebAdresi{ZelvakKey, "HakkindaWebAdresi", ""};

// The SMS gateway's base address ("host", "host:port", "http://host/…" or "https://…"). There is
// no default host: while it is empty no SMS is sent.
inline constexpr SettingDef SmsAdresi{ZelvakKey, "SmsAdresi", ""};

// The folder that spreadsheet exports are written into; empty: the user's documents folder.
inline constexpr SettingDef DisaAktarmaKlasoru{ZelvakKey, "DisaAktarmaKlasoru", ""};

inline constexpr SettingDef SonOlusanBarkod{BarcodeKey, "SonOlusanBarkod", ""};
inline constexpr SettingDef UrunEkleBarkod{BarcodeKey, "UrunEkleBarkod", ""};

// The receipt list, the returns window, the split payment, the collection voucher and the product
// record read these under the barcode key, where nothing in the program writes them; the general
// settings window keeps them under the settings key. Our rule: a reader of a printer or a print
// mode takes the barcode key's value and, where that is absent, the settings key's. A design file
// name is read under the key its window names, without the fallback.
inline constexpr SettingDef BarcodeKeyFisYazicisi{BarcodeKey, "FisYazicisi", ""};
inline constexpr SettingDef BarcodeKeyFisTasarim{BarcodeKey, "FisTasarim", ""};
inline constexpr SettingDef BarcodeKeyCokluOdemeSatisFisi{BarcodeKey, "CokluOdemeSatisFisi", ""};
inline constexpr SettingDef BarcodeKeyBarkodYazicisi{BarcodeKey, "BarkodYazicisi", ""};

inline constexpr FallbackSetting FisYazicisiEitherKey{BarcodeKeyFisYazicisi, FisYazicisi};
inline constexpr FallbackSetting CokluOdemeSatisFisiEitherKey{BarcodeKeyCokluOdemeSatisFisi, CokluOdemeSatisFisi};
inline constexpr FallbackSetting BarkodYazicisiEitherKey{BarcodeKeyBarkodYazicisi, BarkodYazicisi};

// The print modes of the "…SatisFisi" values.
inline constexpr const char* PrintAtOnce = "1";
inline constexpr const char* Preview = "2";
inline constexpr const char* NoReceipt = "4";

} // namespace Ayar

namespace Settings {

QString read(const SettingDef& def);      // the stored string, "" when absent
QString effective(const SettingDef& def); // the stored string, or what an absent value means
QString read(const FallbackSetting& def); // the first key's value, else the other key's
void write(const SettingDef& def, const QString& value);
void remove(const SettingDef& def);
const QList<SettingDef>& catalogue();
QString filePath(const char* key = Ayar::ZelvakKey);

} // namespace Settings
