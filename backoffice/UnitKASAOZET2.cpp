#include "UnitKASAOZET2.h"

#include "BackofficeControls.h"
#include "Clock.h"
#include "DataModel.h"
#include "DatasetModel.h"
#include "FittingLabel.h"
#include "Messages.h"
#include "PeriodBar.h"
#include "ReceiptPrinting.h"
#include "ReportError.h"
#include "Screen.h"
#include "Settings.h"
#include "Touch.h"
#include "TouchGrid.h"
#include "TrText.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

void showError(const QString& text) { Messages::show(text, Messages::DefaultCaption, Messages::Icon::Warning); }

QLabel* caption(const QString& text, QWidget* parent)
{
    return Touch::caption(text, parent, Qt::AlignRight | Qt::AlignVCenter, Touch::CaptionType::Bold);
}

// The collections grid shows the time of its `saat` column as "hh:nn".
class TimeColumnModel : public QIdentityProxyModel
{
public:
    TimeColumnModel(int column, QObject* parent) : QIdentityProxyModel(parent), m_column(column) {}
    QVariant data(const QModelIndex& index, int role) const override
    {
        const QVariant v = QIdentityProxyModel::data(index, role);
        if (role != Qt::DisplayRole || index.column() != m_column)
            return v;
        const QString text = v.toString();
        const QDateTime moment = TrText::parseDateTimeText(text);
        if (moment.isValid())
            return TrText::shortTime(moment.time());
        // A time kept alone shows as its time, not as midnight.
        const QTime time = QTime::fromString(text, QStringLiteral("HH:mm:ss"));
        if (time.isValid())
            return TrText::shortTime(time);
        // A moment at midnight shows as its date alone; its time is 00:00.
        return text.isEmpty() ? text : QStringLiteral("00:00");
    }

private:
    int m_column;
};

using Columns = QList<QPair<QString, QString>>;

// Lists put on a tab already in sight change what it asks its tabs and the window for: the
// layouts from `shown` up to the window take it now, before the tab is painted, not one event
// round each afterwards with the tabs drawn once more.
void settleLayouts(QWidget* shown)
{
    // A layout that takes a new size asks its parent's in a request of its own: a round for
    // each level of the window.
    for (QWidget* w = shown; w; w = w->isWindow() ? nullptr : w->parentWidget())
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

// Tabs a finger can hit.
void tabsLook(QTabWidget* tabs)
{
    tabs->tabBar()->setStyleSheet(
        QStringLiteral("QTabBar::tab { min-height: 40px; min-width: 120px; padding: 4px 14px; font-weight: bold; }"));
}

// An empty page added to `tabs`, to be filled where it stays.
QWidget* addPage(QTabWidget* tabs, const QString& name, const QString& title)
{
    auto* page = new QWidget;
    page->setObjectName(name);
    tabs->addTab(page, title);
    return page;
}

const Columns OrderColumns{{"HizmetNo", "Fiş N."},         {"MusteriAdi", "Cari"},
                           {"ZelvakMiktari", "Miktar"},    {"Tutar", "Tutar"},
                           {"indirim", "İndirim"},         {"VerilisTarihi", "Veriliş Tarihi"},
                           {"SiparisNotu", "Siparis Notu"}};

// The sales frame's figures: the till's sales, one a payment kind with a column, then the returns;
// each its caption and its label's name.
QList<QPair<QString, QString>> salesFrameRows()
{
    QList<QPair<QString, QString>> rows;
    for (const TillPayment& p : tillPayments())
        if (p.column)
            rows.append({QString::fromUtf8(p.summaryCaption), QString::fromLatin1(p.summaryLabel)});
    rows.append({QStringLiteral("İade :"), QStringLiteral("Label25")});
    return rows;
}

QStringList labelsOf(const QList<QPair<QString, QString>>& rows)
{
    QStringList names;
    for (const auto& r : rows)
        names << r.second;
    return names;
}

Columns orderColumnsWithDate()
{
    Columns c = OrderColumns;
    c.insert(5, {QStringLiteral("Tarih"), QStringLiteral("Tarih")});
    return c;
}

const Columns OperationColumns{{"IslemAdi", "İşlem Adı"}, {"miktar", "Miktar"}, {"tutar", "Tutar"}};

} // namespace

TformKASAOZET2::TformKASAOZET2(QWidget* mainWindow, DataModel& model)
    : SoleOwnedWindow(mainWindow, model, QStringLiteral("formKASAOZET2"), QStringLiteral("KASA"))
{
    // The whole screen but a margin, without a title bar.
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint);

    const QRect avail = Screen::area();
    // The figures' type grows with the screen's height too: a wide, low screen has no more rows.
    const int sh = avail.height();
    const auto high = [](int size) { return Screen::scaledWithinHeight(size, 1024, 768); };
    const int figurePx = high(17);
    const int bigPx = high(30);
    // Each rule on the part it is for: a sheet over the whole window is worked out again for
    // every list in it, with its heading and rows.
    m_figureSheet =
        QStringLiteral("QLabel[role=\"figure\"] { font-size: %1px; }"
                       "QLabel[role=\"big\"] { font-size: %2px; color: white; background: #c0392b; border-radius: 6px;"
                       " padding: 4px 10px; }"
                       "QFrame[role=\"figures\"] { border: 1px solid #9db3a0; border-radius: 6px; }")
            .arg(figurePx)
            .arg(bigPx);

    // Each list in its order from the start: the lists of a period open only once their period is
    // set (see narrow()), the lines of an order or a receipt on none until one is chosen.
    own(QStringLiteral("tableSatislar"), QStringLiteral("Satislar"), {{QStringLiteral("SatisNo"), true}});
    own(QStringLiteral("tableSatilanUrunler"), QStringLiteral("SatilanUrunler"),
        {{QStringLiteral("BirimAdedi"), true}});
    own(QStringLiteral("tableSatisHareketleri"), QStringLiteral("satisHareketleri"));
    own(QStringLiteral("tableFinans"), QStringLiteral("Finans"));
    own(QStringLiteral("TableIade"), QStringLiteral("Uruniade"));
    own(QStringLiteral("tableMasraflarGiderler"), QStringLiteral("MasrafGiderler"));
    for (const char* state : {"Hazir", "Teslim", "Tamam"}) {
        own(QStringLiteral("table%1UretimHizmet").arg(QLatin1String(state)), QStringLiteral("uretim_hizmet"),
            {{QStringLiteral("Tarih"), true}});
        own(QStringLiteral("table%1UretimHizmetDetay").arg(QLatin1String(state)),
            QStringLiteral("uretim_hizmette_islemler"), {{QStringLiteral("miktar"), true}});
    }
    own(QStringLiteral("tablegeciciGunOzeti"), QStringLiteral("Tablo1"))->open();
    own(QStringLiteral("tablegeciciGunOzeti2"), QStringLiteral("Tablo2"))->open();

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(8, 8, 8, 8);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("sPageControl1"));
    root->addWidget(m_tabs);
    // Each page is in its place before it is filled: a widget moved into a tab works out its
    // style again with everything below it.
    buildServiceTab(addPage(m_tabs, QStringLiteral("sTabSheet1"), QStringLiteral("Üretim")));
    m_salesPage = addPage(m_tabs, QStringLiteral("sTabSheet2"), QStringLiteral("Satış"));
    tabsLook(m_tabs);
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (m_tabs->widget(index) == m_salesPage && !m_salesBar)
            showSales();
    });

    for (const char* state : {"Hazir", "Teslim", "Tamam"})
        follow(dataset(QStringLiteral("table%1UretimHizmet").arg(QLatin1String(state))),
               dataset(QStringLiteral("table%1UretimHizmetDetay").arg(QLatin1String(state))),
               QStringLiteral("HizmetNo"));

    keepRowsForLists(sh);
    Screen::fit(this, avail.size() - QSize(16, 16));

    FormCreate();
}

namespace {

QList<QFrame*> figureFrames(QWidget* page)
{
    QList<QFrame*> frames;
    for (QFrame* frame : page->findChildren<QFrame*>())
        if (frame->property("role").toString() == QLatin1String("figures"))
            frames << frame;
    return frames;
}

} // namespace

void TformKASAOZET2::keepRowsForLists(int screenHeight)
{
    // A screen of the 768 rows the layout is drawn for keeps it as it is.
    if (screenHeight <= 768)
        return;
    int tallest = 0;
    for (QFrame* frame : figureFrames(m_tabs->widget(0))) {
        frame->ensurePolished();
        tallest = std::max(tallest, frame->sizeHint().height());
    }
    // The figures under the lists grow with the width's type; where the rows the screen adds
    // above 768 do not pay for that growth, the lists would show fewer rows than on a 1024
    // screen. There the captions beside the figures take the height's type, as the figures do.
    const double grown = tallest - tallest / Screen::factor(1024);
    if (screenHeight - 768 >= grown)
        return;
    m_framesSheet =
        m_figureSheet + QStringLiteral("QLabel { font-size: %1pt; }")
                            .arg(std::min(QApplication::font().pointSize(), Touch::scaled(11, screenHeight, 768)));
    keepRows(m_tabs->widget(0));
}

void TformKASAOZET2::keepRows(QWidget* page)
{
    if (m_framesSheet.isEmpty())
        return;
    for (QFrame* frame : figureFrames(page))
        frame->setStyleSheet(m_framesSheet);
}

Dataset* TformKASAOZET2::own(const QString& name, const QString& table, const QList<SortKey>& sort)
{
    auto* ds = new Dataset(m_model.baglanti(), table, this);
    ds->setObjectName(name);
    ds->setSort(sort);
    m_datasets.insert(name, ds);
    return ds;
}

void TformKASAOZET2::narrow(const QString& name, const Filter& filter, bool atLast)
{
    Dataset* ds = dataset(name);
    if (!ds->isOpen()) {
        // Opened on the whole table, a list's first page would be read, and for the orders sorted,
        // over every year of the file.
        ds->applyFilter(filter);
        if (!atLast) {
            ds->open();
            return;
        }
        // Its list hears of it once it stands on its last row, below: a first page would be read
        // in vain.
        const QSignalBlocker quiet(ds);
        ds->open();
    }
    if (atLast)
        ds->applyFilterAtLast(filter);
    else
        ds->applyFilter(filter);
}

TouchGrid* TformKASAOZET2::grid(const QString& name, Dataset* dataset, const Columns& columns, QWidget* parent)
{
    QList<DatasetModel::ColumnSpec> specs;
    for (const auto& c : columns)
        specs.append({c.first, c.second});
    TouchGrid* g = TouchGrid::list(name, dataset, specs, parent);
    g->setFingerScrollBars();
    // The lists share the height the figures leave: a list's least height, its scroll bars', would
    // add up past a 768-pixel screen.
    g->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    return g;
}

FittingLabel* TformKASAOZET2::figureLabel(const QString& name, QWidget* parent)
{
    FittingLabel* l = BackofficeControls::figure(name, parent);
    l->setProperty("role", "figure");
    m_figures.insert(name, l);
    return l;
}

// The detail lists follow their master's current row; no row selects nothing.
void TformKASAOZET2::follow(Dataset* master, Dataset* detail, const QString& key)
{
    detail->applyFilter(Filter().eq(key, -1));
    detail->open();
    auto sync = [master, detail, key] {
        try {
            const QVariant value = master->hasCurrent() ? QVariant(master->integer(key)) : QVariant(-1);
            detail->applyFilter(Filter().eq(key, value));
        } catch (const DataError& e) {
            showError(e.message());
        }
    };
    connect(master, &Dataset::currentChanged, this, sync);
    connect(master, &Dataset::changed, this, sync);
}

PeriodBar* TformKASAOZET2::periodBar(QWidget* page, const QStringList& names, const QList<Handler>& handlers)
{
    auto* bar = new PeriodBar(names.mid(0, PeriodBar::KeyCount), names.at(6), names.at(7), page);
    QList<QPushButton*> keys;
    for (int i = 0; i < PeriodBar::KeyCount; ++i)
        keys.append(bar->key(i));
    keys.append(bar->addKey(names.at(8), QStringLiteral("İki Tarih \\r\\nArası")));
    keys.append(bar->addKey(names.at(9), QStringLiteral("Raporla")));
    keys.append(bar->addKey(names.at(10), QStringLiteral("KAPAT")));
    for (int i = 0; i < keys.size(); ++i)
        connect(keys.at(i), &QPushButton::clicked, this, handlers.at(i));
    return bar;
}

void TformKASAOZET2::buildSalesTab(QWidget* page)
{
    auto* v = new QVBoxLayout(page);
    m_salesBar =
        periodBar(page,
                  {"sBitBtn1", "sBitBtn2", "sBitBtn3", "sBitBtn4", "sBitBtn5", "sBitBtn6", "tarih1", "tarih2",
                   "hesapla", "BitBtn2", "Kapat"},
                  {&TformKASAOZET2::sBitBtn1Click, &TformKASAOZET2::sBitBtn2Click, &TformKASAOZET2::sBitBtn3Click,
                   &TformKASAOZET2::sBitBtn4Click, &TformKASAOZET2::sBitBtn5Click, &TformKASAOZET2::sBitBtn6Click,
                   &TformKASAOZET2::hesaplaClick, &TformKASAOZET2::BitBtn2Click, &TformKASAOZET2::KapatClick});
    v->addWidget(m_salesBar);
    // The lists across the whole width (the finance list's eight columns: the amounts, the dates
    // and a name's start stand whole only there); under them the figures in three frames.
    auto* lists = new QTabWidget(page);
    lists->setObjectName(QStringLiteral("sPageControlSatis"));
    v->addWidget(lists, 3);
    auto* h = new QHBoxLayout;
    v->addLayout(h, 0);

    // The room shared as the frames' widest captions and figures in full type need it.
    auto figureFrame = [&](int stretch) {
        auto* frame = new QFrame(page);
        frame->setProperty("role", "figures");
        frame->setStyleSheet(m_figureSheet);
        auto* grid = new QGridLayout(frame);
        grid->setContentsMargins(6, 4, 6, 4);
        grid->setVerticalSpacing(2);
        grid->setHorizontalSpacing(4);
        h->addWidget(frame, stretch);
        return grid;
    };
    QGridLayout* f = figureFrame(28);
    QGridLayout* sales = figureFrame(30);
    QGridLayout* money = figureFrame(42);
    auto* figures = f->parentWidget();
    auto* turnoverCaption = caption(QStringLiteral("Toplam Ciro"), figures);
    QLabel* toplam = figureLabel(QStringLiteral("toplam"), figures);
    toplam->setProperty("role", "big");
    // The turnover over its own line: the largest figure in its large type takes the frame's width.
    f->addWidget(turnoverCaption, 0, 0, 1, 2);
    f->addWidget(toplam, 1, 0, 1, 2);
    const QList<QPair<QString, QString>> rows = QList<QPair<QString, QString>>{{"Satış Sayısı :", "Label7"},
                                                                               {"Satış Kârı :", "Label8"},
                                                                               {"İndirim :", "Label10"},
                                                                               {"Masraflar :", "Label12"}} +
                                                salesFrameRows();
    int r = 2;
    for (int i = 0; i < rows.size(); ++i) {
        // The turnover's parts in the first frame, the sales by payment in the second.
        QGridLayout* into = i < 4 ? f : sales;
        const int at = i < 4 ? r + i : i - 4;
        into->addWidget(caption(rows[i].first, into->parentWidget()), at, 0);
        into->addWidget(figureLabel(rows[i].second, into->parentWidget()), at, 1);
    }
    m_figures.value(QStringLiteral("Label7"))->setText(QStringLiteral("0"));
    QWidget* moneyFrame = money->parentWidget();
    auto* head1 = caption(QStringLiteral("Tahsilat\n(Aldığım)"), moneyFrame);
    auto* head2 = caption(QStringLiteral("Ödeme\n(Verdiğim)"), moneyFrame);
    money->addWidget(head1, 0, 1);
    money->addWidget(head2, 0, 2);
    r = 1;
    const QString kinds[] = {QStringLiteral("Nakit :"), QStringLiteral("Kredi Kartı :"), QStringLiteral("Çek :")};
    const char* const collections[] = {"Label27", "Label29", "Label33"};
    const char* const payments[] = {"Label22", "Label23", "Label34"};
    for (int i = 0; i < 3; ++i, ++r) {
        money->addWidget(caption(kinds[i], moneyFrame), r, 0);
        money->addWidget(figureLabel(QString::fromLatin1(collections[i]), moneyFrame), r, 1);
        money->addWidget(figureLabel(QString::fromLatin1(payments[i]), moneyFrame), r, 2);
    }
    auto* note = new QLabel(
        QStringLiteral("NOT: Ciro; Nakit Satış+Kartlı Satış+ Nakit Tahsilat+Kart Tahsilat toplamıdır. ."), moneyFrame);
    note->setObjectName(QStringLiteral("LabelNot"));
    note->setWordWrap(true);
    money->addWidget(note, r, 0, 1, 3);
    for (QGridLayout* g : {f, sales, money}) {
        g->setRowStretch(g->rowCount(), 1);
        g->setColumnStretch(1, 1);
    }
    money->setColumnStretch(2, 1);

    // The figures of a frame in one type; the money frame's two columns in one too.
    const auto shareType = [this](const QStringList& names) {
        QList<FittingLabel*> labels;
        for (const QString& name : names)
            labels << m_figures.value(name);
        FittingLabel::shareType(labels);
    };
    shareType({"Label7", "Label8", "Label10", "Label12"});
    shareType(labelsOf(salesFrameRows()));
    shareType({"Label27", "Label29", "Label33", "Label22", "Label23", "Label34"});

    QWidget* receipts = addPage(lists, QString(), QStringLiteral("Satış Fişleri"));
    // The receipts beside their lines: one over the other, neither has the height for its rows.
    auto* rl = new QHBoxLayout(receipts);
    auto* g1 = new QGroupBox(QStringLiteral("Satış Fişleri"), receipts);
    auto* g2 = new QGroupBox(QStringLiteral("Satış Fiş Ürünleri"), receipts);
    TouchGrid* receiptGrid = grid(QStringLiteral("DBGridSatisFisleri"), dataset(QStringLiteral("tableSatislar")),
                                  {{"SatisNo", "Fiş N."},
                                   {"MusteriNo", "Cari N."},
                                   {"ToplamTutar", "Tutar"},
                                   {"Kazanc", "İndirim"},
                                   {"SatisSaati", "Saat"}},
                                  g1);
    BackofficeControls::keepColumnShares(receiptGrid, {1500, 1566, 2566, 2033, 1466});
    TouchGrid* lineGrid = grid(
        QStringLiteral("DBGridSatisFisUrunleri"), dataset(QStringLiteral("tableSatilanUrunler")),
        {{"UrunNo", "Stok N."}, {"UrunAdi", "Stok Adı"}, {"BirimAdedi", "Adet"}, {"UrunSatisTutari", "Satış Fiyatı"}},
        g2);
    BackofficeControls::keepColumnShares(lineGrid, {1478, 4202, 1188, 2434});
    // Close margins: side by side, the two lists' amounts need the width.
    rl->setContentsMargins(0, 0, 0, 0);
    for (const auto& [box, list] : {std::pair{g1, receiptGrid}, std::pair{g2, lineGrid}}) {
        auto* l = new QVBoxLayout(box);
        l->setContentsMargins(4, 4, 4, 4);
        l->addWidget(list);
    }
    rl->addWidget(g1, 5);
    rl->addWidget(g2, 4);

    auto* finans = new QGroupBox(QStringLiteral("Cari/Müşteri Finans"));
    lists->addTab(finans, QStringLiteral("Cari/Müşteri Finans"));
    Dataset* fin = dataset(QStringLiteral("tableFinans"));
    auto* finGrid = new TouchGrid(QStringLiteral("DBGridFinans"), finans);
    auto* finModel = new DatasetModel(fin,
                                      {{"Tarih", "Tarih"},
                                       {"saat", "Saat"},
                                       {"MusteriAdi", "Müşteri Adı"},
                                       {"islemTipi", "İşlem Tipi"},
                                       {"TahsilatMiktari", "Tahsilat"},
                                       {"OdemeMiktari", "Ödeme"},
                                       {"Aciklama", "Açıklama"},
                                       {"indirim", "İndirim"}},
                                      finGrid);
    auto* timeModel = new TimeColumnModel(1, finGrid);
    timeModel->setSourceModel(finModel);
    finGrid->setRows(timeModel, fin);
    finGrid->setStriped(true);
    finGrid->setFingerScrollBars();
    finGrid->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    // The customer's name and the note take what the dates and amounts leave.
    BackofficeControls::fitColumns(finGrid, {2, 6}, {6});
    (new QVBoxLayout(finans))->addWidget(finGrid);

    auto* returns = new QGroupBox(QStringLiteral("İade Urunler"));
    lists->addTab(returns, QStringLiteral("İade Urunler"));
    TouchGrid* returnGrid =
        grid(QStringLiteral("DBGridIadeUrunler"), dataset(QStringLiteral("TableIade")),
             {{"MusteriNo", "Cari N."}, {"UrunAdi", "Stok Adı"}, {"AlisAdedi", "Adet"}, {"Tutar", "Tutar"}}, returns);
    BackofficeControls::keepColumnShares(returnGrid, {1466, 4266, 1100, 2366});
    (new QVBoxLayout(returns))->addWidget(returnGrid);
    tabsLook(lists);
}

void TformKASAOZET2::buildServiceTab(QWidget* page)
{
    auto* v = new QVBoxLayout(page);
    m_serviceBar =
        periodBar(page,
                  {"sBitBtn7", "sBitBtn8", "sBitBtn9", "sBitBtn10", "sBitBtn11", "sBitBtn12", "tarihim1", "tarihim2",
                   "Button1", "BitBtn3", "BitBtn5"},
                  {&TformKASAOZET2::sBitBtn7Click, &TformKASAOZET2::sBitBtn8Click, &TformKASAOZET2::sBitBtn9Click,
                   &TformKASAOZET2::sBitBtn10Click, &TformKASAOZET2::sBitBtn11Click, &TformKASAOZET2::sBitBtn12Click,
                   &TformKASAOZET2::Button1Click, &TformKASAOZET2::BitBtn3Click, &TformKASAOZET2::BitBtn5Click});
    v->addWidget(m_serviceBar);
    // The orders across the whole width (seven columns: the amounts, the date and a name's start
    // stand whole only there); under them the figures and the lines of the order chosen.
    auto* lists = new QTabWidget(page);
    lists->setObjectName(QStringLiteral("sPageControlUretim"));
    // The figures, the counts and the lines take what they need; the orders the rest.
    v->addWidget(lists, 1);
    auto* h = new QHBoxLayout;
    v->addLayout(h, 0);
    auto* details = new QStackedWidget(page);

    auto* figures = new QFrame(page);
    figures->setProperty("role", "figures");
    auto* f = new QGridLayout(figures);
    f->setVerticalSpacing(2);
    const QPair<QString, QString> counts[] = {{"Hazırlanan\nFiş Sayısı", "Label64"},
                                              {"Teslim Edilecek\nFiş Sayısı", "Label66"},
                                              {"Tamamlanmış\nFiş Sayısı", "Label68"}};
    // Captions over their values, the three counts in a column between the figures and the
    // lines, so that the orders above and the lines keep the height.
    auto* countFrame = new QFrame(page);
    countFrame->setProperty("role", "figures");
    auto* countRow = new QGridLayout(countFrame);
    countRow->setContentsMargins(4, 2, 4, 2);
    countRow->setVerticalSpacing(2);
    countRow->setHorizontalSpacing(8);
    int row = 0;
    for (const auto& c : counts) {
        auto* cap = Touch::caption(c.first, countFrame, Qt::AlignHCenter | Qt::AlignBottom, Touch::CaptionType::Bold);
        cap->setWordWrap(true);
        QLabel* value = figureLabel(c.second, countFrame);
        value->setProperty("role", "big");
        value->setAlignment(Qt::AlignCenter);
        countRow->addWidget(cap, row++, 0);
        countRow->addWidget(value, row++, 0);
    }
    countRow->setRowStretch(row, 1);

    const QPair<QString, QString> rows[] = {
        {"Verilen Toplam Zelvak Miktarı :", "Label77"},  {"Hazırlanan Zelvak Miktarı :", "Label61"},
        {"Teslim Edilecek Zelvak Miktarı :", "Label50"}, {"Teslim Edilen Zelvak Miktarı :", "Label71"},
        {"Teslim Alırken Ödenen Tutar :", "Label62"},    {"Teslimde Ödenecek Tutar :", "Label63"},
        {"Nakit Ödenen Toplam Tutar :", "Label56"},      {"Kart ile Ödenen Toplam Tutar :", "Label54"},
        {"Veresiye Toplam Tutar :", "Label51"},          {"İndirim Toplam Tutar :", "Label48"}};
    int r = 0;
    for (const auto& row : rows) {
        f->addWidget(caption(row.first, figures), r, 0);
        f->addWidget(figureLabel(row.second, figures), r, 1);
        ++r;
    }
    f->setRowStretch(r, 1);
    f->setColumnStretch(1, 1);
    QList<FittingLabel*> shown, counted;
    for (const auto& row : rows)
        shown << m_figures.value(row.second);
    for (const auto& c : counts)
        counted << m_figures.value(c.second);
    FittingLabel::shareType(shown);
    FittingLabel::shareType(counted);
    figures->setStyleSheet(m_figureSheet);
    countFrame->setStyleSheet(m_figureSheet);
    h->addWidget(figures, 3);
    h->addWidget(countFrame, 0);
    h->addWidget(details, 2);

    struct List
    {
        const char* state;
        QString caption;
        QString detailCaption;
        bool withDate;
        QString tab;
    };
    const List all[] = {{"Hazir", QStringLiteral("Hazırlanan Fişler"), QStringLiteral("Hazırlanan Fiş Detayı"), false,
                         QStringLiteral("Hazırlanan")},
                        {"Teslim", QStringLiteral("Hazırlanmış Teslim Edilecek Fişler"),
                         QStringLiteral("Hazırlanmış Teslim Edilecek Fiş Detayı"), true,
                         QStringLiteral("Teslim Edilecek")},
                        {"Tamam", QStringLiteral("Tamamlanmış Fişler"), QStringLiteral("Tamamlanmış Fiş Detayı"), true,
                         QStringLiteral("Tamamlanmış")}};
    for (const List& l : all) {
        QWidget* tab = addPage(lists, QString(), l.tab);
        auto* tl = new QVBoxLayout(tab);
        auto* og = new QGroupBox(l.caption, tab);
        auto* dg = new QGroupBox(l.detailCaption, details);
        new QVBoxLayout(og);
        new QVBoxLayout(dg);
        tl->addWidget(og);
        details->addWidget(dg);
        m_serviceLists.append({QString::fromLatin1(l.state), l.withDate, og, dg});
    }
    buildServiceList(m_serviceLists.first());
    // The lines beside the figures are those of the list in front.
    connect(lists, &QTabWidget::currentChanged, details, &QStackedWidget::setCurrentIndex);
    connect(lists, &QTabWidget::currentChanged, this, [this](int index) {
        if (index >= 0 && index < m_serviceLists.size() && !m_serviceLists[index].built)
            buildServiceList(m_serviceLists[index]);
    });
    tabsLook(lists);
}

void TformKASAOZET2::buildServiceList(ServiceList& l)
{
    TouchGrid* orders = grid(QStringLiteral("DBGrid%1UretimHizmet").arg(l.state),
                             dataset(QStringLiteral("table%1UretimHizmet").arg(l.state)),
                             l.withDate ? orderColumnsWithDate() : OrderColumns, l.orders);
    // The customer and the order note take what the numbers, amounts and dates leave; the
    // note gives way first.
    BackofficeControls::fitColumns(orders, {1, l.withDate ? 7 : 6}, {l.withDate ? 7 : 6});
    TouchGrid* operations =
        grid(QStringLiteral("DBGrid%1UretimHizmetDetay").arg(l.state),
             dataset(QStringLiteral("table%1UretimHizmetDetay").arg(l.state)), OperationColumns, l.lines);
    BackofficeControls::keepColumnShares(operations, {5000, 2400, 2500});
    l.built = true;
    for (TouchGrid* g : {orders, operations}) {
        QWidget* box = g->parentWidget();
        box->layout()->addWidget(g);
        // A tab brought to the front: its lists laid out in their boxes, then shown whole.
        if (box->isVisible()) {
            box->layout()->activate();
            g->show();
            settleLayouts(g);
        }
    }
}

void TformKASAOZET2::FormCreate()
{
    holdMain();
    m_openedOn = Clock::today();
    m_serviceBar->setPeriod(m_openedOn, m_openedOn);
    if (m_salesBar) {
        m_salesBar->setPeriod(m_openedOn, m_openedOn);
        recomputeSales();
    }
    recomputeService();
}

void TformKASAOZET2::showSales()
{
    // Built and filled out of sight, then laid out and shown whole, as the window itself is: the
    // lists fit their columns to their rows once, in the room the page gives them.
    auto* pageLayout = new QVBoxLayout(m_salesPage);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    auto* content = new QWidget(m_salesPage);
    buildSalesTab(content);
    keepRows(content);
    try {
        follow(dataset(QStringLiteral("tableSatislar")), dataset(QStringLiteral("tableSatilanUrunler")),
               QStringLiteral("SatisNo"));
    } catch (const DataError& e) {
        // Shown, and the tab with it: its figures and receipts are read below.
        showError(e.message());
    }
    m_salesBar->setPeriod(m_openedOn, m_openedOn);
    recomputeSales();
    pageLayout->addWidget(content);
    pageLayout->activate();
    content->show();
    settleLayouts(content);
}

// The period of the sales tab on every dataset behind its figures and lists.
void TformKASAOZET2::SatisFiltrele()
{
    const CashSummary::Period p{m_salesBar->from(), m_salesBar->to()};
    try {
        // The receipts list ends on its last row, as after a walk through it: it is read from its
        // end, never sorted for a first page that is not shown.
        narrow(QStringLiteral("tableSatislar"), CashSummary::periodFilter(QStringLiteral("SatisTarihi"), p), true);
        narrow(QStringLiteral("tableMasraflarGiderler"), CashSummary::periodFilter(QStringLiteral("Tarih"), p));
        narrow(QStringLiteral("tableFinans"), CashSummary::periodFilter(QStringLiteral("Tarih"), p));
        narrow(QStringLiteral("TableIade"), CashSummary::periodFilter(QStringLiteral("Tarih"), p));
        narrow(QStringLiteral("tableSatisHareketleri"), CashSummary::periodFilter(QStringLiteral("tarih"), p));
    } catch (const DataError& e) {
        showError(e.message());
    }
}

namespace {

// The figures of each tab, by label.
const QStringList SalesFigures = QStringList{"toplam", "Label7", "Label8", "Label10", "Label12"} +
                                 labelsOf(salesFrameRows()) +
                                 QStringList{"Label27", "Label29", "Label33", "Label22", "Label23", "Label34"};
const QStringList ServiceFigures{"Label64", "Label66", "Label68", "Label77", "Label61", "Label50", "Label71",
                                 "Label62", "Label63", "Label56", "Label54", "Label51", "Label48"};

} // namespace

void TformKASAOZET2::SatisToplamlariHesapla()
{
    const CashSummary::Period p{m_salesBar->from(), m_salesBar->to()};
    CashSummary::SalesFigures f;
    try {
        f = CashSummary::salesFigures(m_model.baglanti(), p);
    } catch (const SumTooLarge&) {
        // Named, and no figure of the tab shown: neither a wrong one nor another period's.
        showError(SumTooLarge(QStringLiteral("Dönemin satış, masraf ve kasa toplamları")).message());
        clearFigures(SalesFigures);
        receiptsAtStart();
        return;
    } catch (const DataError& e) {
        // The figures keep what they showed.
        showError(e.message());
        receiptsAtStart();
        return;
    }
    m_sales = f;
    m_salesPeriod = p;
    const auto show = [this](const char* label, const Money& figure) {
        m_figures.value(QString::fromLatin1(label))->setText(figure.toText());
    };
    const QPair<const char*, Money> turnover[] = {
        {"toplam", f.turnover}, {"Label8", f.profit}, {"Label10", f.discount}, {"Label12", f.expenses}};
    for (const auto& s : turnover)
        show(s.first, s.second);
    for (const TillPayment& p : tillPayments())
        if (p.column)
            show(p.summaryLabel, f.salesBy(p.kind));
    const QPair<const char*, Money> rest[] = {{"Label25", f.returns},         {"Label27", f.cashCollections},
                                              {"Label29", f.cardCollections}, {"Label33", f.chequeCollections},
                                              {"Label22", f.cashPayments},    {"Label23", f.cardPayments},
                                              {"Label34", f.chequePayments}};
    for (const auto& s : rest)
        show(s.first, s.second);
    m_figures.value(QStringLiteral("Label7"))->setText(QString::number(f.salesCount));
    // The receipts list ends on its last row, as after a walk through it (already there when the
    // period was just applied).
    dataset(QStringLiteral("tableSatislar"))->last();
}

void TformKASAOZET2::clearFigures(const QStringList& names)
{
    for (const QString& name : names)
        m_figures.value(name)->clear();
}

// Without the period's figures the receipts list is not walked: it shows its first row.
void TformKASAOZET2::receiptsAtStart()
{
    try {
        dataset(QStringLiteral("tableSatislar"))->first();
    } catch (const DataError& e) {
        showError(e.message());
    }
}

void TformKASAOZET2::UretimFiltrele()
{
    // Within one recomputation the lists stand on its period already once narrowed before the
    // figures: read again after them, each would read its first page anew for the same rows.
    if (m_serviceListsNarrowed)
        return;
    const CashSummary::Period p{m_serviceBar->from(), m_serviceBar->to()};
    try {
        narrow(QStringLiteral("tableHazirUretimHizmet"), CashSummary::preparingOrders(p));
        narrow(QStringLiteral("tableTeslimUretimHizmet"), CashSummary::readyOrders(p));
        narrow(QStringLiteral("tableTamamUretimHizmet"), CashSummary::doneOrders(p));
    } catch (const DataError& e) {
        showError(e.message());
        return;
    }
    m_serviceListsNarrowed = m_recomputingService;
}

void TformKASAOZET2::UretimToplamlariHesapla()
{
    const CashSummary::Period p{m_serviceBar->from(), m_serviceBar->to()};
    CashSummary::ServiceFigures f;
    try {
        f = CashSummary::serviceFigures(m_model.baglanti(), p);
    } catch (const SumTooLarge&) {
        showError(SumTooLarge(QStringLiteral("Dönemin üretim toplamları")).message());
        clearFigures(ServiceFigures);
        return;
    } catch (const DataError& e) {
        showError(e.message());
        return;
    }
    m_service = f;
    m_servicePeriod = p;
    // The counts read as amounts, as everything on this tab does.
    const QPair<const char*, Money> shown[] = {{"Label64", Money::fromInt(f.preparingCount)},
                                               {"Label66", Money::fromInt(f.readyCount)},
                                               {"Label68", Money::fromInt(f.doneCount)},
                                               {"Label77", f.totalCrop},
                                               {"Label61", f.preparingCrop},
                                               {"Label50", f.readyCrop},
                                               {"Label71", f.doneCrop},
                                               {"Label62", f.preparingAmount},
                                               {"Label63", f.openAmount},
                                               {"Label56", f.cash},
                                               {"Label54", f.card},
                                               {"Label51", f.account},
                                               {"Label48", f.discount}};
    for (const auto& s : shown)
        m_figures.value(QString::fromLatin1(s.first))->setText(s.second.toText());
    UretimFiltrele();
}

void TformKASAOZET2::recomputeSales()
{
    SatisFiltrele();
    SatisToplamlariHesapla();
}

void TformKASAOZET2::recomputeService()
{
    const QScopedValueRollback recomputing(m_recomputingService, true);
    const QScopedValueRollback narrowed(m_serviceListsNarrowed, false);
    UretimFiltrele();
    UretimToplamlariHesapla();
}

void TformKASAOZET2::setSalesSpan(CashSummary::Span span)
{
    const CashSummary::Period p = CashSummary::span(span, Clock::today());
    m_salesBar->setPeriod(p.from, p.to);
    recomputeSales();
}

void TformKASAOZET2::setServiceSpan(CashSummary::Span span)
{
    const CashSummary::Period p = CashSummary::span(span, Clock::today());
    m_serviceBar->setPeriod(p.from, p.to);
    recomputeService();
}

void TformKASAOZET2::sBitBtn1Click() { setSalesSpan(CashSummary::Span::Today); }
void TformKASAOZET2::sBitBtn2Click() { setSalesSpan(CashSummary::Span::Yesterday); }
void TformKASAOZET2::sBitBtn3Click() { setSalesSpan(CashSummary::Span::Week); }
void TformKASAOZET2::sBitBtn4Click() { setSalesSpan(CashSummary::Span::Month); }
void TformKASAOZET2::sBitBtn5Click() { setSalesSpan(CashSummary::Span::Year); }
void TformKASAOZET2::sBitBtn6Click() { setSalesSpan(CashSummary::Span::AllTime); }
void TformKASAOZET2::hesaplaClick() { recomputeSales(); }
void TformKASAOZET2::sBitBtn7Click() { setServiceSpan(CashSummary::Span::Today); }
void TformKASAOZET2::sBitBtn8Click() { setServiceSpan(CashSummary::Span::Yesterday); }
void TformKASAOZET2::sBitBtn9Click() { setServiceSpan(CashSummary::Span::Week); }
void TformKASAOZET2::sBitBtn10Click() { setServiceSpan(CashSummary::Span::Month); }
void TformKASAOZET2::sBitBtn11Click() { setServiceSpan(CashSummary::Span::Year); }
void TformKASAOZET2::sBitBtn12Click() { setServiceSpan(CashSummary::Span::AllTime); }
void TformKASAOZET2::Button1Click() { recomputeService(); }

void TformKASAOZET2::BitBtn2Click()
{
    printSummary(QStringLiteral("frxReportgunozeti"), CashSummary::salesSummaryRows(m_sales, m_salesPeriod));
}

void TformKASAOZET2::BitBtn3Click()
{
    printSummary(QStringLiteral("frxHizmetgunozeti"), CashSummary::serviceSummaryRows(m_service, m_servicePeriod));
}

void TformKASAOZET2::printSummary(const QString& component, const CashSummary::SummaryRows& rows)
{
    Database& db = m_model.baglanti();
    try {
        CashSummary::writeSummaryRows(db, rows);
    } catch (const DataError& e) {
        showError(e.message());
        return;
    }
    Reports::ReportJob job;
    job.component = component;
    job.window = QStringLiteral("TformKASAOZET2");
    job.output = Reports::Output::Preview;
    // Roll paper: printed from the preview on the receipt printer.
    job.printer = Settings::read(Ayar::FisYazicisi);
    job.printDialog = true;
    job.parent = this;
    job.datasets.insert(QStringLiteral("frxDBDatasetGunOzeti"), dataset(QStringLiteral("tablegeciciGunOzeti")));
    job.datasets.insert(QStringLiteral("frxDBDatasetGunOzeti2"), dataset(QStringLiteral("tablegeciciGunOzeti2")));
    Reports::runShowingErrors([&] { Reports::runReport(m_model, job); }, Messages::Icon::Warning);
    try {
        CashSummary::clearSummaryRows(db);
    } catch (const DataError& e) {
        showError(e.message());
    }
}

void TformKASAOZET2::KapatClick() { close(); }
void TformKASAOZET2::BitBtn5Click() { close(); }

void TformKASAOZET2::FormClose()
{
    if (!releaseMain())
        return;
    try {
        CashSummary::clearSummaryRows(m_model.baglanti());
    } catch (const DataError& e) {
        showError(e.message());
    }
}
