/*
 * Lists the Urunler table by name, narrows it by part of a name and gives the chosen product's
 * number to the ProductChoiceTarget that opened it. The frame it derives from supplies the search
 * row, the grid and the keys from the items passed to build. Two hidden check boxes, ticked by the
 * opener after construction, decide whether a choice becomes a line of the sale or goes on a quick
 * button.
 */
#include "UnitURUN_LISTESI2.h"

#include "DataModel.h"
#include "Dataset.h"
#include "DatasetModel.h"
#include "TouchGrid.h"
#include "UnitKlavye.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// A null target is allowed: m_till then stays empty and a choice just closes the picker. m_target
// has to be used behind a test of m_till, which empties itself when the target's window goes.
TFormURUN_LISTESI2::TFormURUN_LISTESI2(ProductChoiceTarget* till, DataModel& model)
    : PickerFrame(till ? till->choiceWindow() : nullptr, QStringLiteral("FormURUN_LISTESI2"),
                  QStringLiteral("Ürün/Stok Listesi"), Look::Till),
      m_till(till ? till->choiceWindow() : nullptr), m_target(till), m_model(model)
{
    m_products = new Dataset(model.baglanti(), QStringLiteral("Urunler"), this);
    m_products->setObjectName(QStringLiteral("dsetUrunler"));
    m_products->setSort({{QStringLiteral("UrunAdi"), false}});
    m_products->open();

    build(QStringLiteral("STOK LİSTESİ"),
          {Item::box(QStringLiteral("urunAdi"), QStringLiteral("Ürün Adı"), 1),
           Item::key(QStringLiteral("Label2"), QStringLiteral("KLAVYE")),
           Item::key(QStringLiteral("Label15"), QStringLiteral("TEMİZLE")), Item::close(QStringLiteral("sBitBtn4"))},
          QStringLiteral("Label3"),
          [this](TouchGrid* grid) { return new DatasetModel(m_products, productColumns(), grid); }, 2, QColor(),
          // Barkod, Stok Adı, Miktar, Grup Adı, Satış Fiyatı as shares of the grid's width.
          {{1677, 3823, 988, 1937, 1196}, {}, false, 9});
    m_name = box(0);
    connect(key(QStringLiteral("Label15")), &QPushButton::clicked, this, &TFormURUN_LISTESI2::Label15Click);
    connect(key(QStringLiteral("Label2")), &QPushButton::clicked, this, &TFormURUN_LISTESI2::Label2Click);

    // The opener's mode boxes and the quick button's number.
    m_sale = addModeBox(QStringLiteral("URUNSATIS"));
    m_button = addModeBox(QStringLiteral("hizlibutodangeldi"));
    m_buttonNo = new QLabel(this);
    m_buttonNo->setObjectName(QStringLiteral("hizlibutonNo"));
    m_buttonNo->hide();
}

// Disables the till until a choice is made or the picker closes, unlike tickQuickButton, which
// leaves it in use.
void TFormURUN_LISTESI2::tickSale()
{
    m_sale->setChecked(true);
    if (m_till)
        m_till->setEnabled(false);
}

void TFormURUN_LISTESI2::tickQuickButton(int button)
{
    m_buttonNo->setText(QString::number(button));
    m_button->setChecked(true);
}

void TFormURUN_LISTESI2::searchKeyDown(int, int key) { urunAdiKeyDown(key); }

// An empty text gives an empty filter and so the whole catalogue. The sort is passed again
// together with the filter.
void TFormURUN_LISTESI2::search(const QString& text)
{
    relist(*m_products, text.isEmpty() ? Filter() : Filter().contains(QStringLiteral("UrunAdi"), text),
           {{QStringLiteral("UrunAdi"), false}});
}

void TFormURUN_LISTESI2::urunAdiKeyDown(int key)
{
    keyDown(m_name, key, [this] {
        if (m_name->text().isEmpty())
            Label15Click();
        else
            search(m_name->text());
    });
}

void TFormURUN_LISTESI2::Label15Click()
{
    search(QString());
    m_name->clear();
}

// The keyboard writes into the name box, and its end runs the same search as Enter in that box.
void TFormURUN_LISTESI2::Label2Click()
{
    InputTarget target;
    target.window = this;
    target.text = [this](const QString& t) { m_name->setText(t); };
    target.done = [this] { urunAdiKeyDown(Qt::Key_Return); };
    TFormKlavye::open(this, m_model, QStringLiteral("URUN_LISTESI"), std::move(target));
}

void TFormURUN_LISTESI2::BitBtn1Click() { close(); }

void TFormURUN_LISTESI2::DBGrid1DblClick()
{
    grid()->followGrid();
    // An empty list has no product to take: the choice waits for one.
    if (!m_products->hasCurrent())
        return;
    const qint64 product = m_products->integer(QStringLiteral("UrunNo"));
    // The till is enabled before the target is called, because adding the line ends by moving the
    // focus to the barcode box, which a disabled till refuses.
    if (m_till) {
        m_till->setEnabled(true);
        if (m_button->isChecked())
            m_target->assignQuickButton(product, m_buttonNo->text().toInt());
        else
            m_target->listedengelenUrunClick(product);
    }
    close();
}

void TFormURUN_LISTESI2::FormClose() { closeOnce(); }

void TFormURUN_LISTESI2::closing()
{
    // In quick-button mode this picker did not disable the till, so it leaves its state alone.
    if (m_sale->isChecked() && m_till)
        m_till->setEnabled(true);
}
