/*
 * Builds and runs the finance hub window: a searchable customer list, the selected customer's
 * movements, a quick-entry box, and keys to the collection, payment, statement and report windows.
 * It reads through two datasets of its own, m_customers and m_moves. A change of the current
 * customer passes through dSetMusterilerAfterScroll, which refreshes the name and balance and
 * narrows the movements. After a write the shared tableMusteriler is read again for the other
 * windows, and the hub's own lists for this one. The constructor opens the data, builds the
 * widgets and only then connects the dataset signals, because their handler uses those widgets.
 */
#include "UnitAylikOdemeler3.h"

#include "AccountsLook.h"
#include "CustomerColumns.h"
#include "CustomerRecords.h"
#include "DataError.h"
#include "DataModel.h"
#include "Dataset.h"
#include "DatasetModel.h"
#include "FittingLabel.h"
#include "GridMenu.h"
#include "Messages.h"
#include "Openers.h"
#include "PastReceipt.h"
#include "ReceiptPrinting.h"
#include "ReportError.h"
#include "Screen.h"
#include "Touch.h"
#include "TouchGrid.h"
#include "UnitCariHesapEkstresi3.h"
#include "UnitExcelSec.h"
#include "UnitOdeme3.h"
#include "UnitTahsilat3.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

const QString Customers = QStringLiteral("Musteriler");
const QString UpdateCaption = QStringLiteral("Güncelle");
const QString SaveCaption = QStringLiteral("Kaydet");
// The newest movement first.
const QList<SortKey> MovesOrder{{QStringLiteral("DetayliTarih"), true}, {QStringLiteral("no"), true}};

// The hub's design: 875 × 539 client pixels, scaled by the screen width.
constexpr int DesignWidth = 875;
constexpr int DesignHeight = 539;
constexpr int DesignScreenHeight = 768;

// Factor from the design's pixels to the screen's, chosen by width. A width of 1920 gives 1920 /
// 1147 = 1.674, which turns the 875 pixel design into 1465; 1024 gives 1.048 and 917. Widths below
// 1024, and 1025 to 1027, keep the design size.
double scaleFor(int w)
{
    // Wider screens keep the same scale as those up to 1976 pixels: the type and keys grow with the
    // width, and a window scaled by less (the width over 2247) would be smaller than on a 1920
    // screen and cut its headings.
    if (w >= 1028)
        return w / 1147.0;
    if (w == 1024)
        return 1024.0 / 977.0;
    return 1.0;
}

} // namespace

TformAylikOdemeler3::TformAylikOdemeler3(QWidget* owner, DataModel& model)
    : QWidget(nullptr), m_owner(owner), m_model(model)
{
    setObjectName(QStringLiteral("formAylikOdemeler3"));
    setWindowTitle(QStringLiteral("FİNANS"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // The window has no Qt parent, so this connection is what removes it together with its owner.
    if (owner)
        connect(owner, &QObject::destroyed, this, [this] { delete this; });

    m_customers = new Dataset(model.baglanti(), Customers, this);
    m_customers->setObjectName(QStringLiteral("dSetMusteriler"));
    m_customers->setSort({{QStringLiteral("AdiSoyadi"), false}});
    // Opened before the movements are set up, because followCustomer needs the current customer to
    // build their filter.
    m_customers->open();
    m_moves = new Dataset(model.baglanti(), QStringLiteral("cariHareketleri"), this);
    m_moves->setObjectName(QStringLiteral("tableCariHareketleri"));
    m_moves->setSort(MovesOrder);
    // Narrowed to the selected customer before anything shows it: unnarrowed, the first page
    // would sort every customer's movements.
    try {
        followCustomer();
    } catch (const DataError& e) {
        Messages::show(e.message());
    }
    m_moves->open();

    const QSize room = Screen::layoutSize();
    buildLayout(room.width(), room.height());
    FormCreate();
    connect(m_customers, &Dataset::currentChanged, this, &TformAylikOdemeler3::dSetMusterilerAfterScroll);
    connect(m_customers, &Dataset::changed, this, &TformAylikOdemeler3::dSetMusterilerAfterScroll);
    // The first row became current before the signals were connected, so the name and balance are
    // filled by a direct call.
    dSetMusterilerAfterScroll();
}

TformAylikOdemeler3::~TformAylikOdemeler3()
{
    // Cleared only while it still points here: deletion is delayed after closing, and a newer
    // window's entry must survive it.
    if (formAylikOdemeler3 == this)
        formAylikOdemeler3 = nullptr;
}

// Lays out five rows and two columns. Searches, customer list and hint fill rows 0 to 2 on the
// left, with the balance and quick entry beside them; the movements and the keys then run across
// both columns. Object names set here are used again further down to find the keys, so a renamed
// key has to be changed in both places.
void TformAylikOdemeler3::buildLayout(int sw, int sh)
{
    const AccountsLook::Sizes s = AccountsLook::sizesFor(sw, sh);
    AccountsLook::apply(this, s);

    // Gaps grow in height only as far as the screen is higher: what they take, the movements lose.
    const int rim = std::min(s.gap, Touch::scaled(6, sh, DesignScreenHeight));
    auto* root = new QGridLayout(this);
    root->setContentsMargins(s.gap * 2, rim * 2, s.gap * 2, rim * 2);
    root->setHorizontalSpacing(s.gap * 2);
    root->setVerticalSpacing(rim);

    // Left: the searches and the customer list.
    auto* search = new QGridLayout;
    search->setHorizontalSpacing(s.gap);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("musteriAdi"));
    m_phoneSearch = new QLineEdit(this);
    m_phoneSearch->setObjectName(QStringLiteral("Edit4"));
    search->addWidget(Touch::caption(QStringLiteral("Cari Adı :"), this), 0, 0);
    search->addWidget(m_name, 0, 1);
    search->addWidget(Touch::caption(QStringLiteral("Cari Tel :"), this), 1, 0);
    search->addWidget(m_phoneSearch, 1, 1);
    auto* clear = new TouchButton(QStringLiteral("BitBtn10"), QStringLiteral("Temizle"), this);
    clear->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    search->addWidget(clear, 0, 2, 2, 1);
    search->setColumnStretch(1, 1);
    root->addLayout(search, 0, 0);

    m_grid = new TouchGrid(QStringLiteral("DBGrid1"), this);
    AccountsLook::styleGrid(m_grid, s);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QList<DatasetModel::ColumnSpec> shown;
    // Columns without a hubCaption stay out of the list. FormCreate sets two width shares for what
    // is shown here, so the captions and the shares have to be changed together.
    for (const CustomerColumn& c : customerColumns())
        if (c.hubCaption)
            shown.append({QString::fromLatin1(c.column), QString::fromUtf8(c.hubCaption)});
    m_grid->setDatasetModel(new DatasetModel(m_customers, shown, m_grid));
    // The column index is looked up once and captured by value. A row is marked when the stored
    // BabaAdi value reads "1".
    const int blackList = m_customers->table().indexOf(QStringLiteral("BabaAdi"));
    m_grid->setMarkedRows(
        [this, blackList](int row) { return m_customers->storedAt(row, blackList).toString() == QLatin1String("1"); });
    root->addWidget(m_grid, 1, 0);
    auto* hint = new QLabel(QStringLiteral("NOT: Seçili Cari Sağ Tıklama ya da dokumatik ekranlarda basılı tutarak "
                                           "farklı seçeneklere ulaşabilirsiniz."),
                            this);
    hint->setWordWrap(true);
    // Two points smaller than the general text, but not below 9: a text size of 14 gives 12, a
    // size of 10 gives 9.
    hint->setStyleSheet(QStringLiteral("font-weight: normal; font-size: %1pt;").arg(std::max(s.text - 2, 9)));
    root->addWidget(hint, 2, 0);

    // Right: the balance and the quick entry.
    auto* right = new QVBoxLayout;
    right->setSpacing(s.gap);
    auto* balanceRow = new QHBoxLayout;
    auto* balanceCaption =
        new QLabel(Touch::caption(QStringLiteral("Seçili Cari\\r\\nTOPLAM BORÇ\\r\\n(Bakiye)")), this);
    balanceCaption->setAlignment(Qt::AlignCenter);
    balanceRow->addWidget(balanceCaption);
    m_balance = new FittingLabel(this);
    // The style sheet below selects by this name; if the two differ, the label loses its red box
    // and large type.
    m_balance->setObjectName(QStringLiteral("lBorc"));
    m_balance->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_balance->setStyleSheet(QStringLiteral("QLabel#lBorc { background: #d32f2f; color: #ffffff; font-size: %1pt; "
                                            "font-weight: bold; padding: 2px 8px; border-radius: 6px; }")
                                 .arg(s.text * 2));
    m_balance->setMinimumHeight(s.key);
    balanceRow->addWidget(m_balance, 1);
    right->addLayout(balanceRow);

    auto* quick = new QGroupBox(QStringLiteral("Hızlı Cari/Müşteri Ekle"), this);
    quick->setObjectName(QStringLiteral("GroupBox1"));
    auto* q = new QGridLayout(quick);
    // Room for the box's title above its first row.
    q->setContentsMargins(s.gap, s.text * 2, s.gap, s.gap);
    q->setHorizontalSpacing(s.gap);
    q->setVerticalSpacing(s.gap / 2);
    m_newName = new QLineEdit(quick);
    m_newName->setObjectName(QStringLiteral("Edit2"));
    m_newName->setMaxLength(50);
    // Button2Click puts the same 05 back, so the two places have to agree.
    m_newPhone = new QLineEdit(QStringLiteral("05"), quick);
    m_newPhone->setObjectName(QStringLiteral("Edit3"));
    m_newPhone->setMaxLength(30);
    m_address = new QPlainTextEdit(quick);
    m_address->setObjectName(QStringLiteral("Memo1"));
    m_address->setMaximumHeight(s.box * 3 / 2);
    m_note = new QLineEdit(quick);
    m_note->setObjectName(QStringLiteral("Edit5"));
    m_note->setMaxLength(255);
    q->addWidget(Touch::caption(QStringLiteral("Cari Adı :"), quick), 0, 0);
    q->addWidget(m_newName, 0, 1, 1, 2);
    q->addWidget(Touch::caption(QStringLiteral("Telefon :"), quick), 1, 0);
    q->addWidget(m_newPhone, 1, 1, 1, 2);
    q->addWidget(Touch::caption(QStringLiteral("Adres :"), quick), 2, 0);
    q->addWidget(m_address, 2, 1, 1, 2);
    q->addWidget(Touch::caption(QStringLiteral("NOT :"), quick), 3, 0);
    q->addWidget(m_note, 3, 1, 1, 2);
    // The caption of this key is also its mode. Button1Click changes an existing customer while it
    // reads UpdateCaption and adds a new one otherwise; C1Click sets that caption and Button2Click
    // restores SaveCaption. Any other text put on the key would make it add.
    m_save = new TouchButton(QStringLiteral("Button1"), SaveCaption, quick);
    auto* fresh = new TouchButton(QStringLiteral("Button2"), QStringLiteral("Yeni Cari"), quick);
    q->addWidget(m_save, 4, 1);
    q->addWidget(fresh, 4, 2);
    q->setColumnStretch(1, 1);
    q->setColumnStretch(2, 1);
    right->addWidget(quick);
    // Hidden label that carries the number of the customer being edited from C1Click to
    // Button1Click.
    m_changing = new QLabel(this);
    m_changing->setObjectName(QStringLiteral("Label10"));
    m_changing->hide();
    right->addStretch(1);
    root->addLayout(right, 0, 1, 3, 1);

    // Below: the movements and the keys.
    m_movesGrid = new TouchGrid(QStringLiteral("DBGrid2"), this);
    AccountsLook::styleGrid(m_movesGrid, s);
    // These eight columns are matched by position with the eight shares in FormCreate, where index
    // 2, the note, is the one that gives way. A column added or moved here needs the same change
    // there.
    m_movesGrid->setDatasetModel(new DatasetModel(m_moves,
                                                  {{"DetayliTarih", "Tarih"},
                                                   {"HareketTipi", "Hareket"},
                                                   {"Aciklama", "Açıklama"},
                                                   {"Alacak", "Alınan"},
                                                   {"Borc", "Verilen"},
                                                   {"Bakiye", "Bakiye"},
                                                   {"islemTipi", "İşlem Tipi"},
                                                   {"SatisNo", "SatisNo"}},
                                                  m_movesGrid));
    m_movesGrid->setCentredColumn(1);
    root->addWidget(m_movesGrid, 3, 0, 1, 2);
    // Spare height goes 2 to 3 to the customer list and the movements, spare width 11 to 9 to the
    // left and right side. Of 1000 spare pixels in height, about 400 go to the list and 600 to the
    // movements.
    root->setRowStretch(1, 2);
    root->setRowStretch(3, 3);
    root->setColumnStretch(0, 11);
    root->setColumnStretch(1, 9);

    auto* keys = new QHBoxLayout;
    keys->setSpacing(s.gap);
    // Each pair is an object name, by which the slot is connected below, and the caption. The keys
    // stand in this order and have equal stretch.
    for (const auto& [name, text] : QList<QPair<QString, QString>>{{"BitBtn2", "TAHSİLAT\\r\\n(AL)"},
                                                                   {"BitBtn3", "ÖDEME\\r\\n(VER)"},
                                                                   {"BitBtn6", "CARİ EKSTRE\\r\\n(DETAY)"},
                                                                   {"BitBtn7", "CARİ \\r\\nTAHSİLAT/ÖDEME\\r\\nRAPORU"},
                                                                   {"BitBtn9", "CARİ\\r\\nSATIŞ\\r\\nRAPORU"},
                                                                   {"BitBtn5", "EXCEL"},
                                                                   {"BitBtn1", "CARİ SİL"},
                                                                   {"kapat", "KAPAT"}}) {
        auto* key = new TouchButton(name, text, this);
        key->setMinimumHeight(s.key + s.box / 2);
        keys->addWidget(key, 1);
    }
    AccountsLook::makeRed(findChild<QPushButton*>(QStringLiteral("kapat")));
    root->addLayout(keys, 4, 0, 1, 2);

    m_customerMenu = new QMenu(this);
    m_customerMenu->setObjectName(QStringLiteral("PopupMenu1"));
    const auto item = [this](QMenu* menu, const char* name, const QString& text, void (TformAylikOdemeler3::*slot)()) {
        QAction* a = menu->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, slot);
    };
    item(m_customerMenu, "K1", QStringLiteral("Kara Listeye Al"), &TformAylikOdemeler3::K1Click);
    item(m_customerMenu, "K2", QStringLiteral("Kara Listeden Çıkar"), &TformAylikOdemeler3::K2Click);
    item(m_customerMenu, "C1", QStringLiteral("Cari Düzenle"), &TformAylikOdemeler3::C1Click);
    m_movementMenu = new QMenu(this);
    m_movementMenu->setObjectName(QStringLiteral("PopupMenu2"));
    item(m_movementMenu, "F1", QStringLiteral("Fiş'i Tekrar Yazdır"), &TformAylikOdemeler3::F1Click);
    for (QMenu* menu : {m_customerMenu, m_movementMenu})
        menu->setStyleSheet(QStringLiteral("QMenu { font-size: %1pt; } QMenu::item { padding: %2px %3px; }")
                                .arg(s.text)
                                .arg(s.gap * 2)
                                .arg(s.gap * 4));
    // Each GridMenu makes itself a child of its grid, so no pointer is kept and it is destroyed
    // with the grid.
    new GridMenu(m_grid, m_customerMenu);
    new GridMenu(m_movesGrid, m_movementMenu);

    // findChild returns null for a name that no key bears, and connect then only warns at run
    // time. A misspelled name therefore compiles and leaves a key that does nothing.
    const auto onClick = [this](const char* name, void (TformAylikOdemeler3::*slot)()) {
        connect(findChild<QPushButton*>(QString::fromLatin1(name)), &QPushButton::clicked, this, slot);
    };
    onClick("BitBtn10", &TformAylikOdemeler3::BitBtn10Click);
    onClick("Button1", &TformAylikOdemeler3::Button1Click);
    onClick("Button2", &TformAylikOdemeler3::Button2Click);
    onClick("BitBtn1", &TformAylikOdemeler3::BitBtn1Click);
    onClick("BitBtn2", &TformAylikOdemeler3::BitBtn2Click);
    onClick("BitBtn3", &TformAylikOdemeler3::BitBtn3Click);
    onClick("BitBtn6", &TformAylikOdemeler3::BitBtn6Click);
    onClick("BitBtn7", &TformAylikOdemeler3::BitBtn7Click);
    onClick("BitBtn9", &TformAylikOdemeler3::BitBtn9Click);
    onClick("BitBtn5", &TformAylikOdemeler3::BitBtn5Click);
    onClick("kapat", &TformAylikOdemeler3::kapatClick);
    // The spreadsheet choice belongs to another window; without it the key stays disabled.
    findChild<QPushButton*>(QStringLiteral("BitBtn5"))
        ->setEnabled(Openers::hasFactory(QStringLiteral("TFormExcelSec")));
    // textEdited is emitted for the user's typing but not for setText, so the name that
    // dSetMusterilerAfterScroll writes into the box starts no search.
    connect(m_name, &QLineEdit::textEdited, this, &TformAylikOdemeler3::musteriAdiChange);
    connect(m_phoneSearch, &QLineEdit::textEdited, this, &TformAylikOdemeler3::Edit4Change);
    connect(m_grid, &QAbstractItemView::doubleClicked, this, &TformAylikOdemeler3::DBGrid1DblClick);

    // The design's width scaled; its height the screen's but for a narrow rim, so that the movements
    // get every row the screen has room for (a wider screen of the same height has larger type and
    // keys, and would otherwise show fewer).
    const double f = scaleFor(sw);
    // On a screen of 1920 by 1080 with a rim of 8, the width is 1465 and the height the larger of
    // 902 and 1064.
    AccountsLook::centre(this, Touch::roundHalfEven(DesignWidth * f),
                         std::max(Touch::roundHalfEven(DesignHeight * f), sh - 2 * rim));
}

// Called by the constructor after buildLayout, for the settings that depend on the finished sizes
// of the grids.
void TformAylikOdemeler3::FormCreate()
{
    // Polishing applies the style sheet's fonts and activating the layout settles the geometry.
    // Both have to come before the column shares and rowsOnScreen, which would otherwise go by
    // sizes that are not final.
    ensurePolished();
    layout()->activate();
    // Shares are relative: 6230 of 9314 in total is about 67 percent for the first column and
    // leaves 33 for the second.
    m_grid->setColumnShares({6230, 3084});
    // The note gives way to the figures, dates and kinds; then the type steps down a little.
    m_movesGrid->setColumnShares(
        TouchGrid::ColumnShares{{1929, 1656, 2007, 1345, 1267, 1325, 1200, 800}, {2}, false, 9});
    // Disabling the owner makes the hub behave like a modal window; FormClose enables it again.
    if (m_owner)
        m_owner->setEnabled(false);
    // Sorted since it was made: sorting it again would read its rows once more.
    if (m_moves->sort() != MovesOrder)
        m_moves->setSort(MovesOrder);
    // The movements are read again on every key of a search: a screen of them (and one beyond,
    // so that the grid does not ask for more at once), however many the customer has.
    static_cast<DatasetModel*>(m_movesGrid->model())->setPage(m_movesGrid->rowsOnScreen() + 1);
}

void TformAylikOdemeler3::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    activateWindow();
}

// Returns 0 when no customer is current; customerWritten tests for that before it tries to find
// the row again.
qint64 TformAylikOdemeler3::selectedNumber()
{
    return m_customers->hasCurrent() ? m_customers->integer(QStringLiteral("MusteriNo")) : 0;
}

QString TformAylikOdemeler3::selectedName() { return m_customers->text(QStringLiteral("AdiSoyadi")); }

Money TformAylikOdemeler3::selectedBalance() { return m_customers->money(QStringLiteral("ToplamBorc")); }

bool TformAylikOdemeler3::listIsEmpty() { return !m_customers->hasCurrent(); }

// Shows the message and returns true when the list has no current row, so that a slot can stop at
// once. Slots that should stay silent in that case, such as C1Click and the double click, use
// listIsEmpty instead.
bool TformAylikOdemeler3::noCustomerChosen()
{
    if (!listIsEmpty())
        return false;
    Messages::show(NoCustomerText);
    return true;
}

// Brings the name box, the balance and the movements in line with the current customer. It runs on
// the dataset's signals and is also called directly after a reload, so it has to bear being run
// several times for one change.
void TformAylikOdemeler3::dSetMusterilerAfterScroll()
{
    try {
        // While the name box has the focus it serves as the search, and the selected customer's
        // name must not replace what is being typed.
        if (!m_name->hasFocus()) {
            m_name->setText(selectedName());
            Touch::showStart(m_name);
        }
        m_balance->setText(selectedBalance().toText());
        followCustomer();
    } catch (const DataError& e) {
        Messages::show(e.message());
    }
}

// Filters the movements again only if the number differs from the last one applied or no filter is
// set yet, which spares a read when a reload ends on the same customer. New movements of that same
// customer therefore do not come in this way; customerWritten requeries m_moves for them.
void TformAylikOdemeler3::followCustomer()
{
    const QString number = m_customers->hasCurrent() ? QString::number(selectedNumber()) : QString(QLatin1String(""));
    if (!m_moves->isFiltered() || number != m_movesFor) {
        m_movesFor = number;
        m_moves->applyFilter(Filter().add(QStringLiteral("MusteriNo"), Op::EqExact, number));
    }
}

// Slot for entries written, deleted or closed in the entry windows and for entries cancelled in
// the statement. The number is noted before anything is read again, because a requery can leave
// another row current. The movements need their own requery, as the customer is still the same and
// followCustomer would keep the old rows.
void TformAylikOdemeler3::customerWritten()
{
    const qint64 number = selectedNumber();
    try {
        m_model.dataset(QStringLiteral("tableMusteriler")).requery();
        if (number)
            reloadOn(number);
        m_moves->requery();
        dSetMusterilerAfterScroll();
    } catch (const DataError& e) {
        Messages::show(e.message());
    }
}

// Reads the list again and goes back to the customer by number instead of by row position, which
// may have shifted. It catches nothing itself: its callers hold it in the same try block as their
// write, so a DataError from either is shown there.
void TformAylikOdemeler3::reloadOn(qint64 musteriNo)
{
    m_customers->requery();
    m_customers->locate(Filter().eq(QStringLiteral("MusteriNo"), musteriNo));
    dSetMusterilerAfterScroll();
}

// Reopens the list with a contains filter on the column, sorted by that same column.
// TelefonNumarasi with 532 lists the customers whose phone contains 532, in order of phone; an
// empty column drops the filter and sorts by AdiSoyadi. The balance and movements then follow
// whichever row is current after the reopening.
void TformAylikOdemeler3::showCustomers(const QString& column, const QString& text)
{
    try {
        m_customers->reopen(column.isEmpty() ? Filter() : Filter().contains(column, text),
                            {{column.isEmpty() ? QStringLiteral("AdiSoyadi") : column, false}});
        dSetMusterilerAfterScroll();
    } catch (const DataError& e) {
        Messages::show(e.message());
    }
}

void TformAylikOdemeler3::musteriAdiChange()
{
    if (m_name->hasFocus())
        showCustomers(QStringLiteral("AdiSoyadi"), m_name->text());
}

void TformAylikOdemeler3::Edit4Change()
{
    if (m_phoneSearch->hasFocus())
        showCustomers(QStringLiteral("TelefonNumarasi"), m_phoneSearch->text());
}

void TformAylikOdemeler3::BitBtn10Click() { showCustomers(QString(), QString()); }

// Also ends a change begun by C1Click: once SaveCaption is back on the key, the number left in
// m_changing is no longer read.
void TformAylikOdemeler3::Button2Click()
{
    m_newName->clear();
    m_address->clear();
    m_note->clear();
    m_newPhone->setText(QStringLiteral("05"));
    m_save->setText(SaveCaption);
}

// Copies the selected customer into the quick-entry boxes and puts the save key into its update
// mode. The number is kept apart from the list's selection, so moving to another row does not
// redirect the save: edit customer 17, select 23, press the key, and 17 is the one changed.
void TformAylikOdemeler3::C1Click()
{
    if (listIsEmpty())
        return;
    m_newName->setText(selectedName());
    m_newPhone->setText(m_customers->text(QStringLiteral("TelefonNumarasi")));
    m_address->setPlainText(m_customers->text(QStringLiteral("FaturaAdresi")));
    m_note->setText(m_customers->text(QStringLiteral("Aciklama")));
    m_changing->setText(QString::number(selectedNumber()));
    m_save->setText(UpdateCaption);
}

// A phone that customerPhoneProblem rejects stops the save before anything is written. The key's
// caption is not touched here, so after an update it goes on changing the same customer until
// Button2Click or another C1Click.
void TformAylikOdemeler3::Button1Click()
{
    const CustomerEntry entry{m_newName->text(), m_newPhone->text(), m_address->toPlainText(), m_note->text()};
    if (const QString problem = customerPhoneProblem(entry.phone); !problem.isEmpty()) {
        Messages::show(problem);
        return;
    }
    try {
        qint64 number = 0;
        if (m_save->text() == UpdateCaption) {
            number = m_changing->text().toLongLong();
            changeCustomer(m_model.baglanti(), number, entry);
        } else {
            number = addCustomer(m_model.baglanti(), entry);
        }
        // The counter and the till see the change.
        m_model.dataset(QStringLiteral("tableMusteriler")).requery();
        // After an addition this is the new customer's number, so the list goes to the entry just
        // made.
        reloadOn(number);
        // The boxes show what was stored, not what was pasted.
        m_newName->setText(
            m_customers->lookup(QStringLiteral("MusteriNo"), number, QStringLiteral("AdiSoyadi")).toString());
        m_newPhone->setText(
            m_customers->lookup(QStringLiteral("MusteriNo"), number, QStringLiteral("TelefonNumarasi")).toString());
    } catch (const DataError& e) {
        Messages::show(e.message());
    }
}

// The balance is tested before the question, so the operator is asked only about a customer whose
// balance is zero.
void TformAylikOdemeler3::BitBtn1Click()
{
    if (noCustomerChosen())
        return;
    if (!selectedBalance().isZero()) {
        Messages::show(CustomerHasBalanceText);
        return;
    }
    if (!Messages::ask(QStringLiteral("Seçili Kaydı Silmek İstediğinizden Emin misiniz ?"),
                       QStringLiteral("Cari Listesi")))
        return;
    try {
        deleteCustomer(m_model.baglanti(), selectedNumber());
        // reloadOn is not used here, because the deleted number can no longer be located; the list
        // stays on the row that the requery leaves current.
        m_customers->requery();
        m_model.dataset(QStringLiteral("tableMusteriler")).requery();
        dSetMusterilerAfterScroll();
    } catch (const DataError& e) {
        Messages::show(e.message());
    }
    // Comes after the refresh, since dSetMusterilerAfterScroll does not write into a focused name
    // box and the deleted customer's name would remain. It also runs after a failed deletion.
    m_name->setFocus();
}

// Shared by both menu items; on puts the customer on the black list, false takes the customer off.
// The number is read before the lists are, so reloadOn can return to the same customer and the
// row's mark is drawn from the new value.
void TformAylikOdemeler3::blackList(bool on)
{
    if (listIsEmpty())
        return;
    if (!Messages::ask(on ? QStringLiteral("Kara Listeye Almak İstediğinizden Emin misiniz ?")
                          : QStringLiteral("Kara Listeden Çıkarmak İstediğinizden Emin misiniz ?"),
                       QStringLiteral("TELVORA")))
        return;
    try {
        const qint64 number = selectedNumber();
        setBlackListed(m_model.baglanti(), number, on);
        m_model.dataset(QStringLiteral("tableMusteriler")).requery();
        reloadOn(number);
    } catch (const DataError& e) {
        Messages::show(e.message());
    }
}

void TformAylikOdemeler3::K1Click() { blackList(true); }
void TformAylikOdemeler3::K2Click() { blackList(false); }

// An empty list is reported, while a collection window that is already open ends the click without
// a message. BitBtn3Click follows the same order for payments.
void TformAylikOdemeler3::BitBtn2Click()
{
    if (noCustomerChosen())
        return;
    if (TahsilatFormuAcik)
        return;
    FinanceEntryWindow* w = newEntryWindow(FinanceKind::Collection);
    w->show();
    w->tickHubMode();
}

void TformAylikOdemeler3::BitBtn3Click()
{
    if (noCustomerChosen())
        return;
    if (OdemeFormuAcik)
        return;
    newEntryWindow(FinanceKind::Payment)->show();
}

// Makes the window for the customer selected at this moment and leaves showing it to the caller.
// The flags for open windows are not tested here, so a caller has to do that first, as
// BitBtn2Click and BitBtn3Click do.
FinanceEntryWindow* TformAylikOdemeler3::newEntryWindow(FinanceKind kind)
{
    const FinanceCustomer customer{selectedNumber(), selectedName(), selectedBalance()};
    FinanceEntryWindow* w = nullptr;
    if (kind == FinanceKind::Collection)
        w = new TFormTahsilat3(this, customer, m_model);
    else
        w = new TFormOdeme3(this, customer, m_model);
    // Both kinds share these signals through FinanceEntryWindow, and each of the three leads to
    // the same full refresh.
    for (void (FinanceEntryWindow::*written)() :
         {&FinanceEntryWindow::entryWritten, &FinanceEntryWindow::entryDeleted, &FinanceEntryWindow::entryClosed})
        connect(w, written, this, &TformAylikOdemeler3::customerWritten);
    return w;
}

// checkEmpty decides whether an empty list is reported, as for the key, or passed over silently,
// as for a double click in the grid.
void TformAylikOdemeler3::openStatement(bool checkEmpty)
{
    if (checkEmpty ? noCustomerChosen() : listIsEmpty())
        return;
    const QString number = QString::number(selectedNumber());
    // Both tests are needed: the flag says that a statement is open, the pointer that this hub has
    // one to pass the customer to.
    if (EkstreFormuAcik && m_statement) {
        // The open statement takes the customer instead of a second window.
        m_statement->showCustomer(number);
    } else {
        // A new one reads the customer's movements as it is made, once.
        m_statement = new TFormCariHesapEkstresi3(
            this, number, [this](FinanceKind kind) { return newEntryWindow(kind); }, m_model);
        connect(m_statement, &TFormCariHesapEkstresi3::entryCancelled, this, &TformAylikOdemeler3::customerWritten);
    }
    m_statement->show();
}

void TformAylikOdemeler3::BitBtn6Click() { openStatement(true); }
void TformAylikOdemeler3::DBGrid1DblClick() { openStatement(false); }

void TformAylikOdemeler3::BitBtn5Click()
{
    QWidget* w = Openers::create(QStringLiteral("TFormExcelSec"), this, m_model);
    if (!w)
        return;
    // The signal exists only in TFormExcelSec, so any other widget from the factory is shown
    // without the refresh. After an import only the hub's own list is read again here; FormClose
    // does the same for the shared one.
    if (auto* chooser = qobject_cast<TFormExcelSec*>(w))
        connect(chooser, &TFormExcelSec::customersImported, this, [this] {
            try {
                m_customers->requery();
            } catch (const DataError& e) {
                Messages::show(e.message(), Messages::DefaultCaption, Messages::Icon::Warning);
            }
        });
    w->show();
}

void TformAylikOdemeler3::BitBtn7Click()
{
    // Matched by number, so a same-named customer's entries stay out; cancelled ones too.
    previewCustomerList({QStringLiteral("frxCariFinans"),
                         QStringLiteral("Finans"),
                         Filter().add(QStringLiteral("deger"), Op::Ne, 0),
                         {{QStringLiteral("saat"), false}, {QStringLiteral("FinansNo"), false}},
                         {QStringLiteral("frxDBDatasetFinans")},
                         [this] {
                             // Evaluated only when previewCustomerList finds no rows, and then
                             // with the name of the customer selected at that time.
                             return QStringLiteral("Ödeme/Tahsilat ") + selectedName() +
                                    QStringLiteral(" için veri bulunmamaktadır. ");
                         }});
}

// The empty Filter adds no condition beyond the customer's number. The sold items reach the report
// under two names that stand for the same dataset.
void TformAylikOdemeler3::BitBtn9Click()
{
    previewCustomerList({QStringLiteral("frxReportSatisRaporu"),
                         QStringLiteral("SatilanUrunler"),
                         Filter(),
                         {{QStringLiteral("SatisNo"), false}, {QStringLiteral("UrunSatisNo"), false}},
                         {QStringLiteral("SATILANURUNLER"), QStringLiteral("frxDBSatilanUrunler")},
                         [] { return QStringLiteral("Satışı Gerçekleşen Ürün bulunmamaktadır."); }});
}

// Common path of the two customer reports. It reads the rows of list.table that belong to the
// selected customer and also meet list.also, and runs the report only if there is at least one.
void TformAylikOdemeler3::previewCustomerList(const CustomerList& list)
{
    if (noCustomerChosen())
        return;
    Reports::runShowingErrors([&] {
        Dataset rows(m_model.baglanti(), list.table);
        // For customer 17 the payments report asks for MusteriNo = 17 and deger other than 0.
        rows.setBaseFilter(Filter().eq(QStringLiteral("MusteriNo"), selectedNumber()).and_(list.also));
        rows.setSort(list.sort);
        rows.open();
        if (rows.isEmpty()) {
            Messages::show(list.emptyText());
            return;
        }
        // A separate dataset narrowed to this one customer; m_customers runs over the whole list
        // and would hand the report every row of it.
        Dataset customer(m_model.baglanti(), Customers);
        customer.setBaseFilter(Filter().eq(QStringLiteral("MusteriNo"), selectedNumber()));
        customer.open();
        Reports::ReportJob job;
        job.component = list.component;
        job.parent = this;
        job.choosePrinter = true; // A4 lists go to the printer or PDF file the operator picks
        // The job receives addresses of local datasets, so rows and customer have to stay in scope
        // until runReport has returned.
        for (const QString& name : list.names)
            job.datasets.insert(name, &rows);
        job.datasets.insert(QStringLiteral("frxDBDatasetMusteriler"), &customer);
        Reports::runReport(m_model, job);
    });
}

void TformAylikOdemeler3::F1Click()
{
    // Has to come before the reads below, which take the dataset's current movement and not the
    // grid's selection.
    m_movesGrid->followGrid();
    if (!m_moves->hasCurrent())
        return;
    GeriyeDonukFisGoster(m_model, m_moves->text(QStringLiteral("HareketTipi")),
                         m_moves->text(QStringLiteral("Aciklama")), QString::number(selectedNumber()), this);
}

void TformAylikOdemeler3::kapatClick() { close(); }

// Escape goes through close, so closeEvent and FormClose run just as they do for the KAPAT key.
void TformAylikOdemeler3::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TformAylikOdemeler3::closeEvent(QCloseEvent* event)
{
    FormClose();
    event->accept();
}

void TformAylikOdemeler3::FormClose()
{
    // A second close can arrive before the delayed deletion has run; the flag keeps the steps
    // below to one pass.
    if (m_closed)
        return;
    m_closed = true;
    // The owner is enabled before the requery, so a data error cannot leave it locked.
    if (m_owner)
        m_owner->setEnabled(true);
    // The hub reads through lists of its own; the counter and the till see its changes.
    try {
        m_model.dataset(QStringLiteral("tableMusteriler")).requery();
    } catch (const DataError& e) {
        Messages::show(e.message());
    }
    // Deletion waits for the event loop, because this runs inside the window's own close event and
    // the object is still in use.
    deleteLater();
}
