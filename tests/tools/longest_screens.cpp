// Developer tool (not a test): every window with a shop's longest data (the fit test's data:
// 50-letter names, ten-digit amounts, dozens of rows), each page of its tabs, once in every skin,
// into PNG files. Run under the offscreen platform with a screen size, e.g.
//   QT_QPA_PLATFORM=offscreen:configfile=screen-1024.json tz_longest_screens OUTDIR [WINDOW [LOOK]]
// (LOOK one of acik, mavi, gece, temasiz.)
#include "BackofficeParts.h"
#include "Clock.h"
#include "DataModel.h"
#include "Desktop.h"
#include "LongestShop.h"
#include "Messages.h"
#include "PosParts.h"
#include "QtTurkish.h"
#include "ReportOpeners.h"
#include "ServiceCounter.h"
#include "ServiceWindows.h"
#include "Settings.h"
#include "ShellWindows.h"
#include "ShopWindows.h"
#include "Shots.h"
#include "SmsWindows.h"
#include "UnitGUVENLIK.h"
#include "Windows.h"
#include "mdiUnit.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QtTurkish::install();
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/shots");
    const QString only = argc > 2 ? QString::fromUtf8(argv[2]) : QString();
    const QString onlyLook = argc > 3 ? QString::fromUtf8(argv[3]) : QString();
    QDir().mkpath(out);
    QTemporaryDir dir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.filePath("config"));
    Messages::setResponder([](const Messages::Shown&) { return false; });
    Desktop::setRecorder([](const Desktop::Request&) { return QString(); });
    registerServiceCounter();
    registerServiceWindows();
    registerPosParts();
    registerBackofficeParts();
    registerShellWindows();
    registerSmsWindows();
    registerReportOpeners();
    const QDateTime now = Clock::now();
    const int w = QGuiApplication::primaryScreen()->geometry().width();
    const auto& skins = Shots::looks();
    for (const QString& name : ShopWindows::names()) {
        if (!only.isEmpty() && name != only)
            continue;
        for (const auto& [tema, tag] : skins) {
            if (!onlyLook.isEmpty() && tag != onlyLook)
                continue;
            // A fresh shop for each window: what one window changes never shows in the next.
            QTemporaryDir shopDir;
            Settings::write(Ayar::TEMA, tema);
            DataModel model(shopDir.filePath("veritabani.db"));
            LongestShop::fill(model.baglanti(), now);
            TMdiForm main(model);
            main.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
            main.show();
            main.setEnabled(true);
            if (QWidget* pin = main.loginWindow())
                pin->hide();
            QTest::qWait(100);
            QWidget* window = ShopWindows::open(name, &main, model);
            if (!window) {
                qWarning("%s did not open", qPrintable(name));
                continue;
            }
            QTest::qWait(100);
            const QString file = out + QLatin1Char('/') + QString(name).replace(QLatin1Char(' '), QLatin1Char('_'));
            Shots::save(window, file + QStringLiteral("-%1-%2.png").arg(tag).arg(w));
            int page = 0;
            for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
                if (!tabs->isVisible())
                    continue;
                for (int i = 1; i < tabs->count(); ++i) {
                    tabs->setCurrentIndex(i);
                    QTest::qWait(50);
                    Shots::save(window, file + QStringLiteral("-tab%1-%2-%3.png").arg(++page).arg(tag).arg(w));
                }
            }
            deleteWindowsBeside(&main);
            QTest::qWait(20);
        }
    }
    return 0;
}
