/*
 * Builds the search boxes, range pickers, grids and figures of an order list and runs the two
 * datasets behind them. Searches and whole-list loads set the orders' base condition and reopen
 * the dataset; ranges are a filter laid over it, so they can be dropped without a reload. After
 * each such change `ordersShown` is emitted, and the listener decides whether to call
 * `followSelection` for the lines or `figures` and `showFigures` for the totals. Keys, label
 * resizes and right clicks arrive through `eventFilter`, which turns them into signals or a refit
 * of the figures' type.
 */
#include "OrderListPanel.h"

#include "Clock.h"
#include "DataModel.h"
#include "Dataset.h"
#include "DateBox.h"
#include "FittingLabel.h"
#include "KeyFilters.h"
#include "Messages.h"
#include "Touch.h"
#include "TouchGrid.h"
#include "TrText.h"

#include <QApplication>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Index 0 to 2 here is box number 1 to 3 in the signals, in `searchBox` and in
// `orderSearchColumn`; all of them must keep the same order.
const char* const BoxNames[3] = {"Edit1", "Edit2", "Edit3"};
const char* const BoxCaptions[3] = {"Fiş No", "Müşteri Adı Soyadı", "Telefon"};
// Count, crop quantity, paid total, unpaid total: one under the other.
const char* const FigureNames[4] = {"Label9", "Label11", "Label12", "Label13"};

// Lets the free helpers below use the class's caption style; inside the member functions the plain
// name finds the static member itself.
QLabel* caption(const QString& text, QWidget* parent) { return OrderListPanel::caption(text, parent); }

// A caption beside its box, as wide as `widest` (its longest line) in the caption's type.
QLabel* sideCaption(const QString& text, const QString& widest, QWidget* parent)
{
    QLabel* c = caption(text, parent);
    c->setWordWrap(true);
    // Measured in the label's own font, plus 8 pixels of slack. A longer text wraps: "Müşteri Adı
    // Soyadı" given the width of "Müşteri Adı" breaks before its last word.
    c->setFixedWidth(QFontMetrics(c->font()).horizontalAdvance(widest) + 8);
    return c;
}

QPushButton* touchButton(const QString& name, const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(Touch::caption(text), parent);
    // `OrderStateWindow` finds the buttons by this name to connect them, so a renamed button loses
    // its handler.
    b->setObjectName(name);
    b->setProperty("touch", true);
    b->setMinimumHeight(48);
    return b;
}

// The grids' type may step down this far so that their columns fit.
constexpr int SmallestGridType = 9;

// Rounds to whole hundredths before scaling to units, so a double a hair off its two decimals
// still gives the exact amount: 12.34 becomes 1234, then 123400 units.
Money spinMoney(const QDoubleSpinBox* spin) { return Money::fromUnits(qRound64(spin->value() * 100) * 100); }

} // namespace

QLabel* OrderListPanel::caption(const QString& text, QWidget* parent)
{
    return Touch::caption(text, parent, Qt::AlignLeft | Qt::AlignVCenter, Touch::CaptionType::Bold);
}

// Any number other than 1 and 2 gives the phone column.
QString orderSearchColumn(int box)
{
    switch (box) {
    case 1: return QStringLiteral("HizmetNo");
    case 2: return QStringLiteral("MusteriAdi");
    default: return QStringLiteral("MusteriTelefon");
    }
}

// `config` has been moved from by the time the body runs, so everything below reads `m_config`.
// The orders are only created here; `loadList` or `loadSearch` opens them.
OrderListPanel::OrderListPanel(DataModel& model, OrderListConfig config, QWidget* parent)
    : QWidget(parent), m_model(model), m_config(std::move(config))
{
    setObjectName(QStringLiteral("OrderListPanel"));
    m_orders = std::make_unique<Dataset>(model.baglanti(), m_config.ordersTable);
    m_orders->setObjectName(QStringLiteral("tableUretimHizmet"));
    m_lines = std::make_unique<Dataset>(model.baglanti(), m_config.linesTable);
    m_lines->setObjectName(QStringLiteral("tableuretim_hizmette_islemler"));
    m_lines->setSort({{QStringLiteral("ID"), false}});
    m_lines->open();
    // The same condition `followSelection` uses when there is no order: the lines stay open but
    // show nothing until an order is current.
    m_lines->applyFilter(Filter().eq(QStringLiteral("ID"), -1));
    // Last, because the grids are given both datasets and the column fit looks up the orders
    // table's columns.
    build();
}

OrderListPanel::~OrderListPanel() = default;

void OrderListPanel::build()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(4);
    m_top = new QGridLayout;
    m_top->setHorizontalSpacing(14);
    root->addLayout(m_top);

    // Search boxes.
    auto* search = new QGridLayout;
    for (int i = 0; i < 3; ++i) {
        m_boxes[i] = new QLineEdit(this);
        m_boxes[i]->setObjectName(QString::fromLatin1(BoxNames[i]));
        m_boxes[i]->setMinimumWidth(170);
        search->addWidget(sideCaption(QString::fromUtf8(BoxCaptions[i]), QStringLiteral("Müşteri Adı"), this), i, 0);
        search->addWidget(m_boxes[i], i, 1);
        const int box = i + 1;
        connect(m_boxes[i], &QLineEdit::textChanged, this, [this, box](const QString& text) {
            // `QLineEdit::clear` emits `textChanged` before it returns, so the flag `resetInputs`
            // holds around its clearing is still set here and the signal is kept back.
            if (!m_resetting)
                emit searchTextChanged(box, text);
        });
        // Return and Enter are caught in `eventFilter`, which needs to see the box's keys first.
        m_boxes[i]->installEventFilter(this);
    }
    if (m_config.digitBoxes) {
        installRakamTusuFiltrele(m_boxes[0]);
        installRakamTusuFiltrele(m_boxes[2]);
    }
    if (!m_config.searchNote.isEmpty()) {
        auto* note = new QLabel(m_config.searchNote, this);
        note->setObjectName(m_config.searchNoteName);
        note->setWordWrap(true);
        search->addWidget(note, 3, 0, 1, 2);
    }
    m_top->addLayout(search, 0, 0, Qt::AlignTop);

    // Date range.
    auto* dates = new QGridLayout;
    // Counts the rows used: with a heading the pickers stand in rows 1 and 2 and the button in 3,
    // without one in 0, 1 and 2.
    int row = 0;
    if (!m_config.dateHeading.isEmpty()) {
        auto* h = caption(m_config.dateHeading, this);
        h->setAlignment(Qt::AlignCenter);
        dates->addWidget(h, row++, 0, 1, 2);
    }
    const auto picker = [this](const char* name) { return new DateBox(QString::fromLatin1(name), this); };
    m_tarih1 = picker("tarih1");
    m_tarih2 = picker("tarih2");
    for (const auto& [text, picker] :
         {std::pair{m_config.fromCaption, m_tarih1}, std::pair{m_config.toCaption, m_tarih2}}) {
        dates->addWidget(sideCaption(text, QStringLiteral("Tarih Bitiş"), this), row, 0);
        dates->addWidget(picker, row++, 1);
    }
    dates->addWidget(touchButton(QStringLiteral("Button1"), QStringLiteral("Tarih Filtrele"), this), row, 0, 1, 2);
    m_top->addLayout(dates, 0, 1, Qt::AlignTop);

    // The next free column of the top row: the clear button lands in 3 when the quantity filter is
    // built, in 2 when it is not.
    int column = 2;
    // Without the filter `m_spin1` and `m_spin2` stay null, which `setQuantities` allows for and
    // `quantityRange` does not.
    if (m_config.quantityFilter) {
        auto* quantity = new QGridLayout;
        const auto spin = [this](const char* name) {
            auto* s = new QDoubleSpinBox(this);
            s->setObjectName(QString::fromLatin1(name));
            s->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
            s->setDecimals(2);
            // Qt holds the value within this range, whether it is typed or set by `setQuantities`,
            // so a bound is never negative.
            s->setRange(0, 99999999);
            s->setSingleStep(1);
            s->setGroupSeparatorShown(false);
            s->setMinimumWidth(100);
            s->setMinimumHeight(40);
            return s;
        };
        m_spin1 = spin("sDecimalSpinEdit1");
        m_spin2 = spin("sDecimalSpinEdit2");
        int r = 0;
        for (const auto& [text, spin] : {std::pair{QStringLiteral("Zelvak Miktar Başlangıç"), m_spin1},
                                         std::pair{QStringLiteral("Zelvak Miktar Bitiş"), m_spin2}}) {
            quantity->addWidget(sideCaption(text, QStringLiteral("Zelvak Miktar"), this), r, 0);
            quantity->addWidget(spin, r++, 1);
        }
        quantity->addWidget(
            touchButton(QStringLiteral("Button7"), QStringLiteral("Zelvak Miktarına Göre\\r\\nFiltrele"), this), 2, 0,
            1, 2);
        m_top->addLayout(quantity, 0, column++, Qt::AlignTop);
    }

    auto* clear = touchButton(QStringLiteral("Button4"), QStringLiteral("Temizle"), this);
    clear->setMinimumWidth(120);
    m_top->addWidget(clear, 0, column++, Qt::AlignTop);
    // A wider screen widens the search boxes, their note on one line.
    m_top->setColumnStretch(0, 1);

    // The grids: the orders over the whole width (their columns are many: two moments, the
    // amounts, the phone and a name's start stand whole only there), the lines of the selected
    // order under them with the figures beside.
    auto* grids = new QGridLayout;
    grids->setVerticalSpacing(4);
    auto* ordersHeading = caption(m_config.ordersHeading, this);
    ordersHeading->setObjectName(QStringLiteral("LabelFisler"));
    QLabel* linesHeading = caption(QStringLiteral("Fiş İçeriği"), this);
    m_grid = TouchGrid::list(QStringLiteral("DBGrid1"), m_orders.get(), m_config.orderColumns, this);
    // `orderPicked` goes out before `ordersShown`, so directly connected listeners see the pick
    // first. The click handler at the end of `build` emits `orderPicked` alone, as the rows shown
    // have not changed.
    connect(m_grid, &TouchGrid::rowPicked, this, [this] {
        emit orderPicked();
        emit ordersShown();
    });
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Columns that still do not fit are scrolled by finger.
    m_grid->setFingerScrollBars();
    m_linesGrid = TouchGrid::list(QStringLiteral("DBGrid2"), m_lines.get(),
                                  {{QStringLiteral("IslemAdi"), QStringLiteral("İşlem Adı")},
                                   {QStringLiteral("miktar"), QStringLiteral("Miktar")},
                                   {QStringLiteral("tutar"), QStringLiteral("Tutar")}},
                                  this);
    m_linesGrid->setFingerScrollBars();
    // The figures, one under the other.
    auto* figures = new QVBoxLayout;
    figures->setSpacing(0);
    for (int i = 0; i < 4; ++i) {
        // A large figure shrinks its type rather than take width from the grids.
        m_figureLabels[i] = new FittingLabel(this);
        m_figureLabels[i]->setObjectName(QString::fromLatin1(FigureNames[i]));
        QFont f = m_figureLabels[i]->font();
        f.setBold(true);
        m_figureLabels[i]->setFont(f);
        // The four labels start from the same font, so the last one stored serves for all.
        // `fitFigures` starts from this font and not from a label's reduced one, which lets the
        // type grow back when there is room again.
        m_figureFont = f;
        m_figureLabels[i]->installEventFilter(this);
        figures->addWidget(m_figureLabels[i]);
    }
    // Only after the loop, since it writes to all four labels.
    showFigures(OrderFigures());
    m_underFigures = new QVBoxLayout;
    m_underFigures->setSpacing(4);
    figures->addSpacing(4);
    figures->addLayout(m_underFigures);
    figures->addStretch(1);
    m_besideLines = new QVBoxLayout;
    m_besideLines->setSpacing(4);
    grids->addWidget(ordersHeading, 0, 0, 1, 3);
    grids->addWidget(m_grid, 1, 0, 1, 3);
    grids->addWidget(linesHeading, 2, 0);
    grids->addWidget(m_linesGrid, 3, 0);
    // The figures from the lines' heading down, so that the orders keep the height.
    grids->addLayout(figures, 2, 1, 2, 1);
    grids->addLayout(m_besideLines, 2, 2, 2, 1);
    grids->setRowStretch(1, 1);
    // The lines and the figures in equal halves: a figure of ten digits stays in a readable type.
    grids->setColumnStretch(0, 1);
    grids->setColumnStretch(1, 1);
    // An order has a few lines: the heading and three of them, the rest by finger; the height
    // beyond goes to the orders.
    const int lineRow = m_linesGrid->verticalHeader()->defaultSectionSize();
    // The heading is counted as one more row of the same height: rows of 40 pixels and a frame of
    // 1 give 4 * 40 + 2 * 1 = 162.
    m_linesGrid->setFixedHeight(4 * lineRow + 2 * m_linesGrid->frameWidth());
    root->addLayout(grids, 1);

    // Names and notes share what the figures, dates and numbers leave; the phone is shown whole.
    TouchGrid::ColumnFit orderFit;
    orderFit.smallestPointSize = SmallestGridType;
    // `i` is the column's place in the grid, while its type is looked up by name in the orders
    // table. A text column named SiparisnNotu is treated like the others, so SiparisNotu can both
    // stretch and give way.
    for (int i = 0; i < m_config.orderColumns.size(); ++i) {
        const Column& c = m_orders->table().column(m_config.orderColumns[i].column);
        if ((c.type == ColumnType::Text || c.type == ColumnType::Memo) && c.name != QLatin1String("MusteriTelefon"))
            orderFit.stretch << i;
        // The note gives way to the name.
        if (c.name == QLatin1String("SiparisNotu"))
            orderFit.givesWay << i;
    }
    m_grid->setColumnFit(orderFit);
    TouchGrid::ColumnFit linesFit;
    linesFit.stretch = {0};
    linesFit.smallestPointSize = SmallestGridType;
    linesFit.keepWhole = true;
    m_linesGrid->setColumnFit(linesFit);
    // Mouse events of an item view go to its viewport, so a filter on the grid itself would miss
    // the right button.
    m_grid->viewport()->installEventFilter(this);
    // A tap on the order already current picks it too.
    connect(m_grid, &QAbstractItemView::clicked, this, [this](const QModelIndex& at) {
        // `datasetRow` puts the tapped row in the dataset's numbering, the one `recNo` uses. The
        // open test comes before `recNo` is asked for.
        if (at.isValid() && m_orders->isOpen() && m_grid->datasetRow(at.row()) == m_orders->recNo())
            emit orderPicked();
    });
}

// A number outside 1 to 3 gives the nearest box, 0 the first and 9 the third, so the array is
// never overrun.
QLineEdit* OrderListPanel::searchBox(int box) const { return m_boxes[std::clamp(box, 1, 3) - 1]; }

// The old range is dropped and the condition and sort are set while the dataset is closed, so that
// `open` reads the list with them in force. The signal comes last, when listeners can read the new
// rows.
void OrderListPanel::loadList()
{
    m_orders->close();
    m_orders->setFiltered(false);
    m_orders->setBaseFilter(m_config.listCondition);
    m_orders->setSort({m_config.listOrder});
    m_orders->open();
    emit ordersShown();
}

Filter OrderListPanel::searchCondition(int box, const QString& text) const
{
    // Works on a copy of the list's condition, so a search stays within the window's orders and
    // does not pile up on an earlier search.
    Filter f = m_config.listCondition;
    f.contains(orderSearchColumn(box), text);
    return f;
}

// Follows the same steps as `loadList`, but the search becomes the base condition. A range applied
// afterwards therefore narrows the matches, and `dropRange` returns to them, not to the whole
// list.
void OrderListPanel::loadSearch(int box, const QString& text)
{
    m_orders->close();
    m_orders->setFiltered(false);
    m_orders->setBaseFilter(searchCondition(box, text));
    m_orders->setSort({{orderSearchColumn(box), false}});
    m_orders->open();
    emit ordersShown();
}

// From 3 May to 5 May selects 3 May 00:00:00 up to 5 May 23:59:59. A start later than the end
// gives bounds that no moment can meet.
Filter OrderListPanel::dateRange(const QString& column) const
{
    return Filter()
        .add(column, Op::Ge, TrText::wall(m_tarih1->date(), QTime(0, 0, 0)))
        .add(column, Op::Le, TrText::wall(m_tarih2->date(), QTime(23, 59, 59)));
}

// Call it only in a window configured with `quantityFilter`. With both boxes at 0, as
// `resetInputs` leaves them, the range means a quantity of exactly 0 and not every quantity.
Filter OrderListPanel::quantityRange() const
{
    Q_ASSERT(m_spin1 && m_spin2);
    return Filter()
        .add(QStringLiteral("ZelvakMiktari"), Op::Ge, QVariant::fromValue(spinMoney(m_spin1)))
        .add(QStringLiteral("ZelvakMiktari"), Op::Le, QVariant::fromValue(spinMoney(m_spin2)));
}

void OrderListPanel::narrow(const Filter& range)
{
    m_orders->applyFilter(range);
    emit ordersShown();
}

void OrderListPanel::dropRange()
{
    // Without a range there is nothing to undo, and no signal is sent for rows that did not
    // change.
    if (!m_orders->isFiltered())
        return;
    m_orders->setFiltered(false);
    emit ordersShown();
}

// The base condition is the one the last `loadList` or `loadSearch` set, so load before asking. It
// is copied, so adding the range leaves the dataset's own condition alone.
Filter OrderListPanel::viewCondition() const
{
    Filter f = m_orders->baseFilter();
    if (m_orders->isFiltered())
        f.and_(m_orders->filter());
    return f;
}

// The sums are taken from the table under `where`, not from the grid's rows, so they may cover
// orders the grid does not show.
std::optional<OrderFigures> OrderListPanel::figures(const Filter& where) const
{
    try {
        return orderFigures(m_model.baglanti(), m_config.ordersTable, where);
    } catch (const SumTooLarge&) {
        // A new exception object is made just for its message, worded with the names of these
        // figures. Other exceptions pass on to the caller.
        Messages::show(SumTooLarge(QStringLiteral("Listenin Zelvak Miktarı ve tutar toplamları")).message());
    }
    return std::nullopt;
}

void OrderListPanel::showFigures(const std::optional<OrderFigures>& f)
{
    // With no figures each caption stands without a number, unlike a default `OrderFigures`, whose
    // values are written out.
    const auto figure = [&](auto value) { return f ? value(*f) : QString(); };
    m_figureLabels[0]->setText(QStringLiteral("Fiş Sayısı : ") +
                               figure([](const OrderFigures& o) { return QString::number(o.count); }));
    m_figureLabels[1]->setText(QStringLiteral("Zelvak Miktarı : ") +
                               figure([](const OrderFigures& o) { return o.crop.toText(); }));
    m_figureLabels[2]->setText(QStringLiteral("Ödenen Toplam Tutar : ") +
                               figure([](const OrderFigures& o) { return o.paid.toText(); }));
    m_figureLabels[3]->setText(QStringLiteral("Ödenmeyen Toplam Tutar : ") +
                               figure([](const OrderFigures& o) { return o.unpaid.toText(); }));
    // The new texts may be longer or shorter, so the common type is worked out again.
    fitFigures();
}

void OrderListPanel::fitFigures()
{
    // The four figures in one type, the largest in which the longest of them fits.
    int px = QFontInfo(m_figureFont).pixelSize();
    // Each label is tried from the size the earlier ones left, so `px` ends as the smallest: fits
    // of 20, 18, 20 and 14 bring it to 20, 18, 18 and 14.
    for (QLabel* l : m_figureLabels)
        px = std::min(px, Touch::fittingPixelSize(m_figureFont, l->text(), l->contentsRect().width(), px));
    QFont f = m_figureFont;
    f.setPixelSize(px);
    for (QLabel* l : m_figureLabels)
        if (l->font() != f)
            l->setFont(f);
}

bool OrderListPanel::hasOrders() { return m_orders->isOpen() && !m_orders->isEmpty(); }

// 0 stands for no current order.
qint64 OrderListPanel::currentNumber() { return hasOrders() ? m_orders->integer(QStringLiteral("HizmetNo")) : 0; }

// Call it whenever the current order may have changed; nothing in the panel does so by itself.
// Lines belong to an order by its HizmetNo.
void OrderListPanel::followSelection()
{
    if (!hasOrders())
        m_lines->applyFilter(Filter().eq(QStringLiteral("ID"), -1));
    else
        m_lines->applyFilter(Filter().eq(QStringLiteral("HizmetNo"), m_orders->integer(QStringLiteral("HizmetNo"))));
}

void OrderListPanel::proposeLastMonth()
{
    // Both ends count as whole days in `dateRange`: on 31 May the proposal runs from 1 May, which
    // is 31 calendar days. Only the pickers change; the list is not narrowed.
    m_tarih1->setDate(Clock::today().addDays(-30));
    m_tarih2->setDate(Clock::today());
}

// Touches the inputs alone. The rows, the search and the range in force stay until the caller
// loads or drops them.
void OrderListPanel::resetInputs()
{
    // Emptying the boxes here is no search of their own.
    m_resetting = true;
    proposeLastMonth();
    for (QLineEdit* box : m_boxes)
        box->clear();
    setQuantities(0, 0);
    m_resetting = false;
}

void OrderListPanel::setQuantities(double from, double to)
{
    if (m_spin1)
        m_spin1->setValue(from);
    if (m_spin2)
        m_spin2->setValue(to);
}

bool OrderListPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize &&
        std::find(std::begin(m_figureLabels), std::end(m_figureLabels), watched) != std::end(m_figureLabels))
        fitFigures();
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        for (int i = 0; i < 3; ++i)
            if (watched == m_boxes[i] && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
                // Returning true ends the key here, so the box does not handle it as well. Other
                // keys go on to the box.
                emit searchEntered(i + 1);
                return true;
            }
    }
    // The search boxes are watched before the grid exists, hence the null test. The release is
    // reported but not consumed, so the grid still receives it.
    if (m_grid && watched == m_grid->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() == Qt::RightButton)
            emit rightReleased(e->globalPosition().toPoint());
    }
    return QWidget::eventFilter(watched, event);
}
