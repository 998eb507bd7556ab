/*
 * Builds the application's style sheet from a base sheet, whose size marks are filled in from the
 * screen width, and the sheet of the chosen skin. apply is the entry point: it sets the font,
 * records the choice in currentSkin and skinning, and then installs the sheet. active and current
 * only report those two variables, which hold no skin until apply has run.
 */
#include "Skins.h"

#include "Screen.h"
#include "Touch.h"

#include <QApplication>
#include <QFile>

// The skins live in a static library: their resource must be registered by hand.
static void registerSkinResources() { Q_INIT_RESOURCE(skins); }

namespace Skins {

namespace {

struct Skin
{
    const char* name;
    const char* file;
};

const Skin skins[] = {
    {"AÇIKYEŞİLBEYAZ (internal)", ":/skins/acikyesilbeyaz.qss"},
    {"MAVİBEYAZ (internal)", ":/skins/mavibeyaz.qss"},
    {"GECEMAVİSİ (internal)", ":/skins/gecemavisi.qss"},
};

QString currentSkin;
bool skinning = false;

QString readResource(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QString baseSheet()
{
    const int f = baseFontSize();
    QString sheet = readResource(QStringLiteral(":/skins/base.qss"));
    sheet.replace(QStringLiteral("@XL@"), QString::number(f * 2 + 4));
    sheet.replace(QStringLiteral("@L@"), QString::number(f + 3));
    // The floor of 8 keeps small type readable: a base size of 11 gives 8 here instead of 7, and 9
    // for the next mark.
    sheet.replace(QStringLiteral("@XS@"), QString::number(std::max(f - 4, 8)));
    sheet.replace(QStringLiteral("@S@"), QString::number(std::max(f - 2, 8)));
    sheet.replace(QStringLiteral("@F@"), QString::number(f));
    return sheet;
}

} // namespace

QString defaultName() { return QString::fromUtf8(skins[0].name); }

QStringList names()
{
    QStringList n;
    for (const Skin& s : skins)
        n << QString::fromUtf8(s.name);
    return n;
}

int baseFontSize() { return baseFontSize(Screen::layoutWidth()); }

int baseFontSize(int screenWidth) { return std::clamp(Touch::scaled(11, screenWidth, 1024), 9, 20); }

void apply(const QString& tema)
{
    // The static makes the registration run once, on the first call, and it must come before
    // baseSheet reads its resource.
    static const bool registered = (registerSkinResources(), true);
    Q_UNUSED(registered);
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    prepareFont();
    if (tema == QLatin1String("0")) {
        skinning = false;
        currentSkin.clear();
        if (app)
            app->setStyleSheet(baseSheet());
        return;
    }
    const Skin* chosen = &skins[0];
    for (const Skin& s : skins)
        if (QString::fromUtf8(s.name) == tema)
            chosen = &s;
    skinning = true;
    currentSkin = QString::fromUtf8(chosen->name);
    // The skin's sheet goes last so that its rules win over base rules of equal weight.
    if (app)
        app->setStyleSheet(baseSheet() + readResource(QString::fromUtf8(chosen->file)));
}

void prepareFont()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    QFont font = QApplication::font();
    // An unchanged size is left alone, which spares the widgets a needless font change.
    if (font.pointSize() != baseFontSize()) {
        font.setPointSize(baseFontSize());
        QApplication::setFont(font);
    }
}

bool active() { return skinning; }
QString current() { return currentSkin; }

} // namespace Skins
