#include "UnitCARI_LISTESI.h"

#include "DataModel.h"
#include "Dataset.h"
#include "DatasetModel.h"
#include "Messages.h"
#include "OutsideKeyboard.h"
#include "TouchGrid.h"
#include "Touch.h"
#include "UnitUrunSatis.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QApplication>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString KaraListe =
    QStringLiteral("Cari/Müşteri Kara Listede Olduğundan İşlem Yapılmasına İzin Verilemiyor.");

bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// The picker's type is sized for a 1024 × 768 screen and grows with the screen width.
constexpr int DesignWidth = 1024;
constexpr int DesignHeight = 768;
constexpr int MinimumTitleSize = 10;

// Windows' default gradient caption colours, which the picker's stripes were made of, its blue
// and the grey of a black-listed customer.
const QColor ActiveCaptionGradient{0xB9, 0xD1, 0xEA};
const QColor InactiveCaptionGradient{0xD7, 0xE4, 0xF2};
const QColor Selected{0x51, 0xA8, 0xFF};
const QColor Marked{0x9E, 0x9E, 0x9E};

} // namespace

TFormCARI_LISTESI::TFormCARI_LISTESI(QWidget* owner, DataModel& model)
    : QWidget(nullptr), m_owner(owner), m_model(model)
{
    setObjectName(QStringLiteral("FormCARI_LISTESI"));
    setWindowTitle(QStringLiteral("Cari Listesi"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_StyledBackground);
    // The owner frees what it owns: the picker goes with the main window.
    if (owner)
        connect(owner, &QObject::destroyed, this, [this] { delete this; });

    m_customers = new Dataset(model.baglanti(), QStringLiteral("Musteriler"), this);
    m_customers->setSort({{QStringLiteral("AdiSoyadi"), false}});
    m_customers->open();

    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    buildLayout(area.width(), area.height());

    const QSize size(Touch::roundHalfEven(area.width() * 0.92), Touch::roundHalfEven(area.height() * 0.9));
    setGeometry(QRect(area.center() - QPoint(size.width() / 2, size.height() / 2), size));
    ensurePolished();
    layout()->activate();
    // Share of the grid's width at creation: CARİ NO, ADI SOYADI, TELEFON, ADRES, BORÇ/BAKİYE.
    m_grid->setColumnShares({805, 2788, 1470, 3092, 1528});

    // Creation disables the owner, whichever mode it ticks afterwards: the counter's picker is
    // owned by the main window.
    if (m_owner)
        m_owner->setEnabled(false);
}

void TFormCARI_LISTESI::serveSplitKeypad(QWidget* keypad)
{
    m_keypad = keypad;
    m_cokluOdeme->setChecked(true);
    if (keypad)
        keypad->setEnabled(false);
}

void TFormCARI_LISTESI::buildLayout(int sw, int sh)
{
    const int text = Touch::scaled(14, sw, DesignWidth);
    const int rows = Touch::scaled(13, sw, DesignWidth);
    // Heights grow only as far as the screen is higher too: a wide, low screen keeps its rows.
    const auto high = [sw, sh](int size) {
        return std::min(Touch::scaled(size, sw, DesignWidth), Touch::scaled(size, sh, DesignHeight));
    };
    const int rowHeight = high(44);
    // The titles: screen width × 8 / 1000 points, never below what is read at arm's length.
    const int titles = std::max(int(Touch::roundHalfEven(qint64(sw) * 8, 1000)), MinimumTitleSize);
    QString sheet = QStringLiteral(
        "QWidget#FormCARI_LISTESI { background: @BACK@; border: 2px solid @BLUE@; }"
        "#FormCARI_LISTESI QLabel { background: transparent; color: #000000; font-size: @TEXT@pt; "
        "font-weight: bold; }"
        // A light window in every skin: its boxes and keys are light too, so a dark skin does not
        // put dark boxes on the light blue.
        "#FormCARI_LISTESI QLineEdit { font-size: @TEXT@pt; min-height: @BOX@px; padding: 0px 6px; "
        "background: #ffffff; color: #000000; border: 1px solid @BLUE@; border-radius: 4px; }"
        "#FormCARI_LISTESI QPushButton { font-size: @TEXT@pt; font-weight: bold; min-height: @KEY@px; "
        "min-width: @KEYW@px; color: #10304a; border: 1px solid #6d93c7; border-radius: 8px; "
        "background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 #c9dcf5); }"
        "#FormCARI_LISTESI QPushButton:pressed { background: #9bbbe6; }"
        "QTableView#DBGrid1 QHeaderView { background: @BACK@; }"
        "QTableView#DBGrid1 QTableCornerButton::section { background: @BACK@; border: none; }"
        "QPushButton#Label10 { font-size: @CHOOSE@pt; min-width: @CHOOSEW@px; min-height: @CHOOSEH@px; }"
        "QPushButton#Label1 { background: #c62828; color: #ffffff; border: 1px solid #8e1c1c; "
        "border-radius: 8px; }"
        "QPushButton#Label1:pressed { background: #8e1c1c; }"
        "QTableView#DBGrid1 { font-size: @ROWS@pt; background: @BACK@; gridline-color: #a9bfd8; }"
        "QTableView#DBGrid1 QHeaderView::section { background: @BLUE@; color: @BACK@; font-family: Arial; "
        "font-weight: bold; font-size: @TITLES@pt; padding: 4px; border: 1px solid #3d8ee6; }"
        // A scroll bar a finger can drag.
        "#FormCARI_LISTESI QScrollBar:vertical { width: @BAR@px; background: #c4d6ea; margin: 0px; }"
        "#FormCARI_LISTESI QScrollBar::handle:vertical { background: @BLUE@; min-height: @CHOOSEH@px; "
        "border-radius: 6px; margin: 2px; }"
        "#FormCARI_LISTESI QScrollBar::add-line:vertical, #FormCARI_LISTESI QScrollBar::sub-line:vertical "
        "{ height: 0px; }"
        "#FormCARI_LISTESI QScrollBar::add-page:vertical, #FormCARI_LISTESI QScrollBar::sub-page:vertical "
        "{ background: none; }");
    const QList<QPair<const char*, QString>> values{
        {"@BACK@", InactiveCaptionGradient.name()},
        {"@BLUE@", Selected.name()},
        {"@TEXT@", QString::number(text)},
        {"@ROWS@", QString::number(rows)},
        {"@TITLES@", QString::number(titles)},
        {"@BOX@", QString::number(high(46))},
        {"@KEY@", QString::number(high(62))},
        {"@KEYW@", QString::number(Touch::scaled(130, sw, DesignWidth))},
        {"@CHOOSE@", QString::number(text + 6)},
        {"@CHOOSEW@", QString::number(Touch::scaled(240, sw, DesignWidth))},
        {"@CHOOSEH@", QString::number(high(64))},
        {"@BAR@", QString::number(Touch::scaled(26, sw, DesignWidth))},
    };
    for (const auto& [name, value] : values)
        sheet.replace(QLatin1String(name), value);
    setStyleSheet(sheet);

    auto* root = new QVBoxLayout(this);
    const int margin = Touch::scaled(14, sw, DesignWidth);
    root->setContentsMargins(margin, margin, margin, margin);
    root->setSpacing(Touch::scaled(10, sw, DesignWidth));

    auto* top = new QGridLayout;
    top->setHorizontalSpacing(Touch::scaled(10, sw, DesignWidth));
    top->setVerticalSpacing(2);
    top->addWidget(new QLabel(QStringLiteral("Cari Adı"), this), 0, 0);
    top->addWidget(new QLabel(QStringLiteral("Telefon"), this), 0, 1);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("Edit1"));
    m_phone = new QLineEdit(this);
    m_phone->setObjectName(QStringLiteral("Edit2"));
    // Stored numbers may hold blanks, "+" or dashes; the search is a plain "contains".
    m_phone->setMaxLength(30);
    top->addWidget(m_name, 1, 0);
    top->addWidget(m_phone, 1, 1);
    top->setColumnStretch(0, 3);
    top->setColumnStretch(1, 2);
    int column = 2;
    for (const auto& [name, caption] : QList<QPair<QString, QString>>{
             {"Label15", "TEMİZLE"}, {"Label3", "KLAVYE"}, {"Label1", "KAPAT"}}) {
        auto* key = new TouchButton(name, caption, this);
        key->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        top->addWidget(key, 0, column++, 2, 1);
    }
    root->addLayout(top);

    m_grid = new TouchGrid(QStringLiteral("DBGrid1"), this);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->horizontalHeader()->setSectionsClickable(false);
    m_grid->setWheelMovesRow(true);
    // The picker's own colours, the same in every skin; records count from 1: the first row is odd.
    m_grid->setStriped(true);
    m_grid->setColours({QApplication::palette().color(QPalette::WindowText), ActiveCaptionGradient,
                        InactiveCaptionGradient, Selected, QColor(), Marked});
    m_grid->verticalHeader()->setMinimumSectionSize(rowHeight);
    m_grid->verticalHeader()->setDefaultSectionSize(rowHeight);
    m_grid->setCentredColumn(0);
    m_grid->setDatasetModel(new DatasetModel(m_customers,
                                             {{"MusteriNo", "CARİ NO"},
                                              {"AdiSoyadi", "ADI SOYADI"},
                                              {"TelefonNumarasi", "TELEFON"},
                                              {"FaturaAdresi", "ADRES"},
                                              {"ToplamBorc", "BORÇ/BAKİYE"}},
                                             m_grid));
    const int blackList = m_customers->table().indexOf(QStringLiteral("BabaAdi"));
    m_grid->setMarkedRows([this, blackList](int row) {
        return m_customers->storedAt(row, blackList).toString() == QLatin1String("1");
    });
    root->addWidget(m_grid, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Not: Seçmek için çift tıklayın."), this), 1);
    auto* choose = new TouchButton(QStringLiteral("Label10"), QStringLiteral("SEÇ"), this);
    choose->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    bottom->addWidget(choose);
    root->addLayout(bottom);

    // The mode the opener ticks after showing the picker; unticked serves the counter.
    m_urunSatis = new QCheckBox(QStringLiteral("URUNSATIS"), this);
    m_urunSatis->setObjectName(QStringLiteral("URUNSATIS"));
    m_urunSatis->hide();
    m_cokluOdeme = new QCheckBox(QStringLiteral("COKLUODEME"), this);
    m_cokluOdeme->setObjectName(QStringLiteral("COKLUODEME"));
    m_cokluOdeme->hide();

    m_name->installEventFilter(this);
    m_phone->installEventFilter(this);
    connect(m_grid, &QAbstractItemView::doubleClicked, this, &TFormCARI_LISTESI::DBGrid1DblClick);
    connect(choose, &QPushButton::clicked, this, &TFormCARI_LISTESI::DBGrid1DblClick);
    connect(findChild<QPushButton*>(QStringLiteral("Label15")), &QPushButton::clicked, this,
            &TFormCARI_LISTESI::Label15Click);
    connect(findChild<QPushButton*>(QStringLiteral("Label3")), &QPushButton::clicked, this,
            &TFormCARI_LISTESI::Label3Click);
    connect(findChild<QPushButton*>(QStringLiteral("Label1")), &QPushButton::clicked, this,
            &TFormCARI_LISTESI::Label1Click);
}

bool TFormCARI_LISTESI::eventFilter(QObject* watched, QEvent* event)
{
    // Before the box takes the key: the search sees the text without it.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (watched == m_name)
            Edit1KeyDown(key);
        else if (watched == m_phone)
            Edit2KeyDown(key);
    }
    return QWidget::eventFilter(watched, event);
}

void TFormCARI_LISTESI::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    activateWindow();
    m_name->setFocus();
}

void TFormCARI_LISTESI::search(const QString& column, const QString& text)
{
    try {
        if (text.isEmpty()) {
            listNewestFirst();
            return;
        }
        m_customers->close();
        m_customers->setBaseFilter(Filter().contains(column, text));
        m_customers->setSort({{QStringLiteral("AdiSoyadi"), false}});
        m_customers->open();
    } catch (const DataError& e) {
        Messages::show(e.message());
    }
}

void TFormCARI_LISTESI::listNewestFirst()
{
    m_customers->close();
    m_customers->setBaseFilter(Filter());
    m_customers->setSort({{QStringLiteral("MusteriNo"), true}});
    m_customers->open();
    m_customers->setFiltered(false);
}

void TFormCARI_LISTESI::Edit1KeyDown(int key)
{
    // While the box has the focus every key-down searches; Enter searches for callers as well.
    if (m_name->hasFocus() || isEnter(key))
        search(QStringLiteral("AdiSoyadi"), m_name->text());
    if (key == Qt::Key_Down)
        m_grid->setFocus();
}

void TFormCARI_LISTESI::Edit2KeyDown(int key)
{
    if (m_phone->hasFocus() || isEnter(key))
        search(QStringLiteral("TelefonNumarasi"), m_phone->text());
    if (key == Qt::Key_Down)
        m_grid->setFocus();
}

void TFormCARI_LISTESI::Label15Click()
{
    try {
        listNewestFirst();
    } catch (const DataError& e) {
        Messages::show(e.message());
    }
    m_name->clear();
}

void TFormCARI_LISTESI::Label3Click() { startOutsideKeyboard(); }

void TFormCARI_LISTESI::Label1Click() { close(); }

void TFormCARI_LISTESI::DBGrid1DblClick()
{
    try {
        if (m_customers->text(QStringLiteral("BabaAdi")) == QLatin1String("1")) {
            Messages::show(KaraListe);
            return;
        }
        if (m_urunSatis->isChecked() || m_cokluOdeme->isChecked())
            fillTill();
        else
            fillCounter();
    } catch (const DataError& e) {
        Messages::show(e.message());
        return;
    }
    close();
}

void TFormCARI_LISTESI::fillTill()
{
    auto* till = qobject_cast<TFormUrunSatis*>(m_owner.data());
    if (!till)
        return;
    // The till keeps the customer by number: a name alone may belong to several.
    if (!m_customers->hasCurrent()) {
        if (auto* name = till->findChild<QComboBox*>(QStringLiteral("comboMusteriAdi")))
            name->setEditText(QString());
        return;
    }
    till->customerChosen(m_customers->integer(QStringLiteral("MusteriNo")), m_customers->text(QStringLiteral("AdiSoyadi")));
}

void TFormCARI_LISTESI::fillCounter()
{
    QWidget* main = m_owner;
    if (!main)
        return;
    Dataset& c = *m_customers;
    const QString number = c.text(QStringLiteral("MusteriNo"));
    const QString note = c.text(QStringLiteral("Aciklama"));

    // The name first: its change rebuilds the counter's SMS text.
    if (auto* name = main->findChild<QComboBox*>(QStringLiteral("comboMusteriAdi")))
        name->setEditText(c.text(QStringLiteral("AdiSoyadi")));
    if (auto* phone = main->findChild<QLineEdit*>(QStringLiteral("Edit5")))
        phone->setText(c.text(QStringLiteral("TelefonNumarasi")));
    if (auto* hidden = main->findChild<QLabel*>(QStringLiteral("MusteriNoGizli")))
        hidden->setText(number);

    auto* warning = main->findChild<QLabel*>(QStringLiteral("cariUyari"));
    auto* picture = main->findChild<QWidget*>(QStringLiteral("cariUyariResim"));
    auto* blink = main->findChild<QTimer*>(QStringLiteral("Timer2"));
    const bool warn = !note.isEmpty();
    if (warn && warning)
        warning->setText(note);
    if (blink) {
        if (warn)
            blink->start();
        else
            blink->stop();
    }
    for (QWidget* w : QList<QWidget*>{picture, warning})
        if (w)
            w->setVisible(warn);

    // The customer's account movements: how many, and the crop they add up to. The movements
    // keep the customer number as text. An empty list chooses nobody, whose panel reads 0.
    qint64 movements = 0;
    Money crop;
    if (!number.isEmpty()) {
        Dataset& moves = m_model.dataset(QStringLiteral("tableCariHareketleri"));
        moves.applyFilter(Filter().eq(QStringLiteral("MusteriNo"), number));
        movements = moves.recordCount();
        for (moves.first(); !moves.eof(); moves.next())
            crop += moves.money(QStringLiteral("ZelvakMiktari"));
        moves.setFiltered(false);
    }
    if (auto* panel = main->findChild<QWidget*>(QStringLiteral("Panel28")))
        panel->setVisible(true);
    if (auto* count = main->findChild<QLabel*>(QStringLiteral("Label17")))
        count->setText(QString::number(movements));
    if (auto* sum = main->findChild<QLabel*>(QStringLiteral("Label18")))
        sum->setText(crop.toText());
}

void TFormCARI_LISTESI::closeEvent(QCloseEvent* event)
{
    FormClose();
    event->accept();
}

void TFormCARI_LISTESI::FormClose()
{
    if (m_closed)
        return;
    m_closed = true;
    // The owner is the till in its mode (the main window stays disabled under it), the main
    // window otherwise.
    if (m_cokluOdeme->isChecked()) {
        if (m_keypad)
            m_keypad->setEnabled(true);
    } else if (m_owner) {
        m_owner->setEnabled(true);
    }
    deleteLater();
}
