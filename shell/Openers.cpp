/*
 * Looks up openers and window factories by name in two tables that live as long as the program;
 * registering a name again replaces its earlier entry.
 */
#include "Openers.h"

#include <QHash>

namespace Openers {

namespace {
QHash<QString, Opener>& registry()
{
    // Built at the first call, so a part may register from a static initialiser in another source
    // file.
    static QHash<QString, Opener> openers;
    return openers;
}
QHash<QString, Factory>& factories()
{
    static QHash<QString, Factory> f;
    return f;
}
} // namespace

void addFactory(const QString& windowClass, Factory factory) { factories().insert(windowClass, std::move(factory)); }
bool hasFactory(const QString& windowClass) { return factories().contains(windowClass); }

QWidget* create(const QString& windowClass, QWidget* owner, DataModel& model)
{
    const auto it = factories().constFind(windowClass);
    return it == factories().constEnd() ? nullptr : (*it)(owner, model);
}

void add(const QString& controlName, Opener opener) { registry().insert(controlName, std::move(opener)); }

bool has(const QString& controlName) { return registry().contains(controlName); }

bool open(const QString& controlName, QWidget* mainWindow, DataModel& model)
{
    // constFind leaves the table as it is for an unknown name, where operator[] would insert an
    // empty opener.
    const auto it = registry().constFind(controlName);
    if (it == registry().constEnd())
        return false;
    (*it)(mainWindow, model);
    return true;
}

void clear()
{
    registry().clear();
    factories().clear();
}

} // namespace Openers
