/*
 * Lets the operator search the customers and hands the chosen one to the window that asked. One
 * dataset feeds the grid; each search refilters it, and a choice reads its current row. The
 * constructor disables the owner, and the opener then sets the mode: serveTill() and
 * serveSplitKeypad() lead to signals, while without them the choice goes to the target given
 * through handChoiceTo(). The same mode decides in closing() which window is enabled again, so it
 * must be set before the picker closes.
 */
#include "UnitCARI_LISTESI.h"

#include "DataModel.h"
#include "Dataset.h"
#include "DatasetModel.h"
#include "Messages.h"
#include "OutsideKeyboard.h"
#include "TouchGrid.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString KaraListe = QStringLiteral("Cari/Müşteri Kara Listede Olduğundan İşlem Yapılmasına İzin Verilemiyor.");

// The grey of a black-listed customer.
const QColor Marked{0x9E, 0x9E, 0x9E};

} // namespace

TFormCARI_LISTESI::TFormCARI_LISTESI(QWidget* owner, DataModel& model)
    : PickerFrame(owner, QStringLiteral("FormCARI_LISTESI"), QStringLiteral("Cari Listesi"), Look::Till), m_owner(owner)
{
    // Opened before build(), whose model shows it. The picker is its parent and frees it.
    m_customers = new Dataset(model.baglanti(), QStringLiteral("Musteriler"), this);
    m_customers->setSort({{QStringLiteral("AdiSoyadi"), false}});
    m_customers->open();

    // The order of the boxes matters: box(0) and box(1) below, and the index in searchKeyDown(),
    // count them as listed here, name first and phone second.
    build({},
          {Item::box(QStringLiteral("Edit1"), QStringLiteral("Cari Adı"), 3),
           Item::box(QStringLiteral("Edit2"), QStringLiteral("Telefon"), 2),
           Item::key(QStringLiteral("Label15"), QStringLiteral("TEMİZLE")),
           Item::key(QStringLiteral("Label3"), QStringLiteral("KLAVYE")), Item::close(QStringLiteral("Label1"))},
          QStringLiteral("Label10"),
          [this](TouchGrid* grid) {
              return new DatasetModel(m_customers,
                                      {{"MusteriNo", "CARİ NO"},
                                       {"AdiSoyadi", "ADI SOYADI"},
                                       {"TelefonNumarasi", "TELEFON"},
                                       {"FaturaAdresi", "ADRES"},
                                       {"ToplamBorc", "BORÇ/BAKİYE"}},
                                      grid);
          },
          0, Marked,
          // Share of the grid's width: CARİ NO, ADI SOYADI, TELEFON, ADRES, BORÇ/BAKİYE; the
          // address gives way to a long name.
          {{805, 2788, 1470, 3092, 1528}, {3}, false, 9});
    // The column BabaAdi holds the black-list flag: the text "1" means listed. Its index is looked
    // up once here, since the test below runs for single rows. DBGrid1DblClick() reads the same
    // column to refuse the choice, so the two tests must stay alike.
    const int blackList = m_customers->table().indexOf(QStringLiteral("BabaAdi"));
    grid()->setMarkedRows(
        [this, blackList](int row) { return m_customers->storedAt(row, blackList).toString() == QLatin1String("1"); });
    m_name = box(0);
    m_phone = box(1);
    // Stored numbers may hold blanks, "+" or dashes; the search is a plain "contains".
    m_phone->setMaxLength(30);
    connect(key(QStringLiteral("Label15")), &QPushButton::clicked, this, &TFormCARI_LISTESI::Label15Click);
    connect(key(QStringLiteral("Label3")), &QPushButton::clicked, this, &TFormCARI_LISTESI::Label3Click);

    // The mode the opener ticks after showing the picker; unticked serves the counter.
    m_urunSatis = addModeBox(QStringLiteral("URUNSATIS"));
    m_cokluOdeme = addModeBox(QStringLiteral("COKLUODEME"));

    // Creation disables the owner, whichever mode it ticks afterwards: the counter's picker is
    // owned by the main window.
    if (m_owner)
        m_owner->setEnabled(false);
}

// Without a target, a choice in the counter's mode is dropped silently and the picker still
// closes.
void TFormCARI_LISTESI::handChoiceTo(Target target) { m_counter = std::move(target); }

// Fills the box and then goes the way of a typed Return, so a search started by the opener and one
// made by hand give the same list.
void TFormCARI_LISTESI::searchName(const QString& text)
{
    m_name->setText(text);
    Edit1KeyDown(Qt::Key_Return);
}

void TFormCARI_LISTESI::searchPhone(const QString& text)
{
    m_phone->setText(text);
    Edit2KeyDown(Qt::Key_Return);
}

void TFormCARI_LISTESI::serveTill() { m_urunSatis->setChecked(true); }

// The keypad is held by a QPointer, so closing() can tell when it has been destroyed in the
// meantime.
void TFormCARI_LISTESI::serveSplitKeypad(QWidget* keypad)
{
    m_keypad = keypad;
    m_cokluOdeme->setChecked(true);
    if (keypad)
        keypad->setEnabled(false);
}

void TFormCARI_LISTESI::searchKeyDown(int index, int key)
{
    if (index == 0)
        Edit1KeyDown(key);
    else
        Edit2KeyDown(key);
}

// An empty text lifts the filter and lists all customers by number, highest first; any other text
// lists the customers whose column contains it, by name.
void TFormCARI_LISTESI::search(const QString& column, const QString& text)
{
    if (text.isEmpty())
        listNewestFirst();
    else
        relist(*m_customers, Filter().contains(column, text), {{QStringLiteral("AdiSoyadi"), false}});
}

void TFormCARI_LISTESI::listNewestFirst() { relist(*m_customers, Filter(), {{QStringLiteral("MusteriNo"), true}}); }

void TFormCARI_LISTESI::Edit1KeyDown(int key)
{
    keyDown(m_name, key, [this] { search(QStringLiteral("AdiSoyadi"), m_name->text()); });
}

void TFormCARI_LISTESI::Edit2KeyDown(int key)
{
    keyDown(m_phone, key, [this] { search(QStringLiteral("TelefonNumarasi"), m_phone->text()); });
}

void TFormCARI_LISTESI::Label15Click()
{
    listNewestFirst();
    m_name->clear();
}

void TFormCARI_LISTESI::Label3Click() { startOutsideKeyboard(); }

void TFormCARI_LISTESI::Label1Click() { close(); }

// The black list is checked before the mode, so it holds for the till and the counter alike. A
// refusal or a DataError leaves the picker open for another try; close() is reached only after the
// handover. A choice in an empty list also closes it, once the receiver has heard that nothing was
// chosen.
void TFormCARI_LISTESI::DBGrid1DblClick()
{
    try {
        if (m_customers->text(QStringLiteral("BabaAdi")) == QLatin1String("1")) {
            Messages::show(KaraListe);
            return;
        }
        if (m_urunSatis->isChecked() || m_cokluOdeme->isChecked())
            fillTill();
        else
            handToCounter();
    } catch (const DataError& e) {
        Messages::show(e.message());
        return;
    }
    close();
}

void TFormCARI_LISTESI::fillTill()
{
    if (!m_customers->hasCurrent()) {
        emit nothingChosen();
        return;
    }
    emit customerChosen(m_customers->integer(QStringLiteral("MusteriNo")),
                        m_customers->text(QStringLiteral("AdiSoyadi")));
}

// The counter gets the phone number and the Aciklama text besides number and name; std::nullopt
// tells it that the list had no current row.
void TFormCARI_LISTESI::handToCounter()
{
    if (!m_counter)
        return;
    Dataset& c = *m_customers;
    if (!c.hasCurrent()) {
        m_counter(std::nullopt);
        return;
    }
    m_counter(ChosenCustomer{c.integer(QStringLiteral("MusteriNo")), c.text(QStringLiteral("AdiSoyadi")),
                             c.text(QStringLiteral("TelefonNumarasi")), c.text(QStringLiteral("Aciklama"))});
}

void TFormCARI_LISTESI::FormClose() { closeOnce(); }

// In split mode the owner is left disabled on purpose, because the keypad still lies over it, and
// only the keypad is enabled.
void TFormCARI_LISTESI::closing()
{
    // The owner is the till in its mode (the main window stays disabled under it), the main
    // window otherwise.
    if (m_cokluOdeme->isChecked()) {
        if (m_keypad)
            m_keypad->setEnabled(true);
    } else if (m_owner) {
        m_owner->setEnabled(true);
    }
}
