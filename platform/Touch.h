#pragma once

#include <QPushButton>
#include <QString>

class QComboBox;
class QFont;
class QLabel;
class QLineEdit;
class QWidget;

// Touch-screen helpers shared by every window.
namespace Touch {

// The nearest whole number; a half goes to the even neighbour (196.5 -> 196, 197.5 -> 198).
int roundHalfEven(double value);
// The same for num / den computed exactly (den > 0).
qint64 roundHalfEven(qint64 num, qint64 den);

// Captions are given with "\r\n" for a line break.
QString caption(const QString& text);
// A caption made of stored data (an operation's or a template's name) for a key or a tab: its
// "&" shows as stored, never taken as the mark of a shortcut letter ("GMBH & CO", not "GMBH _CO").
QString storedCaption(const QString& text);

enum class CaptionType {
    Small, // the skins' caption type, a little smaller than the window's
    Bold   // the window's own type, bold
};
// A caption label over or beside a box.
QLabel* caption(const QString& text, QWidget* parent, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter,
                CaptionType type = CaptionType::Small);

// A box the operator is not typing in shows the start of a text longer than the box, as the
// program put it there: a name's first letters tell one customer from another, its end does not.
void showStart(QLineEdit* box);
void showStart(QComboBox* box);

// Makes a combo box one the operator types in. Its list is built when it first pops up, not as
// the window is made (a box that holds no items never builds it).
void makeEditable(QComboBox* box);

// A window region that is the rectangle from (inset, inset) to (width - 2, height - 2) with
// corners rounded on `corner` pixels.
void roundCorners(QWidget* widget, int inset, int corner);

// A style sheet for a window's boxes on a touch screen: a number box's keys either side of its
// value, each as large as a key, and radio buttons and check boxes 40 pixels a side.
QString largeControlsSheet();

// Font size for a design size, scaled by the screen width over the design width.
int scaled(int designSize, int screenWidth, int designWidth);

// The largest pixel size up to `largestPx` at which every line of `text` in `font` fits `width`.
int fittingPixelSize(const QFont& font, const QString& text, int width, int largestPx);

} // namespace Touch

// A window of its own over the main window: a tool window that stays on top, with a title bar
// and a close button, named and titled as given.
void setUpToolWindow(QWidget* window, const QString& objectName, const QString& title);

// The one touch button of the program: large type, captions with line breaks, fills its cell.
class TouchButton : public QPushButton
{
    Q_OBJECT
public:
    TouchButton(const QString& objectName, const QString& caption, QWidget* parent = nullptr);

    // A caption that the shop names (a template's name) and that may be longer than the key is
    // wide: it breaks at its blanks onto as many lines as its words need, instead of running out
    // of the key at both ends.
    void setWrappedCaption(const QString& caption);
    // A caption of stored data, shown as stored (see Touch::storedCaption).
    void setStoredCaption(const QString& caption);
    // A wrapped caption breaks and shrinks to the key's width: it asks for no more than a finger's.
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void wrapCaption();
    QString m_wrapped;   // the caption before it was broken, "&" single; empty: the caption stays as given
    int m_wrappedPx = 0; // the skin's type, in pixels
};
