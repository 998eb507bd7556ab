#include "Screen.h"

#include "Touch.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace Screen {

namespace {

// The widest screen shape the layouts are drawn for: a 1366 × 768 screen scales by its full
// width, a wider one by what its height carries.
constexpr int WidestShapeWidth = 1366;
constexpr int WidestShapeHeight = 768;

const QScreen* shopScreen() { return QGuiApplication::primaryScreen(); }

// Keeps a window that fills the area on it. A window manager may give its work area (the
// screen less its panels) only once the window is mapped, or change it later; and one may put the
// window elsewhere as it maps it (fluxbox, 9 px above the screen). The window asks for the area
// again then, once for each area, so that it never fights a manager that insists.
class AreaKeeper : public QObject
{
public:
    explicit AreaKeeper(QWidget* window) : QObject(window), m_window(window)
    {
        window->installEventFilter(this);
        if (const QScreen* s = shopScreen())
            connect(s, &QScreen::availableGeometryChanged, this, [this] {
                m_askedAgain = false;
                fill(m_window);
            });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::Move && m_window->isVisible() && !m_askedAgain &&
            m_window->pos() != area().topLeft()) {
            m_askedAgain = true;
            QTimer::singleShot(0, this, [this] { fill(m_window); });
        }
        return false;
    }

private:
    QWidget* m_window;
    bool m_askedAgain = false;
};

} // namespace

QRect whole()
{
    const QScreen* s = shopScreen();
    return s ? s->geometry() : QRect(0, 0, 1024, 768);
}

QRect area()
{
    const QScreen* s = shopScreen();
    return s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
}

int layoutWidth(int screenWidth, int availableHeight)
{
    const qint64 carried = qint64(availableHeight) * WidestShapeWidth / WidestShapeHeight;
    return int(std::min<qint64>(screenWidth, std::max<qint64>(carried, 1)));
}

int layoutWidth() { return layoutWidth(whole().width(), area().height()); }

QSize layoutSize() { return QSize(layoutWidth(), area().height()); }

int scaled(int designSize, int designWidth) { return Touch::scaled(designSize, layoutWidth(), designWidth); }

double factor(int designWidth) { return double(layoutWidth()) / designWidth; }

int scaledWithinHeight(int designSize, int designWidth, int designHeight)
{
    return std::min(scaled(designSize, designWidth), Touch::scaled(designSize, area().height(), designHeight));
}

void fit(QWidget* window, const QSize& wanted, const QSize& margin)
{
    const QRect room = area();
    window->ensurePolished();
    if (window->layout())
        window->layout()->activate();
    // What a title bar and frame add once the window is shown (nothing for a frameless one).
    const QSize frame = window->isVisible() ? window->frameGeometry().size() - window->size() : QSize(0, 0);
    const QSize size = wanted.expandedTo(window->minimumSizeHint()).boundedTo(room.size() - frame - margin);
    window->resize(size);
    window->move(room.x() + (room.width() - size.width() - frame.width()) / 2,
                 room.y() + (room.height() - size.height() - frame.height()) / 2);
}

void fill(QWidget* window)
{
    window->setGeometry(area());
    static constexpr char Kept[] = "keptOnScreenArea";
    if (!window->property(Kept).toBool()) {
        window->setProperty(Kept, true);
        new AreaKeeper(window);
    }
}

} // namespace Screen
