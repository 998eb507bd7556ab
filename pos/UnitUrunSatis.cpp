/*
 * Runs the till's sale window. A product found by barcode, name, quick button or stock list is
 * stored by SatirEkle as a line of GeciciSatilanUrunler, and the total is worked out again from
 * the stored lines. A change to the cart is typically written first, then followed by
 * recomputeTotal, showLastLine and showTotal, with a DataError shown as a message. Payments go
 * through pay, completeAndPrint and complete, after which clearSale resets the till. Discount,
 * multiplier, mailboxes and split parts live in hidden widgets made by build, and pads and pickers
 * hand their values back through callbacks or signals.
 */
#include "UnitUrunSatis.h"

#include "AmountInput.h"

#include "Clock.h"
#include "DataModel.h"
#include "Dataset.h"
#include "FittingLabel.h"
#include "KeyHandlers.h"
#include "Messages.h"
#include "QuickButtonAssign.h"
#include "QuickButtonPages.h"
#include "QuickButtons.h"
#include "ReceiptPrinting.h"
#include "ReportError.h"
#include "Screen.h"
#include "SplitReceipt.h"
#include "TillCredit.h"
#include "TillHold.h"
#include "TillPricing.h"
#include "TillReceipt.h"
#include "TillReceiptPrint.h"
#include "Touch.h"
#include "TouchGrid.h"
#include "UnitBeklemeyeAlma2.h"
#include "UnitCARI_LISTESI.h"
#include "UnitCOKLUODEME2.h"
#include "UnitDialog.h"
#include "UnitFIS_LISTESI.h"
#include "UnitFiyatGor.h"
#include "UnitINDIRIMLER.h"
#include "UnitKlavye.h"
#include "UnitTUTARGIR.h"
#include "UnitURUN_LISTESI2.h"
#include "UnitUrunSatisIptali.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The till constructed last, for instance(). A QPointer becomes null by itself when the window is
// deleted, so the destructor has nothing to clear.
QPointer<TFormUrunSatis> current;

const QString EmptyCart = QStringLiteral("Satılacak Ürünler Listesi Boş.");
const QString FreeSaleLine = QStringLiteral("Serbest Satış İşlem miktarı değiştirilemez..");
const QString KaraListe = QStringLiteral("Cari/Müşteri Kara Listede Olduğundan İşlem Yapılmasına İzin Verilemiyor.");
const QString PriceCheckOff = QStringLiteral("FİYAT\r\nGÖR");
const QString PriceCheckOn = QStringLiteral("FİYAT GÖR\r\nAKTİF");
const QString LevelTwo = QStringLiteral("2. FİYAT\r\nAKTİF");
const QString HoldFree = QStringLiteral("MÜŞTERİ\r\nBEKLET");
const QString HoldTaken = QStringLiteral("BEKLEYEN\r\nÇEK");

// The till is drawn for a 1024 × 768 screen (a client area of 999 × 641) and grows with it.
constexpr int DesignWidth = 1024;
constexpr int DesignHeight = 768;
// The cart's type is not stepped below this to hold its figures whole.
constexpr int LeastCartPointSize = 8;

// Qt reports the main Enter key and the one on the number pad under different codes, and both have
// to count.
bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// The hidden widgets serve as named storage: the text is kept in a label that other code can find
// by its object name.
QLabel* hiddenLabel(const QString& name, QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->hide();
    return l;
}

QCheckBox* hiddenBox(const QString& name, QWidget* parent)
{
    auto* b = new QCheckBox(name, parent);
    b->setObjectName(name);
    b->hide();
    return b;
}

QLineEdit* hiddenEdit(const QString& name, const QString& text, QWidget* parent)
{
    auto* e = new QLineEdit(text, parent);
    e->setObjectName(name);
    e->hide();
    return e;
}

QComboBox* nameBox(const QString& name, const QString& hint, QWidget* parent)
{
    // A combo box used as a line edit: it holds no items.
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    Touch::makeEditable(c);
    // Without this, Enter in the box would add the typed text to the list.
    c->setInsertPolicy(QComboBox::NoInsert);
    c->lineEdit()->setPlaceholderText(hint);
    c->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return c;
}

} // namespace

// The constructor has already opened the cart, worked out the total and disabled the main window.
// The quick buttons are filled here because build has to make m_quick first, and the barcode box
// gets the focus last, once the window is shown and active.
TFormUrunSatis* TFormUrunSatis::open(QWidget* mainWindow, DataModel& model)
{
    auto* till = new TFormUrunSatis(mainWindow, model);
    // Filled before it is shown: the tiles' colours and type are then polished and laid out once,
    // with the window, instead of again over a window already on the screen.
    till->m_quick->fill(model.baglanti(), Screen::layoutWidth());
    till->show();
    till->activateWindow();
    till->focusBarcode();
    return till;
}

TFormUrunSatis* TFormUrunSatis::instance() { return current; }

TFormUrunSatis::TFormUrunSatis(QWidget* mainWindow, DataModel& model)
    : QWidget(nullptr), m_main(mainWindow), m_model(model)
{
    setUpToolWindow(this, QStringLiteral("FormUrunSatis"), QStringLiteral("POS - HIZLI SATIŞ"));
    setAttribute(Qt::WA_StyledBackground);
    // The main window frees what it owns: the till goes with it.
    if (mainWindow)
        connect(mainWindow, &QObject::destroyed, this, [this] { delete this; });
    current = this;

    // The cart is opened before build, which puts the grid on it, and build runs before
    // FormCreate, which writes to the total's label and reads the discount box.
    m_cart = new Dataset(model.baglanti(), QStringLiteral("GeciciSatilanUrunler"), this);
    m_cart->setObjectName(QStringLiteral("tableGeciciSatilanUrunler"));
    // False sorts upwards, so the line with the highest UrunSatisNo comes last. showLastLine
    // counts on that to bring the newest line into sight.
    m_cart->setSort({{QStringLiteral("UrunSatisNo"), false}});
    m_cart->open();

    const QRect area = Screen::area();
    const int sw = Screen::layoutWidth();
    build(sw, area.height());
    // Width and height are scaled separately, by the screen's width against 1024 and its height
    // against 768, so the window takes on the screen's proportions.
    const QSize size(Touch::scaled(999, sw, DesignWidth), Touch::scaled(641, area.height(), DesignHeight));
    resize(size);
    move(area.center() - QPoint(size.width() / 2, size.height() / 2));
    FormCreate();
}

TFormUrunSatis::~TFormUrunSatis() = default;

// Disables the main window until FormClose and then shows whatever the cart table holds. The
// credit is read before showCart, because the total includes it.
void TFormUrunSatis::FormCreate()
{
    if (m_main)
        m_main->setEnabled(false);
    // Lines left by a run that did not end properly are part of the sale the till shows, and so
    // is an exchange's credit no sale has used yet.
    readCredit();
    showCart();
}

// Brings total and grid in line with the stored cart. After a failed read the label still gets
// m_satisToplami as it stands.
void TFormUrunSatis::showCart()
{
    try {
        recomputeTotal();
        showLastLine();
    } catch (const DataError& e) {
        Messages::show(e.message());
    }
    showTotal();
}

// Makes a named key and connects it when a slot is given. The zero minimum size lets the layouts'
// stretch factors set its size instead of its caption.
QPushButton* TFormUrunSatis::key(const QString& name, const QString& caption, QWidget* parent,
                                 void (TFormUrunSatis::*slot)())
{
    auto* b = new TouchButton(name, caption, parent);
    b->setMinimumSize(0, 0);
    if (slot)
        connect(b, &QPushButton::clicked, this, slot);
    return b;
}

void TFormUrunSatis::build(int sw, int sh)
{
    const auto wide = [sw](int size) { return Touch::scaled(size, sw, DesignWidth); };
    const auto high = [sh](int size) { return Touch::scaled(size, sh, DesignHeight); };
    // The window's own type sizes, a little larger than the design's so they read at arm's length.
    const int keyPt = std::max(9, wide(10));
    // Each type size has a floor, so that the text stays readable on a narrow screen: where
    // wide(26) comes to 13, the total is still set in 16 points. The arguments fill %1 to %7 in
    // order, so a size added to the text needs its argument at the same place.
    setStyleSheet(
        QStringLiteral("#FormUrunSatis QPushButton { font-size: %1pt; font-weight: bold; padding: 0px 1px; "
                       "min-height: 0px; }"
                       "#FormUrunSatis QPushButton[role=\"multiplier\"] { font-size: %2pt; }"
                       "#FormUrunSatis QLineEdit, #FormUrunSatis QComboBox { font-size: %3pt; min-height: 0px; }"
                       "QLabel#labelToplamTutar { font-size: %4pt; font-weight: bold; }"
                       "QWidget#sPanel1, QWidget#sPanel20 { background: #c62828; border-radius: 4px; }"
                       "QPushButton#sSpeedButton41, QPushButton#sSpeedButton56 { background: transparent; "
                       "border: none; color: #40e0d0; font-size: %5pt; }"
                       // The keyboard pictures as large as the pad's "123".
                       "QPushButton#sSpeedButton19, QPushButton#sSpeedButton20 { font-size: %6pt; }"
                       // Two lines in a row of the band.
                       "QPushButton#sSpeedButton15, QPushButton#sSpeedButton16 { font-size: %7pt; }")
            .arg(keyPt)
            .arg(std::max(10, wide(12)))
            .arg(std::max(10, wide(12)))
            .arg(std::max(16, wide(26)))
            .arg(std::max(20, wide(30)))
            .arg(std::max(14, wide(16)))
            .arg(std::max(9, wide(9))));

    auto* root = new QHBoxLayout(this);
    root->setContentsMargins(wide(4), high(4), wide(4), high(4));
    root->setSpacing(wide(4));
    // The stretch factors are widths from the design: of 996 shares the cart's column takes 498,
    // one half, the key column 81 and the quick buttons 417.
    root->addWidget(buildLeftColumn(this), 498);
    root->addWidget(buildKeyColumn(this), 81);
    m_quick = new QuickButtonPages(this);
    root->addWidget(m_quick, 417);
    connect(m_quick, &QuickButtonPages::touched, this, &TFormUrunSatis::Label419Click);

    // The mailboxes and mode boxes other windows read and write.
    m_multiplier = hiddenEdit(QStringLiteral("Edit2"), QStringLiteral("1"), this);
    // The discount in force is kept as this box's text, and an empty text means none.
    // recomputeTotal, the payment question and complete each read it from here.
    m_discount = hiddenEdit(QStringLiteral("indirim"), QString(), this);
    m_note = hiddenEdit(QStringLiteral("Edit4"), QString(), this);
    m_note->setToolTip(QStringLiteral("Satış Notu Gizli"));
    m_level2 = hiddenBox(QStringLiteral("FiyatModu"), this);
    m_priceCheck = hiddenBox(QStringLiteral("FiyatGorAktif"), this);
    m_priceMailbox = hiddenLabel(QStringLiteral("SatisFiyatiGizli"), this);
    m_quantityMailbox = hiddenLabel(QStringLiteral("SatirMiktariGizli"), this);
    m_customerMailbox = hiddenLabel(QStringLiteral("musterino"), this);
    m_exchangeMailbox = hiddenLabel(QStringLiteral("iadealdegisimyap"), this);
    auto* exchange = new QPushButton(this);
    exchange->setObjectName(QStringLiteral("degisimyap"));
    exchange->hide();
    connect(exchange, &QPushButton::clicked, this, &TFormUrunSatis::degisimyapClick);
    // One box for each payment, in the order of tillPayments(). pay, kindBox and SatisTamamClick
    // pair m_kind[i] with tillPayments().at(i), so the two orders have to stay the same.
    for (const TillPayment& p : tillPayments())
        m_kind.append(hiddenBox(QString::fromLatin1(p.satisTipi), this));
    auto* onAccount = new QPushButton(this);
    onAccount->setObjectName(QStringLiteral("veresiyeSatisGizli"));
    onAccount->hide();
    connect(onAccount, &QPushButton::clicked, this, &TFormUrunSatis::veresiyeSatisGizliClick);
    // Has to come after m_quick is made, since it connects to that widget's pressed signal.
    buildExtras();
}

QWidget* TFormUrunSatis::buildLeftColumn(QWidget* parent)
{
    const int sw = Screen::layoutWidth();
    const int sh = Screen::area().height();
    const auto wide = [sw](int size) { return Touch::scaled(size, sw, DesignWidth); };
    const auto high = [sh](int size) { return Touch::scaled(size, sh, DesignHeight); };

    auto* column = new QWidget(parent);
    auto* v = new QVBoxLayout(column);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(high(4));

    // The multiplier bar: eight keys and the "»" that pages them.
    auto* bar = new QWidget(column);
    bar->setObjectName(QStringLiteral("Panel3"));
    bar->setFixedHeight(high(48));
    auto* h = new QHBoxLayout(bar);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(wide(2));
    const QList<QPair<const char*, void (TFormUrunSatis::*)()>> multipliers{
        {"sSpeedButton2", &TFormUrunSatis::sSpeedButton2Click},
        {"sSpeedButton3", &TFormUrunSatis::sSpeedButton3Click},
        {"sSpeedButton4", &TFormUrunSatis::sSpeedButton4Click},
        {"sSpeedButton7", &TFormUrunSatis::sSpeedButton7Click},
        {"sSpeedButton8", &TFormUrunSatis::sSpeedButton8Click},
        {"sSpeedButton9", &TFormUrunSatis::sSpeedButton9Click},
        {"sSpeedButton10", &TFormUrunSatis::sSpeedButton10Click},
        {"sSpeedButton11", &TFormUrunSatis::sSpeedButton11Click}};
    // The captions run from "2x" at index 0 to "9x" at index 7. They are more than labels:
    // multiplier() reads the quantity back from them.
    for (int i = 0; i < multipliers.size(); ++i) {
        QPushButton* b = key(QString::fromLatin1(multipliers[i].first), QStringLiteral("%1x").arg(i + 2), bar,
                             multipliers[i].second);
        b->setProperty("role", "multiplier");
        m_multipliers << b;
        h->addWidget(b);
    }
    const QList<QPair<const char*, void (TFormUrunSatis::*)()>> more{
        {"sSpeedButton12", &TFormUrunSatis::sSpeedButton12Click},
        {"sSpeedButton13", &TFormUrunSatis::sSpeedButton13Click},
        {"sSpeedButton14", &TFormUrunSatis::sSpeedButton14Click}};
    // The three paging keys share one place in the bar, with one of them visible at a time,
    // starting with the first. pageMultipliers changes which.
    for (int i = 0; i < 3; ++i) {
        m_more[i] = key(QString::fromLatin1(more[i].first), QStringLiteral("»"), bar, more[i].second);
        m_more[i]->setProperty("role", "multiplier");
        h->addWidget(m_more[i]);
        m_more[i]->setVisible(i == 0);
    }
    v->addWidget(bar);

    // The band: barcode, product name and customer on the left, the total on the right.
    // Three rows of keys at least a finger (40 pixels) high each.
    const int bandHeight = std::max(high(123), 3 * 40 + 2 * wide(2));
    // The height does not fall below three rows of 40 and the two gaps between them: with
    // high(123) at 100 and wide(2) at 2 the band is 124 high.
    auto* band = new QWidget(column);
    band->setFixedHeight(bandHeight);
    auto* bandRow = new QHBoxLayout(band);
    bandRow->setContentsMargins(0, 0, 0, 0);
    bandRow->setSpacing(wide(4));
    // The boxes and their keys made on the widget that holds them: made on the band and moved there
    // by its layout, each would be worked out for the skin's look twice.
    auto* boxesHolder = new QWidget(band);
    auto* boxes = new QGridLayout(boxesHolder);
    boxes->setContentsMargins(0, 0, 0, 0);
    boxes->setSpacing(wide(2));
    m_barcode = new QLineEdit(boxesHolder);
    m_barcode->setObjectName(QStringLiteral("seriNumarasi"));
    m_barcode->setPlaceholderText(QStringLiteral("Barkod"));
    m_barcode->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // eventFilter catches Enter on this box and runs the barcode search.
    m_barcode->installEventFilter(this);
    boxes->addWidget(m_barcode, 0, 0);
    boxes->addWidget(
        key(QStringLiteral("sSpeedButton21"), QStringLiteral("123"), boxesHolder, &TFormUrunSatis::sSpeedButton21Click),
        0, 1);
    m_name = nameBox(QStringLiteral("urunAdi"), QStringLiteral("Ürün Adı"), boxesHolder);
    onEnterKey(m_name, [this] { urunAdiKeyDown(Qt::Key_Return); });
    boxes->addWidget(m_name, 1, 0);
    boxes->addWidget(
        key(QStringLiteral("sSpeedButton20"), QStringLiteral("⌨"), boxesHolder, &TFormUrunSatis::sSpeedButton20Click),
        1, 1);
    boxes->addWidget(key(QStringLiteral("sSpeedButton15"), QStringLiteral("Stok\r\nListesi"), boxesHolder,
                         &TFormUrunSatis::sSpeedButton15Click),
                     1, 2);
    m_customerName = nameBox(QStringLiteral("comboMusteriAdi"), QStringLiteral("Müşteri Adı"), boxesHolder);
    // editTextChanged fires for setEditText as well as for typing. Code that sets both a name and
    // a number therefore has to set the name first, as customerChosen does, or this handler wipes
    // the number.
    connect(m_customerName, &QComboBox::editTextChanged, this, [this] {
        // The number kept belongs to the text it was found for.
        m_customer.reset();
        m_customerMailbox->clear();
        comboMusteriAdiChange();
    });
    boxes->addWidget(m_customerName, 2, 0);
    boxes->addWidget(
        key(QStringLiteral("sSpeedButton19"), QStringLiteral("⌨"), boxesHolder, &TFormUrunSatis::sSpeedButton19Click),
        2, 1);
    boxes->addWidget(key(QStringLiteral("sSpeedButton16"), QStringLiteral("Cari\r\nListesi"), boxesHolder,
                         &TFormUrunSatis::sSpeedButton16Click),
                     2, 2);
    // Three rows of one height, whatever each box would like.
    const int rowHeight = (bandHeight - 2 * boxes->spacing()) / 3;
    // A band of 124 with gaps of 2 gives (124 - 4) / 3 = 40 for each box and key.
    for (int i = 0; i < boxes->count(); ++i)
        if (QWidget* w = boxes->itemAt(i)->widget())
            w->setFixedHeight(rowHeight);
    boxes->setColumnStretch(0, 1);
    boxes->setColumnMinimumWidth(1, wide(40));
    boxes->setColumnMinimumWidth(2, wide(58));
    bandRow->addWidget(boxesHolder, 281);

    auto* totalSide = new QVBoxLayout;
    totalSide->setContentsMargins(0, 0, 0, 0);
    totalSide->setSpacing(wide(2));
    m_total = new FittingLabel(QStringLiteral("0,00"), band);
    m_total->setObjectName(QStringLiteral("labelToplamTutar"));
    m_total->setProperty("role", "total");
    m_total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_total->setFrameShape(QFrame::StyledPanel);
    m_total->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The total gets three parts of the height and the row of keys under it two.
    totalSide->addWidget(m_total, 3);
    auto* totalKeys = new QHBoxLayout;
    totalKeys->setSpacing(wide(2));
    totalKeys->addWidget(
        key(QStringLiteral("sSpeedButton61"), QStringLiteral("İNDİRİM"), band, &TFormUrunSatis::sSpeedButton61Click));
    m_priceCheckKey = key(QStringLiteral("sSpeedButton37"), PriceCheckOff, band, &TFormUrunSatis::sSpeedButton37Click);
    totalKeys->addWidget(m_priceCheckKey);
    totalKeys->addWidget(
        key(QStringLiteral("sSpeedButton23"), QStringLiteral("2. FİYAT"), band, &TFormUrunSatis::sSpeedButton23Click));
    totalSide->addLayout(totalKeys, 2);
    bandRow->addLayout(totalSide, 217);
    v->addWidget(band);

    // The cart, read a page at a time as the grid shows it.
    m_grid = new TouchGrid(QStringLiteral("DBGrid1"), m_cart,
                           {{"UrunNo", "S.No"},
                            {"UrunAdi", "Stok Adı"},
                            {"BirimAdedi", "Miktar"},
                            {"BirimSatisFiyati", "Fiyat"},
                            {"UrunSatisTutari", "Tutar"}},
                           column);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->horizontalHeader()->setSectionsClickable(false);
    m_grid->setFingerScrollBars();
    m_grid->setCentredColumn(0);
    m_grid->setCentredColumn(2);
    // A long product name wraps onto a second line in the room the numbers leave. The rows' type
    // grows with the screen's width only as far as the screen is higher too, so a wide, low
    // screen keeps as many lines in sight.
    m_grid->setWordWrap(true);
    QFont rowType = m_grid->font();
    // The screen's height caps the type: a grid font of 14 points with high(11) at 11 becomes 11.
    // The cap itself is not less than 9, and a font already smaller than the cap stays as it is.
    rowType.setPointSize(std::min(rowType.pointSize(), std::max(9, high(11))));
    m_grid->setFont(rowType);
    // The largest of three heights wins: 30 pixels, 30 scaled by the screen's height, and two
    // lines of text with 4 pixels to spare. With a line spacing of 20 the last comes to 44, so a
    // wrapped name fits.
    m_grid->setRowHeight(std::max({30, high(30), 2 * QFontMetrics(m_grid->font()).lineSpacing() + 4}));
    // Every figure the cart holds whole (a ten-digit price and amount among them), its heading
    // too, the name taking the rest and keeping at least its start; the type steps down as far as
    // the smallest a grid shows before anything is cut. The columns follow the lines as they come.
    TouchGrid::ColumnFit fit;
    // Column 1 is Stok Adı, which takes the width the figures leave.
    fit.stretch = {1};
    fit.smallestPointSize = LeastCartPointSize;
    m_grid->setColumnFit(fit);
    // A touch on a line leaves the keyboard focus where it was, so the next scan still lands in
    // the barcode box.
    m_grid->setFocusPolicy(Qt::NoFocus);
    // The rows are drawn in the grid's viewport, and its resize events are the ones eventFilter
    // needs. The pointer is kept for comparison there.
    m_gridRows = m_grid->viewport();
    m_gridRows->installEventFilter(this);
    // The grid alone has a stretch factor. The bar, the band and the payment keys have fixed
    // heights, so all the spare height goes to the cart.
    v->addWidget(m_grid, 1);

    // The payment bar.
    auto* pay = new QWidget(column);
    pay->setObjectName(QStringLiteral("Panel5"));
    pay->setFixedHeight(high(80));
    auto* p = new QHBoxLayout(pay);
    p->setContentsMargins(0, 0, 0, 0);
    p->setSpacing(wide(3));
    // Two-word captions break at their blank, so each reads whole in its key.
    const QList<QPushButton*> payKeys{
        key(QStringLiteral("sSpeedButton33"), QStringLiteral("İNTERNET\r\nSATIŞI"), pay,
            &TFormUrunSatis::sSpeedButton33Click),
        key(QStringLiteral("VeresiyeSatis"), QStringLiteral("ÇOKLU\r\nÖDEME"), pay,
            &TFormUrunSatis::VeresiyeSatisClick),
        key(QStringLiteral("VeresiyeSatis2"), QStringLiteral("VERESİYE"), pay, &TFormUrunSatis::VeresiyeSatis2Click),
        key(QStringLiteral("NakitSatis"), QStringLiteral("NAKİT"), pay, &TFormUrunSatis::NakitSatisClick),
        key(QStringLiteral("KartliSatis"), QStringLiteral("KART"), pay, &TFormUrunSatis::KartliSatisClick)};
    for (QPushButton* b : payKeys) {
        b->setProperty("role", "pay");
        p->addWidget(b);
    }
    v->addWidget(pay);
    return column;
}

QWidget* TFormUrunSatis::buildKeyColumn(QWidget* parent)
{
    auto* column = new QWidget(parent);
    column->setObjectName(QStringLiteral("Panel4"));
    auto* v = new QVBoxLayout(column);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(3);
    QPushButton* close =
        key(QStringLiteral("sSpeedButton40"), QStringLiteral("KAPAT"), column, &TFormUrunSatis::sSpeedButton40Click);
    close->setStyleSheet(QStringLiteral("QPushButton { background: #c62828; color: #ffffff; border: 1px solid #8e1c1c; "
                                        "border-radius: 8px; } QPushButton:pressed { background: #8e1c1c; }"));
    v->addWidget(close);
    v->addWidget(
        key(QStringLiteral("sSpeedButton35"), QStringLiteral("İADE"), column, &TFormUrunSatis::sSpeedButton35Click));
    v->addWidget(key(QStringLiteral("sSpeedButton60"), QStringLiteral("SATIR\r\nFİYATI"), column,
                     &TFormUrunSatis::sSpeedButton60Click));
    v->addWidget(key(QStringLiteral("sSpeedButton59"), QStringLiteral("SATIR\r\nSİL"), column,
                     &TFormUrunSatis::sSpeedButton59Click));
    v->addWidget(key(QStringLiteral("sSpeedButton58"), QStringLiteral("SATIR\r\nMİKTARI"), column,
                     &TFormUrunSatis::sSpeedButton58Click));
    v->addWidget(
        key(QStringLiteral("ButtonSil"), QStringLiteral("SATIŞ\r\nİPTAL"), column, &TFormUrunSatis::ButtonSilClick));
    v->addWidget(key(QStringLiteral("sSpeedButton25"), QStringLiteral("FİŞ\r\nLİSTESİ"), column,
                     &TFormUrunSatis::sSpeedButton25Click));
    v->addWidget(key(QStringLiteral("sSpeedButton5"), QStringLiteral("MÜŞTERİ\r\nBEKLET"), column,
                     &TFormUrunSatis::sSpeedButton5Click));

    // One page key at a time, at the foot: the one on show brings the other page forward.
    auto* switchHolder = new QWidget(column);
    auto* stack = new QGridLayout(switchHolder);
    stack->setContentsMargins(0, 0, 0, 0);
    // Both panels go into the same cell of the grid layout, so one takes the other's place without
    // moving the rest of the column. sSpeedButton41Click and sSpeedButton56Click swap them.
    const auto pageKey = [&](const char* panelName, const char* keyName, void (TFormUrunSatis::*slot)()) {
        auto* panel = new QWidget(switchHolder);
        panel->setObjectName(QString::fromLatin1(panelName));
        panel->setAttribute(Qt::WA_StyledBackground);
        auto* l = new QVBoxLayout(panel);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(key(QString::fromLatin1(keyName), QStringLiteral("»»"), panel, slot));
        stack->addWidget(panel, 0, 0);
        return panel;
    };
    m_pageKey1 = pageKey("sPanel1", "sSpeedButton41", &TFormUrunSatis::sSpeedButton41Click);
    m_pageKey2 = pageKey("sPanel20", "sSpeedButton56", &TFormUrunSatis::sSpeedButton56Click);
    m_pageKey2->hide();
    v->addWidget(switchHolder);
    // Every item gets the same stretch, the holder of the page keys included, so the column
    // divides into equal heights.
    for (int i = 0; i < v->count(); ++i)
        v->setStretch(i, 1);
    return column;
}

// Serves two watched objects: the cart's viewport, whose resizes trim the grid to whole rows, and
// the barcode box, whose Enter starts the search. Enter is consumed by returning true; everything
// else goes on to its widget.
bool TFormUrunSatis::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_gridRows && event->type() == QEvent::Resize) {
        // Whole rows only: with its last line in sight the grid aligns that line with its foot, and
        // the part of a row it cannot show whole would stand as a sliver on top. The grid gives it up.
        const int row = m_grid->verticalHeader()->defaultSectionSize();
        // Rows of 30 in a viewport of 310 leave 310 % 30 = 10, so the grid's maximum height drops
        // by 10 and the next resize finds no remainder. The test of row keeps a height of zero out
        // of the division.
        const int spare = row > 0 ? m_grid->viewport()->height() % row : 0;
        if (spare > 0)
            m_grid->setMaximumHeight(m_grid->height() - spare);
    }
    if (event->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(event)->key();
        if (watched == m_barcode && isEnter(k)) {
            seriNumarasiKeyDown(k);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Does nothing while the till is disabled, so whoever disabled it has to enable it before calling
// this or emitting a signal that leads here.
void TFormUrunSatis::focusBarcode()
{
    if (isEnabled())
        m_barcode->setFocus();
}

void TFormUrunSatis::showTotal() { m_total->setText(m_satisToplami.toText()); }

// Works from the stored lines instead of adding to the old total, so the figure always matches the
// cart table. It sets m_satisToplami but not the label, which is why callers go on to showTotal. A
// DataError passes through to the caller and leaves the old total in place.
void TFormUrunSatis::recomputeTotal()
{
    // An empty box is no discount; the till writes the box itself from the pad's value.
    const Money discount =
        m_discount ? AmountInput::read(m_discount->text(), AmountInput::Discount).value.value_or(Money()) : Money();
    m_satisToplami = saleTotal(TillCart::lineSum(m_model.baglanti()), discount, m_exchangeCredit);
}

// TillCart writes to the table directly, past this dataset, so the dataset has to be read again
// before its cursor moves to the last line.
void TFormUrunSatis::showLastLine()
{
    m_cart->requery();
    m_cart->last();
}

bool TFormUrunSatis::cartIsEmpty() { return TillCart::lineCount(m_model.baglanti()) == 0; }

// True tells the caller to stop, after the reason has been shown. A cart that cannot be read
// counts as refused, so no payment starts on unknown contents.
bool TFormUrunSatis::refuseEmptyCart()
{
    try {
        if (!cartIsEmpty())
            return false;
        Messages::show(EmptyCart);
        focusBarcode();
    } catch (const DataError& e) {
        Messages::show(e.message());
    }
    return true;
}

// Gives the line's own key, UrunSatisNo, not the product's number. It first moves the cursor to
// the grid's row, so values read from m_cart right after it belong to the same line.
std::optional<qint64> TFormUrunSatis::currentLine()
{
    m_grid->followGrid();
    if (!m_cart->hasCurrent())
        return std::nullopt;
    return m_cart->integer(QStringLiteral("UrunSatisNo"));
}

// The common end of every way to find a product. Adds one line at the price level in force, then
// refreshes total and grid and gets the barcode box ready for the next scan.
void TFormUrunSatis::SatirEkle(const TillProduct& product)
{
    // The pending multiplier is this line's quantity, 1 unless a multiplier key was touched.
    const qint64 quantity = wholeQuantity(m_multiplier->text()).value_or(1);
    try {
        TillCart::addLine(m_model.baglanti(), product, quantity, m_level2->isChecked(), Clock::now());
        // The multiplier serves one line. It goes back to 1 after the line is stored, so a refused
        // write leaves it in place for another try.
        m_multiplier->setText(QStringLiteral("1"));
        recomputeTotal();
        showLastLine();
    } catch (const DataError& e) {
        Messages::show(e.message());
        return;
    }
    showTotal();
    m_barcode->clear();
    focusBarcode();
}

// Reached from eventFilter and from the number pad, which passes Key_Return once it has filled the
// box. An empty box is ignored, so a stray Enter does nothing.
void TFormUrunSatis::seriNumarasiKeyDown(int key)
{
    const QString barcode = m_barcode->text();
    if (!isEnter(key) || barcode.isEmpty())
        return;
    std::optional<TillProduct> product;
    try {
        product = productByBarcode(m_model.baglanti(), barcode);
    } catch (const DataError& e) {
        Messages::show(e.message());
        return;
    }
    if (!product) {
        QApplication::beep();
        Messages::show(QStringLiteral("Bu Ürün Kayıtlı Değil."));
        // Emptied at once, so that the next scan does not add its digits to the unknown code.
        m_barcode->clear();
        focusBarcode();
        return;
    }
    // With the price check on, the product is shown and no line is added; a waiting multiplier
    // stays for the next sale.
    if (m_priceCheck->isChecked()) {
        priceCheck(*product);
        return;
    }
    QApplication::beep();
    SatirEkle(*product);
}

// Shows the price at the level the till sells at, or zero where the product has none. The mode
// covers one product: box and key go back to off before the popup opens, so the next scan sells
// again.
void TFormUrunSatis::priceCheck(const TillProduct& product)
{
    QApplication::beep();
    const std::optional<Money> price = m_level2->isChecked() ? product.price2 : product.price1;
    m_priceCheck->setChecked(false);
    m_priceCheckKey->setText(Touch::caption(PriceCheckOff));
    // The barcode stays in its box while the popup shows; closing it empties the box.
    auto* popup = new TFormFiyatGor(this, product.name, price.value_or(Money()).toText());
    connect(popup, &TFormFiyatGor::closed, this, [this] {
        m_barcode->clear();
        activateWindow();
        focusBarcode();
    });
    popup->show();
}

// Looks the typed name up and sells the product found. Enter in the box and the end of the
// on-screen keyboard both come here with Key_Return.
void TFormUrunSatis::urunAdiKeyDown(int key)
{
    const QString name = m_name->currentText();
    if (!isEnter(key) || name.isEmpty())
        return;
    std::optional<TillProduct> product;
    try {
        product = productByName(m_model.baglanti(), name);
    } catch (const DataError& e) {
        Messages::show(e.message());
        return;
    }
    if (!product) {
        Messages::show(QStringLiteral("Ürün Mevcut Değil."));
        m_name->setEditText(QString());
        return;
    }
    SatirEkle(*product);
}

// A quick button that has a product sells it. One without a product offers the picker in its
// quick-button mode, which comes back through assignQuickButton.
void TFormUrunSatis::Label419Click(int button)
{
    std::optional<TillProduct> product;
    try {
        product = productOnButton(m_model.baglanti(), button);
    } catch (const DataError& e) {
        Messages::show(e.message());
        return;
    }
    if (product) {
        SatirEkle(*product);
        return;
    }
    if (Messages::ask(QStringLiteral("Ürünü olan butona Ürün eklemek ister misiniz?"),
                      QStringLiteral("HIZLI SATIŞ BUTONA ÜRÜN EKLE")))
        openProductPicker(button);
}

// The stock list's choice arrives here by product number. A number that finds no product adds
// nothing.
void TFormUrunSatis::listedengelenUrunClick(qint64 urunNo)
{
    try {
        if (const auto product = productByNumber(m_model.baglanti(), urunNo))
            SatirEkle(*product);
    } catch (const DataError& e) {
        Messages::show(e.message());
    }
}

// The multipliers: the key's caption without "x" is the next line's quantity.
void TFormUrunSatis::multiplier(int index)
{
    // Reading the caption keeps this right on every page of multipliers: a key showing "12x" gives
    // "12". SatirEkle takes the number with the next line.
    QString caption = m_multipliers[index]->text();
    caption.remove(QLatin1Char('x'));
    m_multiplier->setText(caption);
    focusBarcode();
}

void TFormUrunSatis::sSpeedButton2Click() { multiplier(0); }
void TFormUrunSatis::sSpeedButton3Click() { multiplier(1); }
void TFormUrunSatis::sSpeedButton4Click() { multiplier(2); }
void TFormUrunSatis::sSpeedButton7Click() { multiplier(3); }
void TFormUrunSatis::sSpeedButton8Click() { multiplier(4); }
void TFormUrunSatis::sSpeedButton9Click() { multiplier(5); }
void TFormUrunSatis::sSpeedButton10Click() { multiplier(6); }
void TFormUrunSatis::sSpeedButton11Click() { multiplier(7); }

// Renumbers the eight keys and leaves one paging key visible: from = 10 gives "10x" to "17x".
void TFormUrunSatis::pageMultipliers(int from, QPushButton* shown)
{
    for (int i = 0; i < m_multipliers.size(); ++i)
        m_multipliers[i]->setText(QStringLiteral("%1x").arg(from + i));
    for (QPushButton* b : m_more)
        b->setVisible(b == shown);
}

// The paging keys form a ring: 2 to 9, then 10 to 17, then 18 to 25, then back to 2. Each one
// shows the key that leads to the page after its own.
void TFormUrunSatis::sSpeedButton12Click() { pageMultipliers(10, m_more[1]); }
void TFormUrunSatis::sSpeedButton13Click() { pageMultipliers(18, m_more[2]); }
void TFormUrunSatis::sSpeedButton14Click() { pageMultipliers(2, m_more[0]); }

// The key's caption tells which way to switch, and the hidden box follows it. Comparisons use
// Touch::caption because the caption was set in that form.
void TFormUrunSatis::sSpeedButton37Click()
{
    if (m_priceCheckKey->text() != Touch::caption(PriceCheckOn)) {
        m_priceCheckKey->setText(Touch::caption(PriceCheckOn));
        m_priceCheck->setChecked(true);
    } else {
        m_priceCheckKey->setText(Touch::caption(PriceCheckOff));
        m_priceCheck->setChecked(false);
    }
    focusBarcode();
}

// Opens the number pad for the current line, for its quantity when the flag is true and for its
// price otherwise. The value comes back in two steps: text fills the matching mailbox, then done
// runs the method that reads it.
void TFormUrunSatis::openPad(bool quantity)
{
    std::optional<qint64> line;
    try {
        if (cartIsEmpty()) {
            Messages::show(EmptyCart);
            focusBarcode();
            return;
        }
        line = currentLine();
        if (!line)
            return;
        // Product number 0 marks a free-sale line, and such a line keeps its quantity and price.
        if (m_cart->integer(QStringLiteral("UrunNo")) == 0) {
            Messages::show(FreeSaleLine);
            focusBarcode();
            return;
        }
    } catch (const DataError& e) {
        Messages::show(e.message());
        return;
    }
    // The pad belongs to the main window and leaves the till enabled.
    auto* pad = new TFormTUTARGIR(m_main);
    pad->show();
    // The pad outlives a till closed while it is open: it then hands its value to nobody.
    const QPointer<TFormUrunSatis> self(this);
    InputTarget target;
    target.window = this;
    target.text = [self, quantity](const QString& value) {
        if (self)
            (quantity ? self->m_quantityMailbox : self->m_priceMailbox)->setText(value);
    };
    target.done = [self, quantity] {
        if (self)
            quantity ? self->SatisMiktarClick() : self->SatisFiyatClick();
    };
    pad->tick(quantity ? QStringLiteral("Miktardangeldi2") : QStringLiteral("Fiyattangeldi2"), std::move(target));
    // m_cart still stands on the line that currentLine found, so the pad shows that line's own
    // values.
    pad->showLine(m_cart->text(QStringLiteral("UrunNo")), m_cart->text(QStringLiteral("BirimSatisFiyati")),
                  m_cart->text(QStringLiteral("BirimAdedi")), m_total->text());
    Touch::roundCorners(pad, 7, 27);
}

void TFormUrunSatis::sSpeedButton58Click() { openPad(true); }
void TFormUrunSatis::sSpeedButton60Click() { openPad(false); }

void TFormUrunSatis::SatisMiktarClick()
{
    // The cart keeps whole quantities: a fraction would be stored as a quantity other than the
    // one its amount was made of.
    changeCurrentLine(
        m_quantityMailbox, AmountInput::WholeQuantity, QuantityNotWhole,
        [](Database& db, qint64 line, Money quantity) { TillCart::setQuantity(db, line, quantity.wholePart()); });
}

// The empty text for notWhole means that the reading's own message is shown whatever the fault.
void TFormUrunSatis::SatisFiyatClick()
{
    changeCurrentLine(m_priceMailbox, AmountInput::Price, QString(), &TillCart::setUnitPrice);
}

// The shared path for a new quantity and a new price. The text is checked against the rule before
// the database is touched, the line is looked up at the grid's row, and the change passed in does
// the write. A refusal or a DataError leaves the total's label as it was.
void TFormUrunSatis::changeCurrentLine(const QLabel* mailbox, const AmountInput::Rule& rule, const QString& notWhole,
                                       const std::function<void(Database&, qint64, Money)>& change)
{
    const AmountInput::Reading typed = AmountInput::read(mailbox->text(), rule);
    if (!typed) {
        // The caller's own wording replaces the general message for one fault, a number that
        // should have been whole, and then just if the caller gave one.
        Messages::show(typed.fault == AmountInput::Fault::NotWhole && !notWhole.isEmpty() ? notWhole : typed.message);
        return;
    }
    try {
        const auto line = currentLine();
        if (!line)
            return;
        change(m_model.baglanti(), *line, *typed.value);
        recomputeTotal();
        showLastLine();
    } catch (const DataError& e) {
        Messages::show(e.message());
        return;
    }
    showTotal();
}

void TFormUrunSatis::sSpeedButton59Click()
{
    try {
        if (cartIsEmpty()) {
            Messages::show(EmptyCart);
        } else if (const auto line = currentLine()) {
            // The row is noted before the delete. With rows 0 to 4, deleting row 2 leaves 0 to 3
            // and the cursor at 2, on the former row 3; deleting row 4 gives min(4, 3) = 3, the
            // new last line.
            const int row = m_cart->recNo();
            TillCart::removeLine(m_model.baglanti(), *line);
            recomputeTotal();
            // The cursor moves to the line after the one deleted, as a dataset's delete does.
            m_cart->requery();
            m_cart->moveTo(std::min(row, m_cart->recordCount() - 1));
            showTotal();
        }
    } catch (const DataError& e) {
        Messages::show(e.message());
    }
    focusBarcode();
}

// Also called by degisimyapClick and saleParked, which need the same empty till. False lets
// clearSale give the focus back to the barcode box.
void TFormUrunSatis::ButtonSilClick() { clearSale(false); }

void TFormUrunSatis::sSpeedButton25Click()
{
    auto* list = TFormFIS_LISTESI::open(this, m_model);
    // The barcode box takes the focus back.
    connect(list, &TFormFIS_LISTESI::closed, this, &TFormUrunSatis::focusBarcode);
    Touch::roundCorners(list, 7, 27);
}

void TFormUrunSatis::sSpeedButton35Click()
{
    auto* returns = TformUrunSatisIptali::open(m_main, this, m_model);
    connect(returns, &TformUrunSatisIptali::exchangeGiven, this, &TFormUrunSatis::exchangeCredit);
    Touch::roundCorners(returns, 7, 27);
}

// The amount's text goes to the mailbox alone. The credit that counts in the total is read from
// the database by readCredit, which the clearing of the sale runs.
void TFormUrunSatis::exchangeCredit(const QString& amountText)
{
    m_exchangeMailbox->setText(amountText);
    degisimyapClick();
}

void TFormUrunSatis::degisimyapClick()
{
    // The returned value was kept with the return: the cleared sale opens at minus what stands,
    // this exchange's credit and any other no sale has used yet.
    ButtonSilClick();
}

// Zeroed before the read, so that a failure does not leave an earlier credit in the total.
void TFormUrunSatis::readCredit()
{
    m_exchangeCredit = Money();
    try {
        m_exchangeCredit = TillCredit::standing(m_model.baglanti());
    } catch (const DataError& e) {
        Messages::show(e.message());
    }
}

// Empties the cart table and everything the till kept for the sale. True is passed when a sale has
// been stored or the till is closing, and the focus is then left alone. A failed delete is shown
// and the rest is still reset.
void TFormUrunSatis::clearSale(bool fromTill)
{
    try {
        TillCart::clear(m_model.baglanti());
    } catch (const DataError& e) {
        Messages::show(e.message());
    }
    m_cart->requery();
    // Emptying the text also drops the customer's number, through the handler connected to
    // editTextChanged.
    m_customerName->setEditText(QString());
    m_name->setEditText(QString());
    m_discount->clear();
    m_note->clear();
    m_multiplier->setText(QStringLiteral("1"));
    // An exchange's credit stands until a sale uses it: the cleared till opens at minus it.
    readCredit();
    // No lines and no discount are left, so a standing credit of 30 makes the total -30 and no
    // credit makes it zero.
    m_satisToplami = saleTotal(Money(), Money(), m_exchangeCredit);
    showTotal();
    holdKeyFollowsSlots();
    // After a split payment was the last kind picked, the focus stays where it is as well.
    if (!fromTill && !kindBox(TillPaymentKind::CokluOdeme)->isChecked())
        focusBarcode();
}

// Runs on every change of the customer's name, typed or set by code. The test for an empty text
// also ends the nested call that the setEditText(QString()) lines below cause.
void TFormUrunSatis::comboMusteriAdiChange()
{
    const QString text = m_customerName->currentText();
    if (text.isEmpty())
        return;
    QList<qint64> found;
    try {
        // Two results are enough to tell the three cases apart: none clears the name, one is taken
        // as the customer, two mean that the name is shared.
        found = customersNamed(m_model.baglanti(), text, 2);
    } catch (const DataError& e) {
        Messages::show(e.message());
        return;
    }
    if (found.isEmpty()) {
        m_customerName->setEditText(QString());
        // While the keyboard types here the till is disabled and cannot take the focus.
        if (isEnabled())
            m_customerName->setFocus();
        return;
    }
    // Several customers of one name: the picker decides at the payment, not the first of them.
    if (found.size() > 1)
        return;
    const Dataset& customers = m_model.dataset(QStringLiteral("tableMusteriler"));
    const QString key = QStringLiteral("MusteriNo");
    // A BabaAdi of "1" is what marks a blacklisted customer here. Clearing the name leaves the
    // sale without a customer.
    if (customers.lookup(key, found.first(), QStringLiteral("BabaAdi")).toString() == QLatin1String("1")) {
        Messages::show(KaraListe);
        m_customerName->setEditText(QString());
        return;
    }
    customerChosen(found.first(), customers.lookup(key, found.first(), QStringLiteral("AdiSoyadi")).toString());
}

// The name is set before the number, because the change of text resets m_customer. That change
// also looks the name up again; a single match comes back here with the text already equal, which
// ends the round. For a shared name the lookup leaves the number open, and the one passed in here
// settles it.
void TFormUrunSatis::customerChosen(qint64 number, const QString& name)
{
    if (m_customerName->currentText() != name) {
        m_customerName->setEditText(name);
        Touch::showStart(m_customerName);
    }
    m_customer = number;
    m_customerMailbox->setText(QString::number(number));
}

// The mode name decides which box the keyboard fills: UrunSatisCARIADI serves the customer's name,
// any other the product's. When the keyboard is done, the handler for typed input runs.
void TFormUrunSatis::openKeyboard(const QString& mode)
{
    InputTarget target;
    target.window = this;
    if (mode == QLatin1String("UrunSatisCARIADI")) {
        target.text = [this](const QString& t) { m_customerName->setEditText(t); };
        target.done = [this] { comboMusteriAdiChange(); };
    } else {
        target.text = [this](const QString& t) { m_name->setEditText(t); };
        target.done = [this] { urunAdiKeyDown(Qt::Key_Return); };
    }
    TFormKlavye::open(this, m_model, mode, std::move(target));
}

void TFormUrunSatis::sSpeedButton20Click() { openKeyboard(QStringLiteral("UrunSatisSTOKADI")); }
void TFormUrunSatis::sSpeedButton19Click() { openKeyboard(QStringLiteral("UrunSatisCARIADI")); }

void TFormUrunSatis::sSpeedButton21Click()
{
    // The pad types the barcode for the box beside it and runs its Enter.
    auto* pad = new TFormTUTARGIR(m_main);
    pad->show();
    // The pad belongs to the main window and can outlast the till, so both callbacks test this
    // pointer before they touch the till.
    const QPointer<TFormUrunSatis> self(this);
    InputTarget target;
    target.window = this;
    target.text = [self](const QString& value) {
        if (self)
            self->m_barcode->setText(value);
    };
    target.done = [self] {
        if (self)
            self->seriNumarasiKeyDown(Qt::Key_Return);
    };
    pad->tick(QStringLiteral("UrunSatisBARKOD"), std::move(target));
    Touch::roundCorners(pad, 7, 27);
}

// Makes the picker and connects its two outcomes, but neither shows it nor sets its mode: that
// differs between the till's own use and the split keypad's. When nothing is chosen the name is
// cleared, and the customer's number goes with it.
TFormCARI_LISTESI* TFormUrunSatis::customerPicker()
{
    auto* picker = new TFormCARI_LISTESI(this, m_model);
    connect(picker, &TFormCARI_LISTESI::customerChosen, this, &TFormUrunSatis::customerChosen);
    connect(picker, &TFormCARI_LISTESI::nothingChosen, this, [this] { m_customerName->setEditText(QString()); });
    return picker;
}

// With a name the picker opens already searching for it. veresiyeSatisGizliClick uses this when
// several customers share the name.
void TFormUrunSatis::openCustomerPicker(const QString& name)
{
    auto* picker = customerPicker();
    picker->show();
    picker->serveTill();
    Touch::roundCorners(picker, 7, 27);
    if (!name.isEmpty())
        picker->searchName(name);
}

void TFormUrunSatis::sSpeedButton16Click() { openCustomerPicker(); }

// Page and key change together: while page 1 is on show, the key in view is the one that leads to
// page 2, and the other way round.
void TFormUrunSatis::sSpeedButton41Click()
{
    m_quick->page(1)->show();
    m_quick->page(2)->hide();
    m_pageKey2->show();
    m_pageKey1->hide();
}

void TFormUrunSatis::sSpeedButton56Click()
{
    m_quick->page(1)->hide();
    m_quick->page(2)->show();
    m_pageKey2->hide();
    m_pageKey1->show();
}

void TFormUrunSatis::NakitSatisClick() { pay(TillPaymentKind::Nakit); }
void TFormUrunSatis::KartliSatisClick() { pay(TillPaymentKind::Kart); }
void TFormUrunSatis::sSpeedButton33Click() { pay(TillPaymentKind::Internet); }

// Checks that there is something to sell and that a name is given. Whether the name stands for one
// known customer is settled in the next step.
void TFormUrunSatis::VeresiyeSatis2Click()
{
    if (refuseEmptyCart())
        return;
    if (m_customerName->currentText().isEmpty()) {
        Messages::show(OnAccountNeedsCustomer);
        return;
    }
    veresiyeSatisGizliClick();
}

void TFormUrunSatis::veresiyeSatisGizliClick()
{
    // The debit goes to the customer kept by number; a name several customers share is settled
    // in the picker first.
    if (!m_customer && !m_customerName->currentText().isEmpty()) {
        QList<qint64> named;
        try {
            named = customersNamed(m_model.baglanti(), m_customerName->currentText(), 2);
        } catch (const DataError& e) {
            Messages::show(e.message());
            return;
        }
        if (named.size() > 1) {
            openCustomerPicker(m_customerName->currentText());
            return;
        }
        Messages::show(OnAccountNeedsCustomer);
        return;
    }
    if (!m_customer) {
        Messages::show(OnAccountNeedsCustomer);
        return;
    }
    pay(TillPaymentKind::Veresiye);
}

// All payment keys end here. Print mode "4" stores the sale without printing, "1" stores and
// prints at once, "2" stores and previews, and any other mode asks the operator first. In that
// last case the method returns with nothing stored, and the work goes on in the answered handler.
void TFormUrunSatis::pay(TillPaymentKind kind)
{
    if (refuseEmptyCart())
        return;
    // Ticks the box of this payment and unticks the others. clearSale and SatisTamamClick read the
    // choice back from the boxes.
    for (int i = 0; i < m_kind.size(); ++i)
        m_kind[i]->setChecked(tillPayments().at(i).kind == kind);

    const QString mode = TillReceipt::printMode(kind);
    if (mode == QLatin1String("4")) {
        completeAndPrint(kind, QString(), std::nullopt);
        return;
    }
    if (mode == QLatin1String("1") || mode == QLatin1String("2")) {
        completeAndPrint(kind, QString(),
                         mode == QLatin1String("1") ? Reports::Output::PrintAtOnce : Reports::Output::Preview);
        return;
    }
    // The question disables the till until it is answered; KAPAT leaves the sale as it is.
    const QString payment = kind == TillPaymentKind::CokluOdeme
                                ? SplitReceipt::question(splitParts(), m_customerName->currentText())
                                : TillReceipt::questionPayment(kind, m_customerName->currentText());
    // The question gets the total and discount as ready texts, so it does not read the till while
    // it is open.
    auto* question = new TFormDialog(this, m_model, payment, TillReceipt::questionTotal(m_satisToplami),
                                     TillReceipt::questionDiscount(discount()));
    connect(question, &TFormDialog::answered, this, [this, kind](TFormDialog::Answer answer, const QString& note) {
        if (answer == TFormDialog::Answer::Close)
            return;
        // Enabled before the sale is completed, since focusBarcode below has no effect on a
        // disabled till.
        setEnabled(true);
        m_note->setText(note);
        // EVET always prints at once, whatever the print mode says.
        completeAndPrint(kind, note,
                         answer == TFormDialog::Answer::Print ? std::optional(Reports::Output::PrintAtOnce)
                                                              : std::nullopt);
        activateWindow();
        focusBarcode();
    });
    // The split keypad's callbacks test this pointer: a question still standing means that the
    // payment has been taken over and the till has to stay disabled.
    m_question = question;
    question->show();
}

// Gives nothing for an empty box and for a text that cannot be read. The receipt and the print
// question use this; complete reads the box again through saleBox before it stores the sale.
std::optional<Money> TFormUrunSatis::discount() const
{
    const QString text = m_discount->text().trimmed();
    if (text.isEmpty())
        return std::nullopt;
    return AmountInput::read(text, AmountInput::Discount).value;
}

QCheckBox* TFormUrunSatis::kindBox(TillPaymentKind kind) const
{
    for (int i = 0; i < m_kind.size(); ++i)
        if (tillPayments().at(i).kind == kind)
            return m_kind[i];
    // Reached when no payment matches the kind; m_kind has one box for each entry of
    // tillPayments(), so the list must not be empty.
    return m_kind.first();
}

// Completes the sale as the ticked box says, without printing. With no box ticked it does nothing.
void TFormUrunSatis::SatisTamamClick()
{
    for (int i = 0; i < m_kind.size(); ++i)
        if (m_kind[i]->isChecked()) {
            complete(tillPayments().at(i).kind, m_note->text());
            return;
        }
}

// Gathers the sale from the till's boxes, stores it and clears the till after success. The stored
// sale is returned because its number is needed for the receipt; nothing comes back when a box is
// refused or the write fails.
std::optional<CompletedSale> TFormUrunSatis::complete(TillPaymentKind kind, const QString& note)
{
    SaleInput in;
    in.kind = kind;
    in.total = m_satisToplami;
    in.customerName = m_customerName->currentText();
    in.customer = m_customer;
    in.note = note;
    in.exchangeCredit = m_exchangeCredit;
    CompletedSale sale;
    try {
        // The discount is read by the rule the total took it by, the parts as the keypad did.
        in.discount = saleBox(m_discount->text(), AmountInput::Discount, DiscountBox);
        // The three parts are read for a split payment alone; for the other kinds they keep their
        // defaults.
        if (kind == TillPaymentKind::CokluOdeme) {
            const SplitParts parts = splitParts();
            in.splitDebt = saleBox(parts.debt, AmountInput::Price, DebtPartBox);
            in.splitCash = saleBox(parts.cash, AmountInput::Price, CashPartBox);
            in.splitCard = saleBox(parts.card, AmountInput::Price, CardPartBox);
        }
        sale = completeSale(m_model.baglanti(), in, Clock::now());
    } catch (const DataError& e) {
        // Nothing was stored: the sale stays on the till as it was.
        Messages::show(e.message());
        return std::nullopt;
    }
    clearSale(true);
    return sale;
}

// An output without a value stores the sale and prints nothing. A print that fails does not undo
// the sale, so its message names the receipt number for a later reprint.
void TFormUrunSatis::completeAndPrint(TillPaymentKind kind, const QString& note, std::optional<Reports::Output> output)
{
    // The receipt shows the sale as stored: its number, and the till's texts before the clear.
    TillReceiptPrint::Receipt receipt;
    receipt.kind = kind;
    receipt.customerName = m_customerName->currentText();
    receipt.discount = discount();
    receipt.total = m_satisToplami;
    // The split parts and the total are turned into the header here, while the till still holds
    // them.
    if (kind == TillPaymentKind::CokluOdeme)
        receipt.header = SplitReceipt::header(splitParts(), receipt.customerName, receipt.discount, receipt.total);
    const std::optional<CompletedSale> sale = complete(kind, note);
    if (!sale || !output)
        return;
    receipt.number = sale->number;
    try {
        TillReceiptPrint::print(m_model, this, receipt, *output);
    } catch (const ReportError& e) {
        // The sale is stored and the till cleared: printing again is the receipt list's work.
        Messages::show(Reports::storedButNotPrinted(
            QStringLiteral("Satış kaydedildi (Fiş No: %1)").arg(sale->number), e.message(),
            QStringLiteral("Fişi kasadaki \"FİŞ LİSTESİ\" ile yeniden yazdırabilirsiniz.")));
    }
}

void TFormUrunSatis::sSpeedButton40Click() { close(); }

// FormClose sets m_closed, so a close event that comes after it is accepted without asking again.
// A refused close leaves sale and window as they are.
void TFormUrunSatis::closeEvent(QCloseEvent* event)
{
    if (!m_closed && !mayClose()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

// The credit is read again at this moment rather than taken from the last sale. A standing credit
// is the one thing that makes closing a question; unsold lines are dropped without one.
bool TFormUrunSatis::mayClose()
{
    readCredit();
    if (m_exchangeCredit.isZero())
        return true;
    return Messages::ask(TillCredit::closeQuestion(m_exchangeCredit), TillCredit::CloseCaption);
}

// The flag is set first, so the clean-up runs once. The cart is cleared before the main window is
// enabled, and the deletion is deferred because this can run inside the window's own close event.
void TFormUrunSatis::FormClose()
{
    if (m_closed)
        return;
    m_closed = true;
    // Unsold lines go with the till.
    clearSale(true);
    if (m_main)
        m_main->setEnabled(true);
    deleteLater();
}

// ---------------------------------------------------------------------------------------------
// The extras: the product picker and the quick buttons' menu, the second price level, the
// discounts, the split payment and the held sales.

void TFormUrunSatis::buildExtras()
{
    // Holds the number of the quick button pressed last, for the menu entries handled by N1Click
    // and N2Click.
    m_pressedButton = hiddenLabel(QStringLiteral("Label450"), this);
    m_lineProduct = hiddenLabel(QStringLiteral("geciciurunno"), this);
    // The order debt, cash, card is fixed by index: splitParts reads the labels and
    // VeresiyeSatisClick writes them in the same order.
    m_split[0] = hiddenLabel(QStringLiteral("COKLUODEMEborc"), this);
    m_split[1] = hiddenLabel(QStringLiteral("COKLUODEMEnakit"), this);
    m_split[2] = hiddenLabel(QStringLiteral("COKLUODEMEkart"), this);
    const QList<QPair<const char*, void (TFormUrunSatis::*)()>> hiddenKeys{
        {"indirimuygula", &TFormUrunSatis::indirimuygulaClick},
        {"CokluOdemeButon", &TFormUrunSatis::CokluOdemeButonClick}};
    for (const auto& [name, slot] : hiddenKeys) {
        auto* b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->hide();
        connect(b, &QPushButton::clicked, this, slot);
    }

    // The quick buttons' menu opens only on a right-button press, never as a context menu.
    const int screenWidth = Screen::layoutWidth();
    m_buttonMenu = new QMenu(this);
    m_buttonMenu->setObjectName(QStringLiteral("PopupMenu2"));
    // Entries a finger can hit on the touch screen.
    m_buttonMenu->setStyleSheet(QStringLiteral("QMenu { font-size: %1pt; font-weight: bold; } "
                                               "QMenu::item { padding: %2px %3px; }")
                                    .arg(std::max(11, Touch::scaled(13, screenWidth, 1024)))
                                    .arg(14)
                                    .arg(24));
    QAction* add = m_buttonMenu->addAction(QStringLiteral("BUTONA ÜRÜN EKLE"), this, &TFormUrunSatis::N1Click);
    add->setObjectName(QStringLiteral("N1"));
    QAction* remove = m_buttonMenu->addAction(QStringLiteral("BUTONDAN ÜRÜN KALDIR"), this, &TFormUrunSatis::N2Click);
    remove->setObjectName(QStringLiteral("N2"));
    // The signal carries which mouse button was used, so the number is noted for each press and
    // the menu opens for the right button alone.
    connect(m_quick, &QuickButtonPages::pressed, this, &TFormUrunSatis::Label419MouseDown);
}

SplitParts TFormUrunSatis::splitParts() const { return {m_split[0]->text(), m_split[1]->text(), m_split[2]->text()}; }

// The product picker.

void TFormUrunSatis::openProductPicker(std::optional<int> button)
{
    // With a button number the picker assigns its choice to that button and the till stays in use.
    // Without one the choice becomes a line of the sale, and the till is disabled until the picker
    // is done.
    auto* picker = new TFormURUN_LISTESI2(this, m_model);
    picker->show();
    if (button) {
        picker->tickQuickButton(*button);
    } else {
        picker->tickSale();
        Touch::roundCorners(picker, 7, 27);
    }
}

void TFormUrunSatis::sSpeedButton15Click() { openProductPicker(std::nullopt); }

// The quick buttons' menu.

void TFormUrunSatis::Label419MouseDown(int button, Qt::MouseButton mouseButton, QPoint globalPosition)
{
    // Stored before the menu opens, because its entries read the number from this label.
    m_pressedButton->setText(QString::number(button));
    if (mouseButton == Qt::RightButton)
        m_buttonMenu->popup(globalPosition);
}

// Takes the old product off the button and opens the picker for a new one. The button is free from
// the release on, so closing the picker without a choice leaves it empty.
void TFormUrunSatis::N1Click()
{
    const int n = m_pressedButton->text().toInt();
    // toInt gives 0 for a text that is no number, so the label's text is checked before n is used.
    if (!QuickButtons::buttonNumber(m_pressedButton->text()))
        return;
    try {
        QuickButtons::releaseButton(m_model.baglanti(), n);
    } catch (const DataError& e) {
        Messages::show(e.message());
        return;
    }
    openProductPicker(n);
    // The picture and the tile's colour stay until the till opens again.
    m_quick->caption(n)->clear();
}

void TFormUrunSatis::N2Click()
{
    const int n = m_pressedButton->text().toInt();
    if (!QuickButtons::buttonNumber(m_pressedButton->text()))
        return;
    try {
        // There is nothing to remove from an empty button, so the operator is offered the picker
        // instead.
        if (!productOnButton(m_model.baglanti(), n)) {
            if (Messages::ask(QStringLiteral("Ürünü olan butona Ürün eklemek ister misiniz?"),
                              QStringLiteral("HIZLI SATIŞ BUTONA ÜRÜN EKLE")))
                openProductPicker(n);
        } else {
            QuickButtons::releaseButton(m_model.baglanti(), n);
        }
    } catch (const DataError& e) {
        Messages::show(e.message());
        return;
    }
    m_quick->resetTile(n);
}

// Called by the picker. assignButton gives back the button the product was on before, if there was
// one, so that its caption can be emptied too.
void TFormUrunSatis::assignQuickButton(qint64 product, int button)
{
    std::optional<int> before;
    std::optional<TillProduct> p;
    try {
        before = QuickButtons::assignButton(m_model.baglanti(), product, button);
        p = productByNumber(m_model.baglanti(), product);
    } catch (const DataError& e) {
        Messages::show(e.message());
        return;
    }
    // The old button's picture and colour stay until the till opens again.
    if (before)
        m_quick->caption(*before)->clear();
    // The first price level, whichever level the till sells at.
    if (p)
        m_quick->caption(button)->setText(QuickButtons::caption(p->name, p->price1));
}

// The second price level.

void TFormUrunSatis::sSpeedButton23Click()
{
    auto* levelKey = findChild<QPushButton*>(QStringLiteral("sSpeedButton23"));
    // The caption shows the level in force, so the level to change to is the other one.
    const bool level2 = levelKey->text() != Touch::caption(LevelTwo);
    try {
        Database& db = m_model.baglanti();
        if (!cartIsEmpty()) {
            // Repriced before the key changes: a refused write leaves the till at its level.
            TillCart::repriceLines(db, level2);
            recomputeTotal();
            showLastLine();
            showTotal();
            m_barcode->clear();
        }
        m_quick->showPrices(db, level2);
    } catch (const DataError& e) {
        Messages::show(e.message());
        return;
    }
    // Caption and hidden box change together, after the cart and the quick buttons have taken the
    // new level. SatirEkle and priceCheck read the box.
    levelKey->setText(Touch::caption(level2 ? LevelTwo : QStringLiteral("2. FİYAT")));
    m_level2->setChecked(level2);
    focusBarcode();
}

// The discounts.

void TFormUrunSatis::sSpeedButton61Click()
{
    // The lines' sum is read before the pad is made, so an empty cart or a failed read ends here
    // without opening it.
    Money lines;
    try {
        if (cartIsEmpty()) {
            Messages::show(EmptyCart);
            focusBarcode();
            return;
        }
        lines = TillCart::lineSum(m_model.baglanti());
    } catch (const DataError& e) {
        Messages::show(e.message());
        return;
    }
    // The pad knows nothing of the cart: these callbacks check and apply the discount on the
    // till's side and give back a message, or an empty text for success.
    DiscountOpener opener;
    opener.window = this;
    opener.lineProblem = [this]() -> QString {
        if (!currentLine())
            return EmptyCart;
        if (m_cart->integer(QStringLiteral("UrunNo")) == 0)
            return QStringLiteral("Serbest Satış Ürüne İndirim uygulanamaz..");
        return QString();
    };
    opener.wholeSale = [this](Money discount) {
        try {
            const QString problem =
                TillCart::wholeSaleDiscountProblem(TillCart::lineSum(m_model.baglanti()), discount, m_exchangeCredit);
            if (!problem.isEmpty())
                return problem;
        } catch (const DataError& e) {
            return e.message();
        }
        // Written after the check, so a refused discount leaves the one in force. The new amount
        // replaces the old instead of adding to it, and the call below works the total out from
        // this box.
        m_discount->setText(discount.toPlainText());
        indirimKeyDown(Qt::Key_Return);
        return QString();
    };
    opener.line = [this](Money discount) {
        if (currentLine())
            m_lineProduct->setText(m_cart->text(QStringLiteral("UrunNo")));
        // indirimuygulaLine takes the amount from this member, which the hidden key's slot uses as
        // well.
        m_lineDiscount = discount;
        return indirimuygulaLine();
    };
    // TUTAR is the lines' sum, the amount the whole-sale discount comes off.
    auto* pad = new TFormINDIRIMLER(std::move(opener), this);
    pad->setAmounts(lines, m_discount->text(), m_total->text());
    // Runs when the pad is deleted, whether a discount was applied or not. With the till as its
    // context, the connection ends if the till goes first.
    connect(pad, &QObject::destroyed, this, [this] {
        activateWindow();
        focusBarcode();
    });
    pad->show();
    Touch::roundCorners(pad, 7, 27);
}

void TFormUrunSatis::indirimKeyDown(int)
{
    try {
        recomputeTotal();
    } catch (const DataError& e) {
        Messages::show(e.message());
        return;
    }
    showTotal();
    focusBarcode();
}

// The hidden key's way to the line discount. It shows a problem itself, while the pad gets the
// text back and shows it there.
void TFormUrunSatis::indirimuygulaClick()
{
    if (const QString problem = indirimuygulaLine(); !problem.isEmpty())
        Messages::show(problem);
}

QString TFormUrunSatis::indirimuygulaLine()
{
    if (!m_lineDiscount)
        return QString();
    const Money discount = *m_lineDiscount;
    // Taken out before the work starts, so one discount is applied once at most: a second call
    // finds none and returns an empty text.
    m_lineDiscount.reset();
    try {
        const auto line = currentLine();
        if (!line)
            return QString();
        TillCart::discountLine(m_model.baglanti(), *line, discount);
        recomputeTotal();
        showLastLine();
        // The line's new unit price, as the mailbox is meant to show it.
        m_priceMailbox->setText(m_cart->text(QStringLiteral("BirimSatisFiyati")));
    } catch (const DataError& e) {
        return e.message();
    }
    showTotal();
    focusBarcode();
    return QString();
}

// The split payment.

void TFormUrunSatis::VeresiyeSatisClick()
{
    // A split payment starts from a cart with lines in it. The total shown at this moment is what
    // the keypad is given to divide.
    if (refuseEmptyCart())
        return;
    SplitPaymentOpener opener;
    opener.window = this;
    // The on-account part debits the customer kept by number (chosen or found by exact name).
    opener.debtProblem = [this] { return m_customer ? QString() : SplitNeedsCustomer; };
    // The parts go into the hidden labels first, because the payment started by
    // CokluOdemeButonClick reads them from there through splitParts. The answer tells the keypad
    // whether it may close.
    opener.commit = [this](const SplitParts& parts) {
        m_split[0]->setText(parts.debt);
        m_split[1]->setText(parts.cash);
        m_split[2]->setText(parts.card);
        CokluOdemeButonClick();
        // Stored, or waiting for the print question: the keypad's work is done. A refused
        // completion leaves the sale and the keypad for another try.
        return !m_question.isNull() || cartIsEmpty();
    };
    // The same picker as for a plain sale, but set to serve the keypad, which stays open while a
    // customer is chosen.
    opener.chooseCustomer = [this](QWidget* keypad) {
        auto* picker = customerPicker();
        picker->show();
        picker->serveSplitKeypad(keypad);
        Touch::roundCorners(picker, 7, 27);
    };
    // The print question holds the till until it is answered.
    opener.enableOnClose = [this] { return m_question.isNull(); };
    auto* keypad = new TFormCOKLUODEME2(std::move(opener), this);
    keypad->setAmount(m_satisToplami, m_satisToplami);
    connect(keypad, &QObject::destroyed, this, [this] {
        // While the print question stands the till is disabled, and activating it would take the
        // front from the question.
        if (isEnabled()) {
            activateWindow();
            focusBarcode();
        }
    });
    keypad->show();
    Touch::roundCorners(keypad, 7, 27);
}

// The hidden key and the keypad's commit both start the payment here.
void TFormUrunSatis::CokluOdemeButonClick() { pay(TillPaymentKind::CokluOdeme); }

// The held sales.

void TFormUrunSatis::sSpeedButton5Click()
{
    // The window opens when there is something to park or something to recall: lines in the cart,
    // or at least one occupied slot.
    try {
        if (cartIsEmpty() && !tillHoldSlots(m_model.baglanti()).anyOccupied()) {
            Messages::show(QStringLiteral("Beklemeye Alınacak Ürünler Listesi Boş."));
            focusBarcode();
            return;
        }
    } catch (const DataError& e) {
        Messages::show(e.message());
        return;
    }
    auto* hold = new TFormBeklemeyeAlma2(this, m_model);
    // The hold window reports what it did by signal: a parked sale clears the till, a recalled one
    // is read in, and its close brings the key's caption up to date.
    connect(hold, &TFormBeklemeyeAlma2::saleParked, this, &TFormUrunSatis::saleParked);
    connect(hold, &TFormBeklemeyeAlma2::saleRecalled, this, &TFormUrunSatis::beklemeyeAlClick);
    connect(hold, &TFormBeklemeyeAlma2::closed, this, &TFormUrunSatis::holdKeyFollowsSlots);
    hold->show();
    Touch::roundCorners(hold, 7, 27);
    hold->showAmounts();
    connect(hold, &QObject::destroyed, this, [this] {
        activateWindow();
        focusBarcode();
    });
}

// The caption is set after the clearing, which runs holdKeyFollowsSlots and may rewrite it.
void TFormUrunSatis::saleParked()
{
    ButtonSilClick();
    findChild<QPushButton*>(QStringLiteral("sSpeedButton5"))->setText(Touch::caption(HoldTaken));
}

// Changes the key in one direction, back to "MÜŞTERİ BEKLET" once no slot is occupied. The other
// caption is set by saleParked. While a slot is occupied, or when the slots cannot be read, the
// key keeps what it shows.
void TFormUrunSatis::holdKeyFollowsSlots()
{
    auto* holdKey = findChild<QPushButton*>(QStringLiteral("sSpeedButton5"));
    if (!holdKey)
        return;
    try {
        if (!tillHoldSlots(m_model.baglanti()).anyOccupied())
            holdKey->setText(Touch::caption(HoldFree));
    } catch (const DataError& e) {
        Messages::show(e.message());
    }
}

// The cart table holds the recalled lines by now, so showCart has just to read them. The discount
// is emptied before it, because the total is worked out from that box.
void TFormUrunSatis::beklemeyeAlClick()
{
    // The recalled sale is another sale: the discount, note and customer of the one it replaced
    // do not belong to it.
    m_discount->clear();
    m_note->clear();
    m_customerName->setEditText(QString());
    showCart();
    focusBarcode();
}
