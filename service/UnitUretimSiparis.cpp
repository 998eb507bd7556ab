/*
 * Shows orders in list windows that share one behaviour and differ only in tables, condition,
 * columns and date column. Each concrete window passes these to the common base, which wires the
 * panel's signals and the buttons, then loads the list and its figures. Typing in a search box,
 * choosing a date range or resetting changes the rows through the panel, and the figures follow
 * from the matching condition. Each type has its own pointer for its open window, and the openers
 * registered at the end lead to them.
 */
#include "UnitUretimSiparis.h"

#include "Clock.h"
#include "Openers.h"
#include "Screen.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Two columns get a caption of their own; the others show their column name, so "HizmetNo" becomes
// "Fiş No" while "Tutar" stays "Tutar". The order of the names is the order of the columns.
QList<DatasetModel::ColumnSpec> titled(const QStringList& columns)
{
    QList<DatasetModel::ColumnSpec> specs;
    for (const QString& c : columns)
        specs.append({c, c == QLatin1String("HizmetNo")         ? QStringLiteral("Fiş No")
                         : c == QLatin1String("MusteriTelefon") ? QStringLiteral("Telefon")
                                                                : c});
    return specs;
}

// Gathers what differs between the lists into one config. The columns are taken by value and moved
// on, so callers can pass a temporary without a copy.
OrderListConfig listConfig(const QString& ordersTable, const QString& linesTable, const Filter& condition,
                           const QString& orderColumn, QList<DatasetModel::ColumnSpec> columns,
                           const QString& heading = QStringLiteral("İşleme Ait Fişler"))
{
    OrderListConfig c;
    c.ordersTable = ordersTable;
    c.linesTable = linesTable;
    c.listCondition = condition;
    c.listOrder = {orderColumn, true};
    c.orderColumns = std::move(columns);
    c.ordersHeading = heading;
    return c;
}

// One pointer for each window type, so opening one list does not replace another. A QPointer turns
// null when its window is deleted.
QPointer<TFormUretimSiparis> preparation;
QPointer<TFormUretimSiparisTamam> delivered;
QPointer<TFormUretimiptal> cancelled;

} // namespace

// Only the config is moved out of member; the date column is still intact when it is read after
// the base has been built. Titles are decoded as UTF-8 because they contain Turkish letters
// outside Latin-1.
OrderListWindow::OrderListWindow(QWidget* mainWindow, DataModel& model, Member member)
    : OrderWindow(mainWindow, model, QString::fromLatin1(member.objectName), QString::fromUtf8(member.title),
                  std::move(member.config)),
      m_dateColumn(member.dateColumn)
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* close = addButton(QStringLiteral("Button2"), QStringLiteral("KAPAT"));
    close->setMinimumWidth(140);
    row->addWidget(close);
    m_root->addLayout(row);

    // Button1 and Button4 are not made here but looked up by object name, so they must exist when
    // this body runs. Under another name findChild returns null and the click would stay
    // unconnected.
    connect(findChild<QPushButton*>(QStringLiteral("Button1")), &QPushButton::clicked, this,
            &OrderListWindow::Button1Click);
    connect(findChild<QPushButton*>(QStringLiteral("Button4")), &QPushButton::clicked, this,
            &OrderListWindow::Button4Click);
    connect(close, &QPushButton::clicked, this, &OrderListWindow::Button2Click);
    connect(m_panel, &OrderListPanel::searchTextChanged, this, &OrderListWindow::searchChanged);
    connect(m_panel, &OrderListPanel::ordersShown, this, &OrderListWindow::tableUretimHizmetAfterScroll);
    // The design's scaling by the screen width is replaced by the screen's room, as on a 1024
    // screen, whose area is smaller than the design: a larger screen shows more orders.
    Screen::fit(this, Screen::area().size(), QSize(16, 40));
    // Comes after the connections, so signals the panel emits during the first load already reach
    // this window.
    FormCreate();
}

void OrderListWindow::FormCreate()
{
    if (m_main)
        m_main->setEnabled(false);
    // Both ends of the range start at today, but this window applies the range only in
    // Button1Click: the first list is not limited to today.
    m_panel->fromDate()->setDate(Clock::today());
    m_panel->toDate()->setDate(Clock::today());
    m_panel->loadList();
    showFiguresOf(m_panel->config().listCondition);
}

void OrderListWindow::tableUretimHizmetAfterScroll() { m_panel->followSelection(); }

// The figures are computed from a condition, not by counting grid rows. The caller must therefore
// pass the condition that matches the rows on show.
void OrderListWindow::showFiguresOf(const Filter& where) { m_panel->showFigures(m_panel->figures(where)); }

// These take the same path as the panel's signal; boxes are numbered from 1.
void OrderListWindow::Edit1Change() { searchChanged(1, m_panel->searchBox(1)->text()); }
void OrderListWindow::Edit2Change() { searchChanged(2, m_panel->searchBox(2)->text()); }
void OrderListWindow::Edit3Change() { searchChanged(3, m_panel->searchBox(3)->text()); }

// An emptied box counts as a full reset, which clears the other inputs as well. Otherwise the
// figures are fetched for the same box and text that the list is loaded with.
void OrderListWindow::searchChanged(int box, const QString& text)
{
    if (text.isEmpty()) {
        Button4Click();
        return;
    }
    const Filter condition = m_panel->searchCondition(box, text);
    const std::optional<OrderFigures> found = m_panel->figures(condition);
    m_panel->loadSearch(box, text);
    // A search without match empties the grid and leaves the figures as they were.
    if (!found || found->count > 0)
        m_panel->showFigures(found);
}

// Clears the inputs before loading, then takes the figures from the list's own condition, so rows
// and figures both return to the starting state.
void OrderListWindow::Button4Click()
{
    m_panel->resetInputs();
    m_panel->loadList();
    showFiguresOf(m_panel->config().listCondition);
}

void OrderListWindow::Button1Click()
{
    // Has to precede the figures, because viewCondition() is read afterwards and must already
    // include the range.
    m_panel->narrow(m_panel->dateRange(m_dateColumn));
    // The figures describe the rows left, also when none is.
    showFiguresOf(m_panel->viewCondition());
}

void OrderListWindow::Button2Click() { close(); }

// Lists orders that have both Teslimat 0 and Hazir 0; one with Hazir 1 is left out even while
// Teslimat is 0. The sort and the date range use the same column, VerilisTarihi.
TFormUretimSiparis::TFormUretimSiparis(QWidget* mainWindow, DataModel& model)
    : OrderListWindow(mainWindow, model,
                      {"FormUretimSiparis", "SİPARİŞİ HAZIRLANAN MÜŞTERİLER",
                       listConfig(QStringLiteral("uretim_hizmet"), QStringLiteral("uretim_hizmette_islemler"),
                                  Filter().eq(QStringLiteral("Teslimat"), 0).eq(QStringLiteral("Hazir"), 0),
                                  QStringLiteral("VerilisTarihi"),
                                  titled({"VerilisTarihi", "HizmetNo", "MusteriAdi", "MusteriTelefon", "Tutar"})),
                       QStringLiteral("VerilisTarihi")})
{
}

TFormUretimSiparis* TFormUretimSiparis::open(QWidget* mainWindow, DataModel& model)
{
    return OrderWindow::replace(preparation, mainWindow, model);
}

// Selects by Teslimat alone, whatever Hazir says. Sort and date range go by Tarih here, not by
// VerilisTarihi.
TFormUretimSiparisTamam::TFormUretimSiparisTamam(QWidget* mainWindow, DataModel& model)
    : OrderListWindow(mainWindow, model,
                      {"FormUretimSiparisTamam", "SİPARİŞİ TAMAMLANAN MÜŞTERİLER",
                       listConfig(QStringLiteral("uretim_hizmet"), QStringLiteral("uretim_hizmette_islemler"),
                                  Filter().eq(QStringLiteral("Teslimat"), 1), QStringLiteral("Tarih"),
                                  titled({"Tarih", "HizmetNo", "MusteriAdi", "MusteriTelefon", "Tutar"})),
                       QStringLiteral("Tarih")})
{
}

TFormUretimSiparisTamam* TFormUretimSiparisTamam::open(QWidget* mainWindow, DataModel& model)
{
    return OrderWindow::replace(delivered, mainWindow, model);
}

namespace {
// Captions are the bare column names. They are decoded as UTF-8 because the first letter of
// "İptal_Tarihi" does not exist in Latin-1; read otherwise, the name would not match its column.
QList<DatasetModel::ColumnSpec> everyCancelledColumn()
{
    QList<DatasetModel::ColumnSpec> specs;
    for (const char* c :
         {"islemID",      "MusteriAdi", "MusteriTelefon", "ZelvakMiktari", "Tutar",          "indirim",
          "ParaAlindi",   "Hazir",      "Teslimat",       "VerilisTarihi", "TeslimatTarihi", "TamamlamaTarihi",
          "KullaniciAdi", "SMS",        "MusteriNo",      "islemTipi",     "Tarih",          "HizmetNo",
          "İptal_Tarihi", "nakit",      "kart",           "borc"})
        specs.append({QString::fromUtf8(c), QString::fromUtf8(c)});
    return specs;
}
} // namespace

// Cancelled orders and their lines come from a pair of tables of their own, so the empty filter is
// enough to list them all.
TFormUretimiptal::TFormUretimiptal(QWidget* mainWindow, DataModel& model)
    : OrderListWindow(
          mainWindow, model,
          {"FormUretimiptal", "İPTAL EDİLEN FİŞLER",
           listConfig(QStringLiteral("uretim_hizmet_iptal"), QStringLiteral("uretim_hizmette_islemler_iptal"), Filter(),
                      QStringLiteral("İptal_Tarihi"), everyCancelledColumn(), QStringLiteral("İptal Edilen Fişler")),
           QStringLiteral("İptal_Tarihi")})
{
}

TFormUretimiptal* TFormUretimiptal::open(QWidget* mainWindow, DataModel& model)
{
    return OrderWindow::replace(cancelled, mainWindow, model);
}

// Ties each key to a function that builds the window only when it is called. The returned pointer
// can be dropped, as the window stays reachable through its pointer above.
void registerOrderLists()
{
    Openers::add(QStringLiteral("MenuItem16"),
                 [](QWidget* main, DataModel& model) { TFormUretimSiparis::open(main, model); });
    Openers::add(QStringLiteral("MenuItem17"),
                 [](QWidget* main, DataModel& model) { TFormUretimSiparisTamam::open(main, model); });
    Openers::add(QStringLiteral("N3"), [](QWidget* main, DataModel& model) { TFormUretimiptal::open(main, model); });
}
