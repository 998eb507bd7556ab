/*
 * Watches the mouse events of a grid's viewport and opens a menu on a right-button release or
 * after a finger has rested there. A finger press notes its point and starts a single-shot timer;
 * moving too far or letting go stops it. Both ways end in popup, which emits aboutToPopup before
 * the menu appears. The events handled here are still passed on to the base filter.
 */
#include "GridMenu.h"

#include <QAbstractItemView>
#include <QMenu>
#include <QMouseEvent>
#include <QPointingDevice>

namespace {
constexpr int HoldMs = 700;
constexpr int HoldSlack = 12; // pixels a resting finger may move

// A press made by a finger (a touch the system turned into a mouse press), not by a mouse.
bool fromFinger(const QMouseEvent* e)
{
    const QPointingDevice* device = e->pointingDevice();
    return e->source() != Qt::MouseEventNotSynthesized ||
           (device && device->type() == QInputDevice::DeviceType::TouchScreen);
}
} // namespace

GridMenu::GridMenu(QAbstractItemView* grid, QMenu* menu) : QObject(grid), m_grid(grid), m_menu(menu)
{
    m_hold.setSingleShot(true);
    m_hold.setInterval(HoldMs);
    // The point is kept in viewport coordinates and mapped to the screen only when the timer
    // fires.
    connect(&m_hold, &QTimer::timeout, this, [this] { popup(m_grid->viewport()->mapToGlobal(m_pressedAt)); });
    grid->viewport()->installEventFilter(this);
}

void GridMenu::popup(const QPoint& globalPos)
{
    emit aboutToPopup();
    m_menu->popup(globalPos);
}

bool GridMenu::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_grid->viewport())
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() == Qt::LeftButton && fromFinger(e)) {
            m_pressedAt = e->position().toPoint();
            m_hold.start();
        }
        break;
    }
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        // Horizontal and vertical distance are added: 8 across and 5 down make 13, which is over
        // 12 and ends the hold.
        if (m_hold.isActive() && (e->position().toPoint() - m_pressedAt).manhattanLength() > HoldSlack)
            m_hold.stop();
        break;
    }
    case QEvent::MouseButtonRelease: {
        m_hold.stop();
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() == Qt::RightButton)
            popup(e->globalPosition().toPoint());
        break;
    }
    default: break;
    }
    return QObject::eventFilter(watched, event);
}
