/*
 * Lists the products for picking, searches them by name and hands the chosen one to the window
 * that opened the picker. The opener calls tick() with a mode and a target, which disables the
 * target's window; a choice fills a ProductRecord::Product and passes it to the target's callback.
 * closing() enables that window again, so a picker closed without a choice does not leave it
 * locked. Typed, cleared and programmed searches all end in list().
 */
#include "UnitURUN_LISTESI.h"

#include "DataModel.h"
#include "Dataset.h"
#include "DatasetModel.h"
#include "FieldValue.h"
#include "Touch.h"
#include "TouchGrid.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString Products = QStringLiteral("Urunler");
// Counts from 0 in productColumns(). The model and the build() call both use it, so it must follow
// the quantity if the columns are reordered.
const int QuantityColumn = 2;

// The quantity as plain number text ("5", "2,5"), the price as an amount.
class ProductListModel : public DatasetModel
{
public:
    using DatasetModel::DatasetModel;
    QVariant data(const QModelIndex& index, int role) const override
    {
        // Two roles of the quantity column are answered here; other roles and columns fall through
        // to DatasetModel.
        if (index.column() == QuantityColumn && dataset()) {
            if (role == Qt::TextAlignmentRole)
                return QVariant::fromValue(Qt::AlignCenter);
            if (role == Qt::DisplayRole) {
                const Table& t = dataset()->table();
                // The stored value is found by its name in the table, as its place there need not
                // be the place of the shown column. A null quantity gives an empty cell, not 0.
                const int at = t.indexOf(QStringLiteral("StoktakiBirimMiktari"));
                const QVariant stored = dataset()->storedAt(datasetRow(index.row()), at);
                return stored.isNull() ? QString() : FieldValue::asMoney(t.columns()[at], stored).toPlainText();
            }
        }
        return DatasetModel::data(index, role);
    }
};

} // namespace

TFormURUN_LISTESI::TFormURUN_LISTESI(QWidget* owner, DataModel& model)
    : PickerFrame(owner, QStringLiteral("FormURUN_LISTESI"), QStringLiteral("Ürün/Stok Listesi"), Look::BackOffice)
{
    // Opened before build(), whose model factory reads from this dataset.
    m_products = new Dataset(model.baglanti(), Products, this);
    m_products->setSort({{QStringLiteral("UrunAdi"), false}});
    m_products->open();

    build(QStringLiteral("STOK LİSTESİ"),
          {Item::box(QStringLiteral("urunAdi"), QStringLiteral("Ürün Adı"), 1),
           Item::key(QStringLiteral("Label4"), QStringLiteral("TEMİZLE")), Item::close(QStringLiteral("Label3"))},
          QStringLiteral("Label2"),
          [this](TouchGrid* grid) { return new ProductListModel(m_products, productColumns(), grid); }, QuantityColumn,
          QColor(),
          // Shares of the grid's width: Barkod, Stok Adı, Miktar, Grup Adı, Satış Fiyatı; a thirteen-digit
          // barcode and a price in the thousands shown whole, the scroll bar beside them.
          {{1900, 3500, 950, 1400, 1650}, {}, false, 9});
    // Box 0 is urunAdi, the one Item::box in the list above, and exists only after build().
    m_name = box(0);
    connect(key(QStringLiteral("Label4")), &QPushButton::clicked, this, &TFormURUN_LISTESI::TemizleClick);

    // tick() finds these boxes by object name, so the names must match the modes that openers
    // pass.
    m_urunEkle = addModeBox(QStringLiteral("URUNEKLE2"));
    m_stokDetay = addModeBox(QStringLiteral("STOKDETAY"));
}

void TFormURUN_LISTESI::tick(const QString& mode, ProductPickTarget target)
{
    m_target = std::move(target);
    if (auto* box = findChild<QCheckBox*>(mode))
        box->setChecked(true);
    // The window is disabled only when a mode is really ticked: a mode name that matches no box
    // leaves the opener usable.
    if ((m_urunEkle->isChecked() || m_stokDetay->isChecked()) && m_target.window)
        m_target.window->setEnabled(false);
}

void TFormURUN_LISTESI::roundOutline() { Touch::roundCorners(this, 7, 27); }

void TFormURUN_LISTESI::searchKeyDown(int, int key) { urunAdiKeyDown(key); }

void TFormURUN_LISTESI::list(const QString& text)
{
    // An empty text gives an empty Filter and so the whole list; otherwise the name has to contain
    // the text.
    relist(*m_products, text.isEmpty() ? Filter() : Filter().contains(QStringLiteral("UrunAdi"), text),
           {{QStringLiteral("UrunAdi"), false}});
}

void TFormURUN_LISTESI::searchName(const QString& text)
{
    m_name->setText(text);
    urunAdiKeyDown(Qt::Key_Return);
}

void TFormURUN_LISTESI::urunAdiKeyDown(int key)
{
    keyDown(m_name, key, [this] { list(m_name->text()); });
}

void TFormURUN_LISTESI::TemizleClick()
{
    list(QString());
    m_name->clear();
}

void TFormURUN_LISTESI::KapatClick() { close(); }

void TFormURUN_LISTESI::DBGrid1DblClick()
{
    // Nothing is listed: there is nothing to hand over, and the picker stays for another search.
    if (!m_products->hasCurrent())
        return;
    // With no mode ticked nothing is handed over and the picker just closes.
    if (m_urunEkle->isChecked() || m_stokDetay->isChecked()) {
        ProductRecord::Product p;
        Dataset& d = *m_products;
        p.urunNo = d.integer(QStringLiteral("UrunNo"));
        p.seriNumarasi = d.text(QStringLiteral("SeriNumarasi"));
        p.urunAdi = d.text(QStringLiteral("UrunAdi"));
        // A null quantity leaves p.stock unset, which the product record shows as an empty box and
        // not as 0.
        if (!d.isNull(QStringLiteral("StoktakiBirimMiktari")))
            p.stock = d.money(QStringLiteral("StoktakiBirimMiktari"));
        p.cost = d.money(QStringLiteral("BirimAlisFiyati"));
        p.price1 = d.money(QStringLiteral("BirimSatisFiyati"));
        p.price2 = d.money(QStringLiteral("BirimSatisFiyati2"));
        p.grupAdi = d.text(QStringLiteral("GrupAdi"));
        // The opener is enabled before it takes the product, as it may move the focus.
        if (m_target.window)
            m_target.window->setEnabled(true);
        if (m_target.chosen)
            m_target.chosen(p);
    }
    close();
}

void TFormURUN_LISTESI::closing()
{
    if (m_target.window) {
        m_target.window->setEnabled(true);
        m_target.window->activateWindow();
    }
}
