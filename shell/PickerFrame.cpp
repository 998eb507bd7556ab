/*
 * Builds a picker window from a search row, a grid and a choose key, in one of two looks. A
 * subclass calls build, which writes the style sheet, creates the boxes, keys and grid and sizes
 * the window; until then box(), grid() and key() return null. Key presses in a search box go
 * through eventFilter to the subclass's searchKeyDown, for which keyDown and relist are the
 * helpers. A double click and the choose key both end in DBGrid1DblClick. Closing goes through
 * closeOnce, which runs closing() and queues the deletion.
 */
#include "PickerFrame.h"

#include "CaptionColours.h"
#include "DataError.h"
#include "Dataset.h"
#include "DatasetModel.h"
#include "Messages.h"
#include "Screen.h"
#include "Touch.h"
#include "TouchGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

constexpr int DesignWidth = 1024;
constexpr int DesignHeight = 768;

using namespace CaptionColours;

// Qt reports the main Enter key and the keypad's as two different keys.
bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

} // namespace

PickerFrame::PickerFrame(QWidget* owner, const QString& objectName, const QString& title, Look look)
    : QWidget(nullptr), m_look(look)
{
    // A top-level window that only remembers its owner: as a child it would be disabled together
    // with the owner it disables.
    setObjectName(objectName);
    setWindowTitle(title);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // Without this a QWidget subclass would not paint the background and border that the style
    // sheet gives it.
    setAttribute(Qt::WA_StyledBackground);
    // The owner frees what it owns: the picker goes with the window that opened it.
    if (owner)
        connect(owner, &QObject::destroyed, this, [this] { delete this; });
}

// Puts the sheet together from pieces with @NAME@ tokens and fills the tokens in at the end, so
// the pieces for both looks can share names and sizes.
QString PickerFrame::styleSheetFor(int sw, int sh, const QString& choose, const QString& close, bool heading) const
{
    const bool till = m_look == Look::Till;
    const auto s = [sw](int size) { return Touch::scaled(size, sw, DesignWidth); };
    // Heights grow only as far as the screen is higher too: a wide, low screen keeps its rows.
    const auto high = [sw, sh](int size) {
        return std::min(Touch::scaled(size, sw, DesignWidth), Touch::scaled(size, sh, DesignHeight));
    };
    const int text = s(14);
    const int key = high(till ? 62 : 58);

    // A light window in every skin: its boxes and keys are light too, so a dark skin does not put
    // dark boxes on the light blue.
    QString sheet = QStringLiteral(
        "QWidget#@W@ { background: @BACK@; border: 2px solid @BLUE@; }"
        "#@W@ QLabel { background: transparent; color: #000000; font-size: @TEXT@pt; font-weight: bold; }"
        "#@W@ QLineEdit { font-size: @TEXT@pt; min-height: @BOX@px; padding: 0px 6px; "
        "background: #ffffff; color: #000000; border: 1px solid @BLUE@; border-radius: 4px; }");
    if (heading)
        sheet += till ? QStringLiteral("#@W@ QLabel#Label1 { font-size: @HEAD@pt; color: #10304a; }")
                      : QStringLiteral("#@W@ QLabel#Label1 { font-size: @HEAD@pt; color: #216fc5; }");
    // The close key's rule names two ids and so outranks the general pressed rule; without a
    // pressed rule of its own the key would stay the same red under the finger.
    if (till)
        sheet += QStringLiteral(
            "#@W@ QPushButton { font-size: @TEXT@pt; font-weight: bold; min-height: @KEY@px; "
            "min-width: @KEYW@px; color: #10304a; border: 1px solid #6d93c7; border-radius: 8px; "
            "background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 #c9dcf5); }"
            "#@W@ QPushButton:pressed { background: #9bbbe6; }"
            "#@W@ QPushButton#@CHOOSE@ { font-size: @CHOOSESIZE@pt; min-width: @CHOOSEW@px; "
            "min-height: @CHOOSEH@px; }"
            "#@W@ QPushButton#@CLOSE@ { background: #c62828; color: #ffffff; border: 1px solid #8e1c1c; }"
            "#@W@ QPushButton#@CLOSE@:pressed { background: #8e1c1c; }");
    else
        sheet += QStringLiteral(
            "#@W@ QPushButton { font-size: @TEXT@pt; font-weight: bold; min-height: @KEY@px; "
            "min-width: @KEYW@px; color: #ffffff; border: none; border-radius: 8px; background: #216fc5; }"
            "#@W@ QPushButton:pressed { background: #174f8c; }"
            "#@W@ QPushButton#@CLOSE@ { background: #c62828; }"
            "#@W@ QPushButton#@CLOSE@:pressed { background: #8e1c1c; }");
    // The zero heights of add-line and sub-line take away the arrow buttons at the ends of the
    // scroll bar, leaving its whole length to the handle.
    sheet += QStringLiteral("QTableView#DBGrid1 { font-size: @ROWS@pt; background: @BACK@; gridline-color: #a9bfd8; }"
                            "QTableView#DBGrid1 QHeaderView { background: @BACK@; }"
                            // Dark titles on the stripe's blue: the light caption colour read at about 2:1 on it.
                            "QTableView#DBGrid1 QHeaderView::section { background: @BLUE@; color: @TITLE@; @TITLEFONT@"
                            "font-weight: bold; padding: 4px; border: 1px solid #3d8ee6; }"
                            // A scroll bar a finger can drag.
                            "#@W@ QScrollBar:vertical { width: @BAR@px; background: #c4d6ea; margin: 0px; }"
                            "#@W@ QScrollBar::handle:vertical { background: @BLUE@; min-height: @HANDLE@px; "
                            "border-radius: 6px; margin: 2px; }"
                            "#@W@ QScrollBar::add-line:vertical, #@W@ QScrollBar::sub-line:vertical { height: 0px; }");
    if (till)
        sheet += QStringLiteral(
            "QTableView#DBGrid1 QTableCornerButton::section { background: @BACK@; border: none; }"
            "#@W@ QScrollBar::add-page:vertical, #@W@ QScrollBar::sub-page:vertical { background: none; }");

    // The till's column titles: screen width × 8 / 1000 points, never below the rows' own type, so
    // a title reads as well as what stands under it; the back office's are as large as its text.
    const int rows = s(13);
    // On a screen 1024 wide, 1024 × 8 / 1000 is 8.192, which rounds to 8; the rows' type is 13
    // there, so the titles take 13.
    const int titles = std::max(int(Touch::roundHalfEven(qint64(sw) * 8, 1000)), rows);
    const QString titleFont = till ? QStringLiteral("font-family: Arial; font-size: %1pt; ").arg(titles)
                                   : QStringLiteral("font-size: %1pt; ").arg(text);
    const QList<QPair<const char*, QString>> values{
        {"@W@", objectName()},
        {"@CHOOSE@", choose},
        {"@CLOSE@", close},
        {"@BACK@", InactiveCaptionGradient.name()},
        {"@BLUE@", Selected.name()},
        {"@TEXT@", QString::number(text)},
        {"@HEAD@", QString::number(till ? text + 4 : s(18))},
        {"@ROWS@", QString::number(rows)},
        {"@TITLE@", TitleText.name()},
        {"@TITLEFONT@", titleFont},
        {"@BOX@", QString::number(high(46))},
        {"@KEY@", QString::number(key)},
        {"@KEYW@", QString::number(s(130))},
        {"@CHOOSESIZE@", QString::number(text + 6)},
        {"@CHOOSEW@", QString::number(s(240))},
        {"@CHOOSEH@", QString::number(high(64))},
        {"@HANDLE@", QString::number(till ? high(64) : key)},
        {"@BAR@", QString::number(s(26))},
    };
    // The closing "@" keeps "@KEY@" from matching inside "@KEYW@", and "@CHOOSE@" inside
    // "@CHOOSESIZE@". A token that this sheet lacks changes nothing: the back office has no
    // "@CHOOSE@", and without a heading there is no "@HEAD@".
    for (const auto& [name, value] : values)
        sheet.replace(QLatin1String(name), value);
    return sheet;
}

// Meant for one call per window: a second would append to m_boxes and find that the window already
// has a layout.
void PickerFrame::build(const QString& heading, const QList<Item>& row, const QString& choose,
                        const std::function<DatasetModel*(TouchGrid* grid)>& model, int centred, const QColor& marked,
                        const TouchGrid::ColumnShares& shares)
{
    const bool till = m_look == Look::Till;
    const QSize room = Screen::layoutSize();
    const int sw = room.width();
    const int sh = room.height();
    const auto s = [sw](int size) { return Touch::scaled(size, sw, DesignWidth); };
    const auto high = [sw, sh](int size) {
        return std::min(Touch::scaled(size, sw, DesignWidth), Touch::scaled(size, sh, DesignHeight));
    };

    // The style sheet is written before the keys exist, so the row is searched for the close key's
    // name first. The row should hold one Close item, as its name becomes an id selector.
    QString close;
    for (const Item& item : row)
        if (item.kind == Item::Close)
            close = item.name;
    setStyleSheet(styleSheetFor(sw, sh, choose, close, !heading.isEmpty()));

    auto* root = new QVBoxLayout(this);
    const int margin = s(14);
    root->setContentsMargins(margin, margin, margin, margin);
    root->setSpacing(s(till ? 10 : 8));

    if (!heading.isEmpty()) {
        auto* title = new QLabel(heading, this);
        title->setObjectName(QStringLiteral("Label1"));
        if (!till)
            title->setAlignment(Qt::AlignCenter);
        root->addWidget(title);
    }

    auto* top = new QGridLayout;
    top->setHorizontalSpacing(s(10));
    top->setVerticalSpacing(2);
    // Boxes and keys share this counter. For a row of box, box, close the back office has "SEÇ" in
    // column 0, the boxes in 1 and 2 and "KAPAT" in 3; the till starts with the first box in
    // column 0.
    int column = 0;
    const auto addKey = [&](const QString& name, const QString& caption) {
        auto* k = new TouchButton(name, caption, this);
        // The till's keys take the row's height, not its width.
        if (till)
            k->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        // Spans both grid rows, the captions in row 0 and the boxes in row 1, so a key stands as
        // tall as the two together.
        top->addWidget(k, 0, column++, 2, 1);
        return k;
    };
    // Null for the till until its key is made under the grid; both looks have one by the time it
    // is connected below.
    QPushButton* chooseKey = till ? nullptr : addKey(choose, QStringLiteral("SEÇ"));
    for (const Item& item : row) {
        if (item.kind != Item::Box) {
            // A plain Key gets no handler here: the subclass can fetch it with key() and connect
            // it.
            QPushButton* k = addKey(item.name, item.caption);
            if (item.kind == Item::Close)
                connect(k, &QPushButton::clicked, this, &QWidget::close);
            continue;
        }
        top->addWidget(new QLabel(item.caption, this), 0, column);
        auto* box = new QLineEdit(this);
        box->setObjectName(item.name);
        box->installEventFilter(this);
        // The place in this list is the index that box() and searchKeyDown use. It counts boxes
        // alone, so a key between two boxes still leaves the second one at index 1.
        m_boxes << box;
        top->addWidget(box, 1, column);
        top->setColumnStretch(column++, item.stretch);
    }
    root->addLayout(top);

    m_grid = new TouchGrid(QStringLiteral("DBGrid1"), this);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Neither the content nor a drag changes the widths; they come from the shares set at the end
    // of build.
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->horizontalHeader()->setSectionsClickable(false);
    if (!till) {
        m_grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
        // The last column takes what the scroll bar leaves when there is none.
        m_grid->horizontalHeader()->setStretchLastSection(true);
    }
    m_grid->setWheelMovesRow(true);
    // The picker's own colours, the same in every skin; records count from 1: the first row is odd.
    m_grid->setStriped(true);
    m_grid->setColours({QApplication::palette().color(QPalette::WindowText), ActiveCaptionGradient,
                        InactiveCaptionGradient, Selected, QColor(), marked});
    const int rowHeight = high(till ? 44 : 42);
    // With the minimum equal to the default, a row cannot be made lower than this height.
    m_grid->verticalHeader()->setMinimumSectionSize(rowHeight);
    m_grid->verticalHeader()->setDefaultSectionSize(rowHeight);
    m_grid->setCentredColumn(centred);
    // The factory takes the grid as its argument, so it can run only once the grid exists.
    m_grid->setDatasetModel(model(m_grid));
    root->addWidget(m_grid, 1);

    const QString hint = QStringLiteral("Not: Seçmek için çift tıklayın.");
    if (till) {
        auto* bottom = new QHBoxLayout;
        bottom->addWidget(new QLabel(hint, this), 1);
        chooseKey = new TouchButton(choose, QStringLiteral("SEÇ"), this);
        chooseKey->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        bottom->addWidget(chooseKey);
        root->addLayout(bottom);
    } else {
        root->addWidget(new QLabel(hint, this));
    }
    connect(m_grid, &QAbstractItemView::doubleClicked, this, &PickerFrame::DBGrid1DblClick);
    // The slot takes no arguments, so the clicked row is not passed on: the subclass must ask for
    // the current row, which serves the key and the double click alike.
    connect(chooseKey, &QPushButton::clicked, this, &PickerFrame::DBGrid1DblClick);

    // At 1024 × 768 the till's picker is 942 × 691 (942.08 and 691.2 rounded) and the back
    // office's 881 × 614 (880.64 and 614.4).
    const QSize size = till ? QSize(Touch::roundHalfEven(sw * 0.92), Touch::roundHalfEven(sh * 0.9))
                            : QSize(Touch::roundHalfEven(sw * 0.86), Touch::roundHalfEven(sh * 0.8));
    setGeometry(QRect(Screen::area().center() - QPoint(size.width() / 2, size.height() / 2), size));
    // The order matters: polishing applies the style sheet and activating the layout gives the
    // grid its real width, both before the columns are given their shares of it.
    ensurePolished();
    layout()->activate();
    m_grid->setColumnShares(shares);
}

// Null when no key has that name, so check the result before connecting to it.
QPushButton* PickerFrame::key(const QString& name) const { return findChild<QPushButton*>(name); }

QList<DatasetModel::ColumnSpec> PickerFrame::productColumns()
{
    return {{QStringLiteral("SeriNumarasi"), QStringLiteral("Barkod")},
            {QStringLiteral("UrunAdi"), QStringLiteral("Stok Adı")},
            {QStringLiteral("StoktakiBirimMiktari"), QStringLiteral("Miktar")},
            {QStringLiteral("GrupAdi"), QStringLiteral("Grup Adı")},
            {QStringLiteral("BirimSatisFiyati"), QStringLiteral("Satış Fiyatı")}};
}

QCheckBox* PickerFrame::addModeBox(const QString& name)
{
    auto* box = new QCheckBox(name, this);
    box->setObjectName(name);
    // An explicit hide keeps the box out of sight when the picker is shown with its other
    // children; its checked state works all the same.
    box->hide();
    return box;
}

void PickerFrame::keyDown(QLineEdit* box, int key, const std::function<void()>& search)
{
    // A caller that filled the box itself passes Enter to search without the focus; another key
    // without the focus searches nothing. On Down in a focused box the search runs first, so the
    // focus moves to a grid already listed anew.
    if (box->hasFocus() || isEnter(key))
        search();
    if (key == Qt::Key_Down)
        m_grid->setFocus();
}

void PickerFrame::relist(Dataset& rows, const Filter& filter, const QList<SortKey>& sort)
{
    // The dataset is closed first, so the new filter and sort apply to the rows read by open. A
    // DataError skips the steps after the one that threw, so a failure can leave the dataset
    // closed.
    try {
        rows.close();
        // Bound and escaped by the data layer: quotes, "%" and "_" match themselves.
        rows.setBaseFilter(filter);
        rows.setSort(sort);
        rows.open();
        rows.setFiltered(false);
    } catch (const DataError& e) {
        Messages::show(e.message());
    }
}

// Only the boxes in m_boxes are acted on: a watched object that is not a line edit casts to null,
// which the list does not hold, so its index is -1.
bool PickerFrame::eventFilter(QObject* watched, QEvent* event)
{
    // Before the box takes the key: the search sees the text without it.
    if (event->type() == QEvent::KeyPress)
        if (const int index = m_boxes.indexOf(qobject_cast<QLineEdit*>(watched)); index >= 0)
            searchKeyDown(index, static_cast<QKeyEvent*>(event)->key());
    // The base class lets the event through, so the box still takes the key. With "ab" in the box,
    // typing "c" runs a search on "ab", and the next key press sees "abc".
    return QWidget::eventFilter(watched, event);
}

void PickerFrame::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The window needs to be active before the focus set below can bring typing to the first box.
    activateWindow();
    if (!m_boxes.isEmpty())
        m_boxes.first()->setFocus();
}

// Also for a subclass to call directly after a choice. It is not reached when the owner is
// destroyed: the picker is then deleted outright and closing() does not run.
void PickerFrame::closeOnce()
{
    if (m_closed)
        return;
    // Set before closing() runs, so a closing() that closes the window again returns at the check
    // above.
    m_closed = true;
    closing();
    // Deferred, because the call may come from a signal of a key or the grid, which are children
    // of this window and must outlive their own handler.
    deleteLater();
}

void PickerFrame::closeEvent(QCloseEvent* event)
{
    closeOnce();
    event->accept();
}
