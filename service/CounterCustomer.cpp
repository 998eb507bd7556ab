/*
 * Puts a customer on the counter from a typed name, a typed phone or a choice in the picker
 * window. A typed text is tried first as the whole stored value, then as a part of it; in that
 * second try a single match is taken, several open the picker with the search already made, and
 * none leaves the typed text in its box. The look-ups share one dataset and move its filter, sort
 * and current row, so values needed later are copied out first. The customer's number travels as
 * text in the hidden label MusteriNoGizli, while the warning and the detail go to the main window.
 */
#include "CounterCustomer.h"

#include "CounterLayout.h"
#include "CustomerHistory.h"
#include "DataModel.h"
#include "Messages.h"
#include "Openers.h"
#include "Touch.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace {
// Shown when the customer row's BabaAdi holds "1", which the look-ups here test as the black-list
// mark.
const QString BlackListed = QStringLiteral("Cari/Müşteri Kara Listede Olduğundan İşlem Yapılmasına İzin Verilemiyor.");
}

// Nothing passed in is owned: the window, the model and both sets of controls must outlive this
// object.
CounterCustomer::CounterCustomer(QWidget* mainWindow, DataModel& model, CounterControls& controls,
                                 MainWindowControls& mainControls)
    : m_mainWindow(mainWindow), m_model(model), m_c(controls), m_main(mainControls)
{
}

void CounterCustomer::showWarning(const QString& note)
{
    if (!note.isEmpty()) {
        m_main.cariUyari->setText(note);
        m_c.Timer2->start();
        m_main.cariUyariResim->show();
        m_main.cariUyari->show();
    } else {
        // Hiding alone would not end the warning: blink shows whatever it finds hidden, so a timer
        // left running would bring the old note back.
        m_c.Timer2->stop();
        m_main.cariUyariResim->hide();
        m_main.cariUyari->hide();
    }
}

void CounterCustomer::blink()
{
    // The label's own state decides for both widgets, so picture and text stay in step even if
    // they had drifted apart.
    const bool visible = m_main.cariUyari->isHidden();
    m_main.cariUyariResim->setVisible(visible);
    m_main.cariUyari->setVisible(visible);
}

void CounterCustomer::showDetail(qint64 number)
{
    m_main.Panel28->show();
    const CustomerHistory h = customerHistory(m_model.baglanti(), number);
    m_main.Label17->setText(QString::number(h.movements));
    m_main.Label18->setText(h.crop.toText());
}

void CounterCustomer::show(qint64 number, const QString& name, const QString& phone, const QString& note)
{
    // The name first: its change rebuilds the counter's SMS text.
    m_c.comboMusteriAdi->setEditText(name);
    Touch::showStart(m_c.comboMusteriAdi);
    m_c.Edit5->setText(phone);
    m_c.MusteriNoGizli->setText(QString::number(number));
    showWarning(note);
    showDetail(number);
}

// Shows the customer and moves on to the quantity box; a picker's choice goes through show alone
// and leaves the focus where it is.
void CounterCustomer::take(qint64 number, const QString& name, const QString& phone, const QString& note)
{
    show(number, name, phone, note);
    m_c.Edit6->setFocus();
}

void CounterCustomer::chosen(const std::optional<ChosenCustomer>& customer)
{
    if (customer) {
        show(customer->number, customer->name, customer->phone, customer->note);
        return;
    }
    // An empty list chooses nobody, whose panel reads 0.
    m_c.comboMusteriAdi->setEditText(QString());
    m_c.Edit5->clear();
    // Cleared with the name, or the previous customer's number would stay behind an empty box.
    m_c.MusteriNoGizli->clear();
    showWarning(QString());
    m_main.Panel28->show();
    m_main.Label17->setText(QStringLiteral("0"));
    m_main.Label18->setText(Money().toText());
}

// Returns null when no window could be made or when it is not a CustomerPicking; in the second
// case the window is still shown. The callback holds this object, which must still exist when the
// picker hands back its choice.
CustomerPicking* CounterCustomer::newPicker()
{
    QWidget* window = Openers::create(QStringLiteral("TFormCARI_LISTESI"), m_mainWindow, m_model);
    if (!window)
        return nullptr;
    window->show();
    auto* picker = qobject_cast<CustomerPicking*>(window);
    if (picker)
        picker->handChoiceTo([this](const std::optional<ChosenCustomer>& customer) { chosen(customer); });
    return picker;
}

void CounterCustomer::openPicker() { newPicker(); }

Dataset& CounterCustomer::wholeList()
{
    // A look-up leaves the list narrowed to what it found; the next one looks among every
    // customer again, or a known name typed a second time would find nobody and be stored anew.
    Dataset& customers = m_model.dataset(QStringLiteral("dsMUSTERILERIM"));
    if (!customers.baseFilter().conditions().isEmpty())
        customers.setBaseFilter(Filter());
    return customers;
}

// A whole name wins over partial ones: with "Ali" and "Ali Veli" stored, typing "Ali" takes the
// first at once and opens no picker.
void CounterCustomer::nameEntered()
{
    QComboBox* nameBox = m_c.comboMusteriAdi;
    // Looked up as the customer's row keeps a name: a blank at an end or a zero-width space is
    // no part of it.
    const QString typed = m_model.baglanti().storedText(QStringLiteral("Musteriler"), QStringLiteral("AdiSoyadi"),
                                                        nameBox->currentText());
    if (typed.isEmpty())
        return;
    Dataset& customers = wholeList();
    if (customers.locate(Filter().eq(QStringLiteral("AdiSoyadi"), typed))) {
        if (customers.text(QStringLiteral("BabaAdi")) == QLatin1String("1")) {
            Messages::show(BlackListed);
            nameBox->setEditText(QString());
            return;
        }
        // Copied before the requery below, after which the current row may be another customer's.
        const qint64 number = customers.integer(QStringLiteral("MusteriNo"));
        const QString phone = customers.text(QStringLiteral("TelefonNumarasi"));
        nameBox->setEditText(customers.text(QStringLiteral("AdiSoyadi")));
        Touch::showStart(nameBox);
        m_c.Edit5->setText(phone);
        m_c.MusteriNoGizli->setText(QString::number(number));
        customers.setBaseFilter(Filter().contains(QStringLiteral("TelefonNumarasi"), phone));
        customers.setSort({{QStringLiteral("TelefonNumarasi"), false}});
        customers.requery();
        // Several customers can match one phone; the note is read only when a single row is left,
        // as otherwise the current row need not be the customer located above.
        if (customers.recordCount() == 1)
            showWarning(customers.text(QStringLiteral("Aciklama")));
        showDetail(number);
        m_c.Edit6->setFocus();
        return;
    }
    customers.setBaseFilter(Filter().contains(QStringLiteral("AdiSoyadi"), typed));
    customers.setSort({{QStringLiteral("AdiSoyadi"), false}});
    customers.requery();
    const int found = customers.recordCount();
    if (found == 1) {
        if (customers.text(QStringLiteral("BabaAdi")) == QLatin1String("1")) {
            Messages::show(BlackListed);
            nameBox->setEditText(QString());
            return;
        }
        take(customers.integer(QStringLiteral("MusteriNo")), customers.text(QStringLiteral("AdiSoyadi")),
             customers.text(QStringLiteral("TelefonNumarasi")), customers.text(QStringLiteral("Aciklama")));
    } else if (found > 1) {
        if (CustomerPicking* picker = newPicker())
            picker->searchName(typed);
    }
}

// The same two tries as nameEntered, on the phone column.
void CounterCustomer::phoneEntered()
{
    QLineEdit* phoneBox = m_c.Edit5;
    const QString typed = m_model.baglanti().storedText(QStringLiteral("Musteriler"), QStringLiteral("TelefonNumarasi"),
                                                        phoneBox->text());
    if (typed.isEmpty())
        return;
    Dataset& customers = wholeList();
    const bool exact = customers.locate(Filter().eq(QStringLiteral("TelefonNumarasi"), typed));
    qint64 number = 0;
    QString name;
    QString phone;
    if (exact) {
        if (customers.text(QStringLiteral("BabaAdi")) == QLatin1String("1")) {
            Messages::show(BlackListed);
            phoneBox->clear();
            return;
        }
        // Kept in locals because the requery below runs for exact and partial matches alike and
        // moves the current row.
        number = customers.integer(QStringLiteral("MusteriNo"));
        name = customers.text(QStringLiteral("AdiSoyadi"));
        phone = customers.text(QStringLiteral("TelefonNumarasi"));
    }
    // A part of the number is enough: "532" finds a stored "05321112233".
    customers.setBaseFilter(Filter().contains(QStringLiteral("TelefonNumarasi"), typed));
    customers.setSort({{QStringLiteral("TelefonNumarasi"), false}});
    customers.requery();
    const int found = customers.recordCount();
    if (exact) {
        if (found == 1) {
            m_c.comboMusteriAdi->setEditText(name);
            Touch::showStart(m_c.comboMusteriAdi);
            phoneBox->setText(phone);
            m_c.MusteriNoGizli->setText(QString::number(number));
            showWarning(customers.text(QStringLiteral("Aciklama")));
            showDetail(number);
        }
        m_c.Edit6->setFocus();
        return;
    }
    if (found == 1) {
        if (customers.text(QStringLiteral("BabaAdi")) == QLatin1String("1")) {
            Messages::show(BlackListed);
            phoneBox->clear();
            return;
        }
        take(customers.integer(QStringLiteral("MusteriNo")), customers.text(QStringLiteral("AdiSoyadi")),
             customers.text(QStringLiteral("TelefonNumarasi")), customers.text(QStringLiteral("Aciklama")));
    } else if (found > 1) {
        // The picker may be null, and then the typed phone simply stays in its box.
        if (CustomerPicking* picker = newPicker())
            picker->searchPhone(typed);
    }
}
