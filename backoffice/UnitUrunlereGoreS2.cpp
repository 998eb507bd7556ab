/*
 * Shows one product's stock movements and sales, for its whole history or between two dates. A
 * product arrives by barcode or from the catalogue picker, and both ways end in showProduct, which
 * keeps its number in a hidden label and its stock in m_stock. BtnGosterSClick then reads that
 * number and the chosen period, asks ProductSales for the sums, and filters the movements dataset
 * behind the grid. So a product must be loaded before a report can appear. While the window is
 * open the record window passed to it stays disabled; closing it hands control back.
 */
#include "UnitUrunlereGoreS2.h"

#include "Clock.h"
#include "DataModel.h"
#include "Dataset.h"
#include "DatasetModel.h"
#include "DateBox.h"
#include "FittingLabel.h"
#include "Messages.h"
#include "ProductRecord.h"
#include "ProductSales.h"
#include "Screen.h"
#include "Skins.h"
#include "Touch.h"
#include "TouchGrid.h"
#include "UnitURUN_LISTESI.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The screen size the pixel sizes in this window were chosen for; scaled() measures the real
// screen against it.
constexpr int DesignWidth = 1024;
constexpr int DesignHeight = 768;

// Takes the smaller of the width-based and height-based sizes, so that a layout grown to fit one
// direction can't overflow the other.
int scaled(int size, const QRect& screen)
{
    return std::min(Screen::scaled(size, DesignWidth), Touch::scaled(size, screen.height(), DesignHeight));
}

// Qt reports the main Enter key as Key_Return and the one on the number pad as Key_Enter, so both
// are accepted.
bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// The figures of "STOK HAREKET", top to bottom: the name of the label and its caption.
const QList<QPair<const char*, const char*>> Figures{
    {"KarOrani", "Adet başı kar oranı :"},
    {"SatisFiyati", "Satış Fiyatı :"},
    {"AlisFiyati", "Alış Fiyatı :"},
    {"ToplamSatisAdedi", "Toplam Satış Adedi :"},
    {"ToplamCiro", "Toplam Ciro :"},
    {"ToplamKar", "Toplam Kar :"},
    {"ToplamGiris", "Toplam Giriş Miktarı :"},
    {"ToplamCikis", "Toplam Çıkış Miktarı :"},
    {"KalanMiktar", "(Bakiye) Kalan Miktar :"},
};

// The movements grid shows its amounts in the amount form and the day alone.
class MovementModel : public DatasetModel
{
public:
    using DatasetModel::DatasetModel;
    // Column 0 is the date because "Tarih" comes first in the column list given to this model in
    // buildLayout; moving it there means changing the tests here too.
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(index.column() == 0 ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignVCenter);
        const QVariant v = DatasetModel::data(index, role);
        // Keeps the first ten characters, the length of a date with a four-digit year and two
        // separators, and drops the time after it. Shorter or empty text passes unchanged.
        if (role == Qt::DisplayRole && index.column() == 0)
            return v.toString().left(10);
        return v;
    }
};

} // namespace

// The window has no Qt parent, so Qt wouldn't delete it along with `owner`; the connection to
// destroyed does that instead. `owner` and `record` may both be null.
TformUrunlereGoreS2::TformUrunlereGoreS2(QWidget* owner, QWidget* record, DataModel& model)
    : QWidget(nullptr), m_record(record), m_model(model),
      m_movements(model.baglanti(), QStringLiteral("UrunHareketleri"))
{
    setUpToolWindow(this, QStringLiteral("formUrunlereGoreS2"), QStringLiteral("ÜRÜN/STOK HAREKET"));
    setAttribute(Qt::WA_StyledBackground);
    if (owner)
        connect(owner, &QObject::destroyed, this, [this] { delete this; });

    // The grid starts empty: no product has number 0.
    m_movements.open();
    m_movements.applyFilter(Filter().eq(QStringLiteral("UrunNo"), 0));

    const QRect area = Screen::area();
    buildLayout(Screen::layoutWidth(), area.height());
    // 766 × 550 at a 1024 × 768 screen; a wide, low screen grows it only as far as its height.
    const int w = std::min(scaled(766, area), area.width() - 20);
    // The margins keep the window inside the screen: with an area of 1024 × 768 the limits are
    // 1004 and 728, so 766 × 550 stands.
    const int h = std::min(scaled(550, area), area.height() - 40);
    Screen::fit(this, QSize(w, h));
    // Every date and amount whole, the balance taking what is left.
    TouchGrid::ColumnFit fit;
    // Column 3 is "Bakiye", counting from 0 in the column list of buildLayout.
    fit.stretch = {3};
    fit.smallestPointSize = 9;
    m_grid->setColumnFit(fit);

    // Undone in closeEvent, which enables the record again.
    if (m_record)
        m_record->setEnabled(false);
}

void TformUrunlereGoreS2::buildLayout(int sw, int sh)
{
    const auto s = [screen = QRect(0, 0, sw, sh)](int size) { return scaled(size, screen); };
    QString sheet = QStringLiteral(
        "QWidget#formUrunlereGoreS2 QLabel, QWidget#formUrunlereGoreS2 QRadioButton { font-size: @TEXT@pt; }"
        "QWidget#formUrunlereGoreS2 QGroupBox { font-size: @TEXT@pt; font-weight: bold; }"
        "QWidget#formUrunlereGoreS2 QLabel[figure=\"true\"] { font-weight: bold; }"
        "QWidget#formUrunlereGoreS2 QLineEdit, QWidget#formUrunlereGoreS2 QDateEdit { font-size: @TEXT@pt; "
        "min-height: @BOX@px; }"
        "QWidget#formUrunlereGoreS2 QPushButton { font-size: @TEXT@pt; font-weight: bold; min-height: @KEY@px; "
        "min-width: @KEYW@px; }"
        "QWidget#formUrunlereGoreS2 QRadioButton::indicator { width: @RADIO@px; height: @RADIO@px; }"
        "QPushButton#Button3 { background: #c62828; color: #ffffff; border: none; border-radius: 8px; }"
        "QTableView#DBGrid1 { font-size: @ROWS@pt; }"
        "QTableView#DBGrid1 QHeaderView::section { font-size: @ROWS@pt; font-weight: bold; }");
    // The closing @ is part of each mark, so replacing @KEY@ can't damage @KEYW@, whatever the
    // order of the list.
    for (const auto& [name, value] : QList<QPair<const char*, int>>{{"@TEXT@", s(12)},
                                                                    {"@ROWS@", s(11)},
                                                                    {"@BOX@", s(40)},
                                                                    {"@KEY@", s(52)},
                                                                    {"@KEYW@", s(110)},
                                                                    {"@RADIO@", s(24)}})
        sheet.replace(QLatin1String(name), QString::number(value));
    // Without a skin the groups keep the common sheet's room for their titles but no frame of
    // their own, and the plain frame drawn below it would run through the first row.
    if (!Skins::active())
        sheet += QStringLiteral("QWidget#formUrunlereGoreS2 QGroupBox { border: 1px solid #a0a0a0; border-radius: 4px; "
                                "padding-top: 4px; }");
    setStyleSheet(sheet);

    auto* root = new QHBoxLayout(this);
    root->setContentsMargins(s(10), s(10), s(10), s(10));
    root->setSpacing(s(10));
    auto* left = new QVBoxLayout;
    left->setSpacing(s(8));
    // The figures and the list take the larger share: a sum of ten digits and more in the type of
    // the others, the list's amounts whole beside its scroll bar.
    root->addLayout(left, 4);

    // Holds the number of the loaded product as text. It is empty until showProduct runs, and
    // BtnGosterSClick takes empty to mean that no product is loaded.
    m_urunNo = new QLabel(this);
    m_urunNo->setObjectName(QStringLiteral("urunnogizli"));
    m_urunNo->hide();

    auto* info = new QGroupBox(QStringLiteral("STOK BİLGİLERİ"), this);
    auto* infoGrid = new QGridLayout(info);
    int row = 0;
    for (const auto& [name, caption] : QList<QPair<const char*, const char*>>{
             {"sLabel9", "Ürün Adı :"}, {"sLabel10", "Stok Miktarı :"}, {"sLabel11", "2. Fiyat :"}}) {
        infoGrid->addWidget(new QLabel(QString::fromUtf8(caption), info), row, 0, Qt::AlignTop);
        // The name wraps in its own box at full type; the amounts shrink their type instead.
        QLabel* value = row == 0 ? new QLabel(info) : new FittingLabel(info);
        if (row == 0) {
            value->setWordWrap(true);
            // Ignored lets the layout disregard the width of the text, so a long product name
            // wraps instead of widening the window.
            value->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        }
        // figure() finds the value labels by these names, so a name changed here must be changed
        // in its callers too.
        value->setObjectName(QString::fromLatin1(name));
        value->setProperty("figure", true);
        infoGrid->addWidget(value, row++, 1);
    }
    infoGrid->setColumnStretch(1, 1);
    left->addWidget(info);

    auto* find = new QGridLayout;
    find->addWidget(new QLabel(QStringLiteral("BARKOD"), this), 0, 0);
    m_barcode = new QLineEdit(this);
    m_barcode->setObjectName(QStringLiteral("seriNumarasi"));
    find->addWidget(m_barcode, 1, 0);
    auto* list = new TouchButton(QStringLiteral("sBitBtn1"), QStringLiteral("STOK\r\nLİSTESİ"), this);
    find->addWidget(list, 0, 1, 2, 1);
    find->setColumnStretch(0, 1);
    left->addLayout(find);

    auto* period = new QGridLayout;
    m_all = new QRadioButton(QStringLiteral("Tüm Kayıtlar"), this);
    m_all->setObjectName(QStringLiteral("tumKayitlar"));
    // Checked before the toggled signals are connected at the end of this method. Connected
    // earlier, it would run tumKayitlarClick, which uses the date boxes and figure labels that
    // don't exist yet.
    m_all->setChecked(true);
    m_range = new QRadioButton(QStringLiteral("Zaman Aralığı"), this);
    m_range->setObjectName(QStringLiteral("zamanAraligi"));
    period->addWidget(m_all, 0, 0);
    period->addWidget(m_range, 0, 1);
    period->addWidget(new QLabel(QStringLiteral("Başlangıç"), this), 1, 0);
    period->addWidget(new QLabel(QStringLiteral("Bitiş"), this), 1, 1);
    const QDate today = Clock::today();
    m_from = new DateBox(QStringLiteral("tarih1"), this);
    // Thirty days back from today: on 31 March the range starts at 1 March.
    m_from->setDate(today.addDays(-30));
    m_to = new DateBox(QStringLiteral("tarih2"), this);
    m_to->setDate(today);
    // Matches the "all records" choice set above; zamanAraligiClick enables the boxes.
    for (QDateEdit* d : {m_from, m_to})
        d->setEnabled(false);
    period->addWidget(m_from, 2, 0);
    period->addWidget(m_to, 2, 1);
    left->addLayout(period);

    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("pBar"));
    m_bar->setValue(0);
    m_bar->setTextVisible(false);
    m_bar->setFixedHeight(s(14));
    left->addWidget(m_bar);

    auto* keys = new QHBoxLayout;
    m_show = new TouchButton(QStringLiteral("BtnGosterS"), QStringLiteral("GÖSTER"), this);
    auto* close = new TouchButton(QStringLiteral("Button3"), QStringLiteral("KAPAT"), this);
    keys->addWidget(m_show);
    keys->addWidget(close);
    left->addLayout(keys);

    auto* figures = new QGroupBox(QStringLiteral("STOK HAREKET"), this);
    auto* figureGrid = new QGridLayout(figures);
    row = 0;
    for (const auto& [name, caption] : Figures) {
        figureGrid->addWidget(new QLabel(QString::fromUtf8(caption), figures), row, 0);
        auto* value = new FittingLabel(figures);
        value->setObjectName(QString::fromLatin1(name));
        value->setProperty("figure", true);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        figureGrid->addWidget(value, row++, 1);
    }
    figureGrid->setColumnStretch(1, 1);
    // The figures over the list, beside the searches: one column of both would be higher than a
    // 768-pixel screen.
    auto* right = new QVBoxLayout;
    right->setSpacing(s(8));
    right->addWidget(figures);
    left->addStretch(1);

    auto* grid = m_grid = new TouchGrid(QStringLiteral("DBGrid1"), this);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    grid->horizontalHeader()->setSectionsClickable(false);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->verticalHeader()->setDefaultSectionSize(s(34));
    grid->setFingerScrollBars();
    // The grid is the parent of the model and deletes it. The order of the columns matters:
    // MovementModel treats column 0 as the date, and the constructor stretches column 3.
    grid->setDatasetModel(new MovementModel(
        &m_movements, {{"Tarih", "Tarih"}, {"Giris", "Giriş"}, {"Cikis", "Çıkış"}, {"Bakiye", "Bakiye"}}, grid));
    right->addWidget(grid, 1);
    root->addLayout(right, 5);

    m_barcode->installEventFilter(this);
    connect(list, &QPushButton::clicked, this, &TformUrunlereGoreS2::sBitBtn1Click);
    connect(m_show, &QPushButton::clicked, this, &TformUrunlereGoreS2::BtnGosterSClick);
    connect(close, &QPushButton::clicked, this, &TformUrunlereGoreS2::Button3Click);
    // Choosing one radio button toggles both, the old one off and the new one on. Testing `on`
    // lets only the newly chosen button's handler run.
    connect(m_all, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            tumKayitlarClick();
    });
    connect(m_range, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            zamanAraligiClick();
    });
}

// Returns null for a name that no label carries. The callers use the result unchecked, so they
// must pass names given in buildLayout.
QLabel* TformUrunlereGoreS2::figure(const QString& name) const { return findChild<QLabel*>(name); }

bool TformUrunlereGoreS2::eventFilter(QObject* watched, QEvent* event)
{
    // Sees the key before the barcode box does, then passes it on through the base class, so
    // ordinary typing still reaches the box.
    if (watched == m_barcode && event->type() == QEvent::KeyPress)
        seriNumarasiKeyDown(static_cast<QKeyEvent*>(event)->key());
    return QWidget::eventFilter(watched, event);
}

// Loads the left side and the two values the report needs later, the number and the stock. A
// product without a stock value counts as zero. `stockAsAmount` chooses only how the stock is
// written, not what is kept in m_stock.
void TformUrunlereGoreS2::showProduct(const ProductRecord::Product& p, bool stockAsAmount)
{
    const Money stock = p.stock.value_or(Money());
    m_stock = stock;
    figure(QStringLiteral("sLabel9"))->setText(p.urunAdi);
    figure(QStringLiteral("sLabel10"))->setText(stockAsAmount ? stock.toText() : stock.toPlainText());
    figure(QStringLiteral("sLabel11"))->setText(p.price2.toText());
    m_urunNo->setText(QString::number(p.urunNo));
}

// Takes the same path as typing the barcode and pressing Enter, so an unknown barcode gives the
// same message and the box ends up empty. An empty barcode does nothing.
void TformUrunlereGoreS2::showBarcode(const QString& barcode)
{
    m_barcode->setText(barcode);
    seriNumarasiKeyDown(Qt::Key_Return);
}

void TformUrunlereGoreS2::seriNumarasiKeyDown(int key)
{
    if (!isEnter(key) || m_barcode->text().isEmpty())
        return;
    try {
        if (const auto p = ProductRecord::byBarcode(m_model.baglanti(), m_barcode->text())) {
            showProduct(*p, true);
        } else {
            QApplication::beep();
            Messages::show(QStringLiteral("Bu Ürün Kayıtlı Değil."));
            m_barcode->setFocus();
        }
    } catch (const DataError& e) {
        Messages::show(e.message());
    }
    // Reached whether the product was found, unknown or failed to load, so that the next barcode
    // isn't added to the end of this one.
    m_barcode->clear();
}

void TformUrunlereGoreS2::sBitBtn1Click()
{
    auto* picker = new TFormURUN_LISTESI(this, m_model);
    picker->show();
    // The picker hands the chosen product to this function, which loads it as a barcode would, but
    // with the stock in its plain form.
    picker->tick(QStringLiteral("STOKDETAY"),
                 {this, [this](const ProductRecord::Product& p) { showProduct(p, false); }});
    picker->roundOutline();
}

// Blanks the six sales figures when the period choice changes, since they belong to the earlier
// period. The stock in, stock out and balance lines aren't in the list and keep their text.
void TformUrunlereGoreS2::blankSaleFigures()
{
    for (const char* name : {"KarOrani", "SatisFiyati", "AlisFiyati", "ToplamSatisAdedi", "ToplamCiro", "ToplamKar"})
        figure(QString::fromLatin1(name))->setText(QStringLiteral(" "));
    m_show->setEnabled(true);
}

void TformUrunlereGoreS2::tumKayitlarClick()
{
    m_from->setEnabled(false);
    m_to->setEnabled(false);
    blankSaleFigures();
}

void TformUrunlereGoreS2::zamanAraligiClick()
{
    m_from->setEnabled(true);
    m_to->setEnabled(true);
    blankSaleFigures();
}

// Checks the period first, then that a product is loaded, and only then reads the database. A bad
// date gives a message and puts the focus on the box to correct; with no product loaded it returns
// silently.
void TformUrunlereGoreS2::BtnGosterSClick()
{
    const ProductSales::Period period{m_all->isChecked(), m_from->date(), m_to->date()};
    const ProductSales::DateCheck check = ProductSales::checkPeriod(period, Clock::today());
    if (!check.message.isEmpty()) {
        Messages::show(check.message);
        (check.focus == ProductSales::DateField::Start ? m_from : m_to)->setFocus();
        return;
    }
    if (m_urunNo->text().isEmpty())
        return;
    try {
        const qint64 urunNo = m_urunNo->text().toLongLong();
        // An empty result leaves the grid, the bar and the figures as they were.
        const auto f = ProductSales::figures(m_model.baglanti(), urunNo, period);
        if (!f)
            return;
        // Never an empty range: a bar of 0 to 0 is a busy bar that runs on after the report.
        m_bar->setMaximum(int(std::clamp<qint64>(f->sales, 1, std::numeric_limits<int>::max())));
        m_bar->setValue(m_bar->maximum());

        // Both ends of the range are included: 1 to 31 March runs from 00:00:00 on the 1st to
        // 23:59:59 on the 31st. With all records chosen, only the product number filters.
        Filter moves = Filter().eq(QStringLiteral("UrunNo"), urunNo);
        if (!period.all)
            moves.add(QStringLiteral("Tarih"), Op::Ge, QDateTime(period.from, QTime(0, 0), Qt::UTC))
                .add(QStringLiteral("Tarih"), Op::Le, QDateTime(period.to, QTime(23, 59, 59), Qt::UTC));
        m_movements.setSort({{QStringLiteral("No"), false}});
        m_movements.applyFilterAtLast(moves);

        // The figures are written after the grid is filtered, so a DataError from the filter skips
        // them and leaves the earlier texts standing.
        figure(QStringLiteral("KarOrani"))->setText(ProductSales::marginText(f->price1, f->cost));
        figure(QStringLiteral("SatisFiyati"))->setText(f->price1.toText());
        figure(QStringLiteral("AlisFiyati"))->setText(f->cost.toText());
        figure(QStringLiteral("ToplamSatisAdedi"))->setText(f->quantity.toText());
        figure(QStringLiteral("ToplamCiro"))->setText(f->turnover.toText());
        figure(QStringLiteral("ToplamKar"))->setText(f->profit.toText());
        figure(QStringLiteral("ToplamGiris"))->setText(f->stockIn.toText());
        figure(QStringLiteral("ToplamCikis"))->setText(f->stockOut.toText());
        // The stock as it was when the product was loaded, not a sum over the period: narrowing
        // the dates doesn't change it.
        figure(QStringLiteral("KalanMiktar"))->setText(m_stock.toText());
    } catch (const DataError& e) {
        Messages::show(e.message());
    }
    // Empties the bar after a finished report and after a DataError alike.
    m_bar->setValue(0);
}

void TformUrunlereGoreS2::Button3Click() { close(); }

void TformUrunlereGoreS2::closeEvent(QCloseEvent* event)
{
    // A second close event can arrive before the deferred deletion happens; the flag keeps the
    // hand-back and the deletion to one time.
    if (!m_closed) {
        m_closed = true;
        if (m_record) {
            // Enabled before it is activated, because a disabled window can't take input.
            m_record->setEnabled(true);
            m_record->activateWindow();
        }
        // Deferred, because the object is still handling its own close event here.
        deleteLater();
    }
    event->accept();
}
