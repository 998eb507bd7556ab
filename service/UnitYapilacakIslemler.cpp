/*
 * Maintains the list of operations in the YapilacakIslemler table: new ones come from the form on
 * top, existing ones are edited in the grid or deleted. Form and grid write through Operations,
 * after which the dataset is read again so that the grid shows what was stored. While the window
 * is open the main window is disabled. Closing enables it again, commits a cell still being edited
 * and, if there is a counter, rebuilds its operation buttons, so changes reach the counter at that
 * point.
 */
#include "UnitYapilacakIslemler.h"

#include "AmountInput.h"
#include "CounterPanel.h"
#include "DataModel.h"
#include "DatasetModel.h"
#include "KeyFilters.h"
#include "Messages.h"
#include "OperationSetup.h"
#include "Screen.h"
#include "Touch.h"
#include "TouchGrid.h"
#include "TrText.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The list edits its cells in place; each changed cell is written at once.
class OperationsModel : public DatasetModel
{
public:
    OperationsModel(Database& db, Dataset* ds, QObject* parent)
        : DatasetModel(ds,
                       {{QStringLiteral("Sira"), QStringLiteral("Sıra")},
                        {QStringLiteral("YapilacakIslemAdi"), QStringLiteral("Yapılacak Işlem Adı")},
                        {QStringLiteral("Fiyat"), QStringLiteral("Fiyat")}},
                       parent),
          m_db(db)
    {
    }

    // The names stand in the same order as the columns given to the constructor; setData relies on
    // that to know which field a cell belongs to. An index outside the list gives an empty name.
    static QString column(int index)
    {
        static const QStringList names{"Sira", "YapilacakIslemAdi", "Fiyat"};
        return names.value(index);
    }

    // Adds editing to what the base model allows; without this flag the view would open no editor,
    // whatever its edit triggers say.
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return DatasetModel::flags(index) | Qt::ItemIsEditable;
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        // Every cell is edited as text; the data layer reads it for the column.
        if (role == Qt::EditRole)
            return DatasetModel::data(index, Qt::DisplayRole).toString();
        if (role == Qt::TextAlignmentRole && index.column() == 0)
            return QVariant::fromValue(Qt::AlignCenter);
        return DatasetModel::data(index, role);
    }

    // Writes one cell: a price is checked and turned into a number, the dataset is moved to the
    // cell's row, and Operations stores the value under that row's key. On a refused price or a
    // DataError the message is shown and false returned, and the stored value stays.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (role != Qt::EditRole || !index.isValid() || !dataset())
            return false;
        Dataset& ds = *dataset();
        const QString name = column(index.column());
        const QString text = value.toString();
        // A price edited in the grid starts from the shown amount ("1.234,50"), whose dots group
        // thousands; "1.5" is no price. No price is negative or beyond the bound of every amount box.
        QVariant price;
        if (name == QLatin1String("Fiyat") && !text.isEmpty()) {
            AmountInput::Rule shown = AmountInput::Price;
            shown.thousandsDots = true;
            const AmountInput::Reading read = AmountInput::read(text, shown);
            if (!read) {
                Messages::show(read.message);
                return false;
            }
            price = QVariant::fromValue(*read.value);
        }
        // The grid's row is translated to the dataset's, and the dataset moved there, because the
        // key "no" is read from the current record. Without the move another operation could be
        // changed.
        const int row = datasetRow(index.row());
        try {
            ds.moveTo(row);
            // An emptied position or price has no value; a name stays an empty text.
            QVariant stored = price.isValid() ? price : QVariant(text.isNull() ? QStringLiteral("") : text);
            // Clearing Sira or Fiyat therefore stores an invalid QVariant, while clearing the name
            // stores "". The line above also turns a null QString into "", since Qt would pass a
            // null string on as NULL.
            if (text.isEmpty() && name != QLatin1String("YapilacakIslemAdi"))
                stored = QVariant();
            Operations::change(m_db, ds.integer(QStringLiteral("no")), name, stored);
        } catch (const DataError& e) {
            Messages::show(e.message());
            return false;
        }
        // Reading again loses the position, so the dataset is put back on the same row number.
        ds.requery();
        ds.moveTo(row);
        return true;
    }

private:
    Database& m_db;
};

// Remembers the open cell editor, so that closing the window can write what it holds.
class TrackingDelegate : public TouchGridDelegate
{
public:
    using TouchGridDelegate::TouchGridDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Editors are made and destroyed by the view. The QPointer drops to null when that
        // happens, so openEditor gives null while no cell is being edited. It is mutable because
        // createEditor is const.
        QWidget* e = TouchGridDelegate::createEditor(parent, option, index);
        m_editor = e;
        return e;
    }
    QWidget* openEditor() const { return m_editor; }

private:
    mutable QPointer<QWidget> m_editor;
};

QPushButton* button(const QString& name, const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setProperty("touch", true);
    b->setMinimumSize(130, 46);
    return b;
}

} // namespace

TFormYapilacakIslemler::TFormYapilacakIslemler(QWidget* mainWindow, DataModel& model, CounterPanel* counter)
    : QWidget(nullptr), m_main(mainWindow), m_counter(counter), m_db(model.baglanti()),
      m_operations(new Dataset(model.baglanti(), QStringLiteral("YapilacakIslemler"), this))
{
    setUpToolWindow(this, QStringLiteral("FormYapilacakIslemler"), QStringLiteral("Yapilacak İşlem Ekle Sil"));
    // The window frees itself on closing, so the pointer from open() is good only until then.
    setAttribute(Qt::WA_DeleteOnClose);

    // Keeps the operator out of the main window until closeEvent enables it again; a window
    // destroyed without a close event would leave it disabled.
    if (m_main)
        m_main->setEnabled(false);
    m_operations->setSort({{QStringLiteral("Sira"), false}});
    m_operations->open();

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(12, 12, 12, 12);
    root->setSpacing(8);
    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("Edit1"));
    m_position = new QLineEdit(this);
    m_position->setObjectName(QStringLiteral("Edit2"));
    m_price = new QLineEdit(this);
    m_price->setObjectName(QStringLiteral("Edit3"));
    installRakamTusuFiltrele(m_position);
    installTutarTusuFiltrele(m_price);
    form->addRow(QStringLiteral("Yapılacak İşlem Adı :"), m_name);
    form->addRow(QStringLiteral("İşlem Sırası :"), m_position);
    form->addRow(QStringLiteral("İşlem Fiyatı :"), m_price);
    m_dusme = new QCheckBox(QStringLiteral("Kalan Miktardan düşme"), this);
    m_dusme->setObjectName(QStringLiteral("dusme"));
    m_dusme->setMinimumHeight(32);
    form->addRow(QString(), m_dusme);
    root->addLayout(form);

    // Names are capitals by Turkish rules, whether typed or pasted.
    connect(m_name, &QLineEdit::textChanged, this, [this](const QString& text) {
        const QString upper = TrText::upper(text);
        // setText fires this handler again. "ütü" becomes "ÜTÜ", and on the second call text and
        // capitals are equal, so it stops here; without the test it would call itself for ever.
        if (upper == text)
            return;
        // setText moves the cursor to the end, so its place is kept and put back; otherwise typing
        // in the middle of a name would jump to its end after a letter.
        const int cursor = m_name->cursorPosition();
        m_name->setText(upper);
        m_name->setCursorPosition(cursor);
    });

    auto* keys = new QHBoxLayout;
    QPushButton* temizle = button(QStringLiteral("Button4"), QStringLiteral("TEMİZLE"), this);
    QPushButton* kaydet = button(QStringLiteral("Button3"), QStringLiteral("KAYDET"), this);
    keys->addStretch(1);
    keys->addWidget(temizle);
    keys->addWidget(kaydet);
    root->addLayout(keys);

    m_grid = new TouchGrid(QStringLiteral("DBGrid1"), this);
    m_grid->setDatasetModel(new OperationsModel(m_db, m_operations, m_grid));
    // commitGridEdit casts the grid's delegate to TrackingDelegate unchecked, so a delegate of
    // another type must not be set here.
    m_grid->setItemDelegate(new TrackingDelegate(m_grid));
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    m_grid->setRowHeight(34);
    m_grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_grid->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    m_grid->setMinimumHeight(260);
    root->addWidget(m_grid, 1);

    auto* bottom = new QHBoxLayout;
    QPushButton* sil = button(QStringLiteral("Button2"), QStringLiteral("SİL"), this);
    QPushButton* kapat = button(QStringLiteral("Button1"), QStringLiteral("KAPAT"), this);
    bottom->addWidget(sil);
    bottom->addStretch(1);
    bottom->addWidget(kapat);
    root->addLayout(bottom);

    connect(temizle, &QPushButton::clicked, this, &TFormYapilacakIslemler::Button4Click);
    connect(kaydet, &QPushButton::clicked, this, &TFormYapilacakIslemler::Button3Click);
    connect(sil, &QPushButton::clicked, this, &TFormYapilacakIslemler::Button2Click);
    connect(kapat, &QPushButton::clicked, this, &TFormYapilacakIslemler::Button1Click);

    // 620 pixels a side holds the list in the type of screens up to 1366 wide; a wider screen's
    // larger type takes a larger window.
    const int side = std::max(620, Screen::scaled(620, 1366));
    Screen::fit(this, QSize(side, side), QSize(0, 40));
}

TFormYapilacakIslemler* TFormYapilacakIslemler::open(QWidget* mainWindow, DataModel& model, CounterPanel* counter)
{
    auto* w = new TFormYapilacakIslemler(mainWindow, model, counter);
    w->show();
    return w;
}

// Adds an operation from the form. An empty price is left unset, while a price that can't be read
// stops the saving and takes the focus. The position is passed on as typed. If adding fails, the
// fields keep their contents for another try; after success they are cleared and the name is
// focused for the next entry.
void TFormYapilacakIslemler::Button3Click()
{
    Operations::NewOperation operation;
    if (!m_price->text().isEmpty()) {
        // The typed price is read by the plain Price rule; grouping dots, as in "1.234,50", are
        // switched on just for the grid, where editing starts from a formatted amount.
        const AmountInput::Reading typed = AmountInput::read(m_price->text(), AmountInput::Price);
        if (!typed) {
            Messages::show(typed.message);
            m_price->setFocus();
            return;
        }
        operation.price = typed.value;
    }
    operation.name = TrText::upper(m_name->text());
    operation.position = m_position->text();
    // The box asks not to deduct.
    operation.lowersCrop = !m_dusme->isChecked();
    try {
        const qint64 no = Operations::add(m_db, operation);
        m_operations->requery();
        // The new row may land anywhere in the Sira order, so it is found by its key and not by
        // its place.
        m_operations->moveToKey(no);
    } catch (const DataError& e) {
        Messages::show(e.message());
        return;
    }
    Button4Click();
    m_name->setFocus();
}

void TFormYapilacakIslemler::Button4Click()
{
    m_name->clear();
    m_position->clear();
    m_price->clear();
    m_dusme->setChecked(false);
}

// Deletes the row selected in the grid. The dataset's own position can differ from the selection,
// so it is moved there first; with no selection the dataset's current record is taken, and with
// neither nothing happens.
void TFormYapilacakIslemler::Button2Click()
{
    if (m_operations->recordCount() == 0)
        return;
    const QModelIndex current = m_grid->currentIndex();
    try {
        if (current.isValid())
            m_operations->moveTo(m_grid->datasetRow(current.row()));
        if (!m_operations->hasCurrent())
            return;
        // The row that followed the deleted one becomes current, as a deleted row leaves it.
        const int row = m_operations->recNo();
        Operations::remove(m_db, m_operations->integer(QStringLiteral("no")));
        m_operations->requery();
        // With five rows, deleting row 2 leaves four, and min(2, 3) = 2 is the row that followed
        // it. Deleting the last, row 4, gives min(4, 3) = 3, the new last one.
        m_operations->moveTo(std::min(row, m_operations->recordCount() - 1));
    } catch (const DataError& e) {
        Messages::show(e.message());
    }
}

void TFormYapilacakIslemler::Button1Click() { close(); }

// Has the view store what an open editor holds, as pressing Enter would. commitData must come
// before closeEditor, which discards the editor; the value then passes through setData with its
// usual checks. With no open editor nothing is done.
void TFormYapilacakIslemler::commitGridEdit()
{
    auto* delegate = static_cast<TrackingDelegate*>(m_grid->itemDelegate());
    if (QWidget* editor = delegate->openEditor()) {
        emit delegate->commitData(editor);
        emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

// Button1Click just calls close(), so its closing and the title bar's both end up here. m_closed
// keeps a second close event from repeating the work.
void TFormYapilacakIslemler::closeEvent(QCloseEvent* event)
{
    if (!m_closed) {
        m_closed = true;
        if (m_main)
            m_main->setEnabled(true);
        // The commit comes before the counter builds its buttons, so a name or price still in the
        // editor is already stored when they are made.
        commitGridEdit();
        if (m_counter)
            m_counter->buildOperationButtons();
    }
    event->accept();
}
