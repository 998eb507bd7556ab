/*
 * Builds the expense window and runs it around one Dataset, m_expenses, which feeds both the grid
 * and the report. The list's filter is shared state: the daily and monthly calculations set it as
 * a side effect, so a caller must afterwards decide what the list shows. The period total is
 * summed over the filter then in force, so that filter has to be applied before the sum is asked
 * for. Saving and deleting go through Expenses on the model's connection, and a DataError from
 * them is shown and ends the action.
 */
#include "UnitMasraflarGiderler.h"

#include "BackofficeControls.h"
#include "Clock.h"
#include "DataModel.h"
#include "DateBox.h"
#include "Expenses.h"
#include "FieldValue.h"
#include "FittingLabel.h"
#include "KeyFilters.h"
#include "Messages.h"
#include "ReceiptPrinting.h"
#include "ReportError.h"
#include "Screen.h"
#include "Touch.h"
#include "TouchGrid.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

// The layout sizes below are written for a 1024 by 768 design; grown() and Screen::scaled() turn
// them into sizes for the real screen.
constexpr int DesignWidth = 1024;
constexpr int DesignHeight = 768;
// One ampersand is enough here, while the group boxes and keys below double it: in their texts Qt
// takes a single one as the mark of a shortcut letter.
const QString Caption = QStringLiteral("Masraflar & Giderler");

// A design size grown as the screen is wider and higher: keys, boxes and type grow together.
int grown(int designSize) { return Screen::scaledWithinHeight(designSize, DesignWidth, DesignHeight); }

void showError(const QString& text) { Messages::show(text, Messages::DefaultCaption, Messages::Icon::Warning); }

QLabel* caption(const QString& text, QWidget* parent)
{
    return Touch::caption(text, parent, Qt::AlignLeft | Qt::AlignVCenter, Touch::CaptionType::Bold);
}

} // namespace

// FormCreate() is called last, because it sets the dates, writes both totals and hides the period
// figure, and so needs the widgets and the open dataset to exist.
TFormMasraflarGiderler::TFormMasraflarGiderler(QWidget* mainWindow, DataModel& model)
    : SoleOwnedWindow(mainWindow, model, QStringLiteral("FormMasraflarGiderler"), Caption)
{
    // Each arg() fills the lowest number left, so the calls must keep the order %1 to %5. %1 is
    // used twice: the date box's drop-down is as wide as the box is high, which gives a square
    // target for a finger.
    setStyleSheet(Touch::largeControlsSheet() +
                  QStringLiteral("QLineEdit, QDateEdit { min-height: %1px; }"
                                 "QDateEdit::drop-down { width: %1px; }"
                                 "QPushButton[touch=\"true\"] { min-height: %2px; }"
                                 "QLabel[role=\"total\"] { font-size: %3px; font-weight: bold; padding: %4px %5px;"
                                 " border: 1px solid #9db3a0; border-radius: 6px; }")
                      .arg(grown(44))
                      .arg(grown(56))
                      .arg(grown(22))
                      .arg(grown(4))
                      .arg(grown(8)));

    // The window is the dataset's parent and so deletes it. The sort is set before open(), and the
    // true beside Kimlik asks for the highest number first.
    m_expenses = new Dataset(model.baglanti(), Expenses::Table, this);
    m_expenses->setObjectName(QStringLiteral("tableMasraflarGiderler"));
    m_expenses->setSort({{QStringLiteral("Kimlik"), true}});
    m_expenses->open();

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(grown(10), grown(10), grown(10), grown(10));
    root->setSpacing(grown(8));
    auto* title = new QLabel(QStringLiteral("Masraflar ve Giderler"), this);
    title->setObjectName(QStringLiteral("LabelBaslik"));
    QFont tf = title->font();
    tf.setBold(true);
    tf.setPixelSize(grown(22));
    title->setFont(tf);
    title->setAlignment(Qt::AlignCenter);
    root->addWidget(title);

    auto* top = new QHBoxLayout;
    top->setSpacing(grown(10));

    // The entry.
    auto* entry = new QGroupBox(QStringLiteral("Masraf && Gider Ekle"), this);
    entry->setObjectName(QStringLiteral("GroupBox1"));
    auto* e = new QGridLayout(entry);
    e->setVerticalSpacing(grown(4));
    m_name = new QLineEdit(entry);
    m_name->setObjectName(QStringLiteral("EdtGiderAdi"));
    m_note = new QPlainTextEdit(entry);
    m_note->setObjectName(QStringLiteral("EdtGiderAciklamasi"));
    // Without this Tab would put a tab character into the note instead of moving on to the amount.
    m_note->setTabChangesFocus(true);
    m_note->setMinimumHeight(grown(60));
    m_note->setMaximumHeight(grown(70));
    m_amount = new QLineEdit(entry);
    m_amount->setObjectName(QStringLiteral("EdtGiderMiktari"));
    // The filter works on keys alone; the text itself is judged by Expenses::save, which can still
    // answer BadAmount.
    installRakamTusuFiltrele(m_amount);
    // Every amount the box can hold fits the column.
    e->addWidget(caption(QStringLiteral("Gider Adı Ne Olduğu *"), entry), 0, 0);
    e->addWidget(m_name, 1, 0);
    e->addWidget(caption(QStringLiteral("NOT*"), entry), 2, 0);
    e->addWidget(m_note, 3, 0);
    // The name and the note take any length: one too long for its column is refused naming the box.
    FieldValue::nameBox(QStringLiteral("MasrafGiderler"), QStringLiteral("GiderAdi"),
                        QStringLiteral("Gider Adı Ne Olduğu *"));
    FieldValue::nameBox(QStringLiteral("MasrafGiderler"), QStringLiteral("GiderAciklamasi"), QStringLiteral("NOT*"));
    e->addWidget(caption(QStringLiteral("Tutar*"), entry), 4, 0);
    e->addWidget(m_amount, 5, 0);
    auto* save = new TouchButton(QStringLiteral("BitBtn1"), QStringLiteral("Masraf && Gideri Kaydet"), entry);
    e->addWidget(save, 6, 0);
    top->addWidget(entry, 5);

    // The figures and the period.
    auto* analysis = new QGroupBox(QStringLiteral("Analiz && Detay"), this);
    analysis->setObjectName(QStringLiteral("GroupBox2"));
    auto* a = new QGridLayout(analysis);
    a->setVerticalSpacing(grown(6));
    auto* dailyBox = new QGroupBox(QStringLiteral("Günlük Gider"), analysis);
    auto* monthlyBox = new QGroupBox(QStringLiteral("Aylık Gider"), analysis);
    m_daily = BackofficeControls::figure(QStringLiteral("LabelGunluk"), dailyBox);
    m_monthly = BackofficeControls::figure(QStringLiteral("LabelAylik"), monthlyBox);
    // Both boxes get the same treatment. The role property is what the QLabel[role="total"] rule
    // of the style sheet selects, and it is set before the label is first shown because Qt does
    // not restyle a widget when a property changes later.
    for (auto [box, label] : {std::pair{dailyBox, m_daily}, std::pair{monthlyBox, m_monthly}}) {
        auto* l = new QVBoxLayout(box);
        label->setProperty("role", "total");
        label->setCursor(Qt::PointingHandCursor);
        label->setAlignment(Qt::AlignCenter);
        l->addWidget(label);
    }
    // The grid has four columns: each figure takes two, and a caption with its date box fits under
    // each.
    a->addWidget(dailyBox, 0, 0, 1, 2);
    a->addWidget(monthlyBox, 0, 2, 1, 2);
    m_from = new DateBox(QStringLiteral("tarih1"), analysis);
    m_to = new DateBox(QStringLiteral("tarih2"), analysis);
    a->addWidget(caption(QStringLiteral("Başlangıç"), analysis), 1, 0);
    a->addWidget(m_from, 1, 1);
    a->addWidget(caption(QStringLiteral("Bitiş"), analysis), 1, 2);
    a->addWidget(m_to, 1, 3);
    auto* filter = new TouchButton(QStringLiteral("BtnZamanagore"), QStringLiteral("Filtrele"), analysis);
    auto* refresh = new TouchButton(QStringLiteral("BitBtn3"), QStringLiteral("Yenile"), analysis);
    a->addWidget(filter, 2, 0, 1, 2);
    a->addWidget(refresh, 2, 2, 1, 2);
    m_periodCaption = caption(QStringLiteral("Toplam Gideriniz"), analysis);
    m_periodCaption->setObjectName(QStringLiteral("Label7"));
    m_periodTotal = BackofficeControls::figure(QStringLiteral("Label6"), analysis);
    m_periodTotal->setCursor(Qt::PointingHandCursor);
    m_periodTotal->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    a->addWidget(m_periodCaption, 3, 0, 1, 2);
    a->addWidget(m_periodTotal, 3, 2, 1, 2);
    auto* hint =
        new QLabel(QStringLiteral("*Giderleri Filtrelemek  için \nGider Kutucuklarda ki Sayılara Tıklayın."), analysis);
    hint->setObjectName(QStringLiteral("LabelIpucu"));
    a->addWidget(hint, 4, 0, 1, 4);
    // Row 5 is empty and takes the spare height, so rows 0 to 4 stay together at the top.
    a->setRowStretch(5, 1);
    top->addWidget(analysis, 6);
    root->addLayout(top);

    m_grid = TouchGrid::list(QStringLiteral("DBGrid1"), m_expenses,
                             {{QStringLiteral("Tarih"), QStringLiteral("TARİH")},
                              {QStringLiteral("GiderAdi"), QStringLiteral("GİDERİN NE OLDUĞU")},
                              {QStringLiteral("GiderAciklamasi"), QStringLiteral("NOT")},
                              {QStringLiteral("Miktar"), QStringLiteral("TUTAR")}},
                             this);
    // Columns count from 0 in the order listed above, so 3 is TUTAR. The shares and the {2} for
    // NOT below follow the same order: moving or adding a column means changing all of them.
    m_grid->setCentredColumn(3);
    BackofficeControls::stripedList(m_grid);
    BackofficeControls::blueHeadings(m_grid);
    // The date needs a little more than its share of the design to show whole on a finger-sized
    // type; the note gives it up.
    BackofficeControls::keepColumnShares(m_grid, {1250, 2720, 4555, 1192}, {2});
    m_grid->setFingerScrollBars();
    // Qt sends customContextMenuRequested, connected below, only under this policy.
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    root->addWidget(m_grid, 1);

    auto* bar = new QHBoxLayout;
    auto* report = new TouchButton(QStringLiteral("BitBtn2"), QStringLiteral("RAPORLA"), this);
    auto* close = new TouchButton(QStringLiteral("Button2"), QStringLiteral("KAPAT"), this);
    bar->addStretch(2);
    bar->addWidget(report, 1);
    bar->addWidget(close, 1);
    root->addLayout(bar);

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("PopupMenu1"));
    QAction* del = m_menu->addAction(QStringLiteral("Sil"));
    del->setObjectName(QStringLiteral("S1"));

    connect(save, &QPushButton::clicked, this, &TFormMasraflarGiderler::BitBtn1Click);
    connect(filter, &QPushButton::clicked, this, &TFormMasraflarGiderler::BtnZamanagoreClick);
    connect(refresh, &QPushButton::clicked, this, &TFormMasraflarGiderler::BitBtn3Click);
    connect(report, &QPushButton::clicked, this, &TFormMasraflarGiderler::BitBtn2Click);
    connect(close, &QPushButton::clicked, this, &TFormMasraflarGiderler::Button2Click);
    connect(del, &QAction::triggered, this, &TFormMasraflarGiderler::S1Click);
    // For a scrolling widget Qt gives the point in viewport coordinates, so it is the viewport and
    // not the grid that maps it to the screen.
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_menu->popup(m_grid->viewport()->mapToGlobal(at)); });
    BackofficeControls::onTap(m_daily, [this] { LabelGunlukClick(); });
    BackofficeControls::onTap(m_monthly, [this] { LabelAylikClick(); });
    BackofficeControls::onTap(m_periodTotal, [this] { Label6Click(); });

    // As high as the screen's area at every size: a higher screen shows more expenses.
    Screen::fit(this, {Screen::scaled(960, DesignWidth), grown(760)}, {24, 24});

    FormCreate();
}

// Both calculations leave their own filter on the list, so showAll() has to follow them; otherwise
// the window would open showing the last thirty days.
void TFormMasraflarGiderler::FormCreate()
{
    holdMain();
    const QDate today = Clock::today();
    // Thirty days back from 31 March is 1 March, whatever the length of the month before.
    m_from->setDate(today.addDays(-30));
    m_to->setDate(today);
    GunlukGiderHesapla();
    AylikGiderHesapla();
    showAll();
    m_periodCaption->hide();
    m_periodTotal->hide();
}

// A DataError is shown here and goes no further, so callers carry on with their next step either
// way.
void TFormMasraflarGiderler::applyListFilter(const Filter& filter)
{
    try {
        m_expenses->applyFilter(filter);
    } catch (const DataError& e) {
        showError(e.message());
    }
}

void TFormMasraflarGiderler::showAll()
{
    m_expenses->setFiltered(false);
    m_expenses->setSort({{QStringLiteral("Kimlik"), true}});
}

// The figures are sums over the list's filter, which they leave in force, as the list shows.
void TFormMasraflarGiderler::GunlukGiderHesapla()
{
    // The same filter serves the list and the sum. The sum is asked of the connection, not added
    // up from the rows in the grid.
    const Filter f = Expenses::dayFilter(Clock::today());
    applyListFilter(f);
    try {
        // If total() throws, setText() is not reached and the label keeps its former figure.
        m_daily->setText(Expenses::total(m_model.baglanti(), f).toText());
    } catch (const SumTooLarge&) {
        // The exception caught is replaced by one made with the box's title, so that the message
        // can tell which of the figures is too large.
        showError(SumTooLarge(QStringLiteral("Günlük Gider")).message());
    } catch (const DataError& e) {
        showError(e.message());
    }
}

// Despite the box's title this is a running period of thirty days counted from today, not the
// calendar month.
void TFormMasraflarGiderler::AylikGiderHesapla()
{
    const Filter f = Expenses::lastThirtyDaysFilter(Clock::today());
    applyListFilter(f);
    try {
        m_monthly->setText(Expenses::total(m_model.baglanti(), f).toText());
    } catch (const SumTooLarge&) {
        showError(SumTooLarge(QStringLiteral("Aylık Gider")).message());
    } catch (const DataError& e) {
        showError(e.message());
    }
}

void TFormMasraflarGiderler::FiltreliGiderHesapla()
{
    m_from->setEnabled(true);
    m_to->setEnabled(true);
    // The sum follows the list: its filter when one is on, and an empty Filter, meaning all
    // expenses, when filtering is off.
    try {
        m_periodTotal->setText(
            Expenses::total(m_model.baglanti(), m_expenses->isFiltered() ? m_expenses->filter() : Filter()).toText());
    } catch (const SumTooLarge&) {
        showError(SumTooLarge(QStringLiteral("Toplam Gideriniz")).message());
    } catch (const DataError& e) {
        showError(e.message());
    }
}

void TFormMasraflarGiderler::BitBtn1Click()
{
    const Expenses::NewExpense entry{m_name->text(), m_note->toPlainText(), m_amount->text()};
    Expenses::SaveResult result = Expenses::SaveResult::Saved;
    try {
        // The texts go in as typed and save() judges them. On a DataError the slot ends before the
        // boxes are cleared, so nothing has to be typed again.
        result = Expenses::save(m_model.baglanti(), entry, Clock::today());
    } catch (const DataError& e) {
        showError(e.message());
        return;
    }
    switch (result) {
    case Expenses::SaveResult::EmptyAmount:
    case Expenses::SaveResult::BadAmount:
        // An amount that is there but cannot be taken is told what is wrong with it.
        Messages::show(result == Expenses::SaveResult::EmptyAmount ? QStringLiteral("LÜTFEN TUTARI BOŞ BIRAKMAYINIZ.")
                                                                   : Expenses::amountProblem(entry.amount));
        // With the text selected, the next key replaces the refused amount.
        m_amount->setFocus();
        m_amount->selectAll();
        return;
    case Expenses::SaveResult::EmptyName:
        Messages::show(QStringLiteral("LÜTFEN GİDERİN NE OLDUĞUNU BOŞ BIRAKMAYINIZ."));
        m_name->setFocus();
        return;
    case Expenses::SaveResult::Saved: break;
    }
    Messages::show(QStringLiteral("YENİ GİDER BAŞARIYLA KAYDEDİLDİ."));
    // The new expense may change both figures, so they are calculated again. As they leave the
    // list filtered, showAll() comes at the end and brings the whole list back.
    GunlukGiderHesapla();
    AylikGiderHesapla();
    m_name->clear();
    m_note->clear();
    m_amount->clear();
    showAll();
}

// A tap on a figure narrows the list to the expenses behind it; the figure itself is not
// calculated again.
void TFormMasraflarGiderler::LabelGunlukClick() { applyListFilter(Expenses::dayFilter(Clock::today())); }

void TFormMasraflarGiderler::LabelAylikClick() { applyListFilter(Expenses::lastThirtyDaysFilter(Clock::today())); }

void TFormMasraflarGiderler::Label6Click() { LabelAylikClick(); }

void TFormMasraflarGiderler::BtnZamanagoreClick()
{
    const QDate d1 = m_from->date();
    const QDate d2 = m_to->date();
    // The period is checked before the list is touched: a refused one leaves the present filter
    // and total as they were and puts the focus on the date to change.
    switch (Expenses::checkPeriod(d1, d2, Clock::today())) {
    case Expenses::PeriodCheck::StartInFuture:
        Messages::show(QStringLiteral("Başlangıç Tarihi Gelecek bir tarih olamaz. Lütfen düzeltip tekrar deneyiniz."));
        m_from->setFocus();
        return;
    case Expenses::PeriodCheck::EndInFuture:
        Messages::show(QStringLiteral("Bitiş Tarihi Gelecek bir tarih olamaz. Lütfen düzeltip tekrar deneyiniz ."));
        m_to->setFocus();
        return;
    case Expenses::PeriodCheck::StartAfterEnd:
        Messages::show(
            QStringLiteral("Başlangıç Tarihi Bitiş tarihinden sonra olamaz. Lütfen düzeltip tekrar deneyiniz ."));
        m_to->setFocus();
        return;
    case Expenses::PeriodCheck::Valid: break;
    }
    // The filter must be in force first, since FiltreliGiderHesapla() takes it from the list.
    applyListFilter(Expenses::periodFilter(d1, d2));
    m_periodTotal->show();
    m_periodCaption->show();
    FiltreliGiderHesapla();
}

void TFormMasraflarGiderler::BitBtn3Click()
{
    // The period total belonged to the filter being switched off, so it is hidden along with it.
    m_expenses->setFiltered(false);
    m_periodCaption->hide();
    m_periodTotal->hide();
}

void TFormMasraflarGiderler::S1Click()
{
    // This comes before the dataset is asked for its current row, because the row deleted below is
    // the one whose Kimlik the dataset gives.
    m_grid->followGrid();
    if (m_expenses->isEmpty() || !m_expenses->hasCurrent())
        return;
    if (!Messages::ask(QStringLiteral("Seçili Kaydı Silmek İstediğinizden Emin misiniz ?"), Caption))
        return;
    try {
        Expenses::remove(m_model.baglanti(), m_expenses->integer(QStringLiteral("Kimlik")));
    } catch (const DataError& e) {
        showError(e.message());
        return;
    }
    // The deleted expense may have counted in either figure. Both calculations filter the list, so
    // filtering is switched off after them and not before.
    GunlukGiderHesapla();
    AylikGiderHesapla();
    m_expenses->setFiltered(false);
}

void TFormMasraflarGiderler::BitBtn2Click()
{
    Reports::ReportJob job;
    job.component = QStringLiteral("frxReportMASRAFGIDERLER");
    job.window = QStringLiteral("TFormMasraflarGiderler");
    job.output = Reports::Output::Preview;
    // An A4 list goes to the printer or PDF file the operator picks.
    job.choosePrinter = true;
    job.parent = this;
    // The report gets the list's own dataset and not a query of its own, so it works on the filter
    // and order the operator has set.
    job.datasets.insert(QStringLiteral("frxDBMASRAFGIDERLERI"), m_expenses);
    Reports::runShowingErrors([&] { Reports::runReport(m_model, job); }, Messages::Icon::Warning);
}

void TFormMasraflarGiderler::Button2Click() { close(); }
