#include "Stacking.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>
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
    // Of the windows closed only the latest few are kept; one still on the screen is never
    // forgotten, however many opened since (the main window, shown first, is under them all).
    for (qsizetype i = 0; recent.size() > 16 && i < recent.size();) {
        if (recent.at(i)->isVisible())
            ++i;
        else
            recent.removeAt(i);
    }
}

// The widget that had the keyboard last in each window, kept past the window's disabling.
struct Keyboard
{
    QPointer<QWidget> window;
    QPointer<QWidget> widget;
};
QList<Keyboard> keyboards;

void noteKeyboard(QWidget* widget)
{
    // Disabling a window passes its focus on down the tab chain on the way: not the operator's.
    if (!widget || !widget->window()->isEnabled())
        return;
    QWidget* window = widget->window();
    keyboards.removeIf([window](const Keyboard& k) { return !k.window || !k.widget || k.window == window; });
    keyboards.append(Keyboard{window, widget});
}

bool canTakeKeys(const QWidget* widget, const QWidget* window)
{
    return widget && widget->window() == window && widget->isVisible() && widget->isEnabled() &&
           (widget->focusPolicy() & Qt::ClickFocus);
}

QWidget* rememberedKeyboard(QWidget* window)
{
    for (const Keyboard& k : keyboards)
        if (k.window == window && canTakeKeys(k.widget, window))
            return k.widget;
    return nullptr;
}

// A box that takes what is typed: a window's keyboard starts there when nothing in it had it.
bool takesText(const QWidget* widget)
{
    if (const auto* combo = qobject_cast<const QComboBox*>(widget))
        return combo->isEditable();
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget) ||
           qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QTextEdit*>(widget);
}

QWidget* firstBox(QWidget* window)
{
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if (canTakeKeys(w, window) && takesText(w))
            return w;
    return nullptr;
}

// Gives `window` back the widget that had its keyboard, unless it holds another one now; one
// that never had it gets its first box. (Qt's own choice is the first widget of the tab chain,
// which may be a tab strip that takes no typing; a window with no box, a question, keeps it.)
void restoreKeyboard(QWidget* window)
{
    if (canTakeKeys(window->focusWidget(), window))
        return;
    QWidget* widget = rememberedKeyboard(window);
    if (!widget)
        widget = firstBox(window);
    if (widget)
        widget->setFocus(Qt::ActiveWindowFocusReason);
}

bool takesActivation(const QWidget* window)
{
    return !window->testAttribute(Qt::WA_ShowWithoutActivating) &&
           !window->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus);
}

// The keyboard goes to the window the operator works in, with the widget that had it there.
// Nothing moves while a popup (a list, a menu) is open: activating a window would close it.
void giveKeyboardToCurrent()
{
    if (QApplication::activePopupWidget())
        return;
    QWidget* window = latestBut(nullptr);
    if (!window || !window->isEnabled() || !takesActivation(window))
        return;
    restoreKeyboard(window);
    if (QApplication::activeWindow() != window)
        window->activateWindow();
}

void giveKeyboardToCurrentSoon()
{
    QTimer::singleShot(0, qApp, [] { giveKeyboardToCurrent(); });
    // A busy manager may hand the keyboard on (xfwm4: to nobody) only after the activation asked
    // for above: asked once more a moment later, if none of the program's windows has it then.
    // Too soon for another program started meanwhile to be up (an export's spreadsheet), whose
    // keyboard this would take.
    QTimer::singleShot(250, qApp, [] {
        if (!QApplication::activeWindow())
            giveKeyboardToCurrent();
    });
}

// Activates a window just shown once the manager has mapped it, unless another has come up since.
// Some managers (openbox, metacity) give no keyboard to a window opened over a disabled owner.
void activateOnceExposed(QWidget* window)
{
    QPointer<QWidget> shown(window);
    auto activate = [shown] {
        if (!shown || !shown->isVisible() || !shown->isEnabled() || QApplication::activePopupWidget())
            return;
        if (latestBut(nullptr) == shown && QApplication::activeWindow() != shown)
            shown->activateWindow();
    };
    QWindow* handle = shown->windowHandle();
    if (handle && !handle->isExposed())
        new ExposeWait(window, handle, activate);
    else
        QTimer::singleShot(0, window, activate);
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
            if (takesActivation(window))
                activateOnceExposed(window);
            break;
        }
        case QEvent::Hide:
            // The manager may hand the focus to nobody or to the closed window's disabled owner.
            if (watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow() &&
                ownsOthers(static_cast<QWidget*>(watched)))
                giveKeyboardToCurrentSoon();
            break;
        case QEvent::EnabledChange:
            // Disabling cleared the focus widget; Qt would focus the first widget of the window.
            if (watched->isWidgetType()) {
                auto* window = static_cast<QWidget*>(watched);
                if (window->isWindow() && window->isEnabled())
                    restoreKeyboard(window);
            }
            break;
        case QEvent::WindowActivate:
            if (watched->isWidgetType()) {
                auto* window = static_cast<QWidget*>(watched);
                if (!window->isWindow() || !ownsOthers(window))
                    break;
                // A disabled window takes no key: the keyboard goes where the operator works.
                if (window->isEnabled())
                    restoreKeyboard(window);
                else
                    giveKeyboardToCurrentSoon();
            }
            break;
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

QWidget* keyboardWidget(QWidget* window)
{
    if (!window)
        return nullptr;
    window = window->window();
    if (canTakeKeys(window->focusWidget(), window))
        return window->focusWidget();
    return rememberedKeyboard(window);
}

void install(QApplication* app)
{
    auto* watch = new Watch(app);
    app->installEventFilter(watch);
    QObject::connect(app, &QApplication::focusChanged, watch, [](QWidget*, QWidget* now) { noteKeyboard(now); });
}

} // namespace Stacking
