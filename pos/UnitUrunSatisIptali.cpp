#include "UnitUrunSatisIptali.h"

#include "Clock.h"
#include "DataModel.h"
#include "Dataset.h"
#include "DatasetModel.h"
#include "DateBox.h"
#include "Messages.h"
#include "OutsideKeyboard.h"
#include "ReceiptPrints.h"
#include "ReceiptWindowLook.h"
#include "ReportCatalog.h"
#include "ReportError.h"
#include "Screen.h"
#include "TillReturn.h"
#include "TillSale.h"
#include "Touch.h"
#include "TouchGrid.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QStringListModel>
#include <QVBoxLayout>

namespace {

// The window is drawn for a 1147-pixel screen and grows with it.
constexpr int DesignWidth = 1147;
// Names offered at a time while a name is typed: typing on narrows them.
constexpr int OfferedNames = 50;

bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

QLabel* heading(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setProperty("heading", true);
    return l;
}

} // namespace

TformUrunSatisIptali* TformUrunSatisIptali::open(QWidget* mainWindow, QWidget* till, DataModel& model)
{
    auto* w = new TformUrunSatisIptali(mainWindow, till, model);
    w->show();
    w->activateWindow();
    w->m_satistan->setChecked(true);
    return w;
}

TformUrunSatisIptali::TformUrunSatisIptali(QWidget* mainWindow, QWidget* till, DataModel& model)
    : QWidget(nullptr), m_main(mainWindow), m_till(till), m_model(model)
{
    setObjectName(QStringLiteral("formUrunSatisIptali"));
    setWindowTitle(QStringLiteral("Stok İade Satış İptali"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_StyledBackground);
    // The main window frees what it owns.
    if (mainWindow)
        connect(mainWindow, &QObject::destroyed, this, [this] { delete this; });

    Database& db = model.baglanti();
    m_receipts = new Dataset(db, QStringLiteral("Satislar"), this);
    m_receipts->setObjectName(QStringLiteral("tableSatislar"));
    m_receipts->setSort({{QStringLiteral("SatisNo"), true}});
    m_lines = new Dataset(db, QStringLiteral("SatilanUrunler"), this);
    m_lines->setObjectName(QStringLiteral("dsSatilanUrunler"));
    m_lines->setSort({{QStringLiteral("UrunSatisNo"), false}});
    m_lines->setBaseFilter(Filter().eq(QStringLiteral("SatisNo"), -1));
    m_lines->open();

    const QRect area = Screen::area();
    build(Screen::layoutWidth(), area.height());

    const QSize size(Touch::roundHalfEven(area.width() * 0.98), Touch::roundHalfEven(area.height() * 0.92));
    setGeometry(QRect(area.center() - QPoint(size.width() / 2, size.height() / 2), size));
    ensurePolished();
    layout()->activate();
    // Fiş No, Cari No, Tarih, Saat, Toplam Tutar, İndirim; Stok No, Stok Adı, Adet, Tutar: in
    // these proportions across the whole grid, so that no heading or time is cut short.
    const auto whole = [](QList<int> shares) {
        int sum = 0;
        for (int v : shares)
            sum += v;
        for (int& v : shares)
            v = int(Touch::roundHalfEven(qint64(v) * 9900, sum));
        return shares;
    };
    // The time's share taken from the total's, whose column has room to spare: a time with its
    // seconds fits a 1024-pixel screen.
    // Where ten-digit amounts do not fit, the type steps down a little before a figure is cut.
    m_receiptGrid->setColumnShares(TouchGrid::ColumnShares{whole({1194, 1324, 2000, 1290, 2163, 1298}), {}, false, 9});
    m_lineGrid->setColumnShares(TouchGrid::ColumnShares{whole({1294, 5388, 988, 1741}), {}, false, 9});

    fillNames();
    m_from->setDate(Clock::today().addDays(-30));
    m_to->setDate(Clock::today());
    connect(m_receipts, &Dataset::currentChanged, this, &TformUrunSatisIptali::tableSatislarAfterScroll);
    connect(m_receipts, &Dataset::changed, this, &TformUrunSatisIptali::tableSatislarAfterScroll);
    m_receipts->open();
    tableSatislarAfterScroll();
}

void TformUrunSatisIptali::build(int sw, int sh)
{
    const ReceiptWindowLook::Sizes s = ReceiptWindowLook::sizes(sw, sh, DesignWidth, 9, 8);
    setStyleSheet(ReceiptWindowLook::sheet(objectName(), s, sw, DesignWidth));

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(s.margin, s.margin, s.margin, s.margin);
    root->setSpacing(s.margin);

    auto* top = new QGridLayout;
    top->setHorizontalSpacing(s.margin);
    top->setVerticalSpacing(2);
    m_name = new QComboBox(this);
    m_name->setObjectName(QStringLiteral("comboMusteriAdi"));
    Touch::makeEditable(m_name);
    m_name->setInsertPolicy(QComboBox::NoInsert);
    m_name->setMaxVisibleItems(12);
    m_number = new QLineEdit(this);
    m_number->setObjectName(QStringLiteral("Edit1"));
    m_amount = new QLineEdit(this);
    m_amount->setObjectName(QStringLiteral("Edit2"));
    m_from = new DateBox(QStringLiteral("tarih1"), this);
    m_to = new DateBox(QStringLiteral("tarih2"), this);
    const QList<QPair<QString, QWidget*>> boxes{
        {"Cari Adı", m_name}, {"Fiş No", m_number}, {"Tutar", m_amount}, {"Başlangıç", m_from}, {"Bitiş", m_to}};
    const int stretch[] = {4, 2, 2, 2, 2};
    for (int i = 0; i < boxes.size(); ++i) {
        top->addWidget(new QLabel(boxes[i].first, this), 0, i);
        top->addWidget(boxes[i].second, 1, i);
        top->setColumnStretch(i, stretch[i]);
    }
    int column = int(boxes.size());
    const QList<std::tuple<QString, QString, void (TformUrunSatisIptali::*)()>> searchKeys{
        {"Label16", "TARİH\r\nFİLTRELE", &TformUrunSatisIptali::Label16Click},
        {"Label15", "TEMİZLE", &TformUrunSatisIptali::Label15Click},
        {"Label9", "KLAVYE", &TformUrunSatisIptali::Label9Click}};
    for (const auto& [name, caption, slot] : searchKeys) {
        auto* key = new TouchButton(name, caption, this);
        key->setMinimumWidth(Touch::scaled(112, sw, DesignWidth));
        connect(key, &QPushButton::clicked, this, slot);
        top->addWidget(key, 0, column, 2, 1);
        top->setColumnStretch(column++, 1);
    }
    root->addLayout(top);

    auto* lists = new QHBoxLayout;
    lists->setSpacing(s.margin);
    auto* left = new QVBoxLayout;
    left->addWidget(heading(QStringLiteral("KAYITLI (SON) FİŞLER"), this));
    m_receiptGrid = new TouchGrid(QStringLiteral("DBGrid1"), this);
    ReceiptWindowLook::setUpGrid(m_receiptGrid, s);
    m_receiptGrid->setDatasetModel(new ReceiptWindowLook::ReceiptRowsModel(m_receipts,
                                                                           {{"SatisNo", "Fiş No"},
                                                                            {"MusteriNo", "Cari No"},
                                                                            {"SatisTarihi", "Tarih"},
                                                                            {"SatisSaati", "Saat"},
                                                                            {"ToplamTutar", "Toplam Tutar"},
                                                                            {"Kazanc", "İndirim"}},
                                                                           m_receiptGrid));
    left->addWidget(m_receiptGrid, 1);
    // The receipts' six columns with two ten-digit amounts take a little more than the lines',
    // whose product name can give way beyond its start.
    lists->addLayout(left, 13);
    auto* right = new QVBoxLayout;
    right->addWidget(heading(QStringLiteral("FİŞ DETAY"), this));
    m_lineGrid = new TouchGrid(QStringLiteral("DBGrid2"), this);
    ReceiptWindowLook::setUpGrid(m_lineGrid, s);
    m_lineGrid->setDatasetModel(new ReceiptWindowLook::ReceiptRowsModel(
        m_lines, {{"UrunNo", "Stok No"}, {"UrunAdi", "Stok Adı"}, {"BirimAdedi", "Adet"}, {"UrunSatisTutari", "Tutar"}},
        m_lineGrid));
    m_lineGrid->setCentredColumn(2);
    right->addWidget(m_lineGrid, 1);
    lists->addLayout(right, 9);
    root->addLayout(lists, 1);

    auto* keys = new QHBoxLayout;
    keys->setSpacing(s.margin / 2);
    const QList<std::tuple<QString, QString, void (TformUrunSatisIptali::*)()>> returnKeys{
        {"Label14", "SEÇİLİ STOK\r\nİADE AL", &TformUrunSatisIptali::Label14Click},
        {"Label12", "FİŞİ İADE\r\nAL", &TformUrunSatisIptali::Label12Click},
        {"Label11", "FİŞİ İADE AL\r\nYAZDIR", &TformUrunSatisIptali::Label11Click},
        {"Label17", "İADE AL\r\nDEĞİŞİM YAP", &TformUrunSatisIptali::Label17Click},
        {"Label10", "SEÇİLİ FİŞİ\r\nYAZDIR", &TformUrunSatisIptali::Label10Click},
        {"Label13", "DEĞİŞİM FİŞİ\r\nVER", &TformUrunSatisIptali::Label13Click},
        {"Kapat", "KAPAT", &TformUrunSatisIptali::KapatClick}};
    int panel = 1;
    for (const auto& [name, caption, slot] : returnKeys) {
        const auto [p, key] =
            ReceiptWindowLook::keyPanel(this, panel++, name, caption, s, 2, name == QLatin1String("Kapat"));
        connect(key, &QPushButton::clicked, this, slot);
        keys->addWidget(p, 1);
        m_panels << p;
    }
    root->addLayout(keys);

    m_satistan = new QCheckBox(QStringLiteral("satistan"), this);
    m_satistan->setObjectName(QStringLiteral("satistan"));
    m_satistan->hide();
    connect(m_satistan, &QCheckBox::toggled, this, [this](bool on) {
        if (on && m_till)
            m_till->setEnabled(false);
    });

    // A name is taken when it is chosen from the list or the typing is finished, not at every
    // letter (a half-typed name matches nobody and would be cleared). Leaving the box without a
    // change takes nothing. Leaving it changed re-filters the list before the operator has seen
    // it: no receipt is current then, unless the tap that left the box lands on a receipt still
    // listed (the grid takes the one it showed under the finger), so a return acts only on a
    // receipt the operator tapped and saw marked.
    connect(m_name, &QComboBox::activated, this, &TformUrunSatisIptali::comboMusteriAdiChange);
    connect(m_name->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        QWidget* now = QApplication::focusWidget();
        takeTypedName(now != m_name && !m_name->isAncestorOf(now));
    });
    connect(m_number, &QLineEdit::textEdited, this, &TformUrunSatisIptali::Edit1Change);
    connect(m_amount, &QLineEdit::textEdited, this, &TformUrunSatisIptali::Edit2Change);
    m_number->installEventFilter(this);
    m_amount->installEventFilter(this);
}

void TformUrunSatisIptali::fillNames()
{
    // The box holds its empty first item; names are offered as they are typed, from the database.
    m_name->clear();
    m_name->addItem(QString());
    m_names = new QStringListModel(this);
    auto* completer = new QCompleter(m_names, m_name);
    // The database has chosen the names already, by Turkish case rules that QCompleter lacks.
    completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    completer->setMaxVisibleItems(12);
    // Set on the line itself: the box's own completer would look the chosen name up among its
    // items, which are not the names.
    m_name->lineEdit()->setCompleter(completer);
    connect(m_name->lineEdit(), &QLineEdit::textEdited, this, &TformUrunSatisIptali::offerNames);
    connect(completer, qOverload<const QString&>(&QCompleter::activated), this, [this](const QString& name) {
        m_name->setEditText(name);
        comboMusteriAdiChange();
    });
    m_name->setCurrentIndex(0);
}

void TformUrunSatisIptali::offerNames(const QString& typed)
{
    QStringList names;
    try {
        names = TillReturn::customerNamesContaining(m_model.baglanti(), typed, OfferedNames);
    } catch (const DataError& e) {
        Messages::show(e.message());
    }
    m_names->setStringList(names);
    QCompleter* completer = m_name->lineEdit()->completer();
    if (names.isEmpty())
        completer->popup()->hide();
    else
        completer->complete();
}

void TformUrunSatisIptali::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ReceiptWindowLook::roundWindow(this);
    for (QWidget* p : m_panels)
        ReceiptWindowLook::roundPanel(p, 4, 17);
}

bool TformUrunSatisIptali::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && (watched == m_number || watched == m_amount)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (watched == m_number)
            Edit1KeyDown(key);
        else
            Edit2KeyDown(key);
        if (key == Qt::Key_Down)
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TformUrunSatisIptali::tableSatislarAfterScroll()
{
    // The detail follows the selected receipt; an empty list shows no lines.
    const qint64 receipt = m_receipts->hasCurrent() ? m_receipts->integer(QStringLiteral("SatisNo")) : -1;
    if (m_lines->baseFilter().conditions().value(0).value == QVariant(receipt))
        return;
    m_lines->setBaseFilter(Filter().eq(QStringLiteral("SatisNo"), receipt));
    m_lines->requery();
}

void TformUrunSatisIptali::comboMusteriAdiChange()
{
    if (m_resetting)
        return;
    const auto taken = qScopeGuard([this] { m_nameTaken = m_name->currentText().trimmed(); });
    const QString text = m_name->currentText().trimmed();
    try {
        if (text.isEmpty()) {
            m_customer.reset();
            // An empty box lists the receipts without a customer.
            m_receipts->applyFilter(Filter().eq(QStringLiteral("MusteriNo"), 0));
            return;
        }
        const QList<qint64> found = customersNamed(m_model.baglanti(), text, 1);
        if (found.isEmpty()) {
            // Cleared, the box is an empty box again.
            m_customer.reset();
            m_name->setEditText(QString());
            m_name->setFocus();
            m_receipts->applyFilter(Filter().eq(QStringLiteral("MusteriNo"), 0));
            return;
        }
        m_customer = found.first();
        const QString stored = m_model.dataset(QStringLiteral("tableMusteriler"))
                                   .lookup(QStringLiteral("MusteriNo"), found.first(), QStringLiteral("AdiSoyadi"))
                                   .toString();
        if (m_name->currentText() != stored)
            m_name->setEditText(stored);
        m_receipts->applyFilter(Filter().eq(QStringLiteral("MusteriNo"), found.first()));
    } catch (const DataError& e) {
        Messages::show(e.message());
    }
}

void TformUrunSatisIptali::search(QLineEdit* box, const QString& column)
{
    if (m_resetting)
        return;
    const QString text = box->text();
    if (text.isEmpty()) {
        Label15Click();
        return;
    }
    try {
        // A search is a new selection in receipt order, whatever filter stood before. Closed while
        // it is set up, the list is searched once, when it opens on the new selection.
        m_receipts->reopen(Filter().contains(column, text), {{QStringLiteral("SatisNo"), false}});
    } catch (const DataError& e) {
        Messages::show(e.message());
    }
}

void TformUrunSatisIptali::Edit1Change() { search(m_number, QStringLiteral("SatisNo")); }
void TformUrunSatisIptali::Edit2Change() { search(m_amount, QStringLiteral("ToplamTutar")); }

void TformUrunSatisIptali::Edit1KeyDown(int key)
{
    if (key == Qt::Key_Down)
        m_receiptGrid->setFocus();
    else if (isEnter(key))
        Edit1Change();
}

void TformUrunSatisIptali::Edit2KeyDown(int key)
{
    if (key == Qt::Key_Down)
        m_receiptGrid->setFocus();
    else if (isEnter(key))
        Edit2Change();
}

void TformUrunSatisIptali::Label16Click()
{
    try {
        // Both days whole: the end day up to its last moment.
        m_receipts->applyFilterAtLast(
            Filter()
                .add(QStringLiteral("SatisTarihi"), Op::Ge, QDateTime(m_from->date(), QTime(0, 0)))
                .add(QStringLiteral("SatisTarihi"), Op::Lt, QDateTime(m_to->date().addDays(1), QTime(0, 0))));
    } catch (const DataError& e) {
        Messages::show(e.message());
    }
}

void TformUrunSatisIptali::Label15Click()
{
    m_resetting = true;
    m_from->setDate(Clock::today().addDays(-30));
    m_to->setDate(Clock::today());
    m_number->clear();
    m_amount->clear();
    m_name->setCurrentIndex(0);
    m_name->setEditText(QString());
    m_nameTaken.clear();
    m_customer.reset();
    try {
        m_receipts->reopen(Filter(), {{QStringLiteral("SatisNo"), true}});
    } catch (const DataError& e) {
        Messages::show(e.message());
    }
    m_resetting = false;
}

void TformUrunSatisIptali::Label9Click() { startOutsideKeyboard(); }

bool TformUrunSatisIptali::takeTypedName(bool leaving)
{
    if (m_name->currentText().trimmed() == m_nameTaken)
        return false;
    comboMusteriAdiChange();
    if (leaving && m_receipts->isOpen())
        m_receipts->clearCurrent();
    return true;
}

std::optional<qint64> TformUrunSatisIptali::selectedReceipt()
{
    // The keys take no focus: a name typed without Enter is taken here, as leaving the box takes
    // it, before any receipt is chosen. The list it shows then has none marked, so the key does
    // nothing until the operator taps one; a receipt no longer listed is never acted on.
    takeTypedName(true);
    m_receiptGrid->followGrid();
    if (!m_receipts->hasCurrent())
        return std::nullopt;
    return m_receipts->integer(QStringLiteral("SatisNo"));
}

void TformUrunSatisIptali::refreshAfterReturn(qint64 receipt)
{
    m_receipts->requery();
    m_receipts->locate(Filter().eq(QStringLiteral("SatisNo"), receipt));
    m_lines->requery();
    tableSatislarAfterScroll();
}

void TformUrunSatisIptali::Label14Click()
{
    if (!selectedReceipt())
        return;
    m_lineGrid->followGrid();
    if (!m_lines->hasCurrent())
        return;
    const qint64 line = m_lines->integer(QStringLiteral("UrunSatisNo"));
    const qint64 receipt = m_lines->integer(QStringLiteral("SatisNo"));
    try {
        const Money back = TillReturn::lineShare(m_model.baglanti(), line);
        if (!Messages::ask(TillReturn::askedAbout(TillReturn::lineQuestion(hasCustomer(), back), receipt),
                           TillReturn::CancelCaption))
            return;
        TillReturn::returnLine(m_model.baglanti(), line);
    } catch (const DataError& e) {
        Messages::show(e.message());
    }
    refreshAfterReturn(receipt);
}

void TformUrunSatisIptali::returnWhole(Whole how)
{
    const std::optional<qint64> receipt = selectedReceipt();
    if (!receipt)
        return;
    TillReturn::Result result;
    try {
        const Money back = TillReturn::receiptRemaining(m_model.baglanti(), *receipt);
        const bool asked =
            how == Whole::WithSlip
                ? Messages::ask(TillReturn::askedAbout(TillReturn::slipQuestion(hasCustomer(), back), *receipt),
                                TillReturn::ReturnCaption)
                : Messages::ask(TillReturn::askedAbout(TillReturn::receiptQuestion(hasCustomer(), back), *receipt),
                                TillReturn::CancelCaption);
        if (!asked)
            return;
        result = TillReturn::returnReceipt(m_model.baglanti(), *receipt, how == Whole::Exchange);
    } catch (const DataError& e) {
        Messages::show(e.message());
        refreshAfterReturn(*receipt);
        return;
    }
    refreshAfterReturn(*receipt);
    if (how == Whole::WithSlip) {
        try {
            ReceiptPrints::printReturnsReport(m_model, this, Reports::IadeFisi, TillReturn::slipRows(result));
        } catch (const ReportError& e) {
            Messages::show(e.message());
        }
    } else if (how == Whole::Exchange) {
        emit exchangeGiven(TillReturn::plainAmount(result.givenBack));
        close();
    }
}

void TformUrunSatisIptali::Label12Click() { returnWhole(Whole::Plain); }
void TformUrunSatisIptali::Label11Click() { returnWhole(Whole::WithSlip); }
void TformUrunSatisIptali::Label17Click() { returnWhole(Whole::Exchange); }

void TformUrunSatisIptali::Label10Click()
{
    const std::optional<qint64> receipt = selectedReceipt();
    if (!receipt)
        return;
    try {
        ReceiptPrints::printReturnsReport(m_model, this, Reports::SonFis,
                                          {TillReturn::copyRow(m_receipts->money(QStringLiteral("ToplamTutar")),
                                                               m_receipts->money(QStringLiteral("Kazanc")))},
                                          *receipt);
    } catch (const ReportError& e) {
        Messages::show(e.message());
    }
}

void TformUrunSatisIptali::Label13Click()
{
    const std::optional<qint64> receipt = selectedReceipt();
    if (!receipt)
        return;
    try {
        ReceiptPrints::printReturnsReport(m_model, this, Reports::DegisimFisi, {TillReturn::voucherRow(*receipt)});
    } catch (const ReportError& e) {
        Messages::show(e.message());
    }
}

void TformUrunSatisIptali::KapatClick() { close(); }

void TformUrunSatisIptali::closeEvent(QCloseEvent* event)
{
    if (!m_closed) {
        m_closed = true;
        if (m_satistan->isChecked() && m_till)
            m_till->setEnabled(true);
        deleteLater();
    }
    event->accept();
}
