#pragma once

#include <QGuiApplication>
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

} // namespace Shots
