#include "ServiceCounter.h"

#include "Clock.h"
#include "DataModel.h"
#include "DatasetModel.h"
#include "Touch.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QGuiApplication>
#include <QScreen>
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
    pickers->addWidget(date);
    pickers->addWidget(time);
    dv->addLayout(pickers);
    inputRow->addWidget(delivery, 1);
    auto* priority = new QCheckBox(QStringLiteral("Torpilli"), centre);
    priority->setObjectName(QStringLiteral("torpilli"));
    inputRow->addWidget(priority, 0, Qt::AlignBottom);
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
    totals->addWidget(panel(QStringLiteral("PanelAlinan"), QStringLiteral("ALINAN PARA"),
                            lineEdit(QStringLiteral("Edit2"), centre), centre));
    totals->addWidget(slider(QStringLiteral("sSlider1"), QStringLiteral("PARA ALINDI MI?"), centre));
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
    for (int i = 1; i <= 12; ++i) {
        auto* day = new QLabel(board);
        day->setObjectName(QStringLiteral("Label%1").arg(200 + i));
        day->setAlignment(Qt::AlignCenter);
        day->setProperty("role", "caption");
        auto* amount = new QLabel(board);
        amount->setObjectName(QStringLiteral("Label%1").arg(100 + i));
        amount->setAlignment(Qt::AlignCenter);
        amount->setProperty("role", "caption");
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
    findChild<QDateEdit*>(QStringLiteral("DateTimePicker1"))->setDate(Clock::today());
    findChild<QTimeEdit*>(QStringLiteral("sTimePicker1"))->setTime(Clock::now().time());
    labelTemplateButtons();
    TeslimatTakviminiYenile();
    const QString note = m_model.dataset(QStringLiteral("tableUreticiler")).text(QStringLiteral("SiparisNotu"));
    findChild<QWidget*>(QStringLiteral("Panel27"))->setVisible(note == QLatin1String("1"));
}

void ServiceCounter::TeslimatTakviminiYenile()
{
    // The twelve-day delivery board is filled by the delivery scheduling of the counter.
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

bool ServiceCounter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && watched->objectName() == QLatin1String("DBGrid1"))
        sizeGridColumns();
    return CounterPanel::eventFilter(watched, event);
}

void registerServiceCounter()
{
    setCounterFactory([](QWidget* mainWindow, DataModel& model) { return new ServiceCounter(mainWindow, model); });
}
