/*
 * Builds the product record window and runs it: a barcode that is typed, generated or found by a
 * search loads its product into the boxes, and the save key adds or updates it. There is no
 * separate mode flag: the save key's caption tells adding from updating, and a hidden label holds
 * the loaded product's number, so fill() and TemizleClick() change both together. m_barkodArandi
 * keeps an unchanged barcode from being looked up twice. The owner is disabled while the window is
 * open, and closeEvent() enables it again. Picker, pad and keyboard write back through callbacks.
 */
#include "UnitUrunKayit2.h"

#include "AmountInput.h"
#include "Clock.h"
#include "DataModel.h"
#include "Dataset.h"
#include "FieldValue.h"
#include "HostWindow.h"
#include "KeyFilters.h"
#include "Messages.h"
#include "ReceiptPrinting.h"
#include "ReportCatalog.h"
#include "ReportError.h"
#include "Screen.h"
#include "Settings.h"
#include "Touch.h"
#include "UnitKlavye.h"
#include "UnitTUTARGIR.h"
#include "UnitURUN_LISTESI.h"
#include "UnitUrunlereGoreS2.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using ProductRecord::Box;

namespace {

constexpr int DesignWidth = 1024;
constexpr int DesignHeight = 768;

// These captions are also the window's state: updating() compares the save key's text with
// Guncelle, so rewording the key anywhere else would change what a save does.
const QString Kaydet = QStringLiteral("KAYDET");
const QString Guncelle = QStringLiteral("GÜNCELLE");

// Qt has separate codes for the main Enter key and the one on the number pad; both count.
bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// The design file last loaded into the main window's label report: it stays there for the rest
// of the run, and a print with no design chosen uses it (empty: the built-in design).
QString& loadedLabelDesign()
{
    // The static is returned by reference, so BitBtn4Click() can assign to it, and the value
    // outlives the window.
    static QString file;
    return file;
}

// An unset amount gives an empty text, which keeps an unknown stock apart from a stock of 0.
QString plain(const std::optional<Money>& m) { return m ? m->toPlainText() : QString(); }

} // namespace

TFormUrunKayit2::TFormUrunKayit2(QWidget* owner, DataModel& model) : QWidget(nullptr), m_owner(owner), m_model(model)
{
    setUpToolWindow(this, QStringLiteral("FormUrunKayit2"), QStringLiteral("Stok Ekle"));
    // A QWidget subclass does not paint a style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    // The window has no Qt parent that would delete it, so it goes when the owner does. With this
    // as the context object the connection ends by itself if the window is gone first.
    if (owner)
        connect(owner, &QObject::destroyed, this, [this] { delete this; });

    const QRect area = Screen::area();
    buildLayout(Screen::layoutWidth(), area.height());
    const auto s = [&](int size) {
        return std::min(Screen::scaled(size, DesignWidth), Touch::scaled(size, area.height(), DesignHeight));
    };
    // The scaled design size is capped so that the window stays inside the screen: on an area of
    // 800 by 600 it gets at most 790 by 560.
    const QSize size(std::min(s(980), area.width() - 10), std::min(s(690), area.height() - 40));
    resize(size);
    move(area.center() - QPoint(size.width() / 2, size.height() / 2));

    // The list has to be filled before the remembered name is looked up in it. A name that is no
    // longer listed gives -1 from findText(), which leaves no design selected.
    listDesigns();
    const QString remembered = Settings::read(Ayar::UrunEkleBarkod);
    if (!remembered.isEmpty()) {
        // setChecked() does not raise clicked, the signal CheckBox1Click() is connected to, so
        // restoring the tick shows no message and writes no setting.
        m_remember->setChecked(true);
        m_designs->setCurrentIndex(m_designs->findText(remembered));
        m_rememberCaption->setText(QStringLiteral("UNUT"));
    } else {
        // Unticking it by hand would find nothing stored and do nothing either.
        m_remember->setChecked(false);
    }
    m_barkodArandi = false;
    // Painted as focused from the start, since showEvent() puts the focus in this box.
    paintBarcodeBox(true);

    if (m_owner)
        m_owner->setEnabled(false);
}

void TFormUrunKayit2::buildLayout(int sw, int sh)
{
    // The smaller of the width and height scales is taken, so the layout outgrows neither side on
    // a screen of another shape.
    const auto s = [sw, sh](int size) {
        return std::min(Touch::scaled(size, sw, DesignWidth), Touch::scaled(size, sh, DesignHeight));
    };
    QString sheet = QStringLiteral(
        "QWidget#FormUrunKayit2 QLabel, QWidget#FormUrunKayit2 QCheckBox { font-size: @TEXT@pt; font-weight: bold; }"
        "QWidget#FormUrunKayit2 QLabel#Label25 { font-size: @NOTE@pt; font-weight: normal; }"
        "QWidget#FormUrunKayit2 QLineEdit, QWidget#FormUrunKayit2 QComboBox { font-size: @TEXT@pt; "
        "min-height: @BOX@px; }"
        "QWidget#FormUrunKayit2 QPushButton { font-size: @KEYTEXT@pt; font-weight: bold; min-height: @KEY@px; "
        "min-width: @KEY@px; }"
        "QWidget#FormUrunKayit2 QCheckBox::indicator { width: @TICK@px; height: @TICK@px; }"
        // The pad and keyboard keys stand as high as the box beside them.
        "QWidget#FormUrunKayit2 QPushButton[side=\"true\"] { min-height: @BOX@px; max-height: @BOX@px; }"
        "QPushButton#Label426, QPushButton#Label21, QPushButton#BitBtn5, QPushButton#BitBtn21 { "
        "background: #216fc5; color: #ffffff; border: none; border-radius: 8px; }"
        "QPushButton#Label426:pressed, QPushButton#Label21:pressed { background: #174f8c; }"
        "QPushButton#Label22 { background: #c62828; color: #ffffff; border: none; border-radius: 8px; }"
        "QPushButton#kaydet { font-size: @BIG@pt; }");
    // replace() changes every occurrence of a mark. The @ at both ends keeps the marks apart:
    // @KEY@ is not found inside @KEYTEXT@, nor is @TEXT@.
    for (const auto& [name, value] : QList<QPair<const char*, int>>{{"@TEXT@", s(13)},
                                                                    {"@NOTE@", s(10)},
                                                                    {"@KEYTEXT@", s(12)},
                                                                    {"@BIG@", s(16)},
                                                                    {"@BOX@", s(44)},
                                                                    {"@KEY@", s(56)},
                                                                    {"@TICK@", s(28)}})
        sheet.replace(QLatin1String(name), QString::number(value));
    setStyleSheet(sheet);

    // The object name is used by box() and by the style sheet. The event filter goes on every line
    // box, but eventFilter() acts on the barcode and search boxes alone.
    const auto lineBox = [this](const char* name) {
        auto* b = new QLineEdit(this);
        b->setObjectName(QString::fromLatin1(name));
        b->installEventFilter(this);
        return b;
    };
    const auto key = [this](const char* name, const char* caption) {
        return new TouchButton(QString::fromLatin1(name), QString::fromUtf8(caption), this);
    };
    // The pad and keyboard keys beside the boxes: as wide as they are high.
    const auto sideKey = [&](const char* name, const char* caption) {
        TouchButton* b = key(name, caption);
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // Selects the side rule of the style sheet, which holds these keys to the height of a box
        // instead of the taller one of the other keys.
        b->setProperty("side", true);
        b->setFixedWidth(s(64));
        return b;
    };

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(s(12), s(10), s(12), s(10));
    root->setSpacing(s(8));

    // Not meant for the eye: it stores the number of the loaded product as text, and is empty when
    // none is loaded.
    m_loaded = new QLabel(this);
    m_loaded->setObjectName(QStringLiteral("Label11"));
    m_loaded->hide();

    auto* top = new QHBoxLayout;
    top->setSpacing(s(12));
    auto* form = new QGridLayout;
    form->setHorizontalSpacing(s(8));
    form->setVerticalSpacing(s(6));
    m_barcode = lineBox("seriNumarasi");
    auto* name = lineBox("urunAdi");
    auto* cost = lineBox("birimAlisFiyati");
    auto* price1 = lineBox("birimSatisFiyati");
    auto* price2 = lineBox("Edit1");
    int row = 0;
    // Puts caption, box and optional side key in columns 0, 1 and 2 and moves row on by one. The
    // counter is shared with the stock line: barcode and name take rows 0 and 1, the stock line
    // row 2, and cost and the two prices rows 3 to 5.
    const auto formRow = [&](const QString& caption, QLineEdit* b, TouchButton* side) {
        form->addWidget(Touch::caption(caption, this, Qt::AlignRight | Qt::AlignVCenter, Touch::CaptionType::Bold), row,
                        0);
        form->addWidget(b, row, 1);
        if (side)
            form->addWidget(side, row, 2);
        ++row;
    };
    formRow(QStringLiteral("BARKOD*"), m_barcode, sideKey("BitBtn11", "123"));
    formRow(QStringLiteral("Stok Adı* :"), name, sideKey("BitBtn10", "ABC"));
    // The boxes take any length: a text too long for its column is refused naming the box.
    FieldValue::nameBox(QStringLiteral("Urunler"), QStringLiteral("SeriNumarasi"), QStringLiteral("BARKOD*"));
    FieldValue::nameBox(QStringLiteral("Urunler"), QStringLiteral("UrunAdi"), QStringLiteral("Stok Adı* :"));

    auto* stock = new QGridLayout;
    stock->setHorizontalSpacing(s(6));
    stock->setVerticalSpacing(2);
    auto* in = lineBox("Edit6");
    auto* out = lineBox("Edit5");
    auto* onHand = lineBox("stoktakiBirimMiktari");
    // The balance is not typed: it comes from the loaded product or from a save, and the operator
    // changes it through the in and out boxes.
    onHand->setReadOnly(true);
    for (QLineEdit* b : {in, out, onHand})
        installTutarTusuFiltrele(b);
    const QList<std::tuple<QString, QLineEdit*, TouchButton*>> stockBoxes{
        {QStringLiteral("Stok\r\nGiriş "), in, sideKey("BitBtn12", "123")},
        {QStringLiteral("Stok\r\nÇıkış"), out, sideKey("BitBtn20", "123")},
        {QStringLiteral("Stok\r\nBakiye"), onHand, nullptr}};
    // Each group takes three columns: captions stand in 0, 3 and 6, boxes in 1, 4 and 7, side keys
    // in 2 and 5. The boxes alone stretch, so they share the spare width equally.
    int column = 0;
    for (const auto& [caption, b, side] : stockBoxes) {
        auto* c = Touch::caption(caption, this, Qt::AlignRight | Qt::AlignVCenter, Touch::CaptionType::Bold);
        stock->addWidget(c, 0, column);
        stock->addWidget(b, 0, column + 1);
        stock->setColumnStretch(column + 1, 1);
        if (side)
            stock->addWidget(side, 0, column + 2);
        column += 3;
    }
    // The stock grid spans the three columns of the form, so its own columns need not line up with
    // the rows above and below.
    form->addLayout(stock, row++, 0, 1, 3);
    formRow(QStringLiteral("Maliyet* :"), cost, sideKey("BitBtn13", "123"));
    formRow(QStringLiteral("Birim Satış Fiyatı* :"), price1, sideKey("BitBtn14", "123"));
    formRow(QStringLiteral("Birim Satış Fiyatı2* :\r\n(Fiyat Modu)"), price2, sideKey("BitBtn15", "123"));
    form->setColumnStretch(1, 1);
    top->addLayout(form, 1);

    auto* actions = new QVBoxLayout;
    actions->setSpacing(s(8));
    m_kaydet = key("kaydet", "KAYDET");
    auto* draw = key("BitBtn3", "BARKOD\r\nÜRET");
    draw->setToolTip(QStringLiteral("Normal Barkod Oluşturucu"));
    for (QPushButton* b : QList<QPushButton*>{m_kaydet, key("Temizle", "YENİ\r\nKAYIT"), draw,
                                              key("BitBtn5", "LİSTEDEN\r\nÜRÜN ÇEK"), key("BitBtn21", "HAREKET")}) {
        b->setMinimumWidth(s(170));
        actions->addWidget(b);
    }
    top->addLayout(actions);
    root->addLayout(top, 1);

    auto* labels = new QGridLayout;
    labels->setHorizontalSpacing(s(8));
    labels->setVerticalSpacing(2);
    m_designs = new QComboBox(this);
    m_designs->setObjectName(QStringLiteral("ComboBarkod"));
    // The width follows the twelve characters set below and not the longest entry, so a long
    // design name cannot widen the window.
    m_designs->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_designs->setMinimumContentsLength(12);
    labels->addWidget(m_designs, 0, 0);
    auto* note = new QLabel(QStringLiteral("Seçili olan ürünün barkodu basılır."), this);
    note->setObjectName(QStringLiteral("Label25"));
    labels->addWidget(note, 1, 0);
    m_remember = new QCheckBox(this);
    m_remember->setObjectName(QStringLiteral("CheckBox1"));
    labels->addWidget(m_remember, 0, 1);
    m_rememberCaption = new QLabel(QStringLiteral("HATIRLA"), this);
    m_rememberCaption->setObjectName(QStringLiteral("Label24"));
    labels->addWidget(m_rememberCaption, 0, 2);
    auto* count =
        Touch::caption(QStringLiteral("ADET"), this, Qt::AlignRight | Qt::AlignVCenter, Touch::CaptionType::Bold);
    count->setContentsMargins(s(16), 0, 0, 0);
    labels->addWidget(count, 0, 3);
    m_copies = lineBox("sEdit2");
    m_copies->setText(QStringLiteral("1"));
    m_copies->setAlignment(Qt::AlignCenter);
    m_copies->setMaximumWidth(s(70));
    installRakamTusuFiltrele(m_copies);
    labels->addWidget(m_copies, 0, 4);
    labels->addWidget(sideKey("BitBtn8", "+"), 0, 5);
    labels->addWidget(sideKey("BitBtn9", "-"), 0, 6);
    auto* print = key("BitBtn4", "BARKOD\r\nBAS");
    print->setMinimumWidth(s(170));
    // Spans both rows, beside the design box and the note under it.
    labels->addWidget(print, 0, 7, 2, 1);
    labels->setColumnStretch(0, 1);
    root->addLayout(labels);

    auto* find = new QHBoxLayout;
    find->setSpacing(s(8));
    m_search = lineBox("sEdit1");
    find->addWidget(m_search, 1);
    find->addWidget(sideKey("BitBtn17", "ABC"));
    for (TouchButton* b :
         {key("Label426", "STOK ADI\r\nARA"), key("Label21", "BARKOD\r\nARA"), key("Label22", "ÇIKIŞ")}) {
        b->setMinimumWidth(s(130));
        find->addWidget(b);
    }
    root->addLayout(find);

    // Keys and handlers are paired by object name. A name that matches no key gives a null sender,
    // which Qt reports only at run time, so renaming a key above means renaming it here.
    const QList<QPair<const char*, void (TFormUrunKayit2::*)()>> handlers{
        {"kaydet", &TFormUrunKayit2::kaydetClick},     {"Temizle", &TFormUrunKayit2::TemizleClick},
        {"BitBtn3", &TFormUrunKayit2::BitBtn3Click},   {"BitBtn4", &TFormUrunKayit2::BitBtn4Click},
        {"BitBtn8", &TFormUrunKayit2::BitBtn8Click},   {"BitBtn9", &TFormUrunKayit2::BitBtn9Click},
        {"Label426", &TFormUrunKayit2::Label426Click}, {"Label21", &TFormUrunKayit2::Label21Click},
        {"Label22", &TFormUrunKayit2::Label22Click},   {"BitBtn5", &TFormUrunKayit2::BitBtn5Click},
        {"BitBtn21", &TFormUrunKayit2::BitBtn21Click}, {"BitBtn11", &TFormUrunKayit2::BitBtn11Click},
        {"BitBtn12", &TFormUrunKayit2::BitBtn12Click}, {"BitBtn20", &TFormUrunKayit2::BitBtn20Click},
        {"BitBtn13", &TFormUrunKayit2::BitBtn13Click}, {"BitBtn14", &TFormUrunKayit2::BitBtn14Click},
        {"BitBtn15", &TFormUrunKayit2::BitBtn15Click}, {"BitBtn10", &TFormUrunKayit2::BitBtn10Click},
        {"BitBtn17", &TFormUrunKayit2::BitBtn17Click}};
    for (const auto& [keyName, handler] : handlers)
        connect(findChild<QPushButton*>(QString::fromLatin1(keyName)), &QPushButton::clicked, this, handler);
    // Connected to clicked and not to toggled, so the setChecked() calls in this window do not run
    // the handler again.
    connect(m_remember, &QCheckBox::clicked, this, &TFormUrunKayit2::CheckBox1Click);
    // Any change of the barcode, typed or set here, calls for a new lookup.
    connect(m_barcode, &QLineEdit::textChanged, this, [this] { m_barkodArandi = false; });
}

QLineEdit* TFormUrunKayit2::box(const char* name) const { return findChild<QLineEdit*>(QString::fromLatin1(name)); }

// None gives a null pointer, so a caller that passes on the box of a save result must check it.
QLineEdit* TFormUrunKayit2::box(Box which) const
{
    switch (which) {
    case Box::Barcode: return m_barcode;
    case Box::Name: return box("urunAdi");
    case Box::StockIn: return box("Edit6");
    case Box::StockOut: return box("Edit5");
    case Box::Stock: return box("stoktakiBirimMiktari");
    case Box::Cost: return box("birimAlisFiyati");
    case Box::Price1: return box("birimSatisFiyati");
    case Box::Price2: return box("Edit1");
    case Box::None: break;
    }
    return nullptr;
}

bool TFormUrunKayit2::updating() const { return m_kaydet->text() == Guncelle; }

// The box's own sheet takes precedence over the window's, so the colours change here while the
// font and height set for the window stay.
void TFormUrunKayit2::paintBarcodeBox(bool focused)
{
    // Green while the barcode is being typed, red once the focus left it; yellow type on both.
    m_barcode->setStyleSheet(QStringLiteral("QLineEdit#seriNumarasi { background: %1; color: #ffff00; }")
                                 .arg(focused ? QStringLiteral("#008000") : QStringLiteral("#ff0000")));
}

bool TFormUrunKayit2::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_barcode) {
        if (event->type() == QEvent::FocusIn)
            paintBarcodeBox(true);
        else if (event->type() == QEvent::FocusOut)
            paintBarcodeBox(false);
    }
    // The base result is returned at the end, so the key still reaches the box after it has been
    // acted on here.
    if (event->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(event)->key();
        if (watched == m_barcode)
            seriNumarasiKeyDown(k);
        else if (watched == m_search && isEnter(k))
            Label21Click();
    }
    return QWidget::eventFilter(watched, event);
}

void TFormUrunKayit2::keyPressEvent(QKeyEvent* event)
{
    // Esc closes only when it reaches the window itself: a box's keys are not previewed.
    QWidget* focused = focusWidget();
    // A line edit passes an unused Esc on to its parent, so Esc pressed in a box arrives here too;
    // the focus check is what keeps it from closing the window.
    if (event->key() == Qt::Key_Escape && (!focused || focused == this)) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TFormUrunKayit2::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    activateWindow();
    m_barcode->setFocus();
}

// Shows the product and switches to updating. The barcode box is left to the caller, because a
// change there would reset m_barkodArandi; the stock in and out boxes are not touched either.
void TFormUrunKayit2::fill(const ProductRecord::Product& p)
{
    box(Box::Name)->setText(p.urunAdi);
    box(Box::Stock)->setText(plain(p.stock));
    box(Box::Cost)->setText(p.cost.toPlainText());
    box(Box::Price1)->setText(p.price1.toPlainText());
    box(Box::Price2)->setText(p.price2.toPlainText());
    m_loaded->setText(QString::number(p.urunNo));
    m_kaydet->setText(Guncelle);
}

// Enter in an empty box moves on to the name, and Enter on a barcode already looked up does
// nothing, so edits in the other boxes are not overwritten. A barcode that is not found also leads
// to the name, with the save mode and the loaded number left as they were.
void TFormUrunKayit2::seriNumarasiKeyDown(int key)
{
    if (!isEnter(key))
        return;
    if (m_barcode->text().isEmpty()) {
        box(Box::Name)->setFocus();
        return;
    }
    if (m_barkodArandi)
        return;
    try {
        const auto p = ProductRecord::byBarcode(m_model.baglanti(), m_barcode->text());
        // Set after the query, so a lookup that failed with a DataError can be repeated with Enter
        // on the same barcode.
        m_barkodArandi = true;
        if (p)
            fill(*p);
        else
            box(Box::Name)->setFocus();
    } catch (const DataError& e) {
        Messages::show(e.message());
    }
}

// Setting the text raises textChanged, which clears m_barkodArandi, and the lookup then runs as
// for a typed Enter. If the box held the same text already, no signal comes and a finished lookup
// is not repeated.
void TFormUrunKayit2::loadBarcode(const QString& barcode)
{
    m_barcode->setText(barcode);
    seriNumarasiKeyDown(Qt::Key_Return);
}

void TFormUrunKayit2::kaydetClick()
{
    ProductRecord::Entry e;
    e.update = updating();
    // An empty label reads as 0, which is what a new product carries into the save.
    e.urunNo = m_loaded->text().toLongLong();
    e.barcode = m_barcode->text();
    e.name = box(Box::Name)->text();
    e.stockIn = box(Box::StockIn)->text();
    e.stockOut = box(Box::StockOut)->text();
    e.stock = box(Box::Stock)->text();
    e.cost = box(Box::Cost)->text();
    e.price1 = box(Box::Price1)->text();
    e.price2 = box(Box::Price2)->text();
    e.user = HostWindow::userName(m_owner);
    ProductRecord::SaveResult r;
    try {
        r = ProductRecord::save(m_model.baglanti(), e, Clock::now());
    } catch (const DataError& error) {
        Messages::show(error.message());
        return;
    }
    // A refused entry leaves the boxes as typed. The result names the box to go to, and a barcode
    // is selected there so that the next one typed replaces it.
    if (!r.saved) {
        Messages::show(r.message);
        if (QLineEdit* b = box(r.focus)) {
            b->setFocus();
            if (r.focus == Box::Barcode)
                b->selectAll();
        }
        return;
    }
    // The shared product list shows the row as stored now.
    m_model.baglanti().touch(QStringLiteral("Urunler"));
    // When the barcode has not changed since its lookup, the reload further down returns at once,
    // so the new balance has to be written here.
    if (e.update && !e.stock.isEmpty())
        box(Box::Stock)->setText(r.stock);
    Messages::show(r.message);
    try {
        // After an addition fill() turns the window to updating with the new number, so a second
        // press of the save key updates this product instead of adding it once more.
        if (!e.update) {
            // The product just added, as the lookup would load it.
            if (const auto p = ProductRecord::byNumber(m_model.baglanti(), r.urunNo)) {
                fill(*p);
                m_barkodArandi = true;
            }
        } else {
            seriNumarasiKeyDown(Qt::Key_Return);
        }
    } catch (const DataError& error) {
        Messages::show(error.message());
    }
    // Cleared after a save, so that the next one does not book the same stock movement again.
    box(Box::StockIn)->clear();
    box(Box::StockOut)->clear();
}

void TFormUrunKayit2::TemizleClick()
{
    // Caption and number go back together, so the next save adds a product. The chosen design, its
    // tick and the label count are kept for the next product.
    m_kaydet->setText(Kaydet);
    m_loaded->clear();
    for (Box b :
         {Box::Name, Box::Price2, Box::Stock, Box::Cost, Box::Price1, Box::Barcode, Box::StockIn, Box::StockOut})
        box(b)->clear();
    m_search->clear();
    m_barcode->setFocus();
    m_barkodArandi = false;
}

void TFormUrunKayit2::BitBtn3Click()
{
    try {
        QString error;
        const auto next = ProductRecord::nextBarcode(m_model.baglanti(), Settings::read(Ayar::SonOlusanBarkod), &error);
        if (!next) {
            Messages::show(error);
            return;
        }
        // Stored before the product is entered, so the number counts as used even if no product is
        // saved under it, and the next press starts from there.
        Settings::write(Ayar::SonOlusanBarkod, *next);
        loadBarcode(*next);
    } catch (const DataError& e) {
        Messages::show(e.message());
    }
}

void TFormUrunKayit2::BitBtn4Click()
{
    // The label is printed for the number in m_loaded, which is the loaded product's only while
    // updating.
    if (!updating()) {
        Messages::show(QStringLiteral("Lütfen Önce Bir Ürün verisini çekin."));
        return;
    }
    // The count is read as every quantity box is: a count too large for a print job is refused,
    // never dropped to one label; an empty box or 0 prints one.
    qint64 copies = 1;
    if (!m_copies->text().isEmpty()) {
        AmountInput::Rule count = AmountInput::WholeQuantity;
        // Nine digits allow at most 999,999,999, which is below the int limit of 2,147,483,647, so
        // the int(copies) further down cannot overflow.
        count.maxWholeDigits = 9;
        const AmountInput::Reading typed = AmountInput::read(m_copies->text(), count);
        if (!typed) {
            Messages::show(typed.message);
            m_copies->setFocus();
            return;
        }
        copies = std::max<qint64>(1, typed.value->wholePart());
    }
    Reports::runShowingErrors([&] {
        // The loaded product alone, whatever the shared product list holds.
        Dataset product(m_model.baglanti(), QStringLiteral("Urunler"));
        product.setBaseFilter(Filter().eq(QStringLiteral("UrunNo"), m_loaded->text().toLongLong()));
        product.open();
        if (m_designs->currentIndex() >= 0)
            loadedLabelDesign() = m_designs->currentText();
        Reports::printLabels(m_model, loadedLabelDesign(), Settings::read(Ayar::BarkodYazicisiEitherKey), int(copies),
                             this, &product);
    });
}

void TFormUrunKayit2::listDesigns()
{
    m_designs->clear();
    m_designs->addItems(Reports::designFileNames());
    // Adding entries to an empty combo box selects the first one; -1 takes that back, so no design
    // counts as chosen until the operator picks one.
    m_designs->setCurrentIndex(-1);
}

// Qt has changed the tick by the time clicked arrives, so isChecked() is the new state. Unticking
// removes a stored name; ticking stores the design selected at that moment, and choosing another
// one later does not change it.
void TFormUrunKayit2::CheckBox1Click()
{
    try {
        const QString stored = Settings::read(Ayar::UrunEkleBarkod);
        if (!stored.isEmpty() && !m_remember->isChecked()) {
            Settings::remove(Ayar::UrunEkleBarkod);
            Messages::show(QStringLiteral("Barkod tasarımı hatırlama, devre dışı bırakıldı."));
            m_rememberCaption->setText(QStringLiteral("HATIRLA"));
        }
        if (!m_remember->isChecked())
            return;
        if (m_designs->currentIndex() >= 0) {
            Settings::write(Ayar::UrunEkleBarkod, m_designs->currentText());
            Messages::show(QStringLiteral("Harika! Artık barkod tasarımını hatırlayacağız."));
            m_rememberCaption->setText(QStringLiteral("UNUT"));
        } else {
            Messages::show(QStringLiteral("Lütfen Önce Bir Barkod Tasarımı Seçiniz."));
            // Unticked again; that click would find nothing stored and end.
            m_remember->setChecked(false);
        }
    } catch (const DataError& e) {
        Messages::show(e.message());
    }
}

void TFormUrunKayit2::BitBtn8Click()
{
    const QString t = m_copies->text();
    // An empty box starts at 1; otherwise 4 becomes 5. Text that is no number reads as 0 and so
    // becomes 1.
    m_copies->setText(t.isEmpty() ? QStringLiteral("1") : QString::number(t.toLongLong() + 1));
}

// Counts down no further than 1: 3 becomes 2, while 1 stays, because 0 would fail the test.
void TFormUrunKayit2::BitBtn9Click()
{
    const QString t = m_copies->text();
    if (t.isEmpty())
        m_copies->setText(QStringLiteral("1"));
    else if (t.toLongLong() - 1 >= 1)
        m_copies->setText(QString::number(t.toLongLong() - 1));
}

void TFormUrunKayit2::Label426Click() { search(QStringLiteral("UrunAdi")); }
void TFormUrunKayit2::Label21Click() { search(QStringLiteral("SeriNumarasi")); }

// A single or exact hit is loaded through its barcode, just as if it had been typed. Several hits
// by name open the picker on the same text; several by barcode ask for a narrower search. Once
// something has been searched the box is cleared, whatever the outcome, a DataError included.
void TFormUrunKayit2::search(const QString& column)
{
    const QString text = m_search->text();
    if (text.isEmpty()) {
        Messages::show(QStringLiteral("LÜTFEN ARAMAK İÇİN ÖNCE BİR ŞEYLER YAZIN."));
        return;
    }
    try {
        const ProductRecord::SearchResult r = ProductRecord::search(m_model.baglanti(), column, text);
        switch (r.kind) {
        case ProductRecord::SearchResult::Kind::Exact:
        case ProductRecord::SearchResult::Kind::One: loadBarcode(r.barcode); break;
        case ProductRecord::SearchResult::Kind::None:
            Messages::show(QStringLiteral("Bu Şekilde Kaydedilmiş Ürün Bulunamadı."));
            break;
        case ProductRecord::SearchResult::Kind::Many:
            if (column == QLatin1String("UrunAdi")) {
                BitBtn5Click();
                // BitBtn5Click() has just put the new picker into m_picker; the check covers a
                // picker that is gone again.
                if (auto* picker = m_picker.data())
                    picker->searchName(text);
            } else {
                Messages::show(QStringLiteral("Bu Şekilde Kaydedilmiş birden falza Ürün bulundu.\n"
                                              " Lütfen daha belirleyici şekilde tekrar arayınız.."));
            }
            break;
        }
    } catch (const DataError& e) {
        Messages::show(e.message());
    }
    m_search->clear();
}

void TFormUrunKayit2::Label22Click() { close(); }

void TFormUrunKayit2::BitBtn5Click()
{
    auto* picker = new TFormURUN_LISTESI(this, m_model);
    m_picker = picker;
    picker->show();
    // The mode must be the name of one of the picker's mode boxes. tick() disables this window,
    // and the picker enables it before it calls takeProduct(), which can then work on the boxes as
    // usual.
    picker->tick(QStringLiteral("URUNEKLE2"), {this, [this](const ProductRecord::Product& p) { takeProduct(p); }});
    picker->roundOutline();
}

void TFormUrunKayit2::takeProduct(const ProductRecord::Product& p)
{
    // The barcode box changes, so its next Enter reads the product again.
    m_barcode->setText(p.seriNumarasi);
    fill(p);
}

void TFormUrunKayit2::BitBtn21Click()
{
    auto* report = new TformUrunlereGoreS2(m_owner, this, m_model);
    report->show();
    // A barcode is handed on only when a product is loaded; otherwise the report opens with no
    // product chosen from here.
    if (updating())
        report->showBarcode(m_barcode->text());
}

// The box and the window are held through QPointer, so a callback that comes after either is
// destroyed does nothing. With thenLoad the pad's end counts as Enter in the barcode box and
// starts the lookup.
void TFormUrunKayit2::openPad(const QString& mode, QLineEdit* target, bool thenLoad)
{
    auto* pad = new TFormTUTARGIR(this);
    pad->show();
    InputTarget t;
    t.text = [target = QPointer<QLineEdit>(target)](const QString& value) {
        if (target)
            target->setText(value);
    };
    if (thenLoad)
        t.done = [self = QPointer<TFormUrunKayit2>(this)] {
            if (self)
                self->seriNumarasiKeyDown(Qt::Key_Return);
        };
    pad->tick(mode, t);
    Touch::roundCorners(pad, 7, 27);
}

// Writes back through the same kind of guarded pointer as the pad, but sets no done callback: a
// text typed for the search box waits there until a search key is pressed.
void TFormUrunKayit2::openKeyboard(const QString& mode, QLineEdit* target)
{
    InputTarget t;
    t.window = this;
    t.text = [target = QPointer<QLineEdit>(target)](const QString& value) {
        if (target)
            target->setText(value);
    };
    TFormKlavye::open(this, m_model, mode, t);
}

// The barcode pad alone asks for a lookup when it is done; the others just put their value in the
// box.
void TFormUrunKayit2::BitBtn11Click() { openPad(QStringLiteral("UrunKayit2BARKOD"), m_barcode, true); }
void TFormUrunKayit2::BitBtn12Click() { openPad(QStringLiteral("UrunKayit2MIKTAR"), box(Box::StockIn)); }
void TFormUrunKayit2::BitBtn20Click() { openPad(QStringLiteral("UrunKayit2MIKTAR2"), box(Box::StockOut)); }
void TFormUrunKayit2::BitBtn13Click() { openPad(QStringLiteral("UrunKayit2AFIYAT"), box(Box::Cost)); }
void TFormUrunKayit2::BitBtn14Click() { openPad(QStringLiteral("UrunKayit2SFIYAT1"), box(Box::Price1)); }
void TFormUrunKayit2::BitBtn15Click() { openPad(QStringLiteral("UrunKayit2SFIYAT2"), box(Box::Price2)); }
void TFormUrunKayit2::BitBtn10Click() { openKeyboard(QStringLiteral("UrunKayit2STOKADI"), box(Box::Name)); }
void TFormUrunKayit2::BitBtn17Click() { openKeyboard(QStringLiteral("UrunKayit2ARA"), m_search); }

void TFormUrunKayit2::closeEvent(QCloseEvent* event)
{
    // deleteLater() lets the event finish first, so a second close can arrive before the window is
    // gone; the flag makes the owner's release and the deletion happen once. The owner is enabled
    // before it is activated, as a disabled window cannot take input.
    if (!m_closed) {
        m_closed = true;
        if (m_owner) {
            m_owner->setEnabled(true);
            m_owner->activateWindow();
        }
        deleteLater();
    }
    event->accept();
}
