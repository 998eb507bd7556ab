/*
 * Searches the orders and works on the rows found: text messages, a spreadsheet and a printed
 * report. One dataset, m_orders, feeds the grid and those actions, so they see the list as it is
 * filtered at that moment. Filtering has two layers: a text search sets the base filter and
 * queries again, while a quantity, amount or date range is laid over that result. A new text
 * search or a reset drops the range first. The constructor builds the widgets, connects them and
 * calls FormCreate last.
 */
#include "UnitSIPARISARAMA.h"

#include "AmountInput.h"
#include "Clock.h"
#include "DataModel.h"
#include "DateBox.h"
#include "KeyFilters.h"
#include "Messages.h"
#include "ReceiptPrinting.h"
#include "ReportCatalog.h"
#include "ReportError.h"
#include "Screen.h"
#include "SmsGateway.h"
#include "Spreadsheet.h"
#include "Touch.h"
#include "TouchGrid.h"
#include "TrText.h"
#include "UnitSMSTOPLUFIS.h"

#include <QApplication>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The screen width for which the window's width of 1000 is meant; Screen::scaled receives both.
constexpr int DesignWidth = 1024;
const QString Orders = QStringLiteral("uretim_hizmet");
const QString HizmetNo = QStringLiteral("HizmetNo");
const QString NoOrders = QStringLiteral("Lütfen Önce Hizmet Ekleyiniz.");

// Holds the wait cursor for a scope. Qt stacks override cursors, so each one set needs one
// restore, and the destructor gives it even when an exception leaves the scope.
struct WaitCursor
{
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

// Built on first use and kept; the amount boxes and spinValue share it so that both write the
// decimal comma.
const QLocale& turkish()
{
    static const QLocale locale(QLocale::Turkish, QLocale::Turkey);
    return locale;
}

// The box's value exactly as it shows it (two decimals), never through a binary fraction: its
// digits without thousands dots, read as every amount box is.
Money spinValue(QDoubleSpinBox* box)
{
    // Takes in digits typed but not yet committed, so a range key pressed straight after typing
    // uses what the box shows.
    box->interpretText();
    QLocale digits = turkish();
    // Without this 1234.5 would be written as "1.234,50"; with it the reader gets "1234,50".
    digits.setNumberOptions(QLocale::OmitGroupSeparator);
    // A text that cannot be read as an amount counts as zero.
    return AmountInput::read(digits.toString(box->value(), 'f', box->decimals()), AmountInput::Price)
        .value.value_or(Money());
}

// Labels in the base type, bold: read at arm's length.
QLabel* caption(const QString& text, QWidget* parent)
{
    return Touch::caption(text, parent, Qt::AlignLeft | Qt::AlignVCenter, Touch::CaptionType::Bold);
}

void showError(const QString& text) { Messages::show(text, Messages::DefaultCaption, Messages::Icon::Warning); }

} // namespace

TFormSiparisArama::TFormSiparisArama(QWidget* mainWindow, DataModel& model)
    : SoleOwnedWindow(mainWindow, model, QStringLiteral("FormSiparisArama"), QStringLiteral("SİPARİŞ ARAMA"))
{
    // Sizes for a finger: a minimum set in code would give way to the skin's smaller one. The
    // spin keys sit either side of the value, each as large as a key.
    setStyleSheet(Touch::largeControlsSheet() +
                  QStringLiteral("QLineEdit, QDateEdit { min-height: 44px; }"
                                 "QDateEdit::drop-down { width: 44px; }"
                                 "QPushButton[touch=\"true\"] { min-height: 46px; }"
                                 "QPushButton[role=\"action\"] { min-height: 60px; }"
                                 "QFrame[role=\"range\"] { border: 1px solid #9db3a0; border-radius: 6px; }"));

    // The window's own dataset on the orders table: its filters, sort and current row are set here
    // and do not go through the model's named datasets.
    m_orders = new Dataset(model.baglanti(), Orders, this);
    m_orders->setObjectName(QStringLiteral("tableUretimHizmet"));
    m_orders->setSort({{HizmetNo}});
    m_orders->open();

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(10, 10, 10, 10);
    root->setSpacing(8);

    // The three text searches.
    auto* searches = new QHBoxLayout;
    searches->setSpacing(8);
    const char* const editNames[] = {"Edit1", "Edit2", "Edit3"};
    const QString editCaptions[] = {QStringLiteral("Fiş No :"), QStringLiteral("Müşteri Adı :"),
                                    QStringLiteral("Telefon :")};
    // Widths in proportion 2 to 4 to 3, the customer name getting the largest share.
    const int editStretch[] = {2, 4, 3};
    for (int i = 0; i < 3; ++i) {
        m_edit[i] = new QLineEdit(this);
        m_edit[i]->setObjectName(QString::fromLatin1(editNames[i]));
        searches->addWidget(caption(editCaptions[i], this));
        searches->addWidget(m_edit[i], editStretch[i]);
    }
    // Only the receipt number and telephone boxes get this key filter; the name box has to take
    // letters.
    installRakamTusuFiltrele(m_edit[0]);
    installRakamTusuFiltrele(m_edit[2]);
    root->addLayout(searches);

    // The boxes of the four ranges: quantity and amount from and to, and two date ranges.
    for (int i = 0; i < 4; ++i) {
        m_spin[i] = new QDoubleSpinBox(this);
        m_spin[i]->setObjectName(QStringLiteral("sDecimalSpinEdit%1").arg(i + 1));
        m_spin[i]->setLocale(turkish());
        m_spin[i]->setDecimals(2);
        // The lower limit rules out negative bounds. Both ends start at zero, so a range key
        // pressed before anything is entered asks for values of exactly 0.
        m_spin[i]->setRange(0, 999999999.99);
        m_spin[i]->setSingleStep(1);
        m_spin[i]->setValue(0);
        m_spin[i]->setAlignment(Qt::AlignCenter);
        // The widest value the range allows would make the box wider than its place.
        m_spin[i]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        m_spin[i]->setMinimumWidth(150);
        // The date boxes work in pairs: 1 and 2 for the delivery date, 3 and 4 for the date the
        // order was given.
        m_date[i] = new DateBox(QStringLiteral("tarih%1").arg(i + 1), this);
    }
    // One line of the range frame: its key and the two boxes between which it searches.
    struct Range
    {
        const char* button;
        QString text;
        QWidget* from;
        QWidget* to;
    };
    // The amount line takes the fourth spin box as its start and the third as its end.
    // Button8Click passes them in the same order, so a change to one must be made in the other
    // too.
    const Range ranges[] = {{"Button7", QStringLiteral("Miktar Ara"), m_spin[0], m_spin[1]},
                            {"Button8", QStringLiteral("Tutar Ara"), m_spin[3], m_spin[2]},
                            {"Button9", QStringLiteral("Telimat Tarihi Ara"), m_date[0], m_date[1]},
                            {"Button10", QStringLiteral("Veriliş Tarihi Ara"), m_date[2], m_date[3]}};
    // One range a line: its key, then from and to.
    auto* frame = new QFrame(this);
    frame->setProperty("role", "range");
    auto* g = new QGridLayout(frame);
    g->setContentsMargins(6, 6, 6, 6);
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(4);
    // Kept by position because the connections further down pick the keys by index, in the order
    // of the table above.
    QPushButton* rangeButtons[4] = {};
    for (int i = 0; i < 4; ++i) {
        rangeButtons[i] = new TouchButton(QString::fromLatin1(ranges[i].button), ranges[i].text, frame);
        g->addWidget(rangeButtons[i], i, 0);
        g->addWidget(caption(QStringLiteral("Başlangıç"), frame), i, 1);
        g->addWidget(ranges[i].from, i, 2);
        g->addWidget(caption(QStringLiteral("Bitiş"), frame), i, 3);
        g->addWidget(ranges[i].to, i, 4);
    }
    // The key and the two boxes share the width 3 to 4 to 4; the label columns have no stretch and
    // keep their natural width.
    g->setColumnStretch(0, 3);
    g->setColumnStretch(2, 4);
    g->setColumnStretch(4, 4);
    root->addWidget(frame);

    m_grid = TouchGrid::list(QStringLiteral("DBGrid1"), m_orders,
                             {{HizmetNo, QStringLiteral("Fiş No")},
                              {QStringLiteral("MusteriAdi"), QStringLiteral("MusteriAdi")},
                              {QStringLiteral("MusteriTelefon"), QStringLiteral("Telefon")},
                              {QStringLiteral("ZelvakMiktari"), QStringLiteral("ZelvakMiktari")},
                              {QStringLiteral("TeslimatTarihi"), QStringLiteral("TeslimatTarihi")},
                              {QStringLiteral("VerilisTarihi"), QStringLiteral("VerilisTarihi")},
                              {QStringLiteral("Tutar"), QStringLiteral("Tutar")},
                              {QStringLiteral("SiparisNotu"), QStringLiteral("Siparis Notu")}},
                             this);
    {
        // Every number and date whole; the name and the note share what is left.
        TouchGrid::ColumnFit fit;
        // Positions in the column list above: 1 is the customer name, 7 the note. Moving or
        // inserting a column means changing these numbers as well.
        fit.stretch = {1, 7};
        fit.givesWay = {7};
        fit.smallestPointSize = 9;
        m_grid->setColumnFit(fit);
        m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        m_grid->setFingerScrollBars();
    }
    root->addWidget(m_grid, 1);

    // The actions on the list.
    auto* bar = new QHBoxLayout;
    bar->setSpacing(8);
    // A key of the bottom bar with the method it calls, so that one loop can build and connect the
    // whole row.
    struct Action
    {
        const char* name;
        QString text;
        void (TFormSiparisArama::*slot)();
        int stretch;
    };
    const Action actions[] = {
        {"Button6", QStringLiteral("Filtrlemeyi Temizle"), &TFormSiparisArama::Button6Click, 3},
        {"Button5", QStringLiteral("FİŞ NO'YA GÖRE\\r\\nTOPLU SMS GÖNDER"), &TFormSiparisArama::Button5Click, 4},
        {"Button4", QStringLiteral("RAPOR\\r\\nÇIKTISI"), &TFormSiparisArama::Button4Click, 2},
        {"Button3", QStringLiteral("EXCEL'E\\r\\nAKTAR"), &TFormSiparisArama::Button3Click, 2},
        {"Button2", QStringLiteral("SEÇİLİ\\r\\nSMS GÖNDER"), &TFormSiparisArama::Button2Click, 3},
        {"Button1", QStringLiteral("KAPAT"), &TFormSiparisArama::Button1Click, 2}};
    for (const Action& a : actions) {
        auto* b = new TouchButton(QString::fromLatin1(a.name), a.text, this);
        b->setProperty("role", "action");
        bar->addWidget(b, a.stretch);
        connect(b, &QPushButton::clicked, this, a.slot);
    }
    root->addLayout(bar);

    connect(rangeButtons[0], &QPushButton::clicked, this, &TFormSiparisArama::Button7Click);
    connect(rangeButtons[1], &QPushButton::clicked, this, &TFormSiparisArama::Button8Click);
    connect(rangeButtons[2], &QPushButton::clicked, this, &TFormSiparisArama::Button9Click);
    connect(rangeButtons[3], &QPushButton::clicked, this, &TFormSiparisArama::Button10Click);
    // The signal has no key code, so the lambda passes one that the handler accepts.
    connect(m_edit[0], &QLineEdit::returnPressed, this, [this] { Edit1KeyDown(Qt::Key_Return); });
    connect(m_edit[1], &QLineEdit::returnPressed, this, [this] { Edit2KeyDown(Qt::Key_Return); });
    connect(m_edit[2], &QLineEdit::returnPressed, this, [this] { Edit3KeyDown(Qt::Key_Return); });
    // Typing does not search; these handlers act only when a box has become empty.
    connect(m_edit[0], &QLineEdit::textChanged, this, &TFormSiparisArama::Edit1Change);
    connect(m_edit[1], &QLineEdit::textChanged, this, &TFormSiparisArama::Edit2Change);
    connect(m_edit[2], &QLineEdit::textChanged, this, &TFormSiparisArama::Edit3Change);

    Screen::fit(this, {Screen::scaled(1000, DesignWidth), 720}, {24, 48});

    // Comes last, when the window is fully built and connected.
    FormCreate();
}

void TFormSiparisArama::FormCreate() { holdMain(); }

// Starts a new query on one column and sorts by that column. It replaces the base filter, so the
// three text searches do not add up: searching a telephone after a name forgets the name.
void TFormSiparisArama::search(const QString& column, const QString& text)
{
    WaitCursor wait;
    try {
        // A range left from before would otherwise go on hiding rows of the new result.
        m_orders->setFiltered(false);
        // An empty text still asks for a value: rows without one in the column are left out.
        m_orders->setBaseFilter(Filter().contains(column, text));
        m_orders->setSort({{column}});
        m_orders->requery();
    } catch (const DataError& e) {
        showError(e.message());
    }
}

void TFormSiparisArama::Edit1KeyDown(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        search(HizmetNo, m_edit[0]->text());
}

void TFormSiparisArama::Edit2KeyDown(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        search(QStringLiteral("MusteriAdi"), m_edit[1]->text());
}

void TFormSiparisArama::Edit3KeyDown(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        search(QStringLiteral("MusteriTelefon"), m_edit[2]->text());
}

// Emptying the box brings the full list back at once, without Enter. It does so even if the list
// came from another box's search, since there is one filter for the three.
void TFormSiparisArama::Edit1Change()
{
    if (m_edit[0]->text().isEmpty())
        Button6Click();
}

void TFormSiparisArama::Edit2Change()
{
    if (m_edit[1]->text().isEmpty())
        Button6Click();
}

void TFormSiparisArama::Edit3Change()
{
    if (m_edit[2]->text().isEmpty())
        Button6Click();
}

// Returns to the state the constructor opened: no base filter, no range, sorted by receipt number.
// The texts and bounds in the boxes stay as they are.
void TFormSiparisArama::Button6Click()
{
    try {
        m_orders->setFiltered(false);
        m_orders->setBaseFilter(Filter());
        m_orders->setSort({{HizmetNo}});
        m_orders->requery();
    } catch (const DataError& e) {
        showError(e.message());
    }
}

// A range replaces the filter in force and narrows the rows of the current query.
void TFormSiparisArama::moneyRange(const QString& column, QDoubleSpinBox* from, QDoubleSpinBox* to)
{
    try {
        // Both bounds belong to the range: 10 to 20 keeps rows with 10,00 and with 20,00, while a
        // start above the end matches nothing. The bounds travel as Money inside the variant, so
        // they are compared without passing through a double.
        m_orders->applyFilter(Filter()
                                  .add(column, Op::Ge, QVariant::fromValue(spinValue(from)))
                                  .add(column, Op::Le, QVariant::fromValue(spinValue(to))));
    } catch (const DataError& e) {
        showError(e.message());
    }
}

void TFormSiparisArama::dateRange(const QString& column, QDateEdit* from, QDateEdit* to)
{
    try {
        // The columns hold a time as well as a date, so the range runs from the first day's
        // midnight to 23:59:59 of the last. The same day in both boxes therefore finds that whole
        // day.
        m_orders->applyFilter(Filter()
                                  .add(column, Op::Ge, TrText::wall(from->date(), QTime(0, 0, 0)))
                                  .add(column, Op::Le, TrText::wall(to->date(), QTime(23, 59, 59))));
    } catch (const DataError& e) {
        showError(e.message());
    }
}

void TFormSiparisArama::Button7Click() { moneyRange(QStringLiteral("ZelvakMiktari"), m_spin[0], m_spin[1]); }
// Start and end come from the fourth and the third spin box, matching their places in the frame.
void TFormSiparisArama::Button8Click() { moneyRange(QStringLiteral("Tutar"), m_spin[3], m_spin[2]); }
void TFormSiparisArama::Button9Click() { dateRange(QStringLiteral("TeslimatTarihi"), m_date[0], m_date[1]); }
void TFormSiparisArama::Button10Click() { dateRange(QStringLiteral("VerilisTarihi"), m_date[2], m_date[3]); }

// Asks for confirmation before anything else; a refusal leaves the list and the focus untouched.
void TFormSiparisArama::Button2Click()
{
    if (!Messages::confirm())
        return;
    // Must come before the message is prepared, which works from the dataset and not from the
    // grid.
    m_grid->followGrid();
    if (m_orders->isEmpty())
        return;
    // With messages switched off nothing is sent and nothing is reported; the focus still returns
    // to the receipt number box.
    if (isSmsOn(m_model))
        SeciliSiparisHazirSMS(m_model, *m_orders);
    m_edit[0]->setFocus();
}

// Exports the listed orders through a step function that is called repeatedly and writes one order
// per call. For two orders there are three steps: the first fills sheet rows 1 to 3, the second
// row 4, and the third finds the end and writes the totals in rows 5 and 6.
void TFormSiparisArama::Button3Click()
{
    if (m_orders->isEmpty()) {
        Messages::show(NoOrders);
        return;
    }
    Dataset& business = m_model.dataset(QStringLiteral("tableUreticiler"));
    Spreadsheet::Export job;
    job.what = QStringLiteral("SiparisArama");
    // One step per order and one more for the totals.
    job.steps = m_orders->recordCount() + 1;
    // The captured row number and sums live on between calls, which is why the lambda is mutable.
    // The business name is looked up once, when the lambda is made. The dataset is held by
    // pointer, so it must outlast the export.
    job.step = [orders = m_orders,
                name = business.lookup(QStringLiteral("UreticiNo"), 1, QStringLiteral("UreticiAdi")).toString(),
                row = 0, tutar = Money(), miktar = Money()](Spreadsheet::Writer& sheet) mutable {
        // Row 0 marks the first call: it writes the name and the headings, goes to the first order
        // and then carries on below to write that order in row 3.
        if (row == 0) {
            sheet.setText(1, 1, name);
            const QString headings[] = {QStringLiteral("FİŞ NO"),
                                        QStringLiteral("MÜŞTERİ ADI SOYADI"),
                                        QStringLiteral("TELEFON NUMARASI"),
                                        QStringLiteral("ZELVAK MİKTARI"),
                                        QStringLiteral("TESLİMAT TARİHİ"),
                                        QStringLiteral("VERİLİŞ TARİHİ"),
                                        QStringLiteral("TUTAR"),
                                        QStringLiteral("SİPARİŞ NOTU")};
            for (int c = 0; c < 8; ++c)
                sheet.setText(2, c + 1, headings[c]);
            orders->first();
            row = 3;
        }
        // No order is left: the totals go under the last row, and false ends the export.
        if (orders->eof()) {
            sheet.setText(row, 7, QStringLiteral("TOPLAM TUTAR:"));
            sheet.setNumber(row, 8, tutar);
            sheet.setText(row + 1, 7, QStringLiteral("TOPLAM ZELVAK MİKTARI:"));
            sheet.setNumber(row + 1, 8, miktar);
            return false;
        }
        sheet.setWhole(row, 1, orders->integer(HizmetNo));
        sheet.setText(row, 2, orders->text(QStringLiteral("MusteriAdi")));
        sheet.setText(row, 3, orders->text(QStringLiteral("MusteriTelefon")));
        sheet.setNumber(row, 4, orders->money(QStringLiteral("ZelvakMiktari")));
        sheet.setMoment(row, 5, orders->dateTime(QStringLiteral("TeslimatTarihi")));
        sheet.setMoment(row, 6, orders->dateTime(QStringLiteral("VerilisTarihi")));
        sheet.setNumber(row, 7, orders->money(QStringLiteral("Tutar")));
        sheet.setText(row, 8, orders->text(QStringLiteral("SiparisNotu")));
        // Summed as Money while the rows are written, so the totals cover exactly the orders on
        // the sheet.
        tutar += orders->money(QStringLiteral("Tutar"));
        miktar += orders->money(QStringLiteral("ZelvakMiktari"));
        // Moves on only after the last field of this order has been read; the next call relies on
        // the dataset standing on the following order or at the end.
        orders->next();
        ++row;
        return true;
    };
    Spreadsheet::exportAndOpen(job, this);
}

// Previews the report on the list as it is filtered and sorted now, because the job gets m_orders
// itself.
void TFormSiparisArama::Button4Click()
{
    Reports::ReportJob job;
    job.component = Reports::SiparisAramaRaporu;
    job.output = Reports::Output::Preview;
    // Lists go to the printer or PDF file the operator picks.
    job.choosePrinter = true;
    job.parent = this;
    // The key is the name under which the report finds its rows, so it has to match the report's
    // own dataset name.
    job.datasets.insert(QStringLiteral("frxDBDataset1"), m_orders);
    Reports::runShowingErrors([&] { Reports::runReport(m_model, job); }, Messages::Icon::Warning);
}

// Passes this window, not the main one, as the first argument, so the bulk message window is
// opened over the search.
void TFormSiparisArama::Button5Click() { TFormSMSTOPLUFIS::open(this, m_model); }

void TFormSiparisArama::Button1Click() { close(); }
