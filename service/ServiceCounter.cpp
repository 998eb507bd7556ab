#include "ServiceCounter.h"

#include "Clock.h"
#include "CustomerHistory.h"
#include "DeliveryBoard.h"
#include "DeliverySchedule.h"
#include "KeyFilters.h"
#include "Messages.h"
#include "Openers.h"
#include "TrText.h"
#include "ReportError.h"
#include "ServiceReceipt.h"
#include "SmsGateway.h"
#include "UnitTUTARGIR.h"
#include "UnitBeklemeyeAlma.h"
#include "UnitCOKLUODEME.h"
#include "OutsideKeyboard.h"
#include "Skins.h"
#include "DataErrorText.h"
#include "DataModel.h"
#include "DatasetModel.h"
#include "Touch.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QStyledItemDelegate>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QTableView>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

int screenWidth()
{
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().width() : 1024;
}

int screenHeight()
{
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().height() : 768;
}

QLabel* caption(const QString& text, QWidget* parent, const QString& name = QString())
{
    auto* l = new QLabel(Touch::caption(text), parent);
    if (!name.isEmpty())
        l->setObjectName(name);
    l->setProperty("role", "caption");
    return l;
}

// A captioned input panel: the caption above the box.
QWidget* panel(const QString& name, const QString& title, QWidget* box, QWidget* parent)
{
    auto* p = new QWidget(parent);
    p->setObjectName(name);
    auto* col = new QVBoxLayout(p);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(1);
    auto* c = caption(title, p);
    // Narrow panels (a 1024-pixel screen) break their caption over two lines.
    c->setWordWrap(true);
    c->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    col->addWidget(c, 1);
    box->setParent(p);
    col->addWidget(box);
    return p;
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
    return s;
}

// The selected row of the lines grid: filled orange-brown, window text colour, bold.
class SelectedRowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem o(option);
        if (o.state & QStyle::State_Selected) {
            painter->fillRect(o.rect, QColor(239, 155, 63));
            o.state &= ~QStyle::State_Selected;
            o.font.setBold(true);
            o.palette.setColor(QPalette::Text, o.palette.color(QPalette::WindowText));
        }
        if (index.column() == 1)
            o.displayAlignment = Qt::AlignCenter;
        QStyledItemDelegate::paint(painter, o, index);
    }
};

} // namespace

ServiceCounter::ServiceCounter(QWidget* mainWindow, DataModel& model)
    : CounterPanel(QStringLiteral("ÜRETİM HİZMET"), mainWindow), m_mainWindow(mainWindow), m_model(model)
{
    setObjectName(QStringLiteral("GroupBox1"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 4, 4, 4);
    row->setSpacing(6);
    row->addWidget(buildOperationsColumn());
    row->addWidget(buildCentre(), 1);
    row->addWidget(buildQuantityColumn());
    row->addWidget(buildBoard());
    buildHiddenMailboxes();
    wireHandlers();
}

QWidget* ServiceCounter::buildOperationsColumn()
{
    auto* col = new QWidget(this);
    col->setObjectName(QStringLiteral("Panel9"));
    col->setFixedWidth(Touch::roundHalfEven(screenWidth() * 0.24));
    auto* v = new QVBoxLayout(col);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(4);
    v->addWidget(caption("İŞLEM SEÇİNİZ", col));
    m_operations = new QWidget(col);
    m_operations->setObjectName(QStringLiteral("ButtonGroup1"));
    m_operationsLayout = new QVBoxLayout(m_operations);
    m_operationsLayout->setContentsMargins(0, 0, 0, 0);
    m_operationsLayout->setSpacing(2);
    m_operationButtons = new QButtonGroup(this);
    v->addWidget(m_operations);
    v->addStretch(1);
    v->addWidget(caption("HAZIR İŞLEM ŞABLONLARI", col));
    auto* templates = new QHBoxLayout;
    templates->setSpacing(3);
    for (const auto& [name, text] : QList<QPair<QString, QString>>{{"Button35", "ŞABLON\\r\\n1"},
                                                                   {"Button33", "ŞABLON\\r\\n2"},
                                                                   {"Button34", "ŞABLON\\r\\n3"},
                                                                   {"Button32", "ŞABLON\\r\\n4"}}) {
        auto* b = new TouchButton(name, text, col);
        b->setProperty("role", "small");
        b->setMinimumHeight(52);
        templates->addWidget(b);
    }
    v->addLayout(templates);
    return col;
}

QWidget* ServiceCounter::buildCentre()
{
    auto* centre = new QWidget(this);
    auto* v = new QVBoxLayout(centre);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(4);

    // Customer row.
    auto* customerRow = new QHBoxLayout;
    auto* name = new QComboBox(centre);
    name->setObjectName(QStringLiteral("comboMusteriAdi"));
    name->setEditable(true);
    name->setInsertPolicy(QComboBox::NoInsert);
    name->lineEdit()->setMaxLength(50); // the customer name column takes 50 characters
    customerRow->addWidget(panel(QStringLiteral("PanelMusteri"), QStringLiteral("MÜŞTERİ ADI SOYADI"), name, centre), 1);
    auto* picker = new TouchButton(QStringLiteral("Button25"), QStringLiteral("MÜŞTERİ LİSTESİ"), centre);
    picker->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    customerRow->addWidget(picker);
    customerRow->addWidget(panel(QStringLiteral("Panel21"), QStringLiteral("TELEFON"),
                                 lineEdit(QStringLiteral("Edit5"), centre, QStringLiteral("05")), centre));
    v->addLayout(customerRow);

    // Quantities, discount and the promised delivery.
    auto* inputRow = new QHBoxLayout;
    inputRow->addWidget(panel(QStringLiteral("Panel22"), QStringLiteral("ZELVAK MİKTARI"),
                              lineEdit(QStringLiteral("Edit6"), centre), centre));
    inputRow->addWidget(panel(QStringLiteral("Panel20"), QStringLiteral("İŞLEM MİKTARI"),
                              lineEdit(QStringLiteral("Edit26"), centre), centre));
    inputRow->addWidget(panel(QStringLiteral("Panel23"), QStringLiteral("İNDİRİM"),
                              lineEdit(QStringLiteral("Edit1"), centre), centre));
    auto* delivery = new QWidget(centre);
    delivery->setObjectName(QStringLiteral("PanelTeslim"));
    auto* dv = new QVBoxLayout(delivery);
    dv->setContentsMargins(0, 0, 0, 0);
    dv->setSpacing(1);
    dv->addWidget(caption("TESLİM TARİH/SAAT", delivery));
    auto* pickers = new QHBoxLayout;
    auto* date = new QDateEdit(delivery);
    date->setObjectName(QStringLiteral("DateTimePicker1"));
    date->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    date->setCalendarPopup(true);
    auto* time = new QTimeEdit(delivery);
    time->setObjectName(QStringLiteral("sTimePicker1"));
    time->setDisplayFormat(QStringLiteral("HH:mm"));
    date->setMaximumWidth(Touch::scaled(150, screenWidth(), 1024));
    time->setMaximumWidth(Touch::scaled(86, screenWidth(), 1024));
    pickers->addWidget(date);
    pickers->addWidget(time);
    auto* priority = new QCheckBox(QStringLiteral("Torpilli"), centre);
    priority->setObjectName(QStringLiteral("torpilli"));
    pickers->addWidget(priority);
    dv->addLayout(pickers);
    inputRow->addWidget(delivery, 1);
    v->addLayout(inputRow);

    // The order note shows only when the business settings ask for it.
    auto* note = new QWidget(centre);
    note->setObjectName(QStringLiteral("Panel27"));
    auto* nh = new QHBoxLayout(note);
    nh->setContentsMargins(0, 0, 0, 0);
    nh->addWidget(caption("SİPARİŞ NOTU :", note));
    nh->addWidget(lineEdit(QStringLiteral("SiparisNotu"), note), 1);
    v->addWidget(note);

    auto* grid = new QTableView(centre);
    grid->setObjectName(QStringLiteral("DBGrid1"));
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->installEventFilter(this);
    grid->setModel(new DatasetModel(&m_model.dataset(QStringLiteral("tablegeciciuretimhizmet")),
                                    {{"IslemAdi", "İşlem Adı"}, {"miktar", "Miktar"}, {"fiyat", "Fiyat"},
                                     {"tutar", "Tutar"}},
                                    grid));
    v->addWidget(grid, 1);

    // Remaining quantity, total, money received and the paid switch.
    auto* totals = new QHBoxLayout;
    auto* remaining = new QGroupBox(QStringLiteral("KALAN MİKTAR"), centre);
    remaining->setMinimumWidth(Touch::scaled(150, screenWidth(), 1024));
    remaining->setObjectName(QStringLiteral("GroupBoxKalan"));
    auto* rh = new QHBoxLayout(remaining);
    rh->setContentsMargins(6, 2, 6, 2);
    auto* left = new QLabel(QStringLiteral("0.00"), remaining);
    left->setObjectName(QStringLiteral("kalanMiktar"));
    auto* taken = new QLabel(QStringLiteral("0.00"), remaining);
    taken->setObjectName(QStringLiteral("olanMiktar"));
    rh->addWidget(left);
    rh->addWidget(new QLabel(QStringLiteral("/"), remaining));
    rh->addWidget(taken);
    totals->addWidget(remaining);
    auto* total = new QLabel(QStringLiteral("0,00"), centre);
    total->setObjectName(QStringLiteral("labelToplamTutar"));
    total->setProperty("role", "total");
    total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont tf = total->font();
    tf.setPointSize(Touch::scaled(30, screenWidth(), 1024));
    tf.setBold(true);
    total->setFont(tf);
    totals->addWidget(total, 1);
    v->addLayout(totals);

    // Intake SMS: the switch and the text.
    auto* sms = new QWidget(centre);
    sms->setObjectName(QStringLiteral("Panel10"));
    auto* sh = new QHBoxLayout(sms);
    sh->setContentsMargins(0, 0, 0, 0);
    sh->addWidget(slider(QStringLiteral("sSlider2"), QStringLiteral("SMS"), sms));
    auto* memo = new QPlainTextEdit(sms);
    memo->setObjectName(QStringLiteral("Memo1"));
    memo->setPlaceholderText(QStringLiteral("SMS İÇERİĞİ"));
    memo->setFixedHeight(52);
    sh->addWidget(memo, 1);
    // Money received and the paid switch beside the SMS, so the total keeps its large type.
    auto* received = panel(QStringLiteral("PanelAlinan"), QStringLiteral("ALINAN PARA"),
                           lineEdit(QStringLiteral("Edit2"), sms), sms);
    received->setFixedWidth(Touch::scaled(96, screenWidth(), 1024));
    sh->addWidget(received);
    sh->addWidget(slider(QStringLiteral("sSlider1"), QStringLiteral("PARA ALINDI MI?"), sms));
    v->addWidget(sms);

    // Payment keys, then the line keys and the openers.
    auto* keys = new QWidget(centre);
    keys->setObjectName(QStringLiteral("Panel3"));
    keys->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* kv = new QVBoxLayout(keys);
    kv->setContentsMargins(0, 0, 0, 0);
    kv->setSpacing(4);
    auto* pay = new QHBoxLayout;
    pay->setSpacing(2);
    auto payKey = [&](const char* name, const char* text) {
        auto* b = new TouchButton(QString::fromLatin1(name), QString::fromUtf8(text), keys);
        b->setProperty("role", "pay");
        b->setMinimumHeight(58);
        pay->addWidget(b);
        return b;
    };
    auto divider = [&](const char* name) {
        auto* d = new QPushButton(keys);
        d->setObjectName(QString::fromLatin1(name));
        d->setFixedWidth(4);
        d->setEnabled(false);
        d->setFocusPolicy(Qt::NoFocus);
        pay->addWidget(d);
        return d;
    };
    QList<QWidget*> paid{payKey("Button24", "NAKİT"), divider("sSpeedButton27"), payKey("Button23", "KART"),
                         divider("sSpeedButton28"), payKey("Button22", "VERESİYE"), divider("sSpeedButton42"),
                         payKey("Button36", "ÇOKLU\\r\\nÖDEME")};
    QWidget* takeIn = payKey("Button30", "ÜRÜNÜ TESLİM AL");
    // At start only the take-in key shows; the paid switch swaps the two sets.
    for (QWidget* w : paid)
        w->hide();
    Q_UNUSED(takeIn);
    kv->addLayout(pay);

    auto* lineKeys = new QHBoxLayout;
    lineKeys->setSpacing(3);
    for (const auto& [n, t] : QList<QPair<QString, QString>>{{"Button26", "SATIR\\r\\nSİL"},
                                                             {"Button27", "SATIR\\r\\nMİKTAR"},
                                                             {"Button28", "SATIR\\r\\nFİYAT"},
                                                             {"Button31", "MÜŞTERİ\\r\\nBEKLET"},
                                                             {"Button29", "HİZMET\\r\\nİPTAL"}}) {
        auto* b = new TouchButton(n, t, keys);
        b->setMinimumHeight(54);
        lineKeys->addWidget(b);
    }
    kv->addLayout(lineKeys);
    auto* openers = new QHBoxLayout;
    openers->setSpacing(3);
    for (const auto& [n, t] : QList<QPair<QString, QString>>{{"Button2", "GELEN\\r\\nZELVAK"},
                                                             {"Button37", "HAZIR\\r\\nTESLİM"},
                                                             {"Button4", "SİPARİŞ\\r\\nARAMA"},
                                                             {"Button38", "SON FİŞİ\\r\\nYAZDIR"},
                                                             {"Button1", "KLAVYE"}}) {
        auto* b = new TouchButton(n, t, keys);
        b->setMinimumHeight(54);
        openers->addWidget(b);
    }
    kv->addLayout(openers);
    v->addWidget(keys);
    return centre;
}

QWidget* ServiceCounter::buildQuantityColumn()
{
    auto* col = new QWidget(this);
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
    }
    return col;
}

QWidget* ServiceCounter::buildBoard()
{
    auto* board = new QWidget(this);
    board->setObjectName(QStringLiteral("PanelTakvim"));
    board->setFixedWidth(Touch::scaled(112, screenWidth(), 1024));
    auto* v = new QVBoxLayout(board);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(1);
    auto* heading = caption("Teslim / Hazırlanmış\\r\\nZelvak Miktarı", board);
    heading->setAlignment(Qt::AlignCenter);
    heading->setWordWrap(true);
    v->addWidget(heading);
    // Twelve days of three lines each must fit the screen's height whatever its width.
    QFont small = board->font();
    small.setPointSize(std::min(small.pointSize() > 0 ? small.pointSize() - 2 : 9, 9));
    small.setBold(true);
    for (int i = 1; i <= 12; ++i) {
        auto* day = new QLabel(board);
        day->setObjectName(QStringLiteral("Label%1").arg(200 + i));
        day->setAlignment(Qt::AlignCenter);
        day->setFont(small);
        auto* amount = new QLabel(board);
        amount->setObjectName(QStringLiteral("Label%1").arg(100 + i));
        amount->setAlignment(Qt::AlignCenter);
        amount->setFont(small);
        amount->setStyleSheet(QStringLiteral("color: #0b5d1e;"));
        v->addWidget(day);
        v->addWidget(amount);
    }
    v->addStretch(1);
    return board;
}

void ServiceCounter::buildHiddenMailboxes()
{
    for (const char* name : {"MusteriNoGizli", "HizmetNoGizli", "SatisFiyatiGizli", "SatirMiktariGizli",
                             "COKLUODEMEnakit", "COKLUODEMEkart", "COKLUODEMEborc"}) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        l->hide();
    }
    // Blinks the customer's warning at the top of the main window.
    auto* blink = new QTimer(m_mainWindow);
    blink->setObjectName(QStringLiteral("Timer2"));
    blink->setInterval(1247);
    for (const char* name : {"CokluOdemeButon", "beklemeyeAl", "SatisMiktar", "SatisFiyat"}) {
        auto* b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->hide();
    }
}

void ServiceCounter::buildOperationButtons()
{
    for (QAbstractButton* b : m_operationButtons->buttons()) {
        m_operationButtons->removeButton(b);
        delete b;
    }
    m_operationNames.clear();
    Dataset& ops = m_model.dataset(QStringLiteral("tableYapilacakIslemler"));
    ops.first();
    // The order by Sira stays in force for the rest of the run.
    ops.setSort({{QStringLiteral("Sira"), false}});
    int n = 0;
    for (ops.first(); !ops.eof(); ops.next()) {
        auto* b = new TouchButton(QStringLiteral("islemButon%1").arg(n), ops.text(QStringLiteral("YapilacakIslemAdi")),
                                  m_operations);
        b->setProperty("role", "op");
        m_operationsLayout->addWidget(b);
        m_operationButtons->addButton(b, n);
        m_operationNames << ops.text(QStringLiteral("YapilacakIslemAdi"));
        ++n;
    }
    // Round(n × H × 3.93 / 100), a half to the even neighbour.
    m_operations->setFixedHeight(int(Touch::roundHalfEven(qint64(n) * screenHeight() * 393, 10000)));
}

void ServiceCounter::labelTemplateButtons()
{
    const QList<QPair<QString, int>> buttons{{"Button35", 1}, {"Button33", 2}, {"Button34", 3}, {"Button32", 4}};
    for (const auto& [name, number] : buttons) {
        Dataset& t = m_model.dataset(QStringLiteral("tableSablon%1").arg(number));
        t.first();
        const QString text = t.hasCurrent() ? t.text(QStringLiteral("sablon_buton_adi"))
                                            : QStringLiteral("ŞABLON\\r\\n%1").arg(number);
        findChild<QPushButton*>(name)->setText(Touch::caption(text));
    }
}

void ServiceCounter::finishCreate()
{
    // Lines left by a run that did not end properly count in the total: they are listed and
    // would otherwise be committed without being charged.
    recomputeTotal();
    showTotal();
    findChild<QDateEdit*>(QStringLiteral("DateTimePicker1"))->setDate(Clock::today());
    findChild<QTimeEdit*>(QStringLiteral("sTimePicker1"))->setTime(Clock::now().time());
    labelTemplateButtons();
    // The order windows are opened only once their part has registered them.
    for (const auto& [button, windowClass] : QList<QPair<const char*, const char*>>{
             {"Button2", "TFormUrunHazir"}, {"Button37", "TFormUrunTeslim"}, {"Button4", "TFormSiparisArama"}})
        findChild<QPushButton*>(QString::fromLatin1(button))->setEnabled(Openers::hasFactory(QString::fromLatin1(windowClass)));
    // The hold key's caption "BEKLEYEN ÇEK" is wider than "MÜŞTERİ BEKLET": smaller type keeps it whole.
    auto* hold = findChild<QPushButton*>(QStringLiteral("Button31"));
    hold->setProperty("role", "small");
    hold->style()->unpolish(hold);
    hold->style()->polish(hold);
    TeslimatTakviminiYenile();
    const QString note = m_model.dataset(QStringLiteral("tableUreticiler")).text(QStringLiteral("SiparisNotu"));
    findChild<QWidget*>(QStringLiteral("Panel27"))->setVisible(note == QLatin1String("1"));
}

void ServiceCounter::TeslimatTakviminiYenile()
{
    Dataset& business = m_model.dataset(QStringLiteral("tableUreticiler"));
    const DeliveryBoard board = computeDeliveryBoard(m_model.baglanti(), Clock::today(),
                                                     business.integer(QStringLiteral("PazarGunuAktiflik")) == 1);
    ctl<QLabel>("Label14")->setText(board.today);
    for (int i = 0; i < board.cells.size() && i < 12; ++i) {
        findChild<QLabel*>(QStringLiteral("Label%1").arg(201 + i))->setText(board.cells[i].dateText);
        findChild<QLabel*>(QStringLiteral("Label%1").arg(101 + i))->setText(board.cells[i].amountText);
    }
    m_model.dataset(QStringLiteral("tableUretimHizmet")).setFiltered(false);
}

void ServiceCounter::layoutForScreen(int s)
{
    if (QWidget* w = window(); w && w->layout())
        w->layout()->activate();
    const int w3 = findChild<QWidget*>(QStringLiteral("Panel3"))->width();
    const int payWidth = Touch::roundHalfEven(w3 / 4.0 - 8);
    for (const char* n : {"Button22", "Button23", "Button36"})
        findChild<QPushButton*>(QString::fromLatin1(n))->setFixedWidth(payWidth);
    const int lineWidth = Touch::roundHalfEven(w3 / 5.0 - 12);
    for (const char* n : {"Button26", "Button27", "Button28", "Button31"})
        findChild<QPushButton*>(QString::fromLatin1(n))->setFixedWidth(lineWidth);

    if (s == 1024) {
        auto* ops = findChild<QWidget*>(QStringLiteral("Panel9"));
        const int wp = int(Touch::roundHalfEven(qint64(s) * 248, 1000));
        ops->setFixedWidth(wp);
        findChild<QWidget*>(QStringLiteral("Panel20"))->setFixedWidth(int(Touch::roundHalfEven(qint64(s) * 76, 1000)));
        findChild<QWidget*>(QStringLiteral("Panel23"))->setFixedWidth(int(Touch::roundHalfEven(qint64(s) * 76, 1000)));
        findChild<QWidget*>(QStringLiteral("Panel22"))->setFixedWidth(int(Touch::roundHalfEven(qint64(s) * 81, 1000)));
        findChild<QWidget*>(QStringLiteral("Panel21"))->setFixedWidth(int(Touch::roundHalfEven(qint64(s) * 117, 1000)));
        auto* total = findChild<QLabel*>(QStringLiteral("labelToplamTutar"));
        QFont f = total->font();
        f.setPointSize(int(Touch::roundHalfEven(qint64(s) * 41, 1000)));
        total->setFont(f);
        const int templateWidth = int(Touch::roundHalfEven(qint64(wp) - 12, 4)); // Round(Wp / 4 − 3)
        for (const char* n : {"Button35", "Button33", "Button34", "Button32"})
            findChild<QPushButton*>(QString::fromLatin1(n))->setFixedWidth(templateWidth);
    }

    sizeGridColumns();
}

void ServiceCounter::sizeGridColumns()
{
    // Grid columns: 61.71 %, 7.97 %, 13.71 % and 13.81 % of the grid's width.
    auto* grid = findChild<QTableView*>(QStringLiteral("DBGrid1"));
    const int gw = grid->width();
    const QList<int> shares{6171, 797, 1371, 1381};
    for (int i = 0; i < shares.size(); ++i)
        grid->setColumnWidth(i, int(Touch::roundHalfEven(qint64(gw) * shares[i], 10000)));
}


void registerServiceCounter()
{
    setCounterFactory([](QWidget* mainWindow, DataModel& model) { return new ServiceCounter(mainWindow, model); });
}

// ---------------------------------------------------------------------------------------------
// Lines and totals
// ---------------------------------------------------------------------------------------------

template <typename T>
T* ServiceCounter::ctl(const char* name) const
{
    // The counter's controls, and those of the main window around it, are found by name.
    T* w = m_mainWindow ? m_mainWindow->findChild<T*>(QString::fromLatin1(name)) : nullptr;
    if (!w)
        w = findChild<T*>(QString::fromLatin1(name));
    Q_ASSERT_X(w, "ServiceCounter", name);
    return w;
}

void ServiceCounter::wireHandlers()
{
    connect(m_operationButtons, &QButtonGroup::idClicked, this, &ServiceCounter::ButtonGroup1ButtonClicked);
    const QList<void (ServiceCounter::*)()> quantity{
        &ServiceCounter::Button301Click, &ServiceCounter::Button302Click, &ServiceCounter::Button303Click,
        &ServiceCounter::Button304Click, &ServiceCounter::Button305Click, &ServiceCounter::Button306Click,
        &ServiceCounter::Button307Click, &ServiceCounter::Button308Click, &ServiceCounter::Button309Click,
        &ServiceCounter::Button310Click, &ServiceCounter::Button311Click, &ServiceCounter::Button312Click,
        &ServiceCounter::Button313Click, &ServiceCounter::Button314Click, &ServiceCounter::Button315Click,
        &ServiceCounter::Button316Click, &ServiceCounter::Button317Click, &ServiceCounter::Button318Click};
    for (int i = 0; i < quantity.size(); ++i)
        connect(findChild<QPushButton*>(QStringLiteral("Button%1").arg(301 + i)), &QPushButton::clicked, this,
                quantity[i]);
    auto onClick = [this](const char* name, void (ServiceCounter::*slot)()) {
        connect(findChild<QPushButton*>(QString::fromLatin1(name)), &QPushButton::clicked, this, slot);
    };
    onClick("Button26", &ServiceCounter::Button26Click);
    onClick("Button27", &ServiceCounter::Button27Click);
    onClick("Button28", &ServiceCounter::Button28Click);
    onClick("Button29", &ServiceCounter::Button29Click);
    onClick("Button25", &ServiceCounter::Button25Click);
    onClick("SatisMiktar", &ServiceCounter::SatisMiktarClick);
    onClick("SatisFiyat", &ServiceCounter::SatisFiyatClick);
    onClick("beklemeyeAl", &ServiceCounter::beklemeyeAlClick);
    onClick("Button24", &ServiceCounter::Button24Click);
    onClick("Button23", &ServiceCounter::Button23Click);
    onClick("Button22", &ServiceCounter::Button22Click);
    onClick("Button30", &ServiceCounter::Button30Click);
    onClick("CokluOdemeButon", &ServiceCounter::CokluOdemeButonClick);
    onClick("Button38", &ServiceCounter::Button38Click);
    onClick("Button35", &ServiceCounter::Button35Click);
    onClick("Button33", &ServiceCounter::Button33Click);
    onClick("Button34", &ServiceCounter::Button34Click);
    onClick("Button32", &ServiceCounter::Button32Click);
    onClick("Button31", &ServiceCounter::Button31Click);
    onClick("Button36", &ServiceCounter::Button36Click);
    onClick("Button2", &ServiceCounter::Button2Click);
    onClick("Button37", &ServiceCounter::Button37Click);
    onClick("Button4", &ServiceCounter::Button4Click);
    onClick("Button1", &ServiceCounter::Button1Click);

    auto* crop = findChild<QLineEdit*>(QStringLiteral("Edit6"));
    auto* discount = findChild<QLineEdit*>(QStringLiteral("Edit1"));
    auto* received = findChild<QLineEdit*>(QStringLiteral("Edit2"));
    auto* lineQuantity = findChild<QLineEdit*>(QStringLiteral("Edit26"));
    auto* phone = findChild<QLineEdit*>(QStringLiteral("Edit5"));
    for (QLineEdit* box : {crop, discount, received, lineQuantity})
        installTutarTusuFiltrele(box);
    installRakamTusuFiltrele(phone);
    connect(crop, &QLineEdit::textChanged, this, &ServiceCounter::Edit6Change);
    connect(discount, &QLineEdit::textChanged, this, &ServiceCounter::Edit1Change);
    connect(received, &QLineEdit::textChanged, this, &ServiceCounter::Edit2Change);
    for (QWidget* w : std::initializer_list<QWidget*>{crop, discount, phone,
                                                      findChild<QComboBox*>(QStringLiteral("comboMusteriAdi"))})
        w->installEventFilter(this);

    auto* paid = findChild<QCheckBox*>(QStringLiteral("sSlider1"));
    // The switch asks before it changes: put the old state back and go through setSlider1.
    connect(paid, &QCheckBox::clicked, this, [this, paid](bool wanted) {
        {
            const QSignalBlocker block(paid);
            paid->setChecked(!wanted);
        }
        setSlider1(wanted);
    });

    auto* name = findChild<QComboBox*>(QStringLiteral("comboMusteriAdi"));
    connect(name, &QComboBox::editTextChanged, this, &ServiceCounter::comboMusteriAdiChange);
    connect(findChild<QDateEdit*>(QStringLiteral("DateTimePicker1")), &QDateEdit::dateChanged, this,
            &ServiceCounter::DateTimePicker1Change);
    connect(findChild<QTimeEdit*>(QStringLiteral("sTimePicker1")), &QTimeEdit::timeChanged, this,
            &ServiceCounter::sTimePicker1Change);
    connect(ctl<QTimer>("Timer2"), &QTimer::timeout, this, &ServiceCounter::Timer2Timer);

    // The grid's selected row is the lines dataset's current row.
    auto* grid = findChild<QTableView*>(QStringLiteral("DBGrid1"));
    grid->setItemDelegate(new SelectedRowDelegate(grid));
    Dataset& lines = m_model.dataset(QStringLiteral("tablegeciciuretimhizmet"));
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [&lines](const QModelIndex& current) {
                if (current.isValid() && current.row() != lines.recNo())
                    lines.moveTo(current.row());
            });
    connect(&lines, &Dataset::currentChanged, grid, [grid, &lines] {
        const int row = lines.recNo();
        if (row >= 0 && grid->currentIndex().row() != row)
            grid->selectRow(row);
    });
}

bool ServiceCounter::eventFilter(QObject* watched, QEvent* event)
{
    const QString name = watched->objectName();
    if (event->type() == QEvent::Resize && name == QLatin1String("DBGrid1"))
        sizeGridColumns();
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (enter && name == QLatin1String("Edit6")) {
            ctl<QLineEdit>("Edit1")->setFocus();
            return true;
        }
        if (enter && name == QLatin1String("Edit1")) {
            ctl<QLineEdit>("Edit26")->setFocus();
            return true;
        }
        if (enter && name == QLatin1String("comboMusteriAdi")) {
            comboMusteriAdiKeyDown(key);
            return true;
        }
        if (enter && name == QLatin1String("Edit5")) {
            Edit5KeyDown(key);
            return true;
        }
    }
    if (event->type() == QEvent::FocusOut) {
        if (name == QLatin1String("Edit6"))
            Edit6Exit();
        else if (name == QLatin1String("Edit5"))
            Edit5Exit();
    }
    return CounterPanel::eventFilter(watched, event);
}

void ServiceCounter::showTotal()
{
    // The total shown is always the lines' sum less the discount typed.
    Money shown = m_hizmetToplami;
    const QString discount = ctl<QLineEdit>("Edit1")->text();
    if (!discount.isEmpty())
        if (const auto d = Money::parse(discount))
            shown -= *d;
    ctl<QLabel>("labelToplamTutar")->setText(shown.toText());
}

void ServiceCounter::recomputeTotal(Money* quantitySum)
{
    Dataset& lines = m_model.dataset(QStringLiteral("tablegeciciuretimhizmet"));
    lines.requery();
    Money total;
    Money quantity;
    for (lines.first(); !lines.eof(); lines.next()) {
        m_sonSatirMiktari = lines.money(QStringLiteral("miktar"));
        total += lines.money(QStringLiteral("tutar"));
        quantity += lines.money(QStringLiteral("miktar"));
    }
    m_hizmetToplami = total;
    if (quantitySum)
        *quantitySum = quantity;
}

void ServiceCounter::selectLastLine()
{
    Dataset& lines = m_model.dataset(QStringLiteral("tablegeciciuretimhizmet"));
    lines.last();
    auto* grid = ctl<QTableView>("DBGrid1");
    const int row = lines.recNo();
    if (row >= 0) {
        grid->selectRow(row);
        grid->scrollTo(grid->model()->index(row, 0));
    }
}

void ServiceCounter::ButtonGroup1ButtonClicked(int index)
{
    if (ctl<QLineEdit>("Edit6")->text().isEmpty()) {
        Messages::show(QStringLiteral("Lütfen Önce Zelvak Miktarı Giriniz."));
        return;
    }
    const QString quantityText = ctl<QLineEdit>("Edit26")->text();
    if (quantityText.isEmpty()) {
        Messages::show(QStringLiteral("Lütfen İşlem Miktarı Giriniz."));
        return;
    }
    if (index < 0 || index >= m_operationNames.size())
        return;
    const auto quantity = Money::parse(quantityText);
    if (!quantity) {
        Messages::show(QStringLiteral("Lütfen İşlem Miktarı Giriniz."));
        return;
    }
    m_sonSatirMiktari = Money();
    Dataset& ops = m_model.dataset(QStringLiteral("tableYapilacakIslemler"));
    ops.applyFilter(Filter().eq(QStringLiteral("YapilacakIslemAdi"), m_operationNames[index]));
    if (!ops.hasCurrent())
        return;
    const Money price = ops.money(QStringLiteral("Fiyat"));
    Dataset& lines = m_model.dataset(QStringLiteral("tablegeciciuretimhizmet"));
    try {
        lines.append();
        lines.setValue(QStringLiteral("IslemAdi"), ops.text(QStringLiteral("YapilacakIslemAdi")));
        lines.setValue(QStringLiteral("miktar"), QVariant::fromValue(*quantity));
        lines.setValue(QStringLiteral("fiyat"), QVariant::fromValue(price));
        lines.setValue(QStringLiteral("tutar"), QVariant::fromValue(*quantity * price));
        lines.post();
    } catch (const DataError& e) {
        lines.cancel();
        Messages::show(e.message());
        return;
    }
    lines.requery();
    selectLastLine();
    m_sonSatirMiktari = lines.money(QStringLiteral("miktar"));
    m_hizmetToplami += lines.money(QStringLiteral("tutar"));
    showTotal();
    if (ops.money(QStringLiteral("IslemicinZelvakMiktari")).roundedToInt() == 1) {
        auto* left = ctl<QLabel>("kalanMiktar");
        const Money shown = Money::parse(left->text()).value_or(Money());
        left->setText((shown - m_sonSatirMiktari).toText());
    }
}

void ServiceCounter::quantityButton(const QString& value) { ctl<QLineEdit>("Edit26")->setText(value); }

void ServiceCounter::Button301Click() { quantityButton(QStringLiteral("1")); }
void ServiceCounter::Button302Click() { quantityButton(QStringLiteral("2")); }
void ServiceCounter::Button303Click() { quantityButton(QStringLiteral("3")); }
void ServiceCounter::Button304Click() { quantityButton(QStringLiteral("4")); }
void ServiceCounter::Button305Click() { quantityButton(QStringLiteral("5")); }
void ServiceCounter::Button306Click() { quantityButton(QStringLiteral("6")); }
void ServiceCounter::Button307Click() { quantityButton(QStringLiteral("7")); }
void ServiceCounter::Button308Click() { quantityButton(QStringLiteral("8")); }
void ServiceCounter::Button309Click() { quantityButton(QStringLiteral("9")); }
void ServiceCounter::Button310Click() { quantityButton(QStringLiteral("10")); }
void ServiceCounter::Button311Click() { quantityButton(QStringLiteral("11")); }
void ServiceCounter::Button312Click() { quantityButton(QStringLiteral("12")); }
void ServiceCounter::Button313Click() { quantityButton(QStringLiteral("13")); }
void ServiceCounter::Button314Click() { quantityButton(QStringLiteral("14")); }
void ServiceCounter::Button315Click() { quantityButton(QStringLiteral("15")); }
void ServiceCounter::Button316Click() { quantityButton(QStringLiteral("20")); }
void ServiceCounter::Button317Click() { quantityButton(QStringLiteral("25")); }
void ServiceCounter::Button318Click() { quantityButton(QStringLiteral("30")); }

void ServiceCounter::Button26Click()
{
    if (m_hizmetToplami.isZero()) {
        Messages::show(QStringLiteral("Üretim Yapılacak Hizmet Listeniz Boş."));
        return;
    }
    Dataset& lines = m_model.dataset(QStringLiteral("tablegeciciuretimhizmet"));
    if (!lines.hasCurrent())
        return;
    m_hizmetToplami -= lines.money(QStringLiteral("tutar"));
    showTotal();
    lines.remove();
}

void ServiceCounter::openPad(bool quantity)
{
    if (m_hizmetToplami.isZero()) {
        Messages::show(QStringLiteral("Üretim Yapılacak Hizmet Listeniz Boş."));
        return;
    }
    Dataset& lines = m_model.dataset(QStringLiteral("tablegeciciuretimhizmet"));
    auto* pad = new TFormTUTARGIR(m_mainWindow);
    pad->show();
    InputTarget target;
    target.window = m_mainWindow;
    target.text = [this, quantity](const QString& value) {
        ctl<QLabel>(quantity ? "SatirMiktariGizli" : "SatisFiyatiGizli")->setText(value);
    };
    target.done = [this, quantity] { quantity ? SatisMiktarClick() : SatisFiyatClick(); };
    pad->tick(quantity ? QStringLiteral("Miktardangeldi") : QStringLiteral("Fiyattangeldi"), std::move(target));
    pad->findChild<QLabel*>(QStringLiteral("UrunNo"))->setText(lines.text(QStringLiteral("ID")));
    pad->findChild<QLabel*>(QStringLiteral("UrunFiyat"))->setText(lines.text(QStringLiteral("fiyat")));
    pad->findChild<QLabel*>(QStringLiteral("UrunMiktar"))->setText(lines.text(QStringLiteral("miktar")));
    pad->findChild<QLabel*>(QStringLiteral("LabelToplamTutar"))->setText(ctl<QLabel>("labelToplamTutar")->text());
    Touch::roundCorners(pad, 7, 27);
}

void ServiceCounter::Button27Click() { openPad(true); }
void ServiceCounter::Button28Click() { openPad(false); }

void ServiceCounter::SatisMiktarClick()
{
    Dataset& lines = m_model.dataset(QStringLiteral("tablegeciciuretimhizmet"));
    const auto value = Money::parse(ctl<QLabel>("SatirMiktariGizli")->text());
    if (!value || !lines.hasCurrent())
        return;
    try {
        lines.edit();
        lines.setValue(QStringLiteral("miktar"), QVariant::fromValue(*value));
        lines.setValue(QStringLiteral("tutar"), QVariant::fromValue(*value * lines.money(QStringLiteral("fiyat"))));
        lines.post();
    } catch (const DataError& e) {
        lines.cancel();
        Messages::show(e.message());
        return;
    }
    Money quantity;
    recomputeTotal(&quantity);
    showTotal();
    // Every line counts against the crop here, whatever its operation.
    if (const auto crop = Money::parse(ctl<QLineEdit>("Edit6")->text()))
        ctl<QLabel>("kalanMiktar")->setText((*crop - quantity).toText());
    selectLastLine();
}

void ServiceCounter::SatisFiyatClick()
{
    Dataset& lines = m_model.dataset(QStringLiteral("tablegeciciuretimhizmet"));
    const auto value = Money::parse(ctl<QLabel>("SatisFiyatiGizli")->text());
    if (!value || !lines.hasCurrent())
        return;
    try {
        lines.edit();
        lines.setValue(QStringLiteral("fiyat"), QVariant::fromValue(*value));
        lines.setValue(QStringLiteral("tutar"), QVariant::fromValue(*value * lines.money(QStringLiteral("miktar"))));
        lines.post();
    } catch (const DataError& e) {
        lines.cancel();
        Messages::show(e.message());
        return;
    }
    recomputeTotal();
    showTotal();
    selectLastLine();
}

void ServiceCounter::beklemeyeAlClick()
{
    recomputeTotal();
    showTotal();
}

void ServiceCounter::Edit6Change()
{
    const QString text = ctl<QLineEdit>("Edit6")->text();
    if (text.isEmpty()) {
        ctl<QLabel>("olanMiktar")->setText(Money().toText());
        ctl<QLabel>("kalanMiktar")->setText(Money().toText());
        ctl<QLineEdit>("Edit26")->clear();
        rebuildIntakeSms(true);
        return;
    }
    const Money crop = Money::parse(text).value_or(Money());
    ctl<QLabel>("olanMiktar")->setText(crop.toText());
    ctl<QLabel>("kalanMiktar")->setText(crop.toText());
    ctl<QLineEdit>("Edit26")->setText(text);
    proposeDelivery();
    rebuildIntakeSms(true);
}

void ServiceCounter::Edit6Exit()
{
    if (capacityWarningDue(m_model.dataset(QStringLiteral("tableUreticiler"))))
        Messages::show(CapacityWarningMessage);
}

void ServiceCounter::proposeDelivery()
{
    Dataset& business = m_model.dataset(QStringLiteral("tableUreticiler"));
    const DeliveryProposal p =
        TeslimZamaniHesapla(ctl<QLineEdit>("Edit6")->text(), business.text(QStringLiteral("DetaliSonRandevuTarihi")),
                            Clock::now(), scheduleSettingsFrom(business));
    if (p.kind == DeliveryProposal::Kind::ZeroCapacity) {
        Messages::show(ZeroCapacityMessage);
        return;
    }
    if (p.kind != DeliveryProposal::Kind::Proposed)
        return;
    ctl<QDateEdit>("DateTimePicker1")->setDate(p.moment.date());
    ctl<QTimeEdit>("sTimePicker1")->setTime(p.moment.time());
}

void ServiceCounter::Edit1Change() { showTotal(); }

void ServiceCounter::Edit2Change()
{
    setSlider1(ctl<QLineEdit>("Edit2")->text().isEmpty());
}

void ServiceCounter::setSlider1(bool on)
{
    auto* paid = ctl<QCheckBox>("sSlider1");
    if (paid->isChecked() == on)
        return;
    // The handler sees the old state; the switch changes after it.
    sSlider1Changing(paid->isChecked());
    const QSignalBlocker block(paid);
    paid->setChecked(on);
}

void ServiceCounter::sSlider1Changing(bool oldState)
{
    const QList<const char*> payKeys{"Button22", "Button23", "Button24", "Button36",
                                     "sSpeedButton27", "sSpeedButton28", "sSpeedButton42"};
    if (oldState) {
        ctl<QWidget>("Button30")->show();
        for (const char* k : payKeys)
            ctl<QWidget>(k)->hide();
        ctl<QLineEdit>("Edit2")->clear();
    } else {
        ctl<QWidget>("Button30")->hide();
        for (const char* k : payKeys)
            ctl<QWidget>(k)->show();
        if (ctl<QLineEdit>("Edit2")->text().isEmpty())
            ctl<QLineEdit>("Edit2")->setText(m_hizmetToplami.toPlainText());
    }
}

void ServiceCounter::Button29Click()
{
    m_model.dataset(QStringLiteral("tablegeciciuretimhizmet")).removeAll();
    ctl<QCheckBox>("torpilli")->setChecked(false);
    m_hizmetToplami = Money();
    ctl<QLabel>("labelToplamTutar")->setText(Money().toText());
    ctl<QComboBox>("comboMusteriAdi")->setEditText(QString());
    ctl<QLabel>("MusteriNoGizli")->clear();
    ctl<QLineEdit>("Edit5")->setText(QStringLiteral("05"));
    ctl<QLineEdit>("Edit6")->clear();
    ctl<QLineEdit>("Edit1")->clear();
    ctl<QLineEdit>("Edit26")->clear();
    ctl<QLineEdit>("SiparisNotu")->clear();
    ctl<QDateEdit>("DateTimePicker1")->setDate(Clock::today());
    ctl<QTimeEdit>("sTimePicker1")->setTime(Clock::now().time());
    auto* memo = ctl<QPlainTextEdit>("Memo1");
    if (m_model.dataset(QStringLiteral("tableSMSAYARI")).integer(QStringLiteral("AKTIFLIK")) != 0) {
        memo->setEnabled(true);
        memo->clear();
    } else {
        memo->setEnabled(false);
    }
    ctl<QLineEdit>("Edit2")->clear();
    setSlider1(false);
    ctl<QWidget>("Panel28")->hide();
    ctl<QTimer>("Timer2")->stop();
    ctl<QWidget>("cariUyariResim")->hide();
    ctl<QWidget>("cariUyari")->hide();
    TeslimatTakviminiYenile();
}

// ---------------------------------------------------------------------------------------------
// Customer lookup
// ---------------------------------------------------------------------------------------------

namespace {
const QString BlackListed = QStringLiteral("Cari/Müşteri Kara Listede Olduğundan İşlem Yapılmasına İzin Verilemiyor.");
}

void ServiceCounter::showWarning(const QString& note)
{
    auto* warning = ctl<QLabel>("cariUyari");
    auto* picture = ctl<QLabel>("cariUyariResim");
    if (!note.isEmpty()) {
        warning->setText(note);
        ctl<QTimer>("Timer2")->start();
        picture->show();
        warning->show();
    } else {
        ctl<QTimer>("Timer2")->stop();
        picture->hide();
        warning->hide();
    }
}

void ServiceCounter::showCustomerDetail(qint64 number)
{
    ctl<QWidget>("Panel28")->show();
    const CustomerHistory h = customerHistory(m_model.baglanti(), number);
    ctl<QLabel>("Label17")->setText(QString::number(h.movements));
    ctl<QLabel>("Label18")->setText(h.crop.toText());
    m_model.dataset(QStringLiteral("tableCariHareketleri")).setFiltered(false);
}

void ServiceCounter::takeCustomer(qint64 number, const QString& name, const QString& phone, const QString& note)
{
    ctl<QComboBox>("comboMusteriAdi")->setEditText(name);
    ctl<QLineEdit>("Edit5")->setText(phone);
    ctl<QLabel>("MusteriNoGizli")->setText(QString::number(number));
    showWarning(note);
    showCustomerDetail(number);
    ctl<QLineEdit>("Edit6")->setFocus();
}

void ServiceCounter::openPicker(const QString& box, const QString& text)
{
    QWidget* picker = Openers::create(QStringLiteral("TFormCARI_LISTESI"), m_mainWindow, m_model);
    if (!picker)
        return;
    picker->show();
    if (auto* edit = picker->findChild<QLineEdit*>(box))
        edit->setText(text);
    QMetaObject::invokeMethod(picker, box == QLatin1String("Edit1") ? "Edit1KeyDown" : "Edit2KeyDown",
                              Q_ARG(int, int(Qt::Key_Return)));
}

void ServiceCounter::comboMusteriAdiKeyDown(int key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    auto* nameBox = ctl<QComboBox>("comboMusteriAdi");
    const QString typed = nameBox->currentText();
    if (typed.isEmpty())
        return;
    Dataset& customers = m_model.dataset(QStringLiteral("dsMUSTERILERIM"));
    if (customers.locate(Filter().eq(QStringLiteral("AdiSoyadi"), typed))) {
        if (customers.text(QStringLiteral("BabaAdi")) == QLatin1String("1")) {
            Messages::show(BlackListed);
            nameBox->setEditText(QString());
            return;
        }
        const qint64 number = customers.integer(QStringLiteral("MusteriNo"));
        const QString phone = customers.text(QStringLiteral("TelefonNumarasi"));
        nameBox->setEditText(customers.text(QStringLiteral("AdiSoyadi")));
        ctl<QLineEdit>("Edit5")->setText(phone);
        ctl<QLabel>("MusteriNoGizli")->setText(QString::number(number));
        customers.setBaseFilter(Filter().contains(QStringLiteral("TelefonNumarasi"), phone));
        customers.setSort({{QStringLiteral("TelefonNumarasi"), false}});
        customers.requery();
        if (customers.recordCount() == 1)
            showWarning(customers.text(QStringLiteral("Aciklama")));
        showCustomerDetail(number);
        ctl<QLineEdit>("Edit6")->setFocus();
        return;
    }
    customers.setBaseFilter(Filter().contains(QStringLiteral("AdiSoyadi"), typed));
    customers.setSort({{QStringLiteral("AdiSoyadi"), false}});
    customers.requery();
    const int found = customers.recordCount();
    if (found == 1) {
        if (customers.text(QStringLiteral("BabaAdi")) == QLatin1String("1")) {
            Messages::show(BlackListed);
            nameBox->setEditText(QString());
            return;
        }
        takeCustomer(customers.integer(QStringLiteral("MusteriNo")), customers.text(QStringLiteral("AdiSoyadi")),
                     customers.text(QStringLiteral("TelefonNumarasi")), customers.text(QStringLiteral("Aciklama")));
    } else if (found > 1) {
        openPicker(QStringLiteral("Edit1"), typed);
    }
}

void ServiceCounter::Edit5KeyDown(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        phoneLookup();
}

void ServiceCounter::Edit5Exit()
{
    const QString phone = ctl<QLineEdit>("Edit5")->text();
    if (!phone.isEmpty() && phone != QLatin1String("05"))
        phoneLookup();
}

void ServiceCounter::phoneLookup()
{
    auto* phoneBox = ctl<QLineEdit>("Edit5");
    const QString typed = phoneBox->text();
    if (typed.isEmpty())
        return;
    Dataset& customers = m_model.dataset(QStringLiteral("dsMUSTERILERIM"));
    const bool exact = customers.locate(Filter().eq(QStringLiteral("TelefonNumarasi"), typed));
    qint64 number = 0;
    QString name;
    QString phone;
    if (exact) {
        if (customers.text(QStringLiteral("BabaAdi")) == QLatin1String("1")) {
            Messages::show(BlackListed);
            phoneBox->clear();
            return;
        }
        number = customers.integer(QStringLiteral("MusteriNo"));
        name = customers.text(QStringLiteral("AdiSoyadi"));
        phone = customers.text(QStringLiteral("TelefonNumarasi"));
    }
    customers.setBaseFilter(Filter().contains(QStringLiteral("TelefonNumarasi"), typed));
    customers.setSort({{QStringLiteral("TelefonNumarasi"), false}});
    customers.requery();
    const int found = customers.recordCount();
    if (exact) {
        if (found == 1) {
            ctl<QComboBox>("comboMusteriAdi")->setEditText(name);
            phoneBox->setText(phone);
            ctl<QLabel>("MusteriNoGizli")->setText(QString::number(number));
            showWarning(customers.text(QStringLiteral("Aciklama")));
            showCustomerDetail(number);
        }
        ctl<QLineEdit>("Edit6")->setFocus();
        return;
    }
    if (found == 1) {
        if (customers.text(QStringLiteral("BabaAdi")) == QLatin1String("1")) {
            Messages::show(BlackListed);
            phoneBox->clear();
            return;
        }
        takeCustomer(customers.integer(QStringLiteral("MusteriNo")), customers.text(QStringLiteral("AdiSoyadi")),
                     customers.text(QStringLiteral("TelefonNumarasi")), customers.text(QStringLiteral("Aciklama")));
    } else if (found > 1) {
        openPicker(QStringLiteral("Edit2"), typed);
    }
}

void ServiceCounter::Timer2Timer()
{
    const bool visible = ctl<QWidget>("cariUyari")->isHidden();
    ctl<QWidget>("cariUyariResim")->setVisible(visible);
    ctl<QWidget>("cariUyari")->setVisible(visible);
}

void ServiceCounter::Button25Click()
{
    if (QWidget* picker = Openers::create(QStringLiteral("TFormCARI_LISTESI"), m_mainWindow, m_model))
        picker->show();
}

// ---------------------------------------------------------------------------------------------
// Intake SMS text
// ---------------------------------------------------------------------------------------------

void ServiceCounter::comboMusteriAdiChange()
{
    // The name box is always upper case (Turkish rules).
    auto* box = ctl<QComboBox>("comboMusteriAdi");
    const QString text = box->currentText();
    const QString upper = TrText::upper(text);
    if (upper != text) {
        QLineEdit* edit = box->lineEdit();
        const int cursor = edit ? edit->cursorPosition() : 0;
        box->setEditText(upper); // comes back here once with the upper-case text
        if (edit)
            edit->setCursorPosition(cursor);
        return;
    }
    rebuildIntakeSms(false);
}

void ServiceCounter::DateTimePicker1Change()
{
    if (!ctl<QComboBox>("comboMusteriAdi")->currentText().isEmpty() || !ctl<QLineEdit>("Edit6")->text().isEmpty())
        rebuildIntakeSms(false);
}

void ServiceCounter::sTimePicker1Change() { DateTimePicker1Change(); }

void ServiceCounter::rebuildIntakeSms(bool fromCropBox)
{
    Dataset& sms = m_model.dataset(QStringLiteral("tableSMSAYARI"));
    auto* memo = ctl<QPlainTextEdit>("Memo1");
    if (sms.integer(QStringLiteral("AKTIFLIK")) == 0) {
        memo->setEnabled(false);
        return;
    }
    memo->setEnabled(true);
    memo->clear();
    const QString n = ctl<QComboBox>("comboMusteriAdi")->currentText();
    const QString k = ctl<QLineEdit>("Edit6")->text();
    const QString t = sms.text(QStringLiteral("SMS_MESAJ_KABUL"));
    const QString d = TrText::shortDate(ctl<QDateEdit>("DateTimePicker1")->date());
    const QString h = TrText::shortTime(ctl<QTimeEdit>("sTimePicker1")->time());
    const bool name = sms.integer(QStringLiteral("SMS_KABUL_ISIM")) == 1;
    const bool when = sms.integer(QStringLiteral("SMS_KABUL_TARIH")) == 1;
    const bool emptyCrop = fromCropBox && k.isEmpty();
    const bool kg = sms.integer(QStringLiteral("SMS_KABUL_KG")) == 1 && !emptyCrop;
    QString text;
    if (name)
        text += QStringLiteral("Sayın ") + n + QLatin1Char(' ');
    if (kg)
        text += k + QStringLiteral(" Kg ");
    text += t;
    if (when)
        text += QLatin1Char(' ') + d + QLatin1Char(' ') + h;
    // From an emptied crop box the text goes in as a first line.
    memo->setPlainText(emptyCrop ? text + QLatin1Char('\n') : text);
}

// ---------------------------------------------------------------------------------------------
// Commits
// ---------------------------------------------------------------------------------------------

OrderInput ServiceCounter::gatherInput(CommitKind kind) const
{
    OrderInput in;
    in.kind = kind;
    in.total = Money::parse(ctl<QLabel>("labelToplamTutar")->text()).value_or(Money());
    in.lineSum = m_hizmetToplami;
    in.name = ctl<QComboBox>("comboMusteriAdi")->currentText();
    in.phone = ctl<QLineEdit>("Edit5")->text();
    in.customerNo = ctl<QLabel>("MusteriNoGizli")->text();
    in.cropText = ctl<QLineEdit>("Edit6")->text();
    in.discountText = ctl<QLineEdit>("Edit1")->text();
    in.receivedText = ctl<QLineEdit>("Edit2")->text();
    in.paidSwitch = ctl<QCheckBox>("sSlider1")->isChecked();
    in.note = ctl<QLineEdit>("SiparisNotu")->text();
    in.deliveryDate = ctl<QDateEdit>("DateTimePicker1")->date();
    in.deliveryTime = ctl<QTimeEdit>("sTimePicker1")->time();
    in.priority = ctl<QCheckBox>("torpilli")->isChecked();
    in.userName = ctl<QLabel>("kullaniciAdi")->text();
    in.userType = ctl<QLabel>("kullaniciTipi")->text();
    if (kind == CommitKind::CokluOdeme) {
        in.splitCash = ctl<QLabel>("COKLUODEMEnakit")->text();
        in.splitCard = ctl<QLabel>("COKLUODEMEkart")->text();
        in.splitDebt = ctl<QLabel>("COKLUODEMEborc")->text();
    }
    return in;
}

namespace {
// From the commit until the counter is cleared nothing on the counter takes input, so a second
// tap during a slow print or SMS cannot commit the order again.
struct BusyCounter
{
    QWidget* counter;
    explicit BusyCounter(QWidget* c) : counter(c)
    {
        counter->setEnabled(false);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~BusyCounter()
    {
        QApplication::restoreOverrideCursor();
        counter->setEnabled(true);
    }
};
} // namespace

bool ServiceCounter::commit(CommitKind kind)
{
    const OrderInput input = gatherInput(kind);
    if (const QString problem = orderInputProblem(input); !problem.isEmpty()) {
        Messages::show(problem);
        return false;
    }
    BusyCounter busy(this);
    const QDateTime now = Clock::now();
    CommittedOrder order;
    try {
        order = commitOrder(m_model, input, now);
    } catch (const DataError& e) {
        // Nothing of the order is stored: the counter keeps its lines for another try.
        Messages::show(dataErrorText(e));
        return false;
    }
    ctl<QLabel>("HizmetNoGizli")->setText(QString::number(order.number));
    ctl<QWidget>("Panel28")->hide();
    // The order is stored: a failed print or SMS is told and the counter is cleared all the same.
    try {
        printNewOrderReceipt(m_model, input, order.number, ctl<QLabel>("labelToplamTutar")->text(), now,
                             m_mainWindow);
    } catch (const ReportError& e) {
        Messages::show(QStringLiteral("Fiş yazdırılamadı: ") + e.message());
    }
    if (ctl<QCheckBox>("sSlider2")->isChecked() &&
        m_model.dataset(QStringLiteral("tableSMSAYARI")).integer(QStringLiteral("AKTIFLIK")) == 1)
        sendIntakeSms(order.number);
    // The customers datasets see the new customer.
    m_model.dataset(QStringLiteral("tableMusteriler")).applyFilter(
        Filter().eq(QStringLiteral("MusteriNo"), order.customer));
    m_model.dataset(QStringLiteral("dsMUSTERILERIM")).requery();
    Button29Click();
    return true;
}

void ServiceCounter::sendIntakeSms(qint64)
{
    // The client tells the operator itself when it cannot send or the gateway fails.
    const QString text =
        ctl<QPlainTextEdit>("Memo1")->toPlainText() + QStringLiteral(" Fiş No: ") + ctl<QLabel>("HizmetNoGizli")->text();
    SmsGonder(m_model, ctl<QLineEdit>("Edit5")->text(), text, SmsNotice::SMS_OK_UYARI);
}

void ServiceCounter::Button24Click() { commit(CommitKind::Nakit); }
void ServiceCounter::Button23Click() { commit(CommitKind::Kart); }
void ServiceCounter::Button22Click() { commit(CommitKind::Veresiye); }
void ServiceCounter::Button30Click() { commit(CommitKind::TeslimAl); }
void ServiceCounter::CokluOdemeButonClick() { commit(CommitKind::CokluOdeme); }

void ServiceCounter::Button38Click()
{
    const std::optional<qint64> last = lastStoredOrder(m_model);
    if (m_model.baglanti().count(QStringLiteral("gecici_uretim_hizmet")) > 0) {
        Messages::show(CounterBusyText);
        return;
    }
    if (!last) {
        Messages::show(QStringLiteral("Yazdırılacak fiş yok."));
        return;
    }
    try {
        HizmetFisiTekrarYazdir(m_model, *last, true, m_mainWindow);
    } catch (const ReportError& e) {
        Messages::show(QStringLiteral("Fiş yazdırılamadı: ") + e.message());
    }
    Dataset& orders = m_model.dataset(QStringLiteral("tableUretimHizmet"));
    orders.first();
    m_model.dataset(QStringLiteral("tableuretim_hizmette_islemler")).setFiltered(false);
}

// ---------------------------------------------------------------------------------------------
// Templates and openers
// ---------------------------------------------------------------------------------------------

void ServiceCounter::templatePress(int number)
{
    if (ctl<QLineEdit>("Edit6")->text().isEmpty()) {
        Messages::show(QStringLiteral("Lütfen Önce Zelvak Miktarı Giriniz."));
        return;
    }
    const QString quantityText = ctl<QLineEdit>("Edit26")->text();
    const auto quantity = Money::parse(quantityText);
    if (quantityText.isEmpty() || !quantity) {
        Messages::show(QStringLiteral("Lütfen İşlem Miktarı Giriniz."));
        return;
    }
    Dataset& rows = m_model.dataset(QStringLiteral("tableSablon%1").arg(number));
    rows.setFiltered(false);
    rows.requery();
    if (rows.isEmpty())
        return;
    Dataset& ops = m_model.dataset(QStringLiteral("tableYapilacakIslemler"));
    Dataset& lines = m_model.dataset(QStringLiteral("tablegeciciuretimhizmet"));
    bool lastUsesCrop = false;
    try {
        Transaction t(m_model.baglanti());
        for (rows.first(); !rows.eof(); rows.next()) {
            ops.applyFilter(Filter().eq(QStringLiteral("YapilacakIslemAdi"), rows.text(QStringLiteral("islem_adi"))));
            // An operation since removed gives a line without name or price.
            const bool found = ops.hasCurrent();
            const Money price = found ? ops.money(QStringLiteral("Fiyat")) : Money();
            lines.append();
            lines.setValue(QStringLiteral("IslemAdi"), found ? ops.text(QStringLiteral("YapilacakIslemAdi")) : QString());
            lines.setValue(QStringLiteral("miktar"), QVariant::fromValue(*quantity));
            lines.setValue(QStringLiteral("fiyat"), QVariant::fromValue(price));
            lines.setValue(QStringLiteral("tutar"), QVariant::fromValue(*quantity * price));
            lines.post();
            lastUsesCrop = found && ops.money(QStringLiteral("IslemicinZelvakMiktari")).roundedToInt() == 1;
        }
        t.commit();
    } catch (const DataError& e) {
        lines.cancel();
        lines.requery();
        Messages::show(e.message());
        return;
    }
    recomputeTotal();
    showTotal();
    // Only the template's last operation lowers the remaining quantity, once.
    if (lastUsesCrop) {
        auto* left = ctl<QLabel>("kalanMiktar");
        left->setText((Money::parse(left->text()).value_or(Money()) - m_sonSatirMiktari).toText());
    }
    selectLastLine();
}

void ServiceCounter::Button35Click() { templatePress(1); }
void ServiceCounter::Button33Click() { templatePress(2); }
void ServiceCounter::Button34Click() { templatePress(3); }
void ServiceCounter::Button32Click() { templatePress(4); }

void ServiceCounter::Button31Click()
{
    bool anyParked = false;
    for (int slot = 1; slot <= TFormBeklemeyeAlma::Slots; ++slot)
        anyParked = anyParked || TFormBeklemeyeAlma::occupied(m_model, slot);
    if (!anyParked && m_hizmetToplami.isZero()) {
        Messages::show(QStringLiteral("Beklemeye Alınacak Hizmet Listesi Boş."));
        return;
    }
    auto* hold = new TFormBeklemeyeAlma(m_mainWindow, m_model, this);
    hold->show();
    if (!Skins::active()) {
        QPainterPath path;
        path.addRoundedRect(QRectF(7, 7, hold->width() - 7, hold->height() - 7), 13.5, 13.5);
        hold->setMask(QRegion(path.toFillPolygon().toPolygon()));
    }
    const char* amountLabels[] = {"sLabelFX4", "sLabelFX7", "sLabelFX9"};
    const char* prefixes[] = {"Tutar :", "Tutar :", "Tutar : "};
    for (int slot = 1; slot <= TFormBeklemeyeAlma::Slots; ++slot)
        if (TFormBeklemeyeAlma::occupied(m_model, slot))
            hold->findChild<QLabel*>(QString::fromLatin1(amountLabels[slot - 1]))
                ->setText(QString::fromUtf8(prefixes[slot - 1]) + TFormBeklemeyeAlma::slotSum(m_model, slot).toText());
    hold->findChild<QLabel*>(QStringLiteral("Label1"))->setText(ctl<QLabel>("labelToplamTutar")->text());
}

void ServiceCounter::Button36Click()
{
    const QString phone = ctl<QLineEdit>("Edit5")->text();
    const bool paid = ctl<QCheckBox>("sSlider1")->isChecked();
    const QString problem =
        m_hizmetToplami.isZero() ? QStringLiteral("Üretim Yapılacak Hizmet Listeniz Boş.")
        : ctl<QComboBox>("comboMusteriAdi")->currentText().isEmpty() ? QStringLiteral("Müşteri Adı Boş Olamaz.")
        : phone.isEmpty() || phone == QLatin1String("05") ? QStringLiteral("Müşteri Telefon Boş Olamaz.")
        : phone.size() != 11 ? QStringLiteral("Müşteri Telefon Numarası 11 haneli olmalı.")
        : !phone.startsWith(QLatin1String("05")) ? QStringLiteral("Müşteri Telefon Numarası 05 ile başlamalı.")
        : paid && Money::parse(ctl<QLineEdit>("Edit2")->text()).value_or(Money()) <= Money()
            ? QStringLiteral("Para Alındı olarak işaretlemişsiniz ama Tutar Yazmamışsınız. Tutar Sıfırdan büyük olmalıdır.")
            : QString();
    if (!problem.isEmpty()) {
        Messages::show(problem);
        return;
    }
    SplitPaymentOpener opener;
    opener.window = m_mainWindow;
    opener.debtProblem = [this] {
        return ctl<QComboBox>("comboMusteriAdi")->currentText().isEmpty() ? QStringLiteral("Lütfen Cari Müşteri Seçiniz.")
                                                                           : QString();
    };
    opener.commit = [this](const SplitParts& parts) {
        // Every label is written, so no part of an earlier split stays behind.
        ctl<QLabel>("COKLUODEMEborc")->setText(parts.debt);
        ctl<QLabel>("COKLUODEMEnakit")->setText(parts.cash);
        ctl<QLabel>("COKLUODEMEkart")->setText(parts.card);
        return commit(CommitKind::CokluOdeme);
    };
    auto* keypad = new TFormCOKLUODEME(std::move(opener), m_mainWindow);
    keypad->show();
    keypad->setAmount(ctl<QLabel>("labelToplamTutar")->text(), m_hizmetToplami.toText());
    Touch::roundCorners(keypad, 7, 27);
}

void ServiceCounter::openWindow(const QString& windowClass)
{
    if (QWidget* w = Openers::create(windowClass, m_mainWindow, m_model))
        w->show();
}

void ServiceCounter::Button2Click() { openWindow(QStringLiteral("TFormUrunHazir")); }
void ServiceCounter::Button37Click() { openWindow(QStringLiteral("TFormUrunTeslim")); }
void ServiceCounter::Button4Click() { openWindow(QStringLiteral("TFormSiparisArama")); }
void ServiceCounter::Button1Click() { startOutsideKeyboard(); }
