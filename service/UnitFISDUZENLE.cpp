/*
 * Shows a stored receipt for editing on a working copy of its lines. The constructor builds the
 * widgets, then disables the owner window and copies the order's lines into the table behind
 * m_lines; fillFrom afterwards fills the boxes and makes the operation buttons. Adding or removing
 * a line goes through ReceiptEdit, and the amount it returns moves m_total, so the sum is not
 * taken again from the table. Closing enables the owner and has the working lines cleared.
 */
#include "UnitFISDUZENLE.h"

#include "AmountInput.h"
#include "CounterPanel.h"
#include "DataError.h"
#include "DataModel.h"
#include "Dataset.h"
#include "DateBox.h"
#include "FittingLabel.h"
#include "KeyFilters.h"
#include "Messages.h"
#include "ReceiptEdit.h"
#include "Screen.h"
#include "TimeBox.h"
#include "Touch.h"
#include "TouchGrid.h"
#include "TrText.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTableView>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

QLabel* caption(const QString& text, QWidget* parent)
{
    return Touch::caption(text, parent, Qt::AlignLeft | Qt::AlignVCenter, Touch::CaptionType::Bold);
}

// Keeps a box in upper case by Turkish rules as the operator types.
void keepUpper(QLineEdit* box)
{
    // textEdited fires for typing but not for setText, so the correction below does not call this
    // handler again, and a note loaded by fillFrom keeps its case.
    QObject::connect(box, &QLineEdit::textEdited, box, [box](const QString& text) {
        const QString upper = TrText::upper(text);
        if (upper != text) {
            // setText puts the cursor at the end. Without restoring it, a letter typed in the
            // middle of the note would throw the operator to its end.
            const int at = box->cursorPosition();
            box->setText(upper);
            box->setCursorPosition(at);
        }
    });
}

} // namespace

// Both datasets are kept as references and must outlive the window. The order's lines are the
// source of the copy, and m_lines is the model's own dataset of working lines, which the grid
// shows.
TFormFISDUZENLE::TFormFISDUZENLE(QWidget* owner, CounterPanel* counter, DataModel& model, Dataset& lines)
    : QWidget(nullptr), m_owner(owner), m_counter(counter), m_model(model), m_orderLines(lines),
      m_lines(model.dataset(QStringLiteral("tablegeciciuretimhizmet")))
{
    setUpToolWindow(this, QStringLiteral("FormFISDUZENLE"), QStringLiteral("FİŞ DÜZENLE"));
    // The window has no parent to delete it, so it deletes itself on closing, and the connection
    // below removes it if its owner is destroyed first.
    setAttribute(Qt::WA_DeleteOnClose);
    if (m_owner)
        connect(m_owner, &QObject::destroyed, this, &QObject::deleteLater);
    // FormCreate writes to the total label, so the widgets must exist before it runs.
    build();
    FormCreate();
    // Grown with a higher screen as its type is: a window of a fixed size would cut the amounts
    // in its boxes on a large screen.
    const QRect area = Screen::area();
    // The limits keep the window inside the screen: an area of 1024 by 768 allows at most 1008 by
    // 728.
    resize(std::min(Screen::scaledWithinHeight(1100, 1024, 768), area.width() - 16),
           std::min(Screen::scaledWithinHeight(700, 1024, 768), area.height() - 40));
    // Centring uses the window's size, so it has to follow the resize.
    move(area.center() - rect().center());
}

// The object names set here are used by code: fillFrom, eventFilter and ButtonGroup1ButtonClicked
// find boxes by them and use the result without a null test. A name changed here must be changed
// there too.
void TFormFISDUZENLE::build()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(10, 8, 10, 8);
    m_totalLabel = new FittingLabel(this);
    m_totalLabel->setObjectName(QStringLiteral("labelToplamTutar"));
    m_totalLabel->setAlignment(Qt::AlignCenter);
    m_totalLabel->setStyleSheet(QStringLiteral("font-size: 28pt; font-weight: bold;"));
    root->addWidget(m_totalLabel);

    auto* boxes = new QGridLayout;
    auto* name = new QComboBox(this);
    name->setObjectName(QStringLiteral("comboMusteriAdi"));
    Touch::makeEditable(name);
    name->lineEdit()->setReadOnly(true);
    auto* phone = new QLineEdit(this);
    phone->setObjectName(QStringLiteral("Edit5"));
    phone->setReadOnly(true);
    auto* crop = new QLineEdit(this);
    crop->setObjectName(QStringLiteral("Edit6"));
    m_discount = new QLineEdit(this);
    m_discount->setObjectName(QStringLiteral("Edit1"));
    installTutarTusuFiltrele(m_discount);
    // Lets eventFilter catch Enter in this box. Qt asks the filter installed last first, so this
    // one sees the key before earlier ones.
    m_discount->installEventFilter(this);
    auto* quantity = new QLineEdit(this);
    quantity->setObjectName(QStringLiteral("Edit26"));
    auto* date = new DateBox(QStringLiteral("DateTimePicker1"), this);
    auto* time = new TimeBox(QStringLiteral("sTimePicker1"), this);
    auto* note = new QLineEdit(this);
    note->setObjectName(QStringLiteral("SiparisNotu"));
    keepUpper(note);
    int col = 0;
    for (const auto& [text, box] : QList<QPair<QString, QWidget*>>{{"MÜŞTERİ ADI SOYADI", name},
                                                                   {"TELEFON", phone},
                                                                   {"ZELVAK MİKTARI", crop},
                                                                   {"İNDİRİM", m_discount},
                                                                   {"İŞLEM MİKTARI", quantity}}) {
        boxes->addWidget(caption(text, this), 0, col);
        boxes->addWidget(box, 1, col);
        ++col;
    }
    boxes->setColumnStretch(0, 2);
    auto* when = new QHBoxLayout;
    when->addWidget(date);
    when->addWidget(time);
    boxes->addWidget(caption(QStringLiteral("TESLİM TARİH/SAAT"), this), 2, 0);
    boxes->addLayout(when, 3, 0);
    boxes->addWidget(caption(QStringLiteral("SİPARİŞ NOTU :"), this), 2, 1);
    // Starts in column 1 and spans four, so it ends under the last of the five boxes above.
    boxes->addWidget(note, 3, 1, 1, 4);
    root->addLayout(boxes);

    auto* middle = new QHBoxLayout;
    auto* grid = TouchGrid::list(QStringLiteral("DBGrid1"), &m_lines,
                                 {{QStringLiteral("IslemAdi"), QStringLiteral("İşlem Adı")},
                                  {QStringLiteral("miktar"), QStringLiteral("Miktar")},
                                  {QStringLiteral("fiyat"), QStringLiteral("Fiyat")},
                                  {QStringLiteral("tutar"), QStringLiteral("Tutar")}},
                                 this);
    // The figures as wide as they need, the operation's name the rest.
    grid->setColumnFit(TouchGrid::ColumnFit{{0}, 9});
    middle->addWidget(grid, 3);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_operations = new QWidget(scroll);
    m_operations->setObjectName(QStringLiteral("ButtonGroup1"));
    m_operationsLayout = new QVBoxLayout(m_operations);
    m_operationsLayout->setContentsMargins(0, 0, 0, 0);
    m_operationsLayout->setSpacing(2);
    // The stretch must stay the last item: fillFrom inserts the buttons in front of it, which
    // keeps them together at the top.
    m_operationsLayout->addStretch(1);
    m_operationButtons = new QButtonGroup(this);
    // The id passed on is the one fillFrom gives each button, and it serves as the index into
    // m_operationNames.
    connect(m_operationButtons, &QButtonGroup::idClicked, this, &TFormFISDUZENLE::ButtonGroup1ButtonClicked);
    scroll->setWidget(m_operations);
    middle->addWidget(scroll, 1);
    root->addLayout(middle, 1);

    // The keys of the counter's own look; only "SATIR SİL" and "VAZGEÇ" act here.
    auto* keys = new QGridLayout;
    const QList<QPair<QString, QString>> named{{"Button30", "FİŞİ GÜNCELLE"},
                                               {"Button27", "SATIR\\r\\nMİKTAR"},
                                               {"Button28", "SATIR\\r\\nFİYAT"},
                                               {"Button26", "SATIR\\r\\nSİL"},
                                               {"Button1", "KLAVYE"},
                                               {"Button24", "VAZGEÇ"}};
    int k = 0;
    for (const auto& [objectName, text] : named) {
        auto* b = new TouchButton(objectName, text, this);
        b->setMinimumHeight(52);
        keys->addWidget(b, 0, k++);
    }
    const QStringList times{"Button3", "Button5",  "Button6",  "Button7",  "Button8",
                            "Button9", "Button10", "Button11", "Button12", "Button13"};
    // Five keys to a row, below the named keys in row 0. For i = 6 this makes Button10 with the
    // caption 7X in row 2, column 1.
    for (int i = 0; i < times.size(); ++i) {
        auto* b = new TouchButton(times[i], QStringLiteral("%1X").arg(i + 1), this);
        b->setMinimumHeight(48);
        keys->addWidget(b, 1 + i / 5, i % 5);
    }
    root->addLayout(keys);
    // Found by name, so these connections must come after the loop that creates the keys.
    connect(findChild<QPushButton*>(QStringLiteral("Button26")), &QPushButton::clicked, this,
            &TFormFISDUZENLE::Button26Click);
    connect(findChild<QPushButton*>(QStringLiteral("Button24")), &QPushButton::clicked, this,
            &TFormFISDUZENLE::Button24Click);
    // textChanged also fires for setText, so Edit1Change runs when fillFrom loads the discount as
    // well as on typing.
    connect(m_discount, &QLineEdit::textChanged, this, &TFormFISDUZENLE::Edit1Change);
}

// Disabling the owner keeps it from taking input while the copy is being edited; closeEvent
// enables it again.
void TFormFISDUZENLE::FormCreate()
{
    if (m_owner)
        m_owner->setEnabled(false);
    // The counter's lines become the copy of the order's lines.
    m_total = Money();
    // If the copy fails, the reason is shown and the window still opens, with a total of zero.
    try {
        m_total = ReceiptEdit::copyLines(m_model.baglanti(), m_orderLines);
    } catch (const DataError& e) {
        Messages::show(e.message());
    }
    // The copy was written through the connection, so the dataset has to be read again before the
    // grid can show it.
    m_lines.requery();
    showTotal(m_total);
}

// Reads the order's current record, so the caller must have placed the dataset on it. Meant for
// one call per window, because buttons and names are added and not replaced.
void TFormFISDUZENLE::fillFrom(Dataset& order)
{
    setWindowTitle(QStringLiteral("FİŞ DÜZENLE /// Fiş No: ") + order.text(QStringLiteral("HizmetNo")) +
                   QStringLiteral(" - Veriliş Tarihi : ") +
                   TrText::dateTimeText(order.dateTime(QStringLiteral("VerilisTarihi"))));
    auto* name = findChild<QComboBox*>(QStringLiteral("comboMusteriAdi"));
    name->setEditText(order.text(QStringLiteral("MusteriAdi")));
    Touch::showStart(name);
    findChild<QLineEdit*>(QStringLiteral("Edit5"))->setText(order.text(QStringLiteral("MusteriTelefon")));
    findChild<QLineEdit*>(QStringLiteral("Edit6"))->setText(order.money(QStringLiteral("ZelvakMiktari")).toPlainText());
    auto* note = findChild<QLineEdit*>(QStringLiteral("SiparisNotu"));
    note->setText(order.text(QStringLiteral("SiparisNotu")));
    Touch::showStart(note);
    // A null discount leaves the box empty, while a stored zero is shown as a number.
    m_discount->setText(order.isNull(QStringLiteral("indirim")) ? QString()
                                                                : order.money(QStringLiteral("indirim")).toPlainText());
    const QDateTime delivery = order.dateTime(QStringLiteral("TeslimatTarihi"));
    findChild<QDateEdit*>(QStringLiteral("DateTimePicker1"))->setDate(delivery.date());
    findChild<QTimeEdit*>(QStringLiteral("sTimePicker1"))->setTime(delivery.time());

    // One button per operation, read again from the file, in the order of the counter's buttons.
    Dataset ops(m_model.baglanti(), QStringLiteral("YapilacakIslemler"));
    ops.setSort({{QStringLiteral("Sira"), false}});
    ops.open();
    int n = 0;
    int keysHeight = 0;
    for (ops.first(); !ops.eof(); ops.next()) {
        // n is the button's place in the layout, its id in the group and the index of its name.
        // The three must stay in step, or a key would add another operation's line.
        auto* b = new TouchButton(QStringLiteral("islemButon%1").arg(n), QString(), m_operations);
        // The shop's names break at their blanks to stay within the column.
        b->setWrappedCaption(ops.text(QStringLiteral("YapilacakIslemAdi")));
        b->ensurePolished(); // the skin may ask for more
        // Two lines of the skin's type, for a name that breaks.
        b->setMinimumHeight(std::max({44, b->minimumHeight(), 2 * b->fontMetrics().lineSpacing() + 8}));
        // Sums what the keys need: with a line spacing of 20 a key is 2 * 20 + 8 = 48 high, and
        // with the layout's spacing of 2 it counts as 50.
        keysHeight += b->minimumHeight() + m_operationsLayout->spacing();
        m_operationsLayout->insertWidget(n, b);
        m_operationButtons->addButton(b, n);
        m_operationNames << ops.text(QStringLiteral("YapilacakIslemAdi"));
        ++n;
    }
    // The height is the larger of a share of the screen and the sum of the keys. Ten operations on
    // an area 768 high give 10 * 768 * 393 / 10000, about 302, but ten keys of 50 need 500, so 500
    // is used. The product is formed in 64 bits so that it cannot overflow an int.
    const int h = Screen::area().height();
    // Never less than the keys need: squeezed, they would lie over each other.
    m_operations->setMinimumHeight(std::max(int(Touch::roundHalfEven(qint64(n) * h * 393, 10000)), keysHeight));
}

// Writes only the label. m_total stays the sum before discount, which lets Edit1Change show a
// reduced figure without losing it.
void TFormFISDUZENLE::showTotal(const Money& shown) { m_totalLabel->setText(shown.toText()); }

void TFormFISDUZENLE::Edit1Change()
{
    const std::optional<Money> discount = AmountInput::read(m_discount->text(), AmountInput::Price).value;
    // The discount is taken off the shown figure only while its box has the focus and its text
    // reads as an amount. With lines of 150, typing 20 shows 130, and emptying the box shows 150
    // again.
    if (!m_discount->text().isEmpty() && m_discount->hasFocus() && discount)
        showTotal(m_total - *discount);
    else
        showTotal(m_total);
}

bool TFormFISDUZENLE::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_discount && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter moves on to the quantity box. Returning true ends the key press here, so the
            // discount box does not receive it.
            findChild<QLineEdit*>(QStringLiteral("Edit26"))->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TFormFISDUZENLE::ButtonGroup1ButtonClicked(int index)
{
    // The crop box only has to be filled; its value is not used for the line.
    if (findChild<QLineEdit*>(QStringLiteral("Edit6"))->text().isEmpty()) {
        Messages::show(QStringLiteral("Lütfen Önce Zelvak Miktarı Giriniz."));
        return;
    }
    const QString typed = findChild<QLineEdit*>(QStringLiteral("Edit26"))->text();
    if (typed.isEmpty()) {
        Messages::show(QStringLiteral("Lütfen İşlem Miktarı Giriniz."));
        return;
    }
    const AmountInput::Reading quantity = AmountInput::read(typed, AmountInput::Price);
    if (!quantity) {
        Messages::show(QStringLiteral("Lütfen geçerli bir değer giriniz."));
        return;
    }
    // Guards the list access below against an id without a name.
    if (index < 0 || index >= m_operationNames.size())
        return;
    const Dataset ops(m_model.baglanti(), QStringLiteral("YapilacakIslemler"));
    // The price is looked up by name at the press, so a price changed since the buttons were made
    // is the one used.
    const QVariant price =
        ops.lookup(QStringLiteral("YapilacakIslemAdi"), m_operationNames[index], QStringLiteral("Fiyat"));
    // An operation that is not found or has no price gives a line at price zero, not a refusal.
    const Money fiyat = price.isValid() && !price.isNull() ? price.value<Money>() : Money();
    Money added;
    try {
        added = ReceiptEdit::addLine(m_model.baglanti(), m_operationNames[index], *quantity.value, fiyat);
    } catch (const DataError& e) {
        Messages::show(e.message());
        return;
    }
    // Reading again brings in the new row, and only then can last() move to it.
    m_lines.requery();
    m_lines.last();
    // Reached only when the line was stored, so a failed insert leaves the total matching the
    // table.
    m_total += added;
    showTotal(m_total);
}

void TFormFISDUZENLE::Button26Click()
{
    if (m_lines.isEmpty() || !m_lines.hasCurrent())
        return;
    try {
        // If removeLine throws, the subtraction does not take place and the total keeps its value.
        m_total -= ReceiptEdit::removeLine(m_model.baglanti(), m_lines.integer(QStringLiteral("ID")));
    } catch (const DataError& e) {
        Messages::show(e.message());
        return;
    }
    showTotal(m_total);
}

// Goes through closeEvent, so this key cleans up just as closing the window by its frame does.
void TFormFISDUZENLE::Button24Click() { close(); }

void TFormFISDUZENLE::closeEvent(QCloseEvent* event)
{
    // The owner is enabled before anything is cleared, so a failure in the clearing cannot leave
    // it locked.
    if (m_owner)
        m_owner->setEnabled(true);
    // With a counter, its own clearOrder is used; without one, the working lines are emptied
    // directly. A failure there is shown but does not keep the window open.
    if (m_counter) {
        m_counter->clearOrder();
    } else {
        try {
            ReceiptEdit::clear(m_model.baglanti());
        } catch (const DataError& e) {
            Messages::show(e.message());
        }
    }
    event->accept();
}
