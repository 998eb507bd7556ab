#include "BrowserSettings.h"

#include <QSettings>
#include <QStringList>
#include <QVariant>

namespace BrowserSettings {

namespace {

// Another program may write the INI file by hand: an unquoted value holding a comma comes back
// as a list, which is joined again; anything else that is not text reads as empty.
QString readText(const char* key)
{
    const QSettings settings(organisation, application);
    const QVariant value = settings.value(key);
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(u',');
    if (value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray)
        return value.toString();
    return {};
}

} // namespace

QString storedAddress() { return readText(addressKey); }

bool clearStoredAddress()
{
    QSettings settings(organisation, application);
    settings.setValue(addressKey, QString());
    settings.sync();
    return settings.status() == QSettings::NoError;
}

QString homePage()
{
    const QString page = readText(homePageKey);
    return page.isEmpty() ? QString::fromLatin1(builtInHomePage) : page;
}

} // namespace BrowserSettings
