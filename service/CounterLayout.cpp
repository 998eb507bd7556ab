#include "CounterLayout.h"

#include "AmountBoxWidth.h"
#include "DataError.h"
#include "Dataset.h"
#include "DatasetModel.h"
#include "DateBox.h"
#include "FieldValue.h"
#include "FittingLabel.h"
#include "Screen.h"
#include "TimeBox.h"
#include "Touch.h"
#include "TouchGrid.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Keys and boxes whose size the counter leaves open are at least this large both ways, for a finger.
constexpr int TouchMinimum = 40;

// The delivery board's type is not set below the grids' smallest.
constexpr int LeastBoardPointSize = 9;
// The most the counter's centre, with its fixed widths, can give the delivery board on a 1024 screen.
constexpr int BoardWidestAt1024 = 134;

int screenWidth() { return Screen::layoutWidth(); }

int screenHeight() { return Screen::area().height(); }

// A captioned input panel: the caption above the box.
QWidget* panel(const QString& name, const QString& title, QWidget* box, QWidget* parent)
{
    auto* p = new QWidget(parent);
    p->setObjectName(name);
    auto* col = new QVBoxLayout(p);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(1);
    auto* c = Touch::caption(title, p);
    // Narrow panels (a 1024-pixel screen) break their caption over two lines.
    c->setWordWrap(true);
    c->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    col->addWidget(c, 1);
    box->setParent(p);
    col->addWidget(box);
    return p;
}

// A panel at least as wide as its caption on one line: a caption broken over two lines takes
// its height from the line grid.
void keepCaptionOnOneLine(QWidget* panel)
{
    auto* caption = panel->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    caption->ensurePolished();
    const int need = caption->fontMetrics().horizontalAdvance(caption->text()) + 6;
    panel->setMinimumWidth(std::max(panel->minimumWidth(), need));
    panel->setMaximumWidth(std::max(panel->maximumWidth(), need));
}

QLineEdit* lineEdit(const QString& name, QWidget* parent, const QString& text = QString())
{
    auto* e = new QLineEdit(text, parent);
    e->setObjectName(name);
    return e;
}

// The on/off switches of the counter.
QCheckBox* slider(const QString& name, const QString& text, QWidget* parent)
{
    auto* s = new QCheckBox(text, parent);
    s->setObjectName(name);
    s->setProperty("role", "switch");
    s->setMinimumHeight(TouchMinimum);
    return s;
}

QLabel* hiddenLabel(const char* name, QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->hide();
    return l;
}

QPushButton* hiddenButton(const char* name, QWidget* parent)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->hide();
    return b;
}

// The current line of the lines grid is bold, so its figures are measured bold too.
class CounterLineDelegate : public TouchGridDelegate
{
public:
    using TouchGridDelegate::TouchGridDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem o(option);
        if (o.state & QStyle::State_Selected)
            o.font.setBold(true);
        TouchGridDelegate::paint(painter, o, index);
    }
};

QWidget* buildOperationsColumn(QWidget* parent, CounterControls& c)
{
    auto* col = new QWidget(parent);
    c.Panel9 = col;
    col->setObjectName(QStringLiteral("Panel9"));
    col->setFixedWidth(Touch::roundHalfEven(screenWidth() * 0.24));
    auto* v = new QVBoxLayout(col);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(4);
    v->addWidget(Touch::caption("İŞLEM SEÇİNİZ", col));
    c.ButtonGroup1 = new QWidget(col);
    c.ButtonGroup1->setObjectName(QStringLiteral("ButtonGroup1"));
    c.operationsLayout = new QVBoxLayout(c.ButtonGroup1);
    c.operationsLayout->setContentsMargins(0, 0, 0, 0);
    c.operationsLayout->setSpacing(2);
    c.operationButtons = new QButtonGroup(parent);
    v->addWidget(c.ButtonGroup1);
    v->addStretch(1);
    v->addWidget(Touch::caption("HAZIR İŞLEM ŞABLONLARI", col));
    auto* templates = new QHBoxLayout;
    templates->setSpacing(3);
    QPushButton** keys[] = {&c.Button35, &c.Button33, &c.Button34, &c.Button32};
    const char* names[] = {"Button35", "Button33", "Button34", "Button32"};
    for (int i = 0; i < 4; ++i) {
        auto* b = new TouchButton(QString::fromLatin1(names[i]), QStringLiteral("ŞABLON\\r\\n%1").arg(i + 1), col);
        b->setProperty("role", "small");
        b->setMinimumHeight(52);
        templates->addWidget(b);
        *keys[i] = b;
    }
    v->addLayout(templates);
    return col;
}

QWidget* buildCentre(QWidget* parent, Dataset& lines, CounterControls& c)
{
    auto* centre = new QWidget(parent);
    auto* v = new QVBoxLayout(centre);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(4);
    const int sw = screenWidth();

    // Customer row.
    auto* customerRow = new QHBoxLayout;
    c.comboMusteriAdi = new QComboBox(centre);
    c.comboMusteriAdi->setObjectName(QStringLiteral("comboMusteriAdi"));
    Touch::makeEditable(c.comboMusteriAdi);
    c.comboMusteriAdi->setInsertPolicy(QComboBox::NoInsert);
    c.comboMusteriAdi->lineEdit()->setMaxLength(50); // the customer name column takes 50 characters
    customerRow->addWidget(
        panel(QStringLiteral("PanelMusteri"), QStringLiteral("MÜŞTERİ ADI SOYADI"), c.comboMusteriAdi, centre), 1);
    c.Button25 = new TouchButton(QStringLiteral("Button25"), QStringLiteral("MÜŞTERİ LİSTESİ"), centre);
    c.Button25->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    customerRow->addWidget(c.Button25);
    c.Edit5 = lineEdit(QStringLiteral("Edit5"), centre, QStringLiteral("05"));
    c.Panel21 = panel(QStringLiteral("Panel21"), QStringLiteral("TELEFON"), c.Edit5, centre);
    customerRow->addWidget(c.Panel21);
    v->addLayout(customerRow);

    // Quantities, discount and the promised delivery.
    auto* inputRow = new QHBoxLayout;
    c.Edit6 = lineEdit(QStringLiteral("Edit6"), centre);
    c.Panel22 = panel(QStringLiteral("Panel22"), QStringLiteral("ZELVAK MİKTARI"), c.Edit6, centre);
    inputRow->addWidget(c.Panel22);
    c.Edit26 = lineEdit(QStringLiteral("Edit26"), centre);
    c.Panel20 = panel(QStringLiteral("Panel20"), QStringLiteral("İŞLEM MİKTARI"), c.Edit26, centre);
    inputRow->addWidget(c.Panel20);
    c.Edit1 = lineEdit(QStringLiteral("Edit1"), centre);
    c.Panel23 = panel(QStringLiteral("Panel23"), QStringLiteral("İNDİRİM"), c.Edit1, centre);
    inputRow->addWidget(c.Panel23);
    auto* delivery = new QWidget(centre);
    delivery->setObjectName(QStringLiteral("PanelTeslim"));
    auto* dv = new QVBoxLayout(delivery);
    dv->setContentsMargins(0, 0, 0, 0);
    dv->setSpacing(1);
    dv->addWidget(Touch::caption("TESLİM TARİH/SAAT", delivery));
    auto* pickers = new QHBoxLayout;
    c.DateTimePicker1 = new DateBox(QStringLiteral("DateTimePicker1"), delivery);
    c.sTimePicker1 = new TimeBox(QStringLiteral("sTimePicker1"), delivery);
    c.DateTimePicker1->setMaximumWidth(Touch::scaled(150, sw, 1024));
    c.sTimePicker1->setMaximumWidth(Touch::scaled(86, sw, 1024));
    pickers->addWidget(c.DateTimePicker1);
    pickers->addWidget(c.sTimePicker1);
    c.torpilli = new QCheckBox(QStringLiteral("Torpilli"), centre);
    c.torpilli->setObjectName(QStringLiteral("torpilli"));
    c.torpilli->setMinimumHeight(TouchMinimum); // a finger's height, like the pickers beside it
    pickers->addWidget(c.torpilli);
    dv->addLayout(pickers);
    inputRow->addWidget(delivery, 1);
    v->addLayout(inputRow);

    // The order note shows only when the business settings ask for it.
    c.Panel27 = new QWidget(centre);
    c.Panel27->setObjectName(QStringLiteral("Panel27"));
    auto* nh = new QHBoxLayout(c.Panel27);
    nh->setContentsMargins(0, 0, 0, 0);
    nh->addWidget(Touch::caption("SİPARİŞ NOTU :", c.Panel27));
    c.SiparisNotu = lineEdit(QStringLiteral("SiparisNotu"), c.Panel27);
    // The note takes any length: one too long for the order's column is refused naming this box.
    FieldValue::nameBox(QStringLiteral("uretim_hizmet"), QStringLiteral("SiparisNotu"),
                        QStringLiteral("SİPARİŞ NOTU :"));
    nh->addWidget(c.SiparisNotu, 1);
    v->addWidget(c.Panel27);

    c.DBGrid1 = new TouchGrid(QStringLiteral("DBGrid1"), centre);
    setUpLineGrid(c.DBGrid1, lines);
    v->addWidget(c.DBGrid1, 1);

    // Remaining quantity and total.
    auto* totals = new QHBoxLayout;
    auto* remaining = new QGroupBox(QStringLiteral("KALAN MİKTAR"), centre);
    remaining->setMinimumWidth(Touch::scaled(150, sw, 1024));
    remaining->setObjectName(QStringLiteral("GroupBoxKalan"));
    auto* rh = new QHBoxLayout(remaining);
    rh->setContentsMargins(6, 2, 6, 2);
    c.kalanMiktar = new FittingLabel(QStringLiteral("0.00"), remaining);
    c.kalanMiktar->setObjectName(QStringLiteral("kalanMiktar"));
    c.olanMiktar = new FittingLabel(QStringLiteral("0.00"), remaining);
    c.olanMiktar->setObjectName(QStringLiteral("olanMiktar"));
    rh->addWidget(c.kalanMiktar);
    rh->addWidget(new QLabel(QStringLiteral("/"), remaining));
    rh->addWidget(c.olanMiktar);
    totals->addWidget(remaining);
    c.labelToplamTutar = new FittingLabel(QStringLiteral("0,00"), centre);
    c.labelToplamTutar->setObjectName(QStringLiteral("labelToplamTutar"));
    c.labelToplamTutar->setProperty("role", "total");
    c.labelToplamTutar->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont tf = c.labelToplamTutar->font();
    tf.setPointSize(Touch::scaled(30, sw, 1024));
    tf.setBold(true);
    c.labelToplamTutar->setFont(tf);
    totals->addWidget(c.labelToplamTutar, 1);
    v->addLayout(totals);

    // Intake SMS: the switch and the text.
    auto* sms = new QWidget(centre);
    sms->setObjectName(QStringLiteral("Panel10"));
    auto* sh = new QHBoxLayout(sms);
    sh->setContentsMargins(0, 0, 0, 0);
    c.sSlider2 = slider(QStringLiteral("sSlider2"), QStringLiteral("SMS"), sms);
    sh->addWidget(c.sSlider2);
    c.Memo1 = new QPlainTextEdit(sms);
    c.Memo1->setObjectName(QStringLiteral("Memo1"));
    c.Memo1->setPlaceholderText(QStringLiteral("SMS İÇERİĞİ"));
    c.Memo1->setFixedHeight(52);
    sh->addWidget(c.Memo1, 1);
    // Money received and the paid switch beside the SMS, so the total keeps its large type.
    c.Edit2 = lineEdit(QStringLiteral("Edit2"), sms);
    auto* received = panel(QStringLiteral("PanelAlinan"), QStringLiteral("ALINAN PARA"), c.Edit2, sms);
    // As wide as the largest amount the box takes.
    received->setFixedWidth(std::max(Touch::scaled(96, sw, 1024), wholeAmountBoxWidth(c.Edit2) + 4));
    sh->addWidget(received);
    c.sSlider1 = slider(QStringLiteral("sSlider1"), QStringLiteral("PARA ALINDI MI?"), sms);
    sh->addWidget(c.sSlider1);
    v->addWidget(sms);

    // Payment keys, then the line keys and the openers.
    c.Panel3 = new QWidget(centre);
    c.Panel3->setObjectName(QStringLiteral("Panel3"));
    c.Panel3->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* kv = new QVBoxLayout(c.Panel3);
    kv->setContentsMargins(0, 0, 0, 0);
    kv->setSpacing(4);
    auto* pay = new QHBoxLayout;
    pay->setSpacing(2);
    auto payKey = [&](const char* name, const char* text) {
        auto* b = new TouchButton(QString::fromLatin1(name), QString::fromUtf8(text), c.Panel3);
        b->setProperty("role", "pay");
        b->setMinimumHeight(58);
        pay->addWidget(b);
        return b;
    };
    auto divider = [&](const char* name) {
        auto* d = new QPushButton(c.Panel3);
        d->setObjectName(QString::fromLatin1(name));
        d->setFixedWidth(4);
        d->setEnabled(false);
        d->setFocusPolicy(Qt::NoFocus);
        pay->addWidget(d);
        return d;
    };
    c.Button24 = payKey("Button24", "NAKİT");
    QWidget* d27 = divider("sSpeedButton27");
    c.Button23 = payKey("Button23", "KART");
    QWidget* d28 = divider("sSpeedButton28");
    c.Button22 = payKey("Button22", "VERESİYE");
    QWidget* d42 = divider("sSpeedButton42");
    c.Button36 = payKey("Button36", "ÇOKLU\\r\\nÖDEME");
    c.payKeysAndDividers = {c.Button22, c.Button23, c.Button24, c.Button36, d27, d28, d42};
    c.Button30 = payKey("Button30", "ÜRÜNÜ TESLİM AL");
    // At start only the take-in key shows; the paid switch swaps the two sets.
    for (QWidget* w : c.payKeysAndDividers)
        w->hide();
    kv->addLayout(pay);

    auto keyRow = [&](const QList<QPair<QPushButton**, QPair<const char*, const char*>>>& keys) {
        auto* row = new QHBoxLayout;
        row->setSpacing(3);
        for (const auto& [slot, nameText] : keys) {
            auto* b =
                new TouchButton(QString::fromLatin1(nameText.first), QString::fromUtf8(nameText.second), c.Panel3);
            b->setMinimumHeight(54);
            row->addWidget(b);
            *slot = b;
        }
        kv->addLayout(row);
    };
    keyRow({{&c.Button26, {"Button26", "SATIR\\r\\nSİL"}},
            {&c.Button27, {"Button27", "SATIR\\r\\nMİKTAR"}},
            {&c.Button28, {"Button28", "SATIR\\r\\nFİYAT"}},
            {&c.Button31, {"Button31", "MÜŞTERİ\\r\\nBEKLET"}},
            {&c.Button29, {"Button29", "HİZMET\\r\\nİPTAL"}}});
    keyRow({{&c.Button2, {"Button2", "GELEN\\r\\nZELVAK"}},
            {&c.Button37, {"Button37", "HAZIR\\r\\nTESLİM"}},
            {&c.Button4, {"Button4", "SİPARİŞ\\r\\nARAMA"}},
            {&c.Button38, {"Button38", "SON FİŞİ\\r\\nYAZDIR"}},
            {&c.Button1, {"Button1", "KLAVYE"}}});
    v->addWidget(c.Panel3);
    return centre;
}

QWidget* buildQuantityColumn(QWidget* parent, CounterControls& c)
{
    auto* col = new QWidget(parent);
    col->setObjectName(QStringLiteral("PanelMiktarlar"));
    auto* v = new QVBoxLayout(col);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(1);
    const QList<int> amounts{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 20, 25, 30};
    for (int i = 0; i < amounts.size(); ++i) {
        auto* b = new TouchButton(QStringLiteral("Button%1").arg(301 + i), QStringLiteral("%1X").arg(amounts[i]), col);
        b->setProperty("role", "qty");
        b->setFixedWidth(Touch::scaled(58, screenWidth(), 1024));
        v->addWidget(b);
        c.quantityKeys << b;
    }
    return col;
}

// The twelve-day delivery board: a heading of up to three lines over twelve days of a two-line
// date and a one-line amount. Its type is chosen from the lines' height, and never makes the board
// ask for more height than the counter has: the other columns decide the counter's height.
class DeliveryBoard : public QWidget
{
public:
    DeliveryBoard(QWidget* parent, int designedLine) : QWidget(parent), m_designedLine(designedLine) {}

    QLabel* heading = nullptr;
    QList<QLabel*> days;
    QList<FittingLabel*> amounts;

    // How high `lines` lines of a type are drawn one under the other: a little more than as many
    // times its font height, which leaves out the rounding of each line.
    static int linesHeight(const QFont& type, int lines)
    {
        return QFontMetrics(type)
            .boundingRect(QRect(0, 0, 100000, 100000), Qt::AlignCenter,
                          QStringList(lines, QStringLiteral("Ağ")).join('\n'))
            .height();
    }

    // The type whose lines are at most `line` pixels high, never under the grids' smallest.
    QFont typeFor(int line) const
    {
        QFont type = font();
        type.setBold(true);
        // From the size the type is drawn at: the application's type may be given in pixels.
        int pt = QFontInfo(type).pointSize();
        type.setPointSize(pt);
        while (pt > LeastBoardPointSize && linesHeight(type, HeadingLines) > HeadingLines * line)
            type.setPointSize(--pt);
        return type;
    }

    void applyType(const QFont& type)
    {
        if (m_applied && type == m_type)
            return;
        m_applied = true;
        m_type = type;
        heading->setFont(type);
        // The heading in the board's type: in the larger captions' type it would take the height of
        // two days. Room for all of its lines as the board's width breaks them.
        const QRect need = QFontMetrics(type).boundingRect(QRect(0, 0, width(), 100000),
                                                           Qt::AlignCenter | Qt::TextWordWrap, heading->text());
        heading->setMinimumHeight(std::max(linesHeight(type, HeadingLines), need.height()));
        for (QLabel* day : days)
            day->setFont(type);
        // The amounts in the same size, bold as every amount of the skins.
        for (FittingLabel* amount : amounts)
            amount->setFont(type);
    }

    QSize minimumSizeHint() const override { return QSize(QWidget::minimumSizeHint().width(), 0); }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        const int spacing = layout()->spacing() * (1 + 2 * int(days.size()));
        const int fits = (height() - spacing) / (HeadingLines + 3 * int(days.size()));
        applyType(typeFor(std::min(m_designedLine, std::max(fits, 1))));
    }

private:
    static constexpr int HeadingLines = 3;
    int m_designedLine;
    QFont m_type;
    bool m_applied = false;
};

QWidget* buildBoard(QWidget* parent, CounterControls& c)
{
    // Twelve days of a two-line date over a one-line amount: 36 lines under the heading, in what
    // the screen leaves below the banner, the toolbar and the counter's title.
    auto* board = new DeliveryBoard(parent, (screenHeight() - 250) / 36);
    board->setObjectName(QStringLiteral("PanelTakvim"));
    auto* v = new QVBoxLayout(board);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(1);
    auto* heading =
        Touch::caption("Teslim / Hazırlanmış\\r\\nZelvak Miktarı", board, Qt::AlignCenter, Touch::CaptionType::Bold);
    heading->setWordWrap(true);
    v->addWidget(heading);
    board->heading = heading;
    const QFont dateType = board->typeFor((screenHeight() - 250) / 36);
    const QFont amountType = dateType;
    // As wide as a day's sums of five whole digits need in that type, within what the centre leaves:
    // at 1024 its boxes take fixed widths that spare the board a little more. Larger sums shrink
    // their type.
    const int sw = screenWidth();
    const int designed = Touch::scaled(112, sw, 1024);
    const int need = QFontMetrics(amountType).horizontalAdvance(QStringLiteral("99.999,99 / 99.999,99")) + 6;
    board->setFixedWidth(std::clamp(need, designed, sw == 1024 ? BoardWidestAt1024 : designed));
    for (int i = 1; i <= 12; ++i) {
        auto* day = new QLabel(board);
        day->setObjectName(QStringLiteral("Label%1").arg(200 + i));
        day->setAlignment(Qt::AlignCenter);
        day->setFont(dateType);
        // Larger sums than that shrink their type, never losing a digit.
        auto* amount = new FittingLabel(board);
        amount->setObjectName(QStringLiteral("Label%1").arg(100 + i));
        amount->setAlignment(Qt::AlignCenter);
        amount->setFont(amountType);
        // The amounts take the skin's colour for amounts, as the total does.
        amount->setProperty("role", "total");
        v->addWidget(day);
        v->addWidget(amount);
        c.boardDays << day;
        c.boardAmounts << amount;
        board->days << day;
        board->amounts << amount;
    }
    board->applyType(dateType);
    v->addStretch(1);
    return board;
}

void buildHiddenMailboxes(QWidget* parent, QWidget* mainWindow, CounterControls& c)
{
    c.MusteriNoGizli = hiddenLabel("MusteriNoGizli", parent);
    c.HizmetNoGizli = hiddenLabel("HizmetNoGizli", parent);
    c.SatisFiyatiGizli = hiddenLabel("SatisFiyatiGizli", parent);
    c.SatirMiktariGizli = hiddenLabel("SatirMiktariGizli", parent);
    c.COKLUODEMEnakit = hiddenLabel("COKLUODEMEnakit", parent);
    c.COKLUODEMEkart = hiddenLabel("COKLUODEMEkart", parent);
    c.COKLUODEMEborc = hiddenLabel("COKLUODEMEborc", parent);
    // Blinks the customer's warning at the top of the main window.
    c.Timer2 = new QTimer(mainWindow);
    c.Timer2->setObjectName(QStringLiteral("Timer2"));
    c.Timer2->setInterval(1247);
    c.CokluOdemeButon = hiddenButton("CokluOdemeButon", parent);
    c.beklemeyeAl = hiddenButton("beklemeyeAl", parent);
    c.SatisMiktar = hiddenButton("SatisMiktar", parent);
    c.SatisFiyat = hiddenButton("SatisFiyat", parent);
}

} // namespace

void setUpLineGrid(TouchGrid* grid, Dataset& lines)
{
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The style's row height: the grid must show several lines between the keys above and below.
    grid->setRowHeight(
        grid->style()->pixelMetric(QStyle::PM_HeaderDefaultSectionSizeVertical, nullptr, grid->verticalHeader()));
    grid->setDatasetModel(new DatasetModel(
        &lines, {{"IslemAdi", "İşlem Adı"}, {"miktar", "Miktar"}, {"fiyat", "Fiyat"}, {"tutar", "Tutar"}}, grid));
    // The current line in the counter's orange, in the grid's own text colour.
    TouchGrid::Colours colours;
    colours.selected = QColor(239, 155, 63);
    grid->setColours(colours);
    grid->setItemDelegate(new CounterLineDelegate(grid));
    grid->setCentredColumn(1);
    // Every figure and heading whole, in the type in use (the current line is bold); the
    // operation's name takes the rest.
    TouchGrid::ColumnFit fit;
    fit.stretch = {0};
    fit.boldValues = true;
    grid->setColumnFit(fit);
    // More lines than the grid shows are reached by finger.
    grid->setFingerScrollBars();
    // Bold titles centred on sky blue, whatever the skin.
    QHeaderView* header = grid->horizontalHeader();
    header->setDefaultAlignment(Qt::AlignCenter);
    header->setStyleSheet(QStringLiteral("QHeaderView::section { background: #87ceeb; color: #10304a; "
                                         "font-weight: bold; border: 1px solid #6bb3d3; padding: 2px; }"));
}

void buildCounterLayout(QWidget* counter, QWidget* mainWindow, Dataset& lines, CounterControls& c)
{
    auto* row = new QHBoxLayout(counter);
    row->setContentsMargins(4, 4, 4, 4);
    // Narrow gaps between the columns: the delivery board takes the pixels.
    row->setSpacing(4);
    row->addWidget(buildOperationsColumn(counter, c));
    row->addWidget(buildCentre(counter, lines, c), 1);
    row->addWidget(buildQuantityColumn(counter, c));
    row->addWidget(buildBoard(counter, c));
    buildHiddenMailboxes(counter, mainWindow, c);
    // Boxes for a finger: the skins' base size is a little lower.
    counter->setStyleSheet(
        QStringLiteral("QLineEdit, QComboBox, QDateEdit, QTimeEdit { min-height: %1px; }").arg(TouchMinimum));
}

void buildOperationKeys(CounterControls& c, const QStringList& names)
{
    for (QAbstractButton* b : c.operationButtons->buttons()) {
        c.operationButtons->removeButton(b);
        delete b;
    }
    const int n = int(names.size());
    // Round(n × H × 3.93 / 100), a half to the even neighbour.
    const int height = int(Touch::roundHalfEven(qint64(n) * screenHeight() * 393, 10000));
    c.ButtonGroup1->setFixedHeight(height);
    // A long name is shown whole in smaller type; the height stays the formula's.
    const int room = c.Panel9->maximumWidth() - 8;
    for (int i = 0; i < n; ++i) {
        auto* b = new TouchButton(QStringLiteral("islemButon%1").arg(i), QString(), c.ButtonGroup1);
        b->setStoredCaption(names[i]);
        b->setProperty("role", "op");
        b->ensurePolished();
        QFont f = b->font();
        const int given = f.pointSize();
        while (f.pointSize() > 6 && QFontMetrics(f).horizontalAdvance(names[i]) > room)
            f.setPointSize(f.pointSize() - 1);
        // The skins set the keys' type in their style sheet, which a font set in code cannot undo.
        if (f.pointSize() != given)
            b->setStyleSheet(QStringLiteral("font-size: %1pt;").arg(f.pointSize()));
        c.operationsLayout->addWidget(b);
        c.operationButtons->addButton(b, i);
    }
}

void sizeCounterForScreen(CounterControls& c, int s)
{
    const int w3 = c.Panel3->width();
    const int payWidth = Touch::roundHalfEven(w3 / 4.0 - 8);
    for (QPushButton* b : {c.Button22, c.Button23, c.Button36})
        b->setFixedWidth(payWidth);
    const int lineWidth = Touch::roundHalfEven(w3 / 5.0 - 12);
    for (QPushButton* b : {c.Button26, c.Button27, c.Button28, c.Button31})
        b->setFixedWidth(lineWidth);

    if (s == 1024) {
        const int wp = int(Touch::roundHalfEven(qint64(s) * 248, 1000));
        c.Panel9->setFixedWidth(wp);
        c.Panel20->setFixedWidth(int(Touch::roundHalfEven(qint64(s) * 76, 1000)));
        c.Panel23->setFixedWidth(int(Touch::roundHalfEven(qint64(s) * 76, 1000)));
        c.Panel22->setFixedWidth(int(Touch::roundHalfEven(qint64(s) * 81, 1000)));
        c.Panel21->setFixedWidth(int(Touch::roundHalfEven(qint64(s) * 117, 1000)));
        QFont f = c.labelToplamTutar->font();
        f.setPointSize(int(Touch::roundHalfEven(qint64(s) * 41, 1000)));
        c.labelToplamTutar->setFont(f);
        const int templateWidth = int(Touch::roundHalfEven(qint64(wp) - 12, 4)); // Round(Wp / 4 − 3)
        for (QPushButton* b : {c.Button35, c.Button33, c.Button34, c.Button32})
            b->setFixedWidth(templateWidth);
    } else {
        // Only the 1024-pixel screen fixes these widths.
        for (QWidget* p : {c.Panel22, c.Panel20, c.Panel23})
            keepCaptionOnOneLine(p);
    }
    keepCaptionOnOneLine(c.Edit2->parentWidget());
    c.DBGrid1->fitColumns();
}

MainWindowControls findMainWindowControls(QWidget* mainWindow)
{
    auto find = [mainWindow](auto* type, const char* name) {
        using T = std::remove_pointer_t<decltype(type)>;
        T* w = mainWindow ? mainWindow->findChild<T*>(QString::fromLatin1(name)) : nullptr;
        if (!w)
            throw DataError(QStringLiteral("Ana pencerede %1 yok.").arg(QString::fromLatin1(name)));
        return w;
    };
    MainWindowControls m;
    m.cariUyari = find(static_cast<QLabel*>(nullptr), "cariUyari");
    m.cariUyariResim = find(static_cast<QLabel*>(nullptr), "cariUyariResim");
    m.Label14 = find(static_cast<QLabel*>(nullptr), "Label14");
    m.Panel28 = find(static_cast<QWidget*>(nullptr), "Panel28");
    m.Label17 = find(static_cast<QLabel*>(nullptr), "Label17");
    m.Label18 = find(static_cast<QLabel*>(nullptr), "Label18");
    m.kullaniciAdi = find(static_cast<QLabel*>(nullptr), "kullaniciAdi");
    m.kullaniciTipi = find(static_cast<QLabel*>(nullptr), "kullaniciTipi");
    return m;
}
