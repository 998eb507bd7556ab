#include "OutsideKeyboard.h"

#include "Desktop.h"
#include "Messages.h"
#include "Settings.h"

#include <QFileInfo>
#include <QStandardPaths>

void startOutsideKeyboard()
{
    static bool told = false;
    const QString name = Settings::effective(Ayar::KlavyeProgrami).trimmed();
    // An absolute path is taken as it is; a bare name is looked up on the PATH.
    const QString program = QFileInfo(name).isAbsolute() ? name : QStandardPaths::findExecutable(name);
    if (!program.isEmpty() && Desktop::startProgram(program))
        return;
    if (!told) {
        told = true;
        // Only what the operator can do: the program's name is a setting no window shows.
        Messages::show(QStringLiteral("Ekran klavyesi programı (%1) bulunamadı. Lütfen kurunuz.").arg(name));
    }
}
