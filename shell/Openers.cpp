#include "Openers.h"

#include <QHash>

namespace Openers {

namespace {
QHash<QString, Opener>& registry()
{
    static QHash<QString, Opener> openers;
    return openers;
}
} // namespace

void add(const QString& controlName, Opener opener) { registry().insert(controlName, std::move(opener)); }

bool has(const QString& controlName) { return registry().contains(controlName); }

bool open(const QString& controlName, QWidget* mainWindow, DataModel& model)
{
    const auto it = registry().constFind(controlName);
    if (it == registry().constEnd())
        return false;
    (*it)(mainWindow, model);
    return true;
}

void clear() { registry().clear(); }

} // namespace Openers
