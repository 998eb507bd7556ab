/*
 * Works out the shared look of the receipt windows for the screen at hand and applies it to the
 * widgets. sizes() turns the screen and the design width into points and pixels, and that one
 * Sizes value then goes to sheet(), setUpGrid() and keyPanel(), so text, rows and keys grow
 * together. The style sheet finds its targets by the window's object name and by the dynamic
 * properties "heading", "red" and "keyPanel"; keyPanel() sets the last two. ReceiptRowsModel
 * changes only the displayed text of two columns and leaves the stored data alone.
 */
#include "ReceiptWindowLook.h"

#include "CaptionColours.h"
#include "Dataset.h"
#include "Money.h"
#include "Skins.h"
#include "Touch.h"
#include "TouchGrid.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>

#include <algorithm>

namespace ReceiptWindowLook {

namespace {

using namespace CaptionColours;
// Headings and rows under this are not read at arm's length.
constexpr int LeastPoints = 10;

} // namespace

// The two per-mille arguments are shares of the screen width. With titlePerMille 14, a width of
// 1024 gives 14.336, so 14 points; a width of 640 gives 8.96, so 9, which LeastPoints lifts to 10.
Sizes sizes(int sw, int sh, int designWidth, int titlePerMille, int rowPerMille)
{
    const auto wide = [&](int size) { return Touch::scaled(size, sw, designWidth); };
    // Heights grow only as far as the screen is higher too.
    const auto high = [&](int size) { return std::min(wide(size), Touch::scaled(size, sh, designWidth * 3 / 4)); };
    // The design is taken as 4:3, so a designWidth of 1024 implies a height of 768. high() keeps
    // the smaller of the two scalings, which stops rows and keys from outgrowing a wide but low
    // screen.
    Sizes s;
    s.text = std::max(wide(13), LeastPoints + 1);
    s.titles = std::max(int(Touch::roundHalfEven(qint64(sw) * titlePerMille, 1000)), LeastPoints);
    s.rows = std::max(int(Touch::roundHalfEven(qint64(sw) * rowPerMille, 1000)), LeastPoints);
    s.rowHeight = high(40);
    s.key = high(58);
    s.box = std::max(high(42), 40); // a finger's height at least
    s.margin = wide(12);
    return s;
}

QString sheet(const QString& window, const Sizes& s, int sw, int designWidth)
{
    // Every selector starts from the window's object name, so the rules reach that window and its
    // children and nothing else. A selector added to a comma list needs its own #@W@, or it would
    // apply without that limit. The red key has its own :pressed rule because its plain red rule
    // would otherwise win over the general pressed colour, and a press would not show.
    QString sheet = QStringLiteral(
        "QWidget#@W@ { background: @BACK@; border: 2px solid @BLUE@; }"
        "#@W@ QLabel { background: transparent; color: #000000; font-size: @TEXT@pt; font-weight: bold; }"
        "#@W@ QLabel[heading=\"true\"] { color: #0d3d73; font-size: @HEAD@pt; }"
        "#@W@ QLineEdit, #@W@ QComboBox, #@W@ QDateEdit { font-size: @TEXT@pt; min-height: @BOX@px; "
        "padding: 0px 6px; background: #ffffff; color: #000000; border: 1px solid @BLUE@; border-radius: 4px; }"
        "#@W@ QComboBox QAbstractItemView { background: #ffffff; color: #000000; font-size: @TEXT@pt; }"
        "#@W@ QPushButton { font-size: @TEXT@pt; font-weight: bold; min-height: @KEY@px; color: #10304a; "
        "border: 1px solid #6d93c7; border-radius: 8px; "
        "background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 #c9dcf5); }"
        "#@W@ QPushButton:pressed { background: #9bbbe6; }"
        "#@W@ QPushButton[red=\"true\"] { background: #c62828; color: #ffffff; border: 1px solid #8e1c1c; }"
        "#@W@ QPushButton[red=\"true\"]:pressed { background: #8e1c1c; }"
        "#@W@ QWidget[keyPanel=\"true\"] { background: transparent; border: none; }"
        "#@W@ QTableView { font-size: @ROWS@pt; background: @BACK@; gridline-color: #a9bfd8; }"
        "#@W@ QTableView QHeaderView { background: @BACK@; }"
        "#@W@ QTableView QTableCornerButton::section { background: @BACK@; border: none; }"
        "#@W@ QTableView QHeaderView::section { background: @BLUE@; color: #ffffff; font-weight: bold; "
        "font-size: @TITLES@pt; padding: 3px 1px; border: 1px solid #3d8ee6; }"
        "#@W@ QScrollBar:vertical { width: @BAR@px; background: #c4d6ea; margin: 0px; }"
        "#@W@ QScrollBar::handle:vertical { background: @BLUE@; min-height: @KEY@px; border-radius: 6px; "
        "margin: 2px; }"
        "#@W@ QScrollBar::add-line:vertical, #@W@ QScrollBar::sub-line:vertical { height: 0px; }"
        "#@W@ QScrollBar::add-page:vertical, #@W@ QScrollBar::sub-page:vertical { background: none; }");
    // A placeholder used in the sheet must have an entry here, or it stays in the text as it is.
    // Colours go in as name() writes them: 0x21, 0x6f, 0xc5 becomes #216fc5.
    const QList<QPair<const char*, QString>> values{
        {"@W@", window},
        {"@BACK@", InactiveCaptionGradient.name()},
        {"@BLUE@", QColor(0x21, 0x6f, 0xc5).name()},
        {"@TEXT@", QString::number(s.text)},
        {"@HEAD@", QString::number(s.text + 2)},
        {"@ROWS@", QString::number(s.rows)},
        {"@TITLES@", QString::number(s.titles)},
        {"@BOX@", QString::number(s.box)},
        {"@KEY@", QString::number(s.key)},
        {"@BAR@", QString::number(Touch::scaled(26, sw, designWidth))},
    };
    for (const auto& [name, value] : values)
        sheet.replace(QLatin1String(name), value);
    return sheet;
}

void setUpGrid(TouchGrid* grid, const Sizes& s)
{
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // With fixed sections and no horizontal scroll bar the operator cannot widen a column or
    // scroll to one past the right edge, so the widths set by the window must fit the grid.
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->horizontalHeader()->setSectionsClickable(false);
    grid->setStriped(true);
    grid->setColours({QColor(Qt::black), ActiveCaptionGradient, InactiveCaptionGradient, Selected, QColor(), QColor()});
    grid->verticalHeader()->setMinimumSectionSize(s.rowHeight);
    grid->verticalHeader()->setDefaultSectionSize(s.rowHeight);
    grid->setFingerScrollBars();
}

// m_names keeps the order of `columns`, so a model column number leads straight to its dataset
// column name in data().
ReceiptRowsModel::ReceiptRowsModel(Dataset* dataset, const QList<ColumnSpec>& columns, QObject* parent)
    : DatasetModel(dataset, columns, parent)
{
    for (const ColumnSpec& c : columns)
        m_names << c.column;
}

QVariant ReceiptRowsModel::data(const QModelIndex& index, int role) const
{
    const QVariant shown = DatasetModel::data(index, role);
    // Other roles, such as alignment and colours, pass through as the base class gives them.
    if (role != Qt::DisplayRole || !dataset() || index.column() >= m_names.size())
        return shown;
    const QString& name = m_names[index.column()];
    if (name == QLatin1String("BirimAdedi")) {
        // The number is made from the stored units, not from the formatted text. A null quantity
        // keeps the base class's text instead of turning into 0.
        const QVariant v = dataset()->storedAt(datasetRow(index.row()), dataset()->table().indexOf(name));
        return v.isNull() ? shown : QVariant(QString::number(Money::fromUnits(v.toLongLong()).roundedToInt()));
    }
    if (name == QLatin1String("SatisSaati")) {
        const QString text = shown.toString();
        // In "30.12.1899 14:25:00" the last blank is at index 10, so the text from index 11 on,
        // "14:25:00", is shown. A text without a blank is shown whole.
        const int blank = text.lastIndexOf(QLatin1Char(' '));
        return blank < 0 ? shown : QVariant(text.mid(blank + 1));
    }
    return shown;
}

void roundWindow(QWidget* window) { Touch::roundCorners(window, 7, 27); }

// The key is a child of the panel and the panel a child of the window, so Qt frees both with the
// window. The caller still has to place the panel and connect the key.
KeyPanel keyPanel(QWidget* window, int number, const QString& name, const QString& caption, const Sizes& s, int inset,
                  bool red)
{
    auto* p = new QWidget(window);
    p->setObjectName(QStringLiteral("sPanel%1").arg(number));
    p->setProperty("keyPanel", true);
    auto* inner = new QHBoxLayout(p);
    inner->setContentsMargins(inset, inset, inset, inset);
    auto* key = new TouchButton(name, caption, p);
    // A third more than the common key height, in whole pixels: 58 gives 58 + 19 = 77.
    key->setMinimumHeight(s.key + s.key / 3);
    // Set before the key is first shown, because Qt does not restyle a widget by itself when a
    // property used in a selector changes later.
    if (red)
        key->setProperty("red", true);
    inner->addWidget(key);
    return {p, key};
}

void roundPanel(QWidget* panel, int inset, int corner)
{
    if (!Skins::active())
        Touch::roundCorners(panel, inset, corner);
}

} // namespace ReceiptWindowLook
