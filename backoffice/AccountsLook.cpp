/*
 * Gives a window sizes that suit the screen, and its colours and touch-friendly style. A caller
 * asks sizesFor() for the sizes, hands them to apply(), which writes them into one style sheet for
 * the window, and to styleGrid() for its lists; makeRed() marks a key for the sheet's red rule,
 * and centre() places the window. Nothing is kept between calls: the Sizes value carries the
 * numbers, so sheet and lists agree when they are given the same one.
 */
#include "AccountsLook.h"

#include "Screen.h"
#include "Touch.h"
#include "TouchGrid.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHeaderView>

namespace AccountsLook {

namespace {
constexpr int DesignWidth = 1024;
constexpr int DesignHeight = 768;
} // namespace

Sizes sizesFor(int sw, int sh)
{
    // Heights grow only as far as the screen is higher too: a wide, low screen keeps its rows.
    const auto high = [sw, sh](int size) {
        // The smaller scaling wins: at 2048 by 768 the width would double a size, but the height
        // holds it at the design's.
        return std::min(Touch::scaled(size, sw, DesignWidth), Touch::scaled(size, sh, DesignHeight));
    };
    Sizes s;
    s.text = Touch::scaled(12, sw, DesignWidth);
    // The lists' type grows with the screen's height too, so a wide, low screen keeps its columns.
    s.rows = std::min(Touch::scaled(11, sw, DesignWidth), Touch::scaled(11, sh, DesignHeight));
    s.key = high(50);
    // At the design's own 1024 by 768 the scaled height is 36, so the floor of 40 applies.
    s.box = std::max(40, high(36)); // a finger's height at least
    s.rowHeight = high(34);
    s.gap = Touch::scaled(6, sw, DesignWidth);
    return s;
}

// The window needs its object name before this call: the name is read once and written into the
// selectors, which confine the rules to this window and the widgets inside it.
void apply(QWidget* window, const Sizes& s)
{
    QString sheet = QStringLiteral(
        "QWidget#@WIN@ { background: @BACK@; }"
        "#@WIN@ QLabel { background: transparent; color: #000000; font-size: @TEXT@pt; font-weight: bold; }"
        "#@WIN@ QGroupBox { background: @BACK@; color: #000000; font-size: @TEXT@pt; font-weight: bold; border: 1px solid @BLUE@; "
        "border-radius: 6px; margin-top: @TEXT@pt; padding-top: 4px; }"
        "#@WIN@ QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0px 4px; color: #10304a; }"
        "#@WIN@ QLineEdit, #@WIN@ QPlainTextEdit, #@WIN@ QComboBox, #@WIN@ QDateEdit { font-size: @TEXT@pt; "
        "background: #ffffff; color: #000000; border: 1px solid @BLUE@; border-radius: 4px; padding: 0px 4px; }"
        "#@WIN@ QLineEdit, #@WIN@ QComboBox, #@WIN@ QDateEdit { min-height: @BOX@px; }"
        "#@WIN@ QComboBox QAbstractItemView { background: #ffffff; color: #000000; font-size: @TEXT@pt; "
        "selection-background-color: @BLUE@; }"
        "#@WIN@ QComboBox::drop-down, #@WIN@ QDateEdit::drop-down { width: @BOX@px; }"
        "#@WIN@ QPushButton { font-size: @TEXT@pt; font-weight: bold; min-height: @KEY@px; color: #10304a; "
        "border: 1px solid #6d93c7; border-radius: 8px; padding: 0px 6px; "
        "background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 #c9dcf5); }"
        "#@WIN@ QPushButton:pressed { background: #9bbbe6; }"
        "#@WIN@ QPushButton:disabled { color: #7c8a99; }"
        "#@WIN@ QPushButton[red=\"true\"] { background: #c62828; color: #ffffff; border: 1px solid #8e1c1c; }"
        "#@WIN@ QPushButton[red=\"true\"]:pressed { background: #8e1c1c; }"
        "#@WIN@ QTableView { font-size: @ROWS@pt; background: @BACK@; gridline-color: #a9bfd8; color: #000000; }"
        "#@WIN@ QTableView QHeaderView { background: @BACK@; }"
        "#@WIN@ QTableView QTableCornerButton::section { background: @BACK@; border: none; }"
        "#@WIN@ QTableView QHeaderView::section { background: @BLUE@; color: @TITLE@; font-weight: bold; "
        "font-size: @TEXT@pt; padding: 2px; border: 1px solid #3d8ee6; }"
        "#@WIN@ QScrollBar:vertical { width: @BAR@px; background: #c4d6ea; margin: 0px; }"
        "#@WIN@ QScrollBar:horizontal { height: @BAR@px; background: #c4d6ea; margin: 0px; }"
        "#@WIN@ QScrollBar::handle { background: @BLUE@; min-height: @BAR@px; min-width: @BAR@px; "
        "border-radius: 6px; margin: 2px; }"
        "#@WIN@ QScrollBar::add-line, #@WIN@ QScrollBar::sub-line { height: 0px; width: 0px; }"
        "#@WIN@ QScrollBar::add-page, #@WIN@ QScrollBar::sub-page { background: none; }");
    // The scroll bar is two thirds of the box height in whole pixels: a box of 40 gives 40 * 2 / 3
    // = 26. The floor of 18 matters for boxes under 27, which sizesFor() doesn't hand out.
    const QList<QPair<const char*, QString>> values{
        {"@WIN@", window->objectName()},
        {"@BACK@", InactiveCaptionGradient.name()},
        {"@BLUE@", Selected.name()},
        {"@TITLE@", TitleText.name()},
        {"@TEXT@", QString::number(s.text)},
        {"@ROWS@", QString::number(s.rows)},
        {"@BOX@", QString::number(s.box)},
        {"@KEY@", QString::number(s.key)},
        {"@BAR@", QString::number(std::max(s.box * 2 / 3, 18))},
    };
    // A marker is replaced wherever it stands. One added to the sheet needs an entry in the list
    // above, or it stays in the text and spoils its rule.
    for (const auto& [name, value] : values)
        sheet.replace(QLatin1String(name), value);
    // A subclass of plain QWidget doesn't paint a style sheet's background by itself; without this
    // attribute the light blue would be missing.
    window->setAttribute(Qt::WA_StyledBackground);
    window->setStyleSheet(sheet);
}

void styleGrid(TouchGrid* grid, const Sizes& s)
{
    grid->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->horizontalHeader()->setSectionsClickable(false);
    // Minimum and default are the same height, so a row can't be made lower than the touch size.
    grid->verticalHeader()->setMinimumSectionSize(s.rowHeight);
    grid->verticalHeader()->setDefaultSectionSize(s.rowHeight);
    // The windows' own colours, the same in every skin; records count from 1: the first row is odd.
    grid->setStriped(true);
    grid->setColours({QColor(Qt::black), ActiveCaptionGradient, InactiveCaptionGradient, Selected, QColor(), Marked});
}

// The sheet's [red="true"] selector reads this property when the key is styled, so set it before
// the window is shown; a later change needs the key polished again.
void makeRed(QWidget* key) { key->setProperty("red", true); }

void centre(QWidget* window, int width, int height)
{
    // Centred as large as its contents need: a window whose type needs more than the design's
    // scale gives it would otherwise grow off its centre, past the screen's edge.
    Screen::fit(window, QSize(width, height));
}

} // namespace AccountsLook
