#include "Stacking.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <functional>

namespace Stacking {

namespace {

const char* const OwnerLinkName = "stackingOwner";

QWindow* handleOf(QWidget* widget)
{
    QWidget* top = widget ? widget->window() : nullptr;
    return top ? top->windowHandle() : nullptr;
}

// Sets `owner` as the transient parent of `own`, unless that closes a ring of owners (a window
// over its own owner), which Qt and the window managers would walk round for ever.
void setOwner(QWindow* own, QWindow* owner)
{
    if (!own || !owner)
        return;
    for (const QWindow* w = owner; w; w = w->transientParent())
        if (w == own)
            return;
    own->setTransientParent(owner);
}

// Names the owner each time the window is shown: a change of a window's flags gives it a new
// native window, which starts without one.
class OwnerLink : public QObject
{
public:
    OwnerLink(QWidget* window, QWidget* opener) : QObject(window), m_window(window), m_opener(opener)
    {
        setObjectName(QString::fromLatin1(OwnerLinkName));
        window->installEventFilter(this);
    }
    void setOpener(QWidget* opener) { m_opener = opener; }
    void link() { setOwner(m_window->windowHandle(), handleOf(m_opener)); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::Show)
            link();
        return false;
    }

private:
    QWidget* m_window;
    QPointer<QWidget> m_opener;
};

// Runs `then` once `handle` is exposed (mapped by the window manager).
class ExposeWait : public QObject
{
public:
    ExposeWait(QWidget* window, QWindow* handle, std::function<void()> then)
        : QObject(window), m_handle(handle), m_then(std::move(then))
    {
        handle->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_handle && event->type() == QEvent::Expose && m_handle->isExposed()) {
            m_handle->removeEventFilter(this);
            auto then = std::move(m_then);
            deleteLater();
            then();
        }
        return false;
    }

private:
    QPointer<QWindow> m_handle;
    std::function<void()> m_then;
};

// The windows last shown or worked in, the latest last.
QList<QPointer<QWidget>> recent;

bool ownsOthers(const QWidget* w)
{
    switch (w->windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::SplashScreen:
    case Qt::Desktop: return false;
    default: return true;
    }
}

QWidget* latestBut(const QWidget* except)
{
    for (qsizetype i = recent.size() - 1; i >= 0; --i) {
        QWidget* w = recent.at(i);
        if (w && w != except && w->isVisible())
            return w;
    }
    QWidget* active = QApplication::activeWindow();
    return active && active != except && active->isVisible() ? active : nullptr;
}

void remember(QWidget* window)
{
    recent.removeIf([window](const QPointer<QWidget>& w) { return !w || w == window; });
    recent.append(window);
    if (recent.size() > 16)
        recent.removeFirst();
}

// A window shown without a named owner stands over the window the operator opened it from: the
// one last worked in. A key that opens a window is tapped in its opener, and a window opened at
// once by another (a chooser, a keypad) follows its opener's showing.
class Watch : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Show: {
            if (!watched->isWidgetType())
                break;
            auto* window = static_cast<QWidget*>(watched);
            if (!window->isWindow() || !ownsOthers(window))
                break;
            QWindow* own = window->windowHandle();
            if (own && !own->transientParent() &&
                !window->findChild<QObject*>(QString::fromLatin1(OwnerLinkName), Qt::FindDirectChildrenOnly)) {
                setOwner(own, handleOf(latestBut(window)));
            }
            remember(window);
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::TouchBegin:
        case QEvent::KeyPress:
            // Input reaches only an enabled window; a press on a disabled one opens nothing.
            if (watched->isWidgetType()) {
                QWidget* window = static_cast<QWidget*>(watched)->window();
                if (ownsOthers(window) && window->isEnabled())
                    remember(window);
            }
            break;
        default: break;
        }
        return false;
    }
};

} // namespace

void openFrom(QWidget* window, QWidget* opener)
{
    if (!window)
        return;
    auto* link = static_cast<OwnerLink*>(
        window->findChild<QObject*>(QString::fromLatin1(OwnerLinkName), Qt::FindDirectChildrenOnly));
    if (link)
        link->setOpener(opener);
    else
        link = new OwnerLink(window, opener);
    link->link();
}

void showOver(QWidget* window, QWidget* opener)
{
    if (!window)
        return;
    openFrom(window, opener);
    QPointer<QWidget> shown(window);
    auto show = [shown] {
        if (!shown)
            return;
        shown->show();
    };
    QWindow* handle = handleOf(opener);
    if (!handle || handle->isExposed())
        show();
    else
        new ExposeWait(window, handle, show);
}

QWidget* currentWindow() { return latestBut(nullptr); }

void install(QApplication* app) { app->installEventFilter(new Watch(app)); }

} // namespace Stacking
