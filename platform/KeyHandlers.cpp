/*
 * Lets callers attach a function to the key presses of a widget without subclassing it. The
 * function goes into an event filter on the widget that really gets the keys, and its result
 * decides whether the press goes on.
 */
#include "KeyHandlers.h"

#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QWidget>

namespace {

class KeyPressWatcher : public QObject
{
public:
    KeyPressWatcher(QWidget* receiver, std::function<bool(int)> handler)
        : QObject(receiver), m_handler(std::move(handler))
    {
        // Being also the watcher's parent, the receiver deletes it, so the handler lives no longer
        // than the widget.
        receiver->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && m_handler(static_cast<QKeyEvent*>(event)->key()))
            return true;
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool(int)> m_handler;
};

} // namespace

bool isEnterKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

QWidget* keyReceiver(QWidget* box)
{
    QWidget* w = box;
    // A widget with a focus proxy hands its focus on, so a filter on the widget itself would miss
    // the keys.
    while (w->focusProxy() && w->focusProxy() != w)
        w = w->focusProxy();
    return w;
}

void onKeyPress(QWidget* box, std::function<bool(int key)> handler)
{
    new KeyPressWatcher(keyReceiver(box), std::move(handler));
}

void onEnterKey(QWidget* box, std::function<void()> action)
{
    onKeyPress(box, [action = std::move(action)](int key) {
        // False leaves other keys to the widget.
        if (!isEnterKey(key))
            return false;
        action();
        return true;
    });
}
