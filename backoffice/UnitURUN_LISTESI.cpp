#include "UnitURUN_LISTESI.h"

#include "DataModel.h"
#include "Dataset.h"
#include "DatasetModel.h"
#include "FieldValue.h"
#include "Messages.h"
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
#include <QScreen>
#include <QVBoxLayout>

namespace {

constexpr int DesignWidth = 1024;
constexpr int DesignHeight = 768;

// Windows' gradient caption colours of the stripes and the picker's blue.
const QColor ActiveCaptionGradient{0xB9, 0xD1, 0xEA};
const QColor InactiveCaptionGradient{0xD7, 0xE4, 0xF2};
const QColor Selected{0x51, 0xA8, 0xFF};

bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

const QString Products = QStringLiteral("Urunler");
const int QuantityColumn = 2;

// The quantity as plain number text ("5", "2,5"), the price as an amount.
class ProductListModel : public DatasetModel
{
public:
    using DatasetModel::DatasetModel;
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (index.column() == QuantityColumn && dataset()) {
            if (role == Qt::TextAlignmentRole)
                return QVariant::fromValue(Qt::AlignCenter);
            if (role == Qt::DisplayRole) {
                const Table& t = dataset()->table();
                const int at = t.indexOf(QStringLiteral("StoktakiBirimMiktari"));
                const QVariant stored = dataset()->storedAt(index.row(), at);
                return stored.isNull() ? QString() : FieldValue::asMoney(t.columns()[at], stored).toPlainText();
            }
        }
        return DatasetModel::data(index, role);
    }
};

} // namespace

TFormURUN_LISTESI::TFormURUN_LISTESI(QWidget* owner, DataModel& model) : QWidget(nullptr)
{
    setObjectName(QStringLiteral("FormURUN_LISTESI"));
    setWindowTitle(QStringLiteral("Ürün/Stok Listesi"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_StyledBackground);
    // The owner frees what it owns: the picker goes with the window that opened it.
    if (owner)
        connect(owner, &QObject::destroyed, this, [this] { delete this; });

    m_products = new Dataset(model.baglanti(), Products, this);
    m_products->setSort({{QStringLiteral("UrunAdi"), false}});
    m_products->open();

    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    buildLayout(area.width(), area.height());
    const QSize size(Touch::roundHalfEven(area.width() * 0.86), Touch::roundHalfEven(area.height() * 0.8));
    setGeometry(QRect(area.center() - QPoint(size.width() / 2, size.height() / 2), size));
    ensurePolished();
    layout()->activate();
    // Shares of the grid's width: Barkod, Stok Adı, Miktar, Grup Adı, Satış Fiyatı; a thirteen-digit
    // barcode and a price in the thousands shown whole, the scroll bar beside them.
    m_grid->setColumnShares({1900, 3500, 950, 1400, 1650});
}

void TFormURUN_LISTESI::buildLayout(int sw, int sh)
{
    const auto s = [sw](int size) { return Touch::scaled(size, sw, DesignWidth); };
    const auto high = [sw, sh](int size) {
        return std::min(Touch::scaled(size, sw, DesignWidth), Touch::scaled(size, sh, DesignHeight));
    };
    QString sheet = QStringLiteral(
        "QWidget#FormURUN_LISTESI { background: @BACK@; border: 2px solid @BLUE@; }"
        "#FormURUN_LISTESI QLabel { background: transparent; color: #000000; font-size: @TEXT@pt; font-weight: bold; }"
        "#FormURUN_LISTESI QLabel#Label1 { font-size: @TITLE@pt; color: #216fc5; }"
        "#FormURUN_LISTESI QLineEdit { font-size: @TEXT@pt; min-height: @BOX@px; padding: 0px 6px; "
        "background: #ffffff; color: #000000; border: 1px solid @BLUE@; border-radius: 4px; }"
        "#FormURUN_LISTESI QPushButton { font-size: @TEXT@pt; font-weight: bold; min-height: @KEY@px; "
        "min-width: @KEYW@px; color: #ffffff; border: none; border-radius: 8px; background: #216fc5; }"
        "#FormURUN_LISTESI QPushButton:pressed { background: #174f8c; }"
        "#FormURUN_LISTESI QPushButton#Label3 { background: #c62828; }"
        "#FormURUN_LISTESI QPushButton#Label3:pressed { background: #8e1c1c; }"
        "QTableView#DBGrid1 { font-size: @ROWS@pt; background: @BACK@; gridline-color: #a9bfd8; }"
        "QTableView#DBGrid1 QHeaderView { background: @BACK@; }"
        "QTableView#DBGrid1 QHeaderView::section { background: @BLUE@; color: @BACK@; font-weight: bold; "
        "font-size: @TEXT@pt; padding: 4px; border: 1px solid #3d8ee6; }"
        "#FormURUN_LISTESI QScrollBar:vertical { width: @BAR@px; background: #c4d6ea; margin: 0px; }"
        "#FormURUN_LISTESI QScrollBar::handle:vertical { background: @BLUE@; min-height: @KEY@px; "
        "border-radius: 6px; margin: 2px; }"
        "#FormURUN_LISTESI QScrollBar::add-line:vertical, #FormURUN_LISTESI QScrollBar::sub-line:vertical "
        "{ height: 0px; }");
    const QList<QPair<const char*, QString>> values{
        {"@BACK@", InactiveCaptionGradient.name()}, {"@BLUE@", Selected.name()},
        {"@TEXT@", QString::number(s(14))},        {"@TITLE@", QString::number(s(18))},
        {"@ROWS@", QString::number(s(13))},        {"@BOX@", QString::number(high(46))},
        {"@KEY@", QString::number(high(58))},      {"@KEYW@", QString::number(s(130))},
        {"@BAR@", QString::number(s(26))},
    };
    for (const auto& [name, value] : values)
        sheet.replace(QLatin1String(name), value);
    setStyleSheet(sheet);

    auto* root = new QVBoxLayout(this);
    const int margin = s(14);
    root->setContentsMargins(margin, margin, margin, margin);
    root->setSpacing(s(8));

    auto* title = new QLabel(QStringLiteral("STOK LİSTESİ"), this);
    title->setObjectName(QStringLiteral("Label1"));
    title->setAlignment(Qt::AlignCenter);
    root->addWidget(title);

    auto* top = new QGridLayout;
    top->setHorizontalSpacing(s(10));
    top->setVerticalSpacing(2);
    auto* choose = new TouchButton(QStringLiteral("Label2"), QStringLiteral("SEÇ"), this);
    auto* clear = new TouchButton(QStringLiteral("Label4"), QStringLiteral("TEMİZLE"), this);
    auto* close = new TouchButton(QStringLiteral("Label3"), QStringLiteral("KAPAT"), this);
    top->addWidget(choose, 0, 0, 2, 1);
    top->addWidget(new QLabel(QStringLiteral("Ürün Adı"), this), 0, 1);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("urunAdi"));
    top->addWidget(m_name, 1, 1);
    top->addWidget(clear, 0, 2, 2, 1);
    top->addWidget(close, 0, 3, 2, 1);
    top->setColumnStretch(1, 1);
    root->addLayout(top);

    m_grid = new TouchGrid(QStringLiteral("DBGrid1"), this);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->horizontalHeader()->setSectionsClickable(false);
    m_grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // The price column takes what the scroll bar leaves when there is none.
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setWheelMovesRow(true);
    // Its own colours in every skin; records count from 1, so the first row is odd.
    m_grid->setStriped(true);
    m_grid->setColours({QApplication::palette().color(QPalette::WindowText), ActiveCaptionGradient,
                        InactiveCaptionGradient, Selected, QColor(), QColor()});
    m_grid->verticalHeader()->setMinimumSectionSize(high(42));
    m_grid->verticalHeader()->setDefaultSectionSize(high(42));
    m_grid->setCentredColumn(QuantityColumn);
    m_grid->setDatasetModel(new ProductListModel(m_products,
                                                 {{"SeriNumarasi", "Barkod"},
                                                  {"UrunAdi", "Stok Adı"},
                                                  {"StoktakiBirimMiktari", "Miktar"},
                                                  {"GrupAdi", "Grup Adı"},
                                                  {"BirimSatisFiyati", "Satış Fiyatı"}},
                                                 m_grid));
    root->addWidget(m_grid, 1);
    root->addWidget(new QLabel(QStringLiteral("Not: Seçmek için çift tıklayın."), this));

    for (const char* name : {"URUNEKLE2", "STOKDETAY"}) {
        auto* box = new QCheckBox(QString::fromLatin1(name), this);
        box->setObjectName(QString::fromLatin1(name));
        box->hide();
        (name[0] == 'U' ? m_urunEkle : m_stokDetay) = box;
    }

    m_name->installEventFilter(this);
    connect(m_grid, &QAbstractItemView::doubleClicked, this, &TFormURUN_LISTESI::DBGrid1DblClick);
    connect(choose, &QPushButton::clicked, this, &TFormURUN_LISTESI::DBGrid1DblClick);
    connect(clear, &QPushButton::clicked, this, &TFormURUN_LISTESI::TemizleClick);
    connect(close, &QPushButton::clicked, this, &TFormURUN_LISTESI::KapatClick);
}

void TFormURUN_LISTESI::tick(const QString& mode, ProductPickTarget target)
{
    m_target = std::move(target);
    if (auto* box = findChild<QCheckBox*>(mode))
        box->setChecked(true);
    if ((m_urunEkle->isChecked() || m_stokDetay->isChecked()) && m_target.window)
        m_target.window->setEnabled(false);
}

void TFormURUN_LISTESI::roundOutline() { Touch::roundCorners(this, 7, 27); }

bool TFormURUN_LISTESI::eventFilter(QObject* watched, QEvent* event)
{
    // Before the box takes the key: the search sees the text without it.
    if (watched == m_name && event->type() == QEvent::KeyPress)
        urunAdiKeyDown(static_cast<QKeyEvent*>(event)->key());
    return QWidget::eventFilter(watched, event);
}

void TFormURUN_LISTESI::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    activateWindow();
    m_name->setFocus();
}

void TFormURUN_LISTESI::list(const QString& text)
{
    try {
        m_products->close();
        // Bound and escaped by the data layer: quotes, "%" and "_" match themselves.
        m_products->setBaseFilter(text.isEmpty() ? Filter() : Filter().contains(QStringLiteral("UrunAdi"), text));
        m_products->setSort({{QStringLiteral("UrunAdi"), false}});
        m_products->open();
        m_products->setFiltered(false);
    } catch (const DataError& e) {
        Messages::show(e.message());
    }
}

void TFormURUN_LISTESI::urunAdiKeyDown(int key)
{
    if (m_name->hasFocus())
        list(m_name->text());
    if (isEnter(key))
        list(m_name->text());
    if (key == Qt::Key_Down)
        m_grid->setFocus();
}

void TFormURUN_LISTESI::TemizleClick()
{
    list(QString());
    m_name->clear();
}

void TFormURUN_LISTESI::KapatClick() { close(); }

void TFormURUN_LISTESI::DBGrid1DblClick()
{
    // Nothing is listed: there is nothing to hand over, and the picker stays for another search.
    if (!m_products->hasCurrent())
        return;
    if (m_urunEkle->isChecked() || m_stokDetay->isChecked()) {
        ProductRecord::Product p;
        Dataset& d = *m_products;
        p.urunNo = d.integer(QStringLiteral("UrunNo"));
        p.seriNumarasi = d.text(QStringLiteral("SeriNumarasi"));
        p.urunAdi = d.text(QStringLiteral("UrunAdi"));
        if (!d.isNull(QStringLiteral("StoktakiBirimMiktari")))
            p.stock = d.money(QStringLiteral("StoktakiBirimMiktari"));
        p.cost = d.money(QStringLiteral("BirimAlisFiyati"));
        p.price1 = d.money(QStringLiteral("BirimSatisFiyati"));
        p.price2 = d.money(QStringLiteral("BirimSatisFiyati2"));
        p.grupAdi = d.text(QStringLiteral("GrupAdi"));
        // The opener is enabled before it takes the product, as it may move the focus.
        if (m_target.window)
            m_target.window->setEnabled(true);
        if (m_target.chosen)
            m_target.chosen(p);
    }
    close();
}

void TFormURUN_LISTESI::closeEvent(QCloseEvent* event)
{
    if (!m_closed) {
        m_closed = true;
        if (m_target.window) {
            m_target.window->setEnabled(true);
            m_target.window->activateWindow();
        }
        deleteLater();
    }
    event->accept();
}
