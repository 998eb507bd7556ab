/*
 * Shows one customer's account movements in a window above the hub and lets the operator narrow,
 * print, export, change or cancel them. A single dataset, m_moves, feeds the grid, the export and
 * the row actions, so its filter and current row are shared state: whatever moves the row or
 * replaces the filter shows in the grid. The customer number lives as text in a hidden label,
 * which showCustomer fills and the later queries read back. The printed report opens datasets of
 * its own instead. The constructor disables the hub and raises EkstreFormuAcik; closing the window
 * by key, button or system runs FormClose, which undoes both and schedules the deletion.
 */
#include "UnitCariHesapEkstresi3.h"

#include "AccountsLook.h"
#include "Clock.h"
#include "DataError.h"
#include "DataModel.h"
#include "Dataset.h"
#include "DatasetModel.h"
#include "DateBox.h"
#include "FinanceEntryWindow.h"
#include "FinanceWindowsOpen.h"
#include "FittingLabel.h"
#include "GridMenu.h"
#include "Messages.h"
#include "PastReceipt.h"
#include "ReceiptPrinting.h"
#include "ReportError.h"
#include "Screen.h"
#include "Spreadsheet.h"
#include "Touch.h"
#include "TouchGrid.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QVBoxLayout>

namespace {

const QString ShortDate = QStringLiteral("dd.MM.yyyy");
const QString DeletedText = QStringLiteral("Silme İşleminiz Başarılı Bir Şekilde Gerçekleştirilmiştir");

// The number is compared as text here, because cariHareketleri is matched by the string itself;
// the report filters Finans and Satislar by the same number as an integer.
Filter customerFilter(const QString& musteriNo)
{
    return Filter().add(QStringLiteral("MusteriNo"), Op::EqExact, musteriNo);
}

// A whole day is the range from 00:00:00 to 23:59:59.
Filter rangeFilter(const QString& column, const QDate& from, const QDate& to)
{
    // Both ends are inclusive, so from = to = 05.03 still covers that whole day. The moments are
    // built in UTC, which has no daylight saving changes, so midnight exists on every date.
    return Filter()
        .add(column, Op::Ge, QDateTime(from, QTime(0, 0), Qt::UTC))
        .add(column, Op::Le, QDateTime(to, QTime(23, 59, 59), Qt::UTC));
}

} // namespace

// A date picker that shows a blank until it is chosen: the report then takes every movement.
class StatementDatePicker : public DateBox
{
public:
    using DateBox::DateBox;
    // Tells a date the operator picked from one merely preset: date() returns a valid day even
    // while the box looks blank.
    bool isChosen() const { return m_chosen; }
    // One way only: once chosen, a picker stays chosen for the life of the window. Later presses
    // return early, so they do not overwrite text that is being edited.
    void choose()
    {
        if (m_chosen)
            return;
        // The flag has to be set before the text is built, since textFromDateTime answers with a
        // blank while it is false. The text is then written by hand because the date itself has
        // not changed, so no change would redraw it.
        m_chosen = true;
        lineEdit()->setText(textFromDateTime(dateTime()));
    }

protected:
    QString textFromDateTime(const QDateTime& moment) const override
    {
        return m_chosen ? QDateEdit::textFromDateTime(moment) : QStringLiteral(" ");
    }

private:
    bool m_chosen = false;
};

// The window has no Qt parent, so its lifetime and its hold on the hub are managed here. The
// dataset must exist before buildLayout, which hands it to the grid model, and the widgets must
// exist before the dates are set and showCustomer fills them.
TFormCariHesapEkstresi3::TFormCariHesapEkstresi3(QWidget* hub, const QString& musteriNo, EntryOpener openEntry,
                                                 DataModel& model)
    : QWidget(nullptr), m_hub(hub), m_openEntry(std::move(openEntry)), m_model(model)
{
    // buildLayout puts this name into its style rules as the window's selector, so it must be set
    // first.
    setObjectName(QStringLiteral("FormCariHesapEkstresi3"));
    setWindowTitle(QStringLiteral("Cari Hesap Ekstresi"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // Without a parent nothing else would delete this window when the hub goes, so it follows the
    // hub's destruction itself.
    if (hub)
        connect(hub, &QObject::destroyed, this, [this] { delete this; });

    m_moves = new Dataset(model.baglanti(), QStringLiteral("cariHareketleri"), this);
    m_moves->setObjectName(QStringLiteral("tableCariHareketleri"));
    // Descending, so the newest movement stands on top; the movement number settles the order of
    // rows with equal dates.
    m_moves->setSort(
        {{QStringLiteral("Tarih"), true}, {QStringLiteral("DetayliTarih"), true}, {QStringLiteral("no"), true}});

    const QSize room = Screen::layoutSize();
    buildLayout(room.width(), room.height());

    // FormCreate
    // The main window stays disabled while the hub is open; the statement disables the hub.
    if (hub)
        hub->setEnabled(false);
    // Sets the dates behind the pickers without choosing them, so they still look blank. With
    // today at 31.03 the range is 01.03 to 31.03, and BitBtn4Click uses it even if no picker was
    // touched.
    m_from->setDate(Clock::today().addDays(-30));
    m_to->setDate(Clock::today());
    EkstreFormuAcik = true;
    showCustomer(musteriNo);
}

TFormCariHesapEkstresi3::~TFormCariHesapEkstresi3()
{
    // Covers a window destroyed without being closed, as when the hub goes first. After FormClose
    // the flag is already down, and since the deletion comes later, clearing it again could hit a
    // statement opened in the meantime.
    if (!m_closed)
        EkstreFormuAcik = false;
}

// Runs once, from the constructor. Object names given here are more than labels: the style rules
// and the findChild calls below depend on them.
void TFormCariHesapEkstresi3::buildLayout(int sw, int sh)
{
    const AccountsLook::Sizes s = AccountsLook::sizesFor(sw, sh);
    AccountsLook::apply(this, s);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(s.gap * 2, s.gap * 2, s.gap * 2, s.gap * 2);
    root->setSpacing(s.gap);

    auto* top = new QGridLayout;
    top->setHorizontalSpacing(s.gap * 2);
    top->setVerticalSpacing(2);
    auto* nameCaption = new QLabel(QStringLiteral("Müşteri Adı :"), this);
    nameCaption->setObjectName(QStringLiteral("Label5"));
    m_name = new QLabel(this);
    m_name->setObjectName(QStringLiteral("Label2"));
    m_name->setStyleSheet(QStringLiteral("QLabel#Label2 { font-size: %1pt; color: #10304a; }").arg(s.text + 4));
    // The name on a line of its own under the keys, as wide as the window and wrapping there: a
    // long name beside the dates and keys would widen the window past the screen.
    m_name->setWordWrap(true);
    m_name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    top->addWidget(Touch::caption(QStringLiteral("Tarih : "), this), 1, 2);
    top->addWidget(Touch::caption(QStringLiteral("Başlangıç "), this), 0, 3);
    top->addWidget(Touch::caption(QStringLiteral("Bitiş"), this), 0, 4);
    m_from = new StatementDatePicker(QStringLiteral("tarih1"), this);
    m_to = new StatementDatePicker(QStringLiteral("tarih2"), this);
    for (QDateEdit* d : {m_from, m_to}) {
        d->setDisplayFormat(ShortDate);
        // Reached by a touch, which shows the date: a picker never holds the focus while blank.
        d->setFocusPolicy(Qt::ClickFocus);
        d->setMinimumWidth(Touch::scaled(150, sw, 1024));
        // A press on the date text goes to the inner line edit and not to the picker, so both are
        // watched; eventFilter recognises either one.
        d->installEventFilter(this);
        if (QLineEdit* line = d->findChild<QLineEdit*>())
            line->installEventFilter(this);
    }
    top->addWidget(m_from, 1, 3);
    top->addWidget(m_to, 1, 4);
    int column = 5;
    // The keys take columns 5 to 8 and span the caption row and the date row. onClick finds them
    // again by these names, so a renamed key would lose its action.
    for (const auto& [name, text] : QList<QPair<QString, QString>>{
             {"BitBtn4", "Tamam"}, {"BitBtn1", "Raporla"}, {"BitBtn3", "Excel"}, {"BitBtn2", "KAPAT"}}) {
        auto* key = new TouchButton(name, text, this);
        key->setMinimumWidth(Touch::scaled(100, sw, 1024));
        key->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        top->addWidget(key, 0, column++, 2, 1);
    }
    AccountsLook::makeRed(findChild<QPushButton*>(QStringLiteral("BitBtn2")));
    // Column 1 holds no widget; giving it the spare width pushes the dates and keys to the right.
    top->setColumnStretch(1, 1);
    root->addLayout(top);
    auto* nameRow = new QHBoxLayout;
    nameRow->setSpacing(s.gap * 2);
    nameRow->addWidget(nameCaption);
    nameRow->addWidget(m_name, 1);
    root->addLayout(nameRow);

    m_grid = new TouchGrid(QStringLiteral("DBGrid1"), this);
    AccountsLook::styleGrid(m_grid, s);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The order of these columns is relied on below: the centred column is given by index, the
    // width shares are listed in the same order, and BitBtn3Click writes the same columns and
    // titles to the sheet.
    m_grid->setDatasetModel(new DatasetModel(m_moves,
                                             {{"DetayliTarih", "Detaylı Tarih"},
                                              {"HareketTipi", "Hareket Tipi"},
                                              {"islemTipi", "İşlem Tipi"},
                                              {"Aciklama", "Açıklama"},
                                              {"Alacak", "Alınan(Borç)"},
                                              {"Borc", "Verilen(Alacak)"},
                                              {"Bakiye", "Güncel Bakiye"}},
                                             m_grid));
    m_grid->setCentredColumn(1);
    // Titles round(width × 9 / 1000) points and rows round(width × 8 / 1000), never below what
    // reads at arm's length; in the window's rules, so that the grid's own fitted type (where the
    // amounts would not stand whole) takes their place.
    constexpr int ArmsLength = 11;
    // On a width of 1366 the titles get 12294 / 1000 = 12 points and the rows 10928 / 1000 = 11.
    // On 1024 the results would be 9 and 8, so both are raised to 11.
    const int titles = std::max(int(Touch::roundHalfEven(qint64(sw) * 9, 1000)), ArmsLength);
    const int rows = std::max(int(Touch::roundHalfEven(qint64(sw) * 8, 1000)), ArmsLength);
    // Appended to the existing sheet, because setStyleSheet replaces the whole text and would
    // otherwise drop the rules already on the window.
    setStyleSheet(styleSheet() + QStringLiteral("#%1 QTableView#DBGrid1 { font-size: %2pt; } #%1 QTableView#DBGrid1 "
                                                "QHeaderView::section { font-size: %3pt; }")
                                     .arg(objectName())
                                     .arg(rows)
                                     .arg(titles));
    root->addWidget(m_grid, 1);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setStyleSheet(QStringLiteral("QFrame#Panel1 { background: transparent; }"));
    auto* p = new QHBoxLayout(panel);
    p->setContentsMargins(0, 0, 0, 0);
    auto* note = new QLabel(QStringLiteral("NOT: Çift Tıklayın ya da Sağ tıklama ile Düzenleyin."), panel);
    note->setObjectName(QStringLiteral("Label10"));
    p->addWidget(note, 1);
    // The order matters: BitBtn3Click puts these three texts, in this sequence, under the three
    // amount columns.
    const char* totalNames[3] = {"Label6", "Label7", "Label9"};
    for (int i = 0; i < 3; ++i) {
        m_totals[i] = new FittingLabel(panel);
        m_totals[i]->setObjectName(QString::fromLatin1(totalNames[i]));
        m_totals[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        p->addWidget(m_totals[i]);
    }
    root->addWidget(panel);
    // Never shown: it holds the customer number as text for the filters, the report and the old
    // receipt.
    m_customer = new QLabel(this);
    m_customer->setObjectName(QStringLiteral("Label11"));
    m_customer->hide();

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("PopupMenu1"));
    m_menu->setStyleSheet(QStringLiteral("QMenu { font-size: %1pt; } QMenu::item { padding: %2px %3px; }")
                              .arg(s.text)
                              .arg(s.gap * 2)
                              .arg(s.gap * 4));
    // Returns the action so that the caller can still adjust it, as is done to hide D1.
    const auto item = [this](const char* name, const QString& text, void (TFormCariHesapEkstresi3::*slot)()) {
        QAction* a = m_menu->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        if (slot)
            connect(a, &QAction::triggered, this, slot);
        return a;
    };
    item("S1", QStringLiteral("Sil"), &TFormCariHesapEkstresi3::S1Click);
    item("G1", QStringLiteral("Geriye Dönük Fişe Bak"), &TFormCariHesapEkstresi3::G1Click);
    // Kept out of sight in the menu; a double click on the grid runs the same slot.
    item("D1", QStringLiteral("Düzenle"), &TFormCariHesapEkstresi3::DBGrid1DblClick)->setVisible(false);
    new GridMenu(m_grid, m_menu);

    const auto onClick = [this](const char* name, void (TFormCariHesapEkstresi3::*slot)()) {
        connect(findChild<QPushButton*>(QString::fromLatin1(name)), &QPushButton::clicked, this, slot);
    };
    onClick("BitBtn4", &TFormCariHesapEkstresi3::BitBtn4Click);
    onClick("BitBtn1", &TFormCariHesapEkstresi3::BitBtn1Click);
    onClick("BitBtn3", &TFormCariHesapEkstresi3::BitBtn3Click);
    onClick("BitBtn2", &TFormCariHesapEkstresi3::BitBtn2Click);
    connect(m_grid, &QAbstractItemView::doubleClicked, this, &TFormCariHesapEkstresi3::DBGrid1DblClick);

    // The size comes first, then the styles and the layout are forced through, because
    // rowsOnScreen below has to measure the grid at its real height and type size. On 1024 by 768
    // the window asks for 983 by 660.
    AccountsLook::centre(this, Touch::roundHalfEven(sw * 0.96), Touch::roundHalfEven(sh * 0.86));
    ensurePolished();
    layout()->activate();
    // A screen of movements (and one beyond, so that the grid does not ask for more at once),
    // however many years of them the customer has: the older ones are read as the list scrolls.
    static_cast<DatasetModel*>(m_grid->model())->setPage(m_grid->rowsOnScreen() + 1);
    // Detaylı Tarih, Hareket Tipi, İşlem Tipi, Açıklama, Alınan, Verilen, Güncel Bakiye: the whole
    // width, the date wide enough for its time and every title whole at the type of arm's length.
    // The note gives way to the amounts; then the type steps down a little.
    m_grid->setColumnShares(TouchGrid::ColumnShares{{1780, 1220, 1000, 1750, 1320, 1500, 1400}, {3}, false, 9});
}

bool TFormCariHesapEkstresi3::eventFilter(QObject* watched, QEvent* event)
{
    // The press only marks the picker as chosen and is then passed on, so the click still does its
    // usual work in the date box.
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == m_from || watched->parent() == m_from)
            tarih1Click();
        else if (watched == m_to || watched->parent() == m_to)
            tarih2Click();
    }
    return QWidget::eventFilter(watched, event);
}

void TFormCariHesapEkstresi3::tarih1Click() { m_from->choose(); }
void TFormCariHesapEkstresi3::tarih2Click() { m_to->choose(); }

bool TFormCariHesapEkstresi3::chosen(const StatementDatePicker* picker) const { return picker->isChosen(); }

// Points the window at a customer and shows the whole history: the new base filter replaces any
// date range left by BitBtn4Click. The number is stored before anything can fail, so the other
// actions work on the customer asked for.
void TFormCariHesapEkstresi3::showCustomer(const QString& musteriNo)
{
    m_customer->setText(musteriNo);
    try {
        m_moves->close();
        m_moves->setBaseFilter(customerFilter(musteriNo));
        m_moves->open();
        // The name is looked up by integer, so the text must convert first: "12" is queried as 12,
        // while an empty or non-numeric text skips the query and leaves the name blank.
        bool numeric = false;
        const qint64 number = musteriNo.toLongLong(&numeric);
        m_name->setText(numeric ? m_model.baglanti()
                                      .scalar(QStringLiteral("SELECT \"AdiSoyadi\" FROM \"Musteriler\" WHERE "
                                                             "\"MusteriNo\" = ?"),
                                              {number})
                                      .toString()
                                : QString());
    } catch (const DataError& e) {
        Messages::show(e.message());
    }
}

// Runs when an entry window opened from here reports a write. The filter is not touched, so the
// customer and any date range stay as they were.
void TFormCariHesapEkstresi3::movementsWritten()
{
    try {
        m_moves->requery();
    } catch (const DataError& e) {
        Messages::show(e.message());
    }
}

// Returns true when the range is unusable, after telling the operator and moving the focus to the
// date to correct. The first failing test wins, so one message is shown at a time.
bool TFormCariHesapEkstresi3::rangeRefused(const QDate& from, const QDate& to)
{
    // One day ahead is tolerated: with today at 10.03, 11.03 passes and 12.03 is refused. Equal
    // start and end dates pass as well.
    const QDate tomorrow = Clock::today().addDays(1);
    if (from > tomorrow) {
        Messages::show(QStringLiteral("Başlangıç Tarihi Gelecek bir tarih olamaz. Lütfen düzeltip tekrar deneyiniz."));
        m_from->setFocus();
        return true;
    }
    if (to > tomorrow) {
        Messages::show(QStringLiteral("Bitiş Tarihi Gelecek bir tarih olamaz. Lütfen düzeltip tekrar deneyiniz ."));
        m_to->setFocus();
        return true;
    }
    if (from > to) {
        Messages::show(
            QStringLiteral("Başlangıç Tarihi Bitiş tarihinden sonra olamaz. Lütfen düzeltip tekrar deneyiniz ."));
        m_to->setFocus();
        return true;
    }
    return false;
}

// Narrows the grid to the two dates. It reads them whether or not the pickers were chosen, unlike
// the report, which treats unchosen pickers as no limit.
void TFormCariHesapEkstresi3::BitBtn4Click()
{
    const QDate from = m_from->date();
    const QDate to = m_to->date();
    if (rangeRefused(from, to))
        return;
    try {
        // Whether the customer has movements at all, not whether the last range had any: an
        // empty range is not the end of the list.
        if (!m_model.baglanti().exists(QStringLiteral("cariHareketleri"), customerFilter(m_customer->text()))) {
            Messages::show(QStringLiteral("Şimdiye Kadar hiç tahsilat veya ödeme yapılmamış."));
            return;
        }
        m_moves->close();
        // Built afresh from the customer each time, so a second range replaces the first and can
        // be wider than it.
        m_moves->setBaseFilter(customerFilter(m_customer->text()).and_(rangeFilter(QStringLiteral("Tarih"), from, to)));
        m_moves->open();
    } catch (const DataError& e) {
        Messages::show(e.message());
    }
}

// Prints the statement for both dates or for neither; one date alone is refused. What the grid is
// narrowed to plays no part, since the range comes from the pickers.
void TFormCariHesapEkstresi3::BitBtn1Click()
{
    const bool fromChosen = chosen(m_from);
    const bool toChosen = chosen(m_to);
    if (fromChosen && !toChosen) {
        Messages::show(QStringLiteral("Başlangıç Tarihi seçtikten sonra Bitiş Tarihi Boş Olamaz"));
        return;
    }
    if (toChosen && !fromChosen) {
        Messages::show(QStringLiteral("Bitiş Tarihi seçtikten sonra Başlangıç Tarihi Boş Olamaz"));
        return;
    }
    // The two refusals above leave just two cases, both chosen or both blank; blank means the full
    // history.
    const bool ranged = fromChosen && toChosen;
    if (ranged && rangeRefused(m_from->date(), m_to->date()))
        return;
    Reports::runShowingErrors([&] {
        Database& db = m_model.baglanti();
        const QString number = m_customer->text();
        bool numeric = false;
        const qint64 customer = number.toLongLong(&numeric);
        Filter moves = customerFilter(number);
        // A failed conversion yields 0, so -1 is used instead to keep rows stored under customer 0
        // out of the report.
        Filter entries = Filter().eq(QStringLiteral("MusteriNo"), numeric ? customer : -1);
        Filter sales = Filter().eq(QStringLiteral("MusteriNo"), numeric ? customer : -1);
        if (ranged) {
            moves.and_(rangeFilter(QStringLiteral("Tarih"), m_from->date(), m_to->date()));
            entries.and_(rangeFilter(QStringLiteral("Tarih"), m_from->date(), m_to->date()));
            // Sales are dated by SatisTarihi, while the other two tables use Tarih; all three
            // parts must cover the same days.
            sales.and_(rangeFilter(QStringLiteral("SatisTarihi"), m_from->date(), m_to->date()));
        }
        // Separate from m_moves so that printing does not disturb the grid's filter, order or
        // current row. The three datasets are locals whose addresses go into the job, so they must
        // live until runReport returns.
        Dataset movements(db, QStringLiteral("cariHareketleri"));
        movements.setBaseFilter(moves);
        // Oldest first, the reverse of the grid, so that the printed statement reads forward in
        // time.
        movements.setSort(
            {{QStringLiteral("Tarih"), false}, {QStringLiteral("DetayliTarih"), false}, {QStringLiteral("no"), false}});
        movements.open();
        Dataset finance(db, QStringLiteral("Finans"));
        finance.setBaseFilter(entries);
        finance.open();
        Dataset sold(db, QStringLiteral("Satislar"));
        sold.setBaseFilter(sales);
        sold.open();
        Reports::ReportJob job;
        job.component = QStringLiteral("frxCariHesapEkstresi");
        job.parent = this;
        job.choosePrinter = true; // A4 lists go to the printer or PDF file the operator picks
        job.datasets.insert(QStringLiteral("frxDBDatasetcarihareketleri"), &movements);
        job.datasets.insert(QStringLiteral("frxDBDatasetFinans"), &finance);
        job.datasets.insert(QStringLiteral("frxDBDatasetsatislar"), &sold);
        Reports::runReport(m_model, job);
    });
}

// Exports the movements m_moves currently holds, so a date range applied with BitBtn4Click limits
// the sheet too.
void TFormCariHesapEkstresi3::BitBtn3Click()
{
    try {
        if (m_moves->isEmpty()) {
            Messages::show(QStringLiteral("Lütfen Önce Veri Ekleyiniz."));
            return;
        }
        Spreadsheet::Export job;
        job.what = QStringLiteral("Cari Hesap Ekstresi");
        const int rows = m_moves->recordCount();
        job.steps = rows + 1;
        QStringList totals;
        // The texts are copied before the export starts and the step carries its own copy.
        for (QLabel* label : m_totals)
            totals << label->text();
        // Each call writes one movement and returns true while another follows. The counter i
        // belongs to the lambda and survives between calls, hence mutable; 0 marks the first call,
        // which writes the headings and then goes straight on to the first movement.
        job.step = [moves = m_moves, rows, totals, i = 0](Spreadsheet::Writer& sheet) mutable {
            if (i == 0) {
                moves->last();
                sheet.setText(1, 3, QStringLiteral("Müşteri Adı :"));
                sheet.setText(1, 4, moves->text(QStringLiteral("MusteriAdi")));
                const QStringList heads{QStringLiteral("Detaylı Tarih"), QStringLiteral("Hareket Tipi"),
                                        QStringLiteral("İşlem Tipi"),    QStringLiteral("Açıklama"),
                                        QStringLiteral("Alınan(Borç)"),  QStringLiteral("Verilen(Alacak)"),
                                        QStringLiteral("Güncel Bakiye")};
                for (int c = 0; c < heads.size(); ++c)
                    sheet.setText(2, c + 1, heads[c]);
                // Taking the name moved the cursor to the last record, so it has to go back before
                // the rows are written.
                moves->first();
                i = 1;
            }
            if (i <= rows && moves->hasCurrent()) {
                // Movement 1 lands on sheet row 4, below the name, the headings and an empty row.
                // With two movements the rows are 4 and 5 and the totals stand on row 6, which is
                // rows + 4.
                const int r = i + 3;
                sheet.setMoment(r, 1, moves->dateTime(QStringLiteral("DetayliTarih")));
                sheet.setText(r, 2, moves->text(QStringLiteral("HareketTipi")));
                sheet.setText(r, 3, moves->text(QStringLiteral("islemTipi")));
                sheet.setText(r, 4, moves->text(QStringLiteral("Aciklama")));
                int c = 5;
                for (const char* column : {"Alacak", "Borc", "Bakiye"}) {
                    const QString name = QString::fromLatin1(column);
                    // An empty amount stays an empty cell.
                    if (!moves->isNull(name))
                        sheet.setNumber(r, c, moves->money(name));
                    // Counted even when the amount is null; otherwise the next amount would slide
                    // into the wrong column.
                    ++c;
                }
                ++i;
                // Stops here only while records remain. After the last one, or if next finds no
                // more, control falls through and the totals are written in the same call.
                if (i <= rows && moves->next())
                    return true;
            }
            // The statement computes no totals of its own: its three total labels go into the row
            // as the texts they show, never read back as figures (a text shown differently would
            // become another number).
            sheet.setText(rows + 4, 4, QStringLiteral("TOPLAM :"));
            // Totals start at column 5, matching Alacak, Borc and Bakiye above them; an empty
            // label leaves its cell empty.
            for (int t = 0; t < totals.size(); ++t)
                if (!totals[t].isEmpty())
                    sheet.setText(rows + 4, 5 + t, totals[t]);
            return false;
        };
        Spreadsheet::exportAndOpen(job, this);
        // The export walked the dataset the grid is showing, so the current row is put back at the
        // top.
        m_moves->first();
    } catch (const DataError& e) {
        Messages::show(e.message());
    }
}

// Brings the dataset to the row selected in the grid before reading it, and gives 0 when there is
// none. Callers must call this before they read other fields of m_moves, or they could read a
// different movement.
qint64 TFormCariHesapEkstresi3::currentMovement()
{
    m_grid->followGrid();
    return m_moves->hasCurrent() ? m_moves->integer(QStringLiteral("no")) : 0;
}

// Opens the selected collection or payment for changing; movements of another kind are refused
// with a message. The entry window comes from the opener passed to the constructor.
void TFormCariHesapEkstresi3::DBGrid1DblClick()
{
    try {
        const qint64 movement = currentMovement();
        if (!movement)
            return;
        const QString kind = m_moves->text(QStringLiteral("HareketTipi"));
        const bool collection = kind == CollectionMovement;
        if (!collection && kind != PaymentMovement) {
            Messages::show(QStringLiteral("Hareket Tipi, Tahislat veya Ödeme olanlarda düzenleme yapılabilmektedir."));
            return;
        }
        // A window of the same kind that is already open blocks a second one, and the double click
        // is then ignored without a message. An open payment window does not block a collection,
        // nor the reverse.
        if ((collection ? TahsilatFormuAcik : OdemeFormuAcik) || !m_openEntry)
            return;
        FinanceEntryWindow* w = m_openEntry(collection ? FinanceKind::Collection : FinanceKind::Payment);
        w->setStatement(this, movement);
        // Connected before change mode starts, so a write reported from then on refreshes this
        // list.
        connect(w, &FinanceEntryWindow::entryWritten, this, &TFormCariHesapEkstresi3::movementsWritten);
        w->tickChangeMode();
        // A change that found nothing to change has closed the window already.
        if (!w->closedAlready())
            w->show();
    } catch (const DataError& e) {
        Messages::show(e.message());
    }
}

// Cancels the selected collection or payment after a confirmation. A DataError at any step jumps
// to the message in the catch, so the success text appears only when the cancellation and both
// reloads went through.
void TFormCariHesapEkstresi3::S1Click()
{
    try {
        const qint64 movement = currentMovement();
        const QString kind = m_moves->text(QStringLiteral("HareketTipi"));
        if (kind != CollectionMovement && kind != PaymentMovement) {
            Messages::show(QStringLiteral("Hareket Tipi sadece Tahsilat ve Ödeme olanları silebilirsiniz."));
            return;
        }
        if (!movement)
            return;
        // A movement that cannot be cancelled is told before the question, not after it.
        financeRecord(m_model.baglanti(), movement);
        if (!Messages::ask(QStringLiteral("Seçili Kaydı Silmek İstediğinizden Emin misiniz ?"),
                           QStringLiteral("Cari Hesap Ekstresi")))
            return;
        cancelFinanceEntry(m_model.baglanti(), movement, Clock::now());
        // The shared customer table is reloaded before the signal goes out, so a listener that
        // reads it finds the data as stored after the cancellation.
        m_model.dataset(QStringLiteral("tableMusteriler")).requery();
        m_moves->requery();
        emit entryCancelled();
        Messages::show(DeletedText);
    } catch (const DataError& e) {
        Messages::show(e.message());
    }
}

void TFormCariHesapEkstresi3::G1Click()
{
    // Besides testing for a row, this call positions the dataset, so the kind and description read
    // next belong to the selected movement.
    if (!currentMovement())
        return;
    GeriyeDonukFisGoster(m_model, m_moves->text(QStringLiteral("HareketTipi")),
                         m_moves->text(QStringLiteral("Aciklama")), m_customer->text(), this);
}

// Goes through closeEvent like Escape does, so the hub is released in every case.
void TFormCariHesapEkstresi3::BitBtn2Click() { close(); }

void TFormCariHesapEkstresi3::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TFormCariHesapEkstresi3::closeEvent(QCloseEvent* event)
{
    FormClose();
    event->accept();
}

// The single place where closing is undone for the rest of the program. It may be entered again
// before the deferred deletion happens, so the second call returns at once.
void TFormCariHesapEkstresi3::FormClose()
{
    if (m_closed)
        return;
    m_closed = true;
    // Reverses the disabling done in the constructor; without it the hub would go on ignoring
    // input.
    if (m_hub)
        m_hub->setEnabled(true);
    EkstreFormuAcik = false;
    // Deferred because this runs inside the window's own close event, and deleting it at once
    // would destroy the object whose method is still executing.
    deleteLater();
}
