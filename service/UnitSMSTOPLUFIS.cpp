/*
 * Collects orders by receipt number into a work table and sends the ready text to the customers
 * collected there. Two datasets drive the window: a double click in the orders grid adds a row to
 * the table through BulkSmsList, one in the list grid removes a row, and the list is then queried
 * again. Sending and the spreadsheet both walk the list dataset from its first row. Building the
 * window disables its owner and empties the table; closing enables the owner and empties the table
 * again. Two free functions compose the text and send it for a single order of the caller's
 * dataset.
 */
#include "UnitSMSTOPLUFIS.h"

#include "BulkSmsList.h"
#include "DataModel.h"
#include "KeyFilters.h"
#include "Messages.h"
#include "Screen.h"
#include "Spreadsheet.h"
#include "Touch.h"
#include "TouchGrid.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int DesignWidth = 1024;

const QString Orders = QStringLiteral("uretim_hizmet");
const QString List = QStringLiteral("TopluSMS");
const QString NoInternet =
    QStringLiteral("İnternet Bağlantınız olmadığı için SMS gönderme işleminizi gerçekleştiremiyoruz.");
const QString EmptyList = QStringLiteral("SMS GÖNDERİLECEKLR LİSTESİ BOŞ.");

// Becomes null by itself once the closed window has been deleted, so instance() never returns a
// dangling pointer.
QPointer<TFormSMSTOPLUFIS> current;

// Qt keeps override cursors on a stack, so every set needs its restore. The destructor gives it on
// each way out of the slot, also when a query throws.
struct WaitCursor
{
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

// Labels in the base type or larger, bold: read at arm's length.
QLabel* label(const QString& text, const char* role, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    // Null means no role: the property stays unset and no style rule that selects by role applies.
    if (role)
        l->setProperty("role", role);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

// Reads the current row of the settings, so a change there shows in the next text. The spaces add
// up: with the greeting on, "Ali" gives "Sayın Ali " and then another space before the message,
// two in all; with it off the text begins with one space. Any value other than 1 leaves the
// greeting out.
QString HazirSmsMetni(const DataModel& model, const QString& name, const QString& fisNo)
{
    Dataset& row = model.dataset(QStringLiteral("tableSMSAYARI"));
    QString text;
    if (row.integer(QStringLiteral("SMS_BITT_ISIM")) == 1)
        text = QStringLiteral("Sayın ") + name + QLatin1Char(' ');
    return text + QLatin1Char(' ') + row.text(QStringLiteral("SMS_MESAJ_BITTI")) + QStringLiteral("  Fiş No :") + fisNo;
}

// Works on the current row of the caller's dataset and does not move it; the caller must have
// placed it on the order meant. The text is composed before the send and the gateway's result is
// handed back unchanged.
SmsResult SeciliSiparisHazirSMS(const DataModel& model, Dataset& orders)
{
    const QString text =
        HazirSmsMetni(model, orders.text(QStringLiteral("MusteriAdi")), orders.text(QStringLiteral("HizmetNo")));
    return SmsGonder(model, orders.text(QStringLiteral("MusteriTelefon")), text, SmsNotice::SMS_OK_UYARI);
}

TFormSMSTOPLUFIS::TFormSMSTOPLUFIS(QWidget* owner, DataModel& model) : QWidget(nullptr), m_model(model), m_owner(owner)
{
    // A top-level window: as a child it would be disabled along with the order search.
    setUpToolWindow(this, QStringLiteral("FormSMSTOPLUFIS"), QStringLiteral("SMS TOPLU FİŞ "));
    // Closing deletes the window, which also clears the pointer behind instance() and frees the
    // datasets and widgets it owns.
    setAttribute(Qt::WA_DeleteOnClose);
    // Sizes for a finger: a minimum set in code would give way to the skin's smaller one.
    setStyleSheet(QStringLiteral("QLineEdit { min-height: 44px; }"
                                 "QPushButton[touch=\"true\"] { min-height: 44px; }"
                                 "QPushButton[role=\"action\"] { min-height: 56px; }"));
    // Without a parent nothing else would delete this window when its owner goes. Passing this as
    // the context drops the connection if this window is deleted first.
    if (m_owner)
        connect(m_owner, &QObject::destroyed, this, [this] { delete this; });

    // Each dataset is a child of the window and belongs to it alone, so the filters and sorts set
    // below do not touch a dataset of another window.
    m_orders = new Dataset(model.baglanti(), Orders, this);
    m_orders->setSort({{QStringLiteral("HizmetNo")}});
    m_orders->open();
    m_list = new Dataset(model.baglanti(), List, this);
    m_list->open();

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(12, 12, 12, 12);
    root->setSpacing(10);
    auto* panes = new QHBoxLayout;
    panes->setSpacing(16);
    root->addLayout(panes, 1);

    // Builds one half of the window, top to bottom: banner, search row, grid, note. The halves
    // stand side by side in the order of the calls. Only the search box and the clear button are
    // returned, as the rest needs no further wiring; the window owns them all.
    auto pane = [this, panes](const QString& title, const char* searchName, const char* clearName, QTableView* grid,
                              const QString& note) {
        auto* v = new QVBoxLayout;
        v->setSpacing(6);
        auto* banner = label(title, "banner", this);
        banner->setAlignment(Qt::AlignCenter);
        v->addWidget(banner);
        auto* row = new QHBoxLayout;
        row->addWidget(label(QStringLiteral("Fiş No : "), nullptr, this));
        auto* search = new QLineEdit(this);
        search->setObjectName(QString::fromLatin1(searchName));
        installRakamTusuFiltrele(search);
        row->addWidget(search, 1);
        auto* clear = new TouchButton(QString::fromLatin1(clearName), QStringLiteral("X"), this);
        clear->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        clear->setFixedSize(56, 44);
        row->addWidget(clear);
        v->addLayout(row);
        v->addWidget(grid, 1);
        auto* n = label(note, nullptr, this);
        n->setWordWrap(true);
        v->addWidget(n);
        panes->addLayout(v, 1);
        return std::pair{search, clear};
    };

    m_ordersGrid = TouchGrid::list(QStringLiteral("DBGrid1"), m_orders,
                                   {{QStringLiteral("HizmetNo"), QStringLiteral("Fiş No")},
                                    {QStringLiteral("MusteriAdi"), QStringLiteral("Adı Soyadı")}},
                                   this);
    m_ordersGrid->setCentredColumn(0);
    m_listGrid = TouchGrid::list(QStringLiteral("DBGrid2"), m_list,
                                 {{QStringLiteral("KaraListe"), QStringLiteral("Fiş No")},
                                  {QStringLiteral("MusteriAdiSoyadi"), QStringLiteral("Adı Soyadı")}},
                                 this);
    // The number whole, the name the rest; scroll bars for a finger.
    TouchGrid::ColumnFit fit;
    // Column 1 is the name in both grids, so one fit serves the two.
    fit.stretch = {1};
    for (TouchGrid* grid : {m_ordersGrid, m_listGrid}) {
        grid->setColumnFit(fit);
        grid->setFingerScrollBars();
    }
    auto [ordersSearch, ordersClear] = pane(QStringLiteral("FİŞLER"), "Edit1", "SpeedButton1", m_ordersGrid,
                                            QStringLiteral("NOT: Çift Tıklayarak Fiş Ekleyiniz."));
    auto [listSearch, listClear] = pane(QStringLiteral("SMS GÖNDERİLECEKLER"), "Edit2", "SpeedButton2", m_listGrid,
                                        QStringLiteral("NOT: Çift Tıklayarak Fiş çıkarınız."));
    // The search boxes are kept because the slots read and clear them later; the clear buttons are
    // needed only for the connections below.
    m_ordersSearch = ordersSearch;
    m_listSearch = listSearch;

    auto* bar = new QHBoxLayout;
    bar->setSpacing(10);
    auto* send = new TouchButton(QStringLiteral("Button1"), QStringLiteral("SMS GÖNDER"), this);
    auto* toSheet =
        new TouchButton(QStringLiteral("Button2"), QStringLiteral("SMS GÖNDERİLECEKLERİ EXCELE AKTAR"), this);
    auto* close = new TouchButton(QStringLiteral("Button3"), QStringLiteral("KAPAT"), this);
    for (TouchButton* b : {send, toSheet, close})
        b->setProperty("role", "action");
    bar->addWidget(send, 2);
    bar->addWidget(toSheet, 4);
    bar->addWidget(close, 2);
    root->addLayout(bar);

    connect(m_ordersSearch, &QLineEdit::returnPressed, this, [this] { Edit1KeyDown(Qt::Key_Return); });
    connect(m_listSearch, &QLineEdit::returnPressed, this, [this] { Edit2KeyDown(Qt::Key_Return); });
    connect(ordersClear, &QPushButton::clicked, this, &TFormSMSTOPLUFIS::SpeedButton1Click);
    connect(listClear, &QPushButton::clicked, this, &TFormSMSTOPLUFIS::SpeedButton2Click);
    connect(m_ordersGrid, &QAbstractItemView::doubleClicked, this, &TFormSMSTOPLUFIS::DBGrid1DblClick);
    connect(m_listGrid, &QAbstractItemView::doubleClicked, this, &TFormSMSTOPLUFIS::DBGrid2DblClick);
    connect(send, &QPushButton::clicked, this, &TFormSMSTOPLUFIS::Button1Click);
    connect(toSheet, &QPushButton::clicked, this, &TFormSMSTOPLUFIS::Button2Click);
    connect(close, &QPushButton::clicked, this, &TFormSMSTOPLUFIS::Button3Click);

    const QRect avail = Screen::area();
    const int sw = Screen::layoutWidth();
    // The design size is scaled by the layout width but never exceeds the screen's area less a
    // margin: an area of 800 x 600 allows at most 776 x 552.
    resize(std::min(avail.width() - 24, Touch::scaled(900, sw, DesignWidth)),
           std::min(avail.height() - 48, Touch::scaled(620, sw, DesignWidth)));
    // Centres on the available area, which need not start at 0,0. For a width of 900 in an area of
    // 1024 from x = 0 the left edge is 511 - 449 = 62.
    move(avail.center() - rect().center());

    // Last, because it empties and queries the list and so needs the dataset and grid made above.
    FormCreate();
}

// The constructor has already disabled the owner and emptied the table when the window is shown,
// so it comes up with its list prepared.
TFormSMSTOPLUFIS* TFormSMSTOPLUFIS::open(QWidget* owner, DataModel& model)
{
    current = new TFormSMSTOPLUFIS(owner, model);
    current->show();
    return current;
}

TFormSMSTOPLUFIS* TFormSMSTOPLUFIS::instance() { return current; }

void TFormSMSTOPLUFIS::FormCreate()
{
    if (m_owner)
        m_owner->setEnabled(false);
    emptyList();
}

// The whole table, not only the rows the list shows: nothing of this list may reach another
// window that works on the same table.
void TFormSMSTOPLUFIS::emptyList()
{
    try {
        BulkSmsList::clear(m_model.baglanti());
    } catch (const DataError& e) {
        Messages::show(e.message(), Messages::DefaultCaption, Messages::Icon::Warning);
    }
    // Outside the try, so it also runs after a failed clear: the grid then shows what the table
    // really holds.
    m_list->requery();
}

// Any other key is ignored, so typing alone starts no query. The number is matched as a part, not
// as a whole: "12" finds 12, 312 and 1205.
void TFormSMSTOPLUFIS::Edit1KeyDown(int key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    WaitCursor wait;
    m_orders->setBaseFilter(Filter().contains(QStringLiteral("HizmetNo"), m_ordersSearch->text()));
    m_orders->setSort({{QStringLiteral("HizmetNo")}});
    m_orders->requery();
}

void TFormSMSTOPLUFIS::Edit2KeyDown(int key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    WaitCursor wait;
    m_list->setBaseFilter(Filter().contains(QStringLiteral("KaraListe"), m_listSearch->text()));
    m_list->setSort({{QStringLiteral("KaraListe")}});
    m_list->requery();
}

void TFormSMSTOPLUFIS::SpeedButton1Click()
{
    m_ordersSearch->clear();
    m_orders->setBaseFilter(Filter());
    m_orders->setSort({{QStringLiteral("HizmetNo")}});
    m_orders->requery();
}

// Lifts the search and sorts by name, whereas a search in this list sorts by receipt number.
void TFormSMSTOPLUFIS::SpeedButton2Click()
{
    m_listSearch->clear();
    m_list->setBaseFilter(Filter());
    m_list->setSort({{QStringLiteral("MusteriAdiSoyadi")}});
    m_list->requery();
}

void TFormSMSTOPLUFIS::DBGrid1DblClick()
{
    // The fields below are read from the dataset's current row, so it is first brought to the row
    // of the grid.
    m_ordersGrid->followGrid();
    if (!m_orders->hasCurrent())
        return;
    const QString fisNo = m_orders->text(QStringLiteral("HizmetNo"));
    try {
        const qint64 added = BulkSmsList::add(m_model.baglanti(), m_orders->text(QStringLiteral("MusteriAdi")),
                                              m_orders->text(QStringLiteral("MusteriTelefon")), fisNo);
        // Zero is taken as nothing added: the list stays as it is and no message is shown.
        // Otherwise the value is the key of the new row, which is made current after the query.
        if (added == 0)
            return;
        m_list->requery();
        m_list->moveToKey(added);
    } catch (const DataError& e) {
        Messages::show(e.message(), Messages::DefaultCaption, Messages::Icon::Warning);
    }
}

// The position is taken before the removal and reused after it. With five rows counted from 0,
// removing row 2 leaves the old row 3 at position 2. Removing the last, row 4, gives min(4, 3) =
// 3, the new last row. If it was the only row, min(0, -1) passes -1.
void TFormSMSTOPLUFIS::DBGrid2DblClick()
{
    m_listGrid->followGrid();
    if (!m_list->hasCurrent())
        return;
    try {
        // The row that followed the removed one becomes current.
        const int row = m_list->recNo();
        BulkSmsList::remove(m_model.baglanti(), m_list->integer(QStringLiteral("NO")));
        m_list->requery();
        m_list->moveTo(std::min(row, m_list->recordCount() - 1));
    } catch (const DataError& e) {
        Messages::show(e.message(), Messages::DefaultCaption, Messages::Icon::Warning);
    }
}

void TFormSMSTOPLUFIS::Button1Click()
{
    // One check for the whole list; the sends below do not ask again.
    if (!InternetBaglantisiVarMi()) {
        Messages::show(NoInternet);
        return;
    }
    struct Recipient
    {
        QString telefon, mesaj;
    };
    // Numbers and texts are copied before the first send, so the run does not depend on where the
    // list's cursor stands while messages go out. The rows are those of the list's current query,
    // so a search in force narrows the run too.
    QList<Recipient> recipients;
    for (m_list->first(); !m_list->eof(); m_list->next())
        recipients.append({m_list->text(QStringLiteral("Telefon")),
                           HazirSmsMetni(m_model, m_list->text(QStringLiteral("MusteriAdiSoyadi")),
                                         m_list->text(QStringLiteral("KaraListe")))});
    for (const Recipient& r : std::as_const(recipients)) {
        const SmsResult result = SmsGonder(m_model, r.telefon, r.mesaj, SmsNotice::None, false);
        // A failed send (told by the sender) ends the run: the rows after it are not sent.
        if (result.outcome != SmsResult::Outcome::Replied)
            break;
    }
}

void TFormSMSTOPLUFIS::Button2Click()
{
    if (m_list->recordCount() == 0) {
        Messages::show(EmptyList);
        return;
    }
    Spreadsheet::Export job;
    job.what = QStringLiteral("SMSGonderilecekler");
    // One step for each row and a last one that finds the end. With two rows the first call writes
    // the headings and sheet row 3, the second row 4, the third returns false.
    job.steps = m_list->recordCount() + 1;
    // The lambda keeps its own sheet row between calls. Zero marks the first call, which writes
    // the headings to row 2, rewinds the list and goes straight on to the first record in row 3.
    job.step = [list = m_list, row = 0](Spreadsheet::Writer& sheet) mutable {
        if (row == 0) {
            sheet.setText(2, 1, QStringLiteral("FİŞ NO"));
            sheet.setText(2, 2, QStringLiteral("MÜŞTERİ ADI SOYADI"));
            sheet.setText(2, 3, QStringLiteral("TELEFON NUMARASI"));
            list->first();
            row = 3;
        }
        // Tested before writing, since the step before may have moved past the last record.
        if (list->eof())
            return false;
        sheet.setWholeText(row, 1, list->text(QStringLiteral("KaraListe")));
        sheet.setText(row, 2, list->text(QStringLiteral("MusteriAdiSoyadi")));
        sheet.setText(row, 3, list->text(QStringLiteral("Telefon")));
        list->next();
        ++row;
        return true;
    };
    Spreadsheet::exportAndOpen(job, this);
}

void TFormSMSTOPLUFIS::Button3Click() { close(); }

void TFormSMSTOPLUFIS::FormClose()
{
    // A further close event must not empty the table a second time, when another window may
    // already be working on it.
    if (m_closed)
        return;
    m_closed = true;
    // The owner is enabled before the table is emptied, so trouble with the table cannot leave it
    // locked.
    if (m_owner)
        m_owner->setEnabled(true);
    emptyList();
}

void TFormSMSTOPLUFIS::closeEvent(QCloseEvent* event)
{
    FormClose();
    event->accept();
}
