/*
 * Reads and writes the program's settings through their declared definitions. Each call opens the
 * store of the definition's key and uses the definition's name inside it, so callers never spell
 * out either. The plain read returns what is stored; effective and the two-key read build on it to
 * deal with an empty result.
 */
#include "Settings.h"

#include "SettingsStore.h"

namespace Settings {

namespace {
// The key matters as much as the name: "FisYazicisi" is declared under both keys, and the two are
// separate values.
SettingsStore store(const SettingDef& def) { return SettingsStore(QString::fromUtf8(def.key)); }
} // namespace

QString read(const SettingDef& def) { return store(def).value(QString::fromUtf8(def.name)); }

// With nothing stored, YazdirmaAdedi gives "1" here, while read gives an empty string.
QString effective(const SettingDef& def)
{
    const QString v = read(def);
    return v.isEmpty() ? QString::fromUtf8(def.absent) : v;
}

QString read(const FallbackSetting& def)
{
    const QString v = read(def.first);
    // An empty value stored under the first key also falls through to the second. The declared
    // defaults of both are ignored, so the result can be empty.
    return v.isEmpty() ? read(def.then) : v;
}

void write(const SettingDef& def, const QString& value) { store(def).setValue(QString::fromUtf8(def.name), value); }

void remove(const SettingDef& def) { store(def).remove(QString::fromUtf8(def.name)); }

const QList<SettingDef>& catalogue()
{
    using namespace Ayar;
    // Built once, on the first call. The list is kept by hand: a setting newly declared in Ayar
    // has to be added here as well. The two-key pairs need no entry, as their members are listed.
    static const QList<SettingDef> all{TEMA,
                                       HizmetNo,
                                       SonSatisNo,
                                       NakitSatisFisi,
                                       KrediKartSatisFisi,
                                       VeresiyeSatisFisi,
                                       CokluOdemeSatisFisi,
                                       TamamlaSatisFisi,
                                       INTERNETSatisFisi,
                                       FisYazicisi,
                                       FisTasarim,
                                       FisYazicisi2,
                                       FisTasarim2,
                                       BarkodYazicisi,
                                       YazdirmaAdedi,
                                       HazirSMSVar,
                                       HazirFisNoEnter,
                                       VarsayilanSifre,
                                       KlavyeProgrami,
                                       HakkindaWebAdresi,
                                       SmsAdresi,
                                       DisaAktarmaKlasoru,
                                       SonOlusanBarkod,
                                       UrunEkleBarkod,
                                       BarcodeKeyFisYazicisi,
                                       BarcodeKeyFisTasarim,
                                       BarcodeKeyCokluOdemeSatisFisi,
                                       BarcodeKeyBarkodYazicisi};
    return all;
}

QString filePath(const char* key) { return SettingsStore(QString::fromUtf8(key)).filePath(); }

} // namespace Settings
