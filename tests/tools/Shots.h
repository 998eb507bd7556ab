#pragma once

#include <QGuiApplication>
#include <QList>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTextStream>
#include <QWidget>

// A window's picture as it lies on the screen: the screen's size, the window at its place, what
// lies beyond the screen cut off as the operator would see it; its place is also printed, with
// "OUTSIDE" when it does not lie within the screen.
namespace Shots {

inline void save(QWidget* w, const QString& path)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRect at = w->isWindow() ? w->frameGeometry() : QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
    QPixmap canvas(screen.size());
    canvas.fill(QColor(0x40, 0x40, 0x40));
    {
        QPainter p(&canvas);
        p.drawPixmap(at.topLeft() - screen.topLeft(), w->grab());
    }
    canvas.save(path);
    QTextStream(stdout) << path << ": " << w->objectName() << " " << at.x() << "," << at.y() << " " << at.width() << "x"
                        << at.height() << (screen.contains(at) ? "" : "  OUTSIDE") << Qt::endl;
}

// The four looks, by the theme setting's value and the short tag the pictures' names carry.
inline const QList<std::pair<QString, QString>>& looks()
{
    static const QList<std::pair<QString, QString>> all{{QStringLiteral("AÇIKYEŞİLBEYAZ (internal)"), "acik"},
                                                        {QStringLiteral("MAVİBEYAZ (internal)"), "mavi"},
                                                        {QStringLiteral("GECEMAVİSİ (internal)"), "gece"},
                                                        {QStringLiteral("0"), "temasiz"}};
    return all;
}

} // namespace Shots
