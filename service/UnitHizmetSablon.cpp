/*
 * Lets the operator fill and name four operation templates, and puts their names on the counter's
 * buttons when the window closes. The constructor opens one dataset of operations and one per
 * template, builds a page for each and ends with FormCreate, which needs those pages and disables
 * the main window. Double-clicks and Enter pass through thin slots to addOperation,
 * removeOperation and nameTemplate, which write through OperationTemplates and then requery the
 * page's dataset. The current row of each template dataset is shared state: those methods move it,
 * and FormClose takes the button's caption from it.
 */
#include "UnitHizmetSablon.h"

#include "CounterPanel.h"
#include "DataModel.h"
#include "DatasetModel.h"
#include "HostWindow.h"
#include "Messages.h"
#include "OperationSetup.h"
#include "Screen.h"
#include "Touch.h"
#include "TouchGrid.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Tabs of one width each, their share of the bar: Qt's own shortening takes from some tabs more
// than from others, down to two letters of the page in front.
class SharedTabBar : public QTabBar
{
public:
    using QTabBar::QTabBar;

protected:
    // Gives each tab an equal part of the tab widget's width: 640 pixels over four tabs make 160
    // each. The division drops the remainder, so the tabs together never ask for more than the
    // width.
    QSize tabSizeHint(int index) const override
    {
        QSize size = QTabBar::tabSizeHint(index);
        // With no tabs the division would be by zero, and with no parent there is no width to
        // share; Qt's own size stands then.
        if (count() > 0 && parentWidget())
            size.setWidth(parentWidget()->width() / count());
        return size;
    }
    // Equal to the wanted size, so the bar cannot squeeze one tab below its share in favour of
    // another.
    QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }
};

class SharedTabs : public QTabWidget
{
public:
    // setTabBar is protected in QTabWidget, hence the subclass. Qt wants the bar in place before
    // the first page is added, so the constructor sets it.
    explicit SharedTabs(QWidget* parent) : QTabWidget(parent) { setTabBar(new SharedTabBar(this)); }
};

// Object names of one page's widgets, kept as plain characters and turned into QStrings where the
// widgets are made.
struct Members
{
    const char* name;  // name box
    const char* left;  // operations list
    const char* right; // template list
};

// Indexed by template number minus one. From the second page on, the operations list has the
// higher grid number: DBGrid4DblClick adds to template 2, DBGrid3DblClick removes from it.
const Members members[4] = {{"Edit1", "DBGrid1", "DBGrid2"},
                            {"Edit2", "DBGrid4", "DBGrid3"},
                            {"Edit3", "DBGrid6", "DBGrid5"},
                            {"Edit4", "DBGrid8", "DBGrid7"}};

// Tab and name box text of a template without rows; number 2 gives "ŞABLON 2".
QString pageDefault(int number) { return QStringLiteral("ŞABLON %1").arg(number); }
// The counter button's text for a template without rows, with the number on a second line.
QString buttonDefault(int number) { return QStringLiteral("ŞABLON\r\n%1").arg(number); }

// Becomes null by itself when the window is destroyed along with the main window, so open cannot
// reach a freed editor.
QPointer<TFormHizmetSablon> instance;

TouchGrid* list(const QString& name, DatasetModel* model, QWidget* parent)
{
    auto* v = new TouchGrid(name, parent);
    v->setDatasetModel(model);
    v->setRowHeight(34);
    // The lists made here have a single column, which takes the full width.
    v->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    return v;
}

QLabel* note(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setProperty("role", "caption");
    l->setWordWrap(true);
    return l;
}

} // namespace

// The window has no Qt parent that would free it, so its deletion is tied to the main window's
// destroyed signal instead.
TFormHizmetSablon::TFormHizmetSablon(QWidget* mainWindow, DataModel& model)
    : QWidget(nullptr), m_main(mainWindow), m_db(model.baglanti()),
      m_operations(new Dataset(model.baglanti(), QStringLiteral("YapilacakIslemler"), this))
{
    // The operations in the order of the counter's buttons.
    m_operations->setSort({{QStringLiteral("Sira"), false}});
    m_operations->open();
    setUpToolWindow(this, QStringLiteral("FormHizmetSablon"), QStringLiteral("İşlem Şablon Ayarları"));
    // Stays, hidden, as long as the main window once it closed.
    if (m_main)
        connect(m_main, &QObject::destroyed, this, &QObject::deleteLater);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(8, 8, 8, 8);
    m_pages = new SharedTabs(this);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    // The tabs are large enough for a finger, and the four share the window's width: a long
    // template name is shortened in its tab (the page's name box holds it whole) rather than
    // pushing the last tab behind scroll arrows.
    // Bold by the font, not the sheet: the tab bar shortens a name in the font it knows.
    m_pages->setStyleSheet(QStringLiteral("QTabBar::tab { min-height: 47px; }"));
    QFont bold = m_pages->tabBar()->font();
    bold.setBold(true);
    m_pages->tabBar()->setFont(bold);
    m_pages->setUsesScrollButtons(false);
    m_pages->setElideMode(Qt::ElideRight);
    m_pages->tabBar()->setExpanding(true);
    root->addWidget(m_pages, 1);

    // The left lists of every page show the one operations dataset with one selection.
    auto* operationsModel =
        new DatasetModel(m_operations, {{QStringLiteral("YapilacakIslemAdi"), QStringLiteral("İşlem Adı")}}, this);
    // A selection model serves one model only, so the four left lists must show this same
    // operationsModel. An operation picked on one page is then the picked one on the others too.
    auto* selection = new QItemSelectionModel(operationsModel, this);
    for (int i = 0; i < 4; ++i) {
        m_templates[i].rows = new Dataset(m_db, OperationTemplates::table(i + 1), this);
        m_templates[i].rows->open();
        // Also stores the page's name box in m_templates, so it must run before the connections
        // below and FormCreate use that pointer.
        QWidget* page = buildPage(i + 1);
        m_templates[i].operations = list(QString::fromLatin1(members[i].left), operationsModel, page);
        // Comes after list() has attached the model, because a Qt view that is given a model also
        // gets a fresh selection model, which would displace the shared one.
        m_templates[i].operations->setSelectionModel(selection);
        auto* templateModel =
            new DatasetModel(m_templates[i].rows, {{QStringLiteral("islem_adi"), QStringLiteral("İşlem Adı")}}, page);
        m_templates[i].list = list(QString::fromLatin1(members[i].right), templateModel, page);

        // The cast holds because buildPage gives its page a QGridLayout. It left columns 0 and 2
        // of row 3 empty for these two lists.
        auto* grid = static_cast<QGridLayout*>(page->layout());
        grid->addWidget(m_templates[i].operations, 3, 0);
        grid->addWidget(m_templates[i].list, 3, 2);
        m_pages->addTab(page, pageDefault(i + 1));
    }
    // The slots take no index from the signal: they act on the current row of the operations or
    // template dataset.
    connect(m_templates[0].operations, &QAbstractItemView::doubleClicked, this, &TFormHizmetSablon::DBGrid1DblClick);
    connect(m_templates[1].operations, &QAbstractItemView::doubleClicked, this, &TFormHizmetSablon::DBGrid4DblClick);
    connect(m_templates[2].operations, &QAbstractItemView::doubleClicked, this, &TFormHizmetSablon::DBGrid6DblClick);
    connect(m_templates[3].operations, &QAbstractItemView::doubleClicked, this, &TFormHizmetSablon::DBGrid8DblClick);
    connect(m_templates[0].list, &QAbstractItemView::doubleClicked, this, &TFormHizmetSablon::DBGrid2DblClick);
    connect(m_templates[1].list, &QAbstractItemView::doubleClicked, this, &TFormHizmetSablon::DBGrid3DblClick);
    connect(m_templates[2].list, &QAbstractItemView::doubleClicked, this, &TFormHizmetSablon::DBGrid5DblClick);
    connect(m_templates[3].list, &QAbstractItemView::doubleClicked, this, &TFormHizmetSablon::DBGrid7DblClick);
    // returnPressed carries no key code, so the lambda supplies one that nameTemplate accepts.
    connect(m_templates[0].name, &QLineEdit::returnPressed, this, [this] { Edit1KeyDown(Qt::Key_Return); });
    connect(m_templates[1].name, &QLineEdit::returnPressed, this, [this] { Edit2KeyDown(Qt::Key_Return); });
    connect(m_templates[2].name, &QLineEdit::returnPressed, this, [this] { Edit3KeyDown(Qt::Key_Return); });
    connect(m_templates[3].name, &QLineEdit::returnPressed, this, [this] { Edit4KeyDown(Qt::Key_Return); });

    auto* bar = new QHBoxLayout;
    bar->addStretch(1);
    auto* kapat = new QPushButton(QStringLiteral("KAPAT"), this);
    kapat->setObjectName(QStringLiteral("Button1"));
    kapat->setProperty("touch", true);
    kapat->setMinimumSize(140, 48);
    bar->addWidget(kapat);
    root->addLayout(bar);
    connect(kapat, &QPushButton::clicked, this, &TFormHizmetSablon::Button1Click);

    FormCreate();

    const int w = Screen::layoutWidth();
    // However small the scaled size comes out, the window asks for at least 640 by 560.
    Screen::fit(this, QSize(std::max(640, Touch::scaled(601, w, 1024)), std::max(560, Touch::scaled(501, w, 1024))),
                QSize(0, 40));
}

TFormHizmetSablon* TFormHizmetSablon::open(QWidget* mainWindow, DataModel& model)
{
    // deleteLater waits for the event loop, so the old editor still exists while the new one is
    // built. By the time it goes, the pointer follows the new editor and is not cleared.
    if (instance)
        instance->deleteLater();
    instance = new TFormHizmetSablon(mainWindow, model);
    instance->show();
    return instance;
}

// Lays out one page: name box, hint, headings, lists and notes in rows 0 to 4. Columns 0 and 2
// share the width equally around the arrows, and row 3 takes the spare height.
QWidget* TFormHizmetSablon::buildPage(int number)
{
    auto* page = new QWidget(m_pages);
    page->setObjectName(QStringLiteral("TabSheet%1").arg(number));
    auto* grid = new QGridLayout(page);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(3, 1);

    auto* nameRow = new QHBoxLayout;
    QLabel* caption = Touch::caption(QStringLiteral("Şablon Buton Adı : "), page);
    auto* name = new QLineEdit(page);
    name->setObjectName(QString::fromLatin1(members[number - 1].name));
    // A finger's height, as the tabs above it (the base sheet's boxes are lower).
    name->setStyleSheet(QStringLiteral("QLineEdit { min-height: 40px; }"));
    m_templates[number - 1].name = name;
    nameRow->addWidget(caption);
    nameRow->addWidget(name, 1);
    grid->addLayout(nameRow, 0, 0, 1, 3);
    grid->addWidget(note(QStringLiteral("Kaydetmek için, Enter'a Tıklayınız"), page), 1, 0, 1, 3);

    QLabel* left = Touch::caption(QStringLiteral("İŞLEMLER"), page, Qt::AlignCenter);
    QLabel* right = Touch::caption(QStringLiteral("ŞABLON İŞLEMİ"), page, Qt::AlignCenter);
    grid->addWidget(left, 2, 0);
    grid->addWidget(right, 2, 2);
    auto* arrows = new QLabel(Touch::caption(QStringLiteral("»\r\n«")), page);
    arrows->setProperty("role", "banner");
    arrows->setAlignment(Qt::AlignCenter);
    grid->addWidget(arrows, 3, 1);
    grid->addWidget(note(QStringLiteral("NOT: Çift Tıklayarak Şablona Ekleyiniz."), page), 4, 0);
    grid->addWidget(note(QStringLiteral("NOT: Çift Tıklayarak Şablondan çıkarınız."), page), 4, 2);
    return page;
}

void TFormHizmetSablon::FormCreate()
{
    if (m_main)
        m_main->setEnabled(false);
    // recNo is negative when there is no row to show. Setting the first page's list is enough, as
    // the selection is shared.
    if (m_operations->recNo() >= 0)
        m_templates[0].operations->setCurrentIndex(m_templates[0].operations->model()->index(m_operations->recNo(), 0));
    for (int i = 0; i < 4; ++i) {
        Dataset& rows = *m_templates[i].rows;
        // The name is read from the template's current row, so a template without rows has none
        // and shows its default.
        const QString name =
            rows.recordCount() == 0 ? pageDefault(i + 1) : rows.text(QStringLiteral("sablon_buton_adi"));
        m_templates[i].name->setText(name);
        Touch::showStart(m_templates[i].name);
        m_pages->setTabText(i, Touch::storedCaption(name));
        showCurrentRow(i + 1);
    }
}

// Brings the template list's highlight to the dataset's current row; a template without rows is
// left alone.
void TFormHizmetSablon::showCurrentRow(int number)
{
    Template& t = m_templates[number - 1];
    if (!t.list || t.rows->recNo() < 0)
        return;
    t.list->setCurrentIndex(t.list->model()->index(t.rows->recNo(), 0));
}

// Copies the current operation into the template together with the name box's text, then makes the
// new row current so that FormClose finds that name on it.
void TFormHizmetSablon::addOperation(int number)
{
    if (!m_operations->hasCurrent())
        return;
    Template& t = m_templates[number - 1];
    Dataset& rows = *t.rows;
    try {
        // An empty name box leaves this row without a name.
        const qint64 added =
            OperationTemplates::add(m_db, number, m_operations->integer(QStringLiteral("no")),
                                    m_operations->text(QStringLiteral("YapilacakIslemAdi")), t.name->text());
        rows.requery();
        // The requery rebuilds the rows, so the new one is found again by the key that add
        // returned.
        rows.moveToKey(added);
    } catch (const DataError& e) {
        Messages::show(e.message());
        return;
    }
    showCurrentRow(number);
}

void TFormHizmetSablon::removeOperation(int number)
{
    Dataset& rows = *m_templates[number - 1].rows;
    if (!rows.hasCurrent())
        return;
    try {
        // The row that followed the removed one becomes current.
        const int row = rows.recNo();
        // The position is taken before the removal. With four rows, removing row 1 leaves row 1
        // current, which was row 2; removing row 3 gives min(3, 2), the new last row. Removing the
        // only row gives -1.
        OperationTemplates::remove(m_db, number, rows.integer(QStringLiteral("NO")));
        rows.requery();
        rows.moveTo(std::min(row, rows.recordCount() - 1));
    } catch (const DataError& e) {
        Messages::show(e.message());
    }
}

void TFormHizmetSablon::nameTemplate(int number, int key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    Template& t = m_templates[number - 1];
    Dataset& rows = *t.rows;
    // The name lives on the template's rows only: an empty template cannot keep one.
    if (rows.recordCount() == 0)
        return;
    try {
        // The write goes through the database and not through the dataset, so the requery has to
        // follow for the new name to be seen here.
        OperationTemplates::name(m_db, number, t.name->text());
        // The last row stays current, as after naming the rows one by one.
        rows.requery();
        rows.last();
    } catch (const DataError& e) {
        Messages::show(e.message());
    }
}

void TFormHizmetSablon::DBGrid1DblClick() { addOperation(1); }
void TFormHizmetSablon::DBGrid4DblClick() { addOperation(2); }
void TFormHizmetSablon::DBGrid6DblClick() { addOperation(3); }
void TFormHizmetSablon::DBGrid8DblClick() { addOperation(4); }
void TFormHizmetSablon::DBGrid2DblClick() { removeOperation(1); }
void TFormHizmetSablon::DBGrid3DblClick() { removeOperation(2); }
void TFormHizmetSablon::DBGrid5DblClick() { removeOperation(3); }
void TFormHizmetSablon::DBGrid7DblClick() { removeOperation(4); }
void TFormHizmetSablon::Edit1KeyDown(int key) { nameTemplate(1, key); }
void TFormHizmetSablon::Edit2KeyDown(int key) { nameTemplate(2, key); }
void TFormHizmetSablon::Edit3KeyDown(int key) { nameTemplate(3, key); }
void TFormHizmetSablon::Edit4KeyDown(int key) { nameTemplate(4, key); }

void TFormHizmetSablon::Button1Click() { close(); }

// Runs its work once: a further close event finds m_closed set and leaves the main window and the
// buttons alone.
void TFormHizmetSablon::FormClose()
{
    if (m_closed)
        return;
    m_closed = true;
    if (!m_main)
        return;
    // Done before the counter is looked up, so a main window without a counter is enabled again as
    // well.
    m_main->setEnabled(true);
    CounterPanel* counter = HostWindow::counter(m_main);
    if (!counter)
        return;
    // Each button takes the name of its template's current row: the row last added, clicked
    // or, after an Enter, the last row.
    for (int i = 0; i < 4; ++i) {
        Dataset& rows = *m_templates[i].rows;
        const QString text =
            rows.recordCount() == 0 ? buttonDefault(i + 1) : rows.text(QStringLiteral("sablon_buton_adi"));
        counter->showTemplateCaption(i + 1, text);
    }
}

void TFormHizmetSablon::closeEvent(QCloseEvent* event)
{
    FormClose();
    event->accept(); // hidden, not freed
}
