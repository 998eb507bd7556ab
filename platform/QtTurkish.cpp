/*
 * Makes Turkish the default locale, then loads and installs Qt's translation catalogue, which the
 * application object owns.
 */
#include "QtTurkish.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace QtTurkish {

bool install()
{
    // Set first, so it holds even when false is returned.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    auto* app = QCoreApplication::instance();
    if (!app)
        return false;
    auto* catalogue = new QTranslator(app);
    if (!catalogue->load(QStringLiteral("qtbase_tr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete catalogue;
        return false;
    }
    return QCoreApplication::installTranslator(catalogue);
}

} // namespace QtTurkish
