#include "UnitURUN_LISTESI2.h"

#include "DataModel.h"
#include "Dataset.h"
#include "DatasetModel.h"
#include "Messages.h"
#include "Touch.h"
#include "TouchGrid.h"
#include "UnitKlavye.h"
#include "UnitUrunSatis.h"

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

bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// Sized for a 1024 × 768 screen, grown with the screen width, as the customer picker.
constexpr int DesignWidth = 1024;
constexpr int DesignHeight = 768;
constexpr int MinimumTitleSize = 10;

// The picker's stripes (Windows' gradient caption colours) and its blue of the selected row.
const QColor ActiveCaptionGradient{0xB9, 0xD1, 0xEA};
const QColor InactiveCaptionGradient{0xD7, 0xE4, 0xF2};
const QColor Selected{0x51, 0xA8, 0xFF};

} // namespace

TFormURUN_LISTESI2::TFormURUN_LISTESI2(TFormUrunSatis* till, DataModel& model)
    : QWidget(nullptr), m_till(till), m_model(model)
{
    setObjectName(QStringLiteral("FormURUN_LISTESI2"));
    setWindowTitle(QStringLiteral("Ürün/Stok Listesi"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_StyledBackground);
    // The picker belongs to the till and goes with it.
    if (till)
        connect(till, &QObject::destroyed, this, [this] { delete this; });

    m_products = new Dataset(model.baglanti(), QStringLiteral("Urunler"), this);
    m_products->setObjectName(QStringLiteral("dsetUrunler"));
    m_products->setSort({{QStringLiteral("UrunAdi"), false}});
    m_products->open();

    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, DesignWidth, DesignHeight);
    buildLayout(area.width(), area.height());
    const QSize size(Touch::roundHalfEven(area.width() * 0.92), Touch::roundHalfEven(area.height() * 0.9));
    setGeometry(QRect(area.center() - QPoint(size.width() / 2, size.height() / 2), size));
    ensurePolished();
    layout()->activate();
    // Barkod, Stok Adı, Miktar, Grup Adı, Satış Fiyatı as shares of the grid's width.
    m_grid->setColumnShares({1677, 3823, 988, 1937, 1196});
}

void TFormURUN_LISTESI2::buildLayout(int sw, int sh)
{
    const int text = Touch::scaled(14, sw, DesignWidth);
    const int rows = Touch::scaled(13, sw, DesignWidth);
    const auto high = [sw, sh](int size) {
        return std::min(Touch::scaled(size, sw, DesignWidth), Touch::scaled(size, sh, DesignHeight));
    };
    const int rowHeight = high(44);
    // The titles: screen width × 8 / 1000 points, never below what is read at arm's length.
    const int titles = std::max(int(Touch::roundHalfEven(qint64(sw) * 8, 1000)), MinimumTitleSize);
    QString sheet = QStringLiteral(
        "QWidget#FormURUN_LISTESI2 { background: @BACK@; border: 2px solid @BLUE@; }"
        "#FormURUN_LISTESI2 QLabel { background: transparent; color: #000000; font-size: @TEXT@pt; "
        "font-weight: bold; }"
        "QLabel#Label1 { font-size: @HEAD@pt; color: #10304a; }"
        "#FormURUN_LISTESI2 QLineEdit { font-size: @TEXT@pt; min-height: @BOX@px; padding: 0px 6px; "
        "background: #ffffff; color: #000000; border: 1px solid @BLUE@; border-radius: 4px; }"
        "#FormURUN_LISTESI2 QPushButton { font-size: @TEXT@pt; font-weight: bold; min-height: @KEY@px; "
        "min-width: @KEYW@px; color: #10304a; border: 1px solid #6d93c7; border-radius: 8px; "
        "background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 #c9dcf5); }"
        "#FormURUN_LISTESI2 QPushButton:pressed { background: #9bbbe6; }"
        "QPushButton#Label3 { font-size: @CHOOSE@pt; min-width: @CHOOSEW@px; min-height: @CHOOSEH@px; }"
        "QPushButton#sBitBtn4 { background: #c62828; color: #ffffff; border: 1px solid #8e1c1c; }"
        "QPushButton#sBitBtn4:pressed { background: #8e1c1c; }"
        "QTableView#DBGrid1 { font-size: @ROWS@pt; background: @BACK@; gridline-color: #a9bfd8; }"
        "QTableView#DBGrid1 QHeaderView { background: @BACK@; }"
        "QTableView#DBGrid1 QTableCornerButton::section { background: @BACK@; border: none; }"
        "QTableView#DBGrid1 QHeaderView::section { background: @BLUE@; color: @BACK@; font-family: Arial; "
        "font-weight: bold; font-size: @TITLES@pt; padding: 4px; border: 1px solid #3d8ee6; }"
        "#FormURUN_LISTESI2 QScrollBar:vertical { width: @BAR@px; background: #c4d6ea; margin: 0px; }"
        "#FormURUN_LISTESI2 QScrollBar::handle:vertical { background: @BLUE@; min-height: @CHOOSEH@px; "
        "border-radius: 6px; margin: 2px; }"
        "#FormURUN_LISTESI2 QScrollBar::add-line:vertical, #FormURUN_LISTESI2 QScrollBar::sub-line:vertical "
        "{ height: 0px; }"
        "#FormURUN_LISTESI2 QScrollBar::add-page:vertical, #FormURUN_LISTESI2 QScrollBar::sub-page:vertical "
        "{ background: none; }");
    const QList<QPair<const char*, QString>> values{
        {"@BACK@", InactiveCaptionGradient.name()},
        {"@BLUE@", Selected.name()},
        {"@TEXT@", QString::number(text)},
        {"@HEAD@", QString::number(text + 4)},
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

    auto* heading = new QLabel(QStringLiteral("STOK LİSTESİ"), this);
    heading->setObjectName(QStringLiteral("Label1"));
    root->addWidget(heading);

    auto* top = new QGridLayout;
    top->setHorizontalSpacing(Touch::scaled(10, sw, DesignWidth));
    top->setVerticalSpacing(2);
    top->addWidget(new QLabel(QStringLiteral("Ürün Adı"), this), 0, 0);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("urunAdi"));
    top->addWidget(m_name, 1, 0);
    top->setColumnStretch(0, 1);
    int column = 1;
    for (const auto& [name, caption] :
         QList<QPair<QString, QString>>{{"Label2", "KLAVYE"}, {"Label15", "TEMİZLE"}, {"sBitBtn4", "KAPAT"}}) {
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
    m_grid->setStriped(true);
    m_grid->setColours({QApplication::palette().color(QPalette::WindowText), ActiveCaptionGradient,
                        InactiveCaptionGradient, Selected, QColor(), QColor()});
    m_grid->verticalHeader()->setMinimumSectionSize(rowHeight);
    m_grid->verticalHeader()->setDefaultSectionSize(rowHeight);
    m_grid->setCentredColumn(2);
    m_grid->setDatasetModel(new DatasetModel(m_products,
                                             {{"SeriNumarasi", "Barkod"},
                                              {"UrunAdi", "Stok Adı"},
                                              {"StoktakiBirimMiktari", "Miktar"},
                                              {"GrupAdi", "Grup Adı"},
                                              {"BirimSatisFiyati", "Satış Fiyatı"}},
                                             m_grid));
    root->addWidget(m_grid, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Not: Seçmek için çift tıklayın."), this), 1);
    auto* choose = new TouchButton(QStringLiteral("Label3"), QStringLiteral("SEÇ"), this);
    choose->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    bottom->addWidget(choose);
    root->addLayout(bottom);

    // The opener's mode boxes and the quick button's number.
    m_sale = new QCheckBox(QStringLiteral("URUNSATIS"), this);
    m_sale->setObjectName(QStringLiteral("URUNSATIS"));
    m_sale->hide();
    m_button = new QCheckBox(QStringLiteral("hizlibutodangeldi"), this);
    m_button->setObjectName(QStringLiteral("hizlibutodangeldi"));
    m_button->hide();
    m_buttonNo = new QLabel(this);
    m_buttonNo->setObjectName(QStringLiteral("hizlibutonNo"));
    m_buttonNo->hide();

    m_name->installEventFilter(this);
    connect(m_grid, &QAbstractItemView::doubleClicked, this, &TFormURUN_LISTESI2::DBGrid1DblClick);
    connect(choose, &QPushButton::clicked, this, &TFormURUN_LISTESI2::DBGrid1DblClick);
    connect(findChild<QPushButton*>(QStringLiteral("Label15")), &QPushButton::clicked, this,
            &TFormURUN_LISTESI2::Label15Click);
    connect(findChild<QPushButton*>(QStringLiteral("Label2")), &QPushButton::clicked, this,
            &TFormURUN_LISTESI2::Label2Click);
    connect(findChild<QPushButton*>(QStringLiteral("sBitBtn4")), &QPushButton::clicked, this,
            &TFormURUN_LISTESI2::BitBtn1Click);
}

void TFormURUN_LISTESI2::tickSale()
{
    m_sale->setChecked(true);
    if (m_till)
        m_till->setEnabled(false);
}

void TFormURUN_LISTESI2::tickQuickButton(int button)
{
    m_buttonNo->setText(QString::number(button));
    m_button->setChecked(true);
}

bool TFormURUN_LISTESI2::eventFilter(QObject* watched, QEvent* event)
{
    // Before the box takes the key: the search sees the text without it.
    if (watched == m_name && event->type() == QEvent::KeyPress)
        urunAdiKeyDown(static_cast<QKeyEvent*>(event)->key());
    return QWidget::eventFilter(watched, event);
}

void TFormURUN_LISTESI2::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    activateWindow();
    m_name->setFocus();
}

void TFormURUN_LISTESI2::search(const QString& text)
{
    try {
        m_products->close();
        // The typed text is a bound value: quotes, "%" and "_" are searched for as themselves.
        m_products->setBaseFilter(text.isEmpty() ? Filter() : Filter().contains(QStringLiteral("UrunAdi"), text));
        m_products->setSort({{QStringLiteral("UrunAdi"), false}});
        m_products->open();
    } catch (const DataError& e) {
        Messages::show(e.message());
    }
}

void TFormURUN_LISTESI2::urunAdiKeyDown(int key)
{
    if (m_name->hasFocus() || isEnter(key)) {
        if (m_name->text().isEmpty())
            Label15Click();
        else
            search(m_name->text());
    }
    if (key == Qt::Key_Down)
        m_grid->setFocus();
}

void TFormURUN_LISTESI2::Label15Click()
{
    search(QString());
    m_products->setFiltered(false);
    m_name->clear();
}

void TFormURUN_LISTESI2::Label2Click()
{
    InputTarget target;
    target.window = this;
    target.text = [this](const QString& t) { m_name->setText(t); };
    target.done = [this] { urunAdiKeyDown(Qt::Key_Return); };
    TFormKlavye::open(this, m_model, QStringLiteral("URUN_LISTESI"), std::move(target));
}

void TFormURUN_LISTESI2::BitBtn1Click() { close(); }

void TFormURUN_LISTESI2::DBGrid1DblClick()
{
    m_grid->followGrid();
    // An empty list has no product to take: the choice waits for one.
    if (!m_products->hasCurrent())
        return;
    const qint64 product = m_products->integer(QStringLiteral("UrunNo"));
    if (m_till) {
        m_till->setEnabled(true);
        if (m_button->isChecked())
            m_till->assignQuickButton(product, m_buttonNo->text().toInt());
        else
            m_till->listedengelenUrunClick(product);
    }
    close();
}

void TFormURUN_LISTESI2::closeEvent(QCloseEvent* event)
{
    FormClose();
    event->accept();
}

void TFormURUN_LISTESI2::FormClose()
{
    if (m_closed)
        return;
    m_closed = true;
    if (m_sale->isChecked() && m_till)
        m_till->setEnabled(true);
    deleteLater();
}
