#include "MessageBoxes.h"

#include "Messages.h"
#include "Stacking.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace MessageBoxes {

namespace {

QMessageBox::Icon boxIcon(Messages::Icon icon)
{
    switch (icon) {
    case Messages::Icon::Information: return QMessageBox::Information;
    case Messages::Icon::Warning: return QMessageBox::Warning;
    case Messages::Icon::Critical: return QMessageBox::Critical;
    case Messages::Icon::Question: return QMessageBox::Question;
    case Messages::Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

// A box takes its own keys only: Escape, Tab and the arrows between its buttons, Space on a
// button, and Return (which closes a notice). The rest (a barcode scanned while it is up, and the
// Return that ends it) is kept and handed, once the box has closed, to the widget that had the
// keyboard in the window under it: the scan reaches the till rather than the box.
class KeyHold : public QObject
{
public:
    KeyHold(QMessageBox* box, QWidget* opener) : m_box(box), m_opener(opener) { qApp->installEventFilter(this); }
    ~KeyHold() override
    {
        qApp->removeEventFilter(this);
        QWidget* target = m_opener ? Stacking::keyboardWidget(m_opener) : nullptr;
        if (!target)
            return;
        // Posted: the widget takes them once the code that asked has finished.
        for (const Held& k : m_held)
            QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, k.key, k.modifiers, k.text));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
            return false;
        if (!watched->isWidgetType() || static_cast<QWidget*>(watched)->window() != m_box)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (isOwn(*key))
            return false;
        if (type == QEvent::KeyPress) {
            m_held.append({key->key(), key->modifiers(), key->text()});
            m_inScan = !isReturn(*key);
        }
        return true;
    }

private:
    struct Held
    {
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
    };

    static bool isReturn(const QKeyEvent& key) { return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter; }

    bool isOwn(const QKeyEvent& key) const
    {
        switch (key.key()) {
        case Qt::Key_Escape:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Space: return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // The Return that ends a kept scan is the scan's; any other closes a notice and
            // answers no question (no button is the default).
            return !m_inScan;
        default:
            // Keys with no text (Shift, a function key) are nobody's: the box lets them be.
            return key.text().isEmpty();
        }
    }

    QMessageBox* m_box;
    QPointer<QWidget> m_opener;
    QList<Held> m_held;
    bool m_inScan = false; // the last key kept was no Return: a scan is under way
};

bool present(const Messages::Shown& s)
{
    // Over the window the operator works in, not over the active one: the window manager may
    // still count the disabled main window active under the PIN pad, and a box over the main
    // window alone could stand under the pad, out of reach, while it holds every window.
    QMessageBox box(boxIcon(s.icon), s.caption, s.text, QMessageBox::NoButton);
    QWidget* opener = Stacking::currentWindow();
    Stacking::openFrom(&box, opener);
    QPushButton* yes = nullptr;
    if (s.question) {
        // "Evet" may change stored data: only a tap or Space on it answers so. No button is the
        // default, and none becomes it by holding the focus, so Return answers nothing; the
        // focus starts on "Hayır", which Escape also chooses.
        yes = box.addButton(QStringLiteral("Evet"), QMessageBox::YesRole);
        QPushButton* no = box.addButton(QStringLiteral("Hayır"), QMessageBox::NoRole);
        yes->setAutoDefault(false);
        no->setAutoDefault(false);
        box.setEscapeButton(no);
        no->setFocus();
    } else {
        box.setDefaultButton(box.addButton(QStringLiteral("Tamam"), QMessageBox::AcceptRole));
    }
    // Large enough to read and touch at arm's length.
    box.setStyleSheet(QStringLiteral("QLabel { font-size: 16pt; } QPushButton { font-size: 16pt; "
                                     "min-width: 140px; min-height: 56px; }"));
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    {
        KeyHold hold(&box, opener);
        box.exec();
    }
    return !s.question || box.clickedButton() == static_cast<QAbstractButton*>(yes);
}

} // namespace

void install() { Messages::setPresenter(present); }

} // namespace MessageBoxes
