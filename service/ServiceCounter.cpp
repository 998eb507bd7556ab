/*
 * Runs the counter where an order is put together: operations become lines, and the total,
 * remaining crop, delivery time and intake SMS follow from the lines and boxes. The lines live in
 * the database, not in this object, so after a change they are read back, recomputeTotal renews
 * their sum and showTotal takes off the discount. Much of the flow goes through change signals:
 * setting a box from code runs the same handler as typing in it, so the order in which boxes are
 * set matters. The controls in m_ui must be built before the handlers are wired, and finishCreate
 * then fills in the starting values.
 */
#include "ServiceCounter.h"

#include "Clock.h"
#include "CounterLines.h"
#include "DataModel.h"
#include "DeliveryBoard.h"
#include "DeliverySchedule.h"
#include "IntakeSms.h"
#include "KeyFilters.h"
#include "KeyHandlers.h"
#include "Messages.h"
#include "Openers.h"
#include "OutsideKeyboard.h"
#include "Touch.h"
#include "TouchGrid.h"
#include "TrText.h"
#include "UnitTUTARGIR.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimeEdit>
#include <QTimer>

namespace {

const QString LinesDataset = QStringLiteral("tablegeciciuretimhizmet");

// Only the operator leaving a box counts: a message box, the pad or a preview taking the focus,
// or the program moving it, does not.
bool operatorLeft(QEvent* event)
{
    // The cast holds only for focus events, so the caller must test the event type first. A
    // setFocus call that passes one of the reasons below counts as the operator leaving too.
    const Qt::FocusReason r = static_cast<QFocusEvent*>(event)->reason();
    return r == Qt::TabFocusReason || r == Qt::BacktabFocusReason || r == Qt::MouseFocusReason ||
           r == Qt::ShortcutFocusReason;
}

} // namespace

ServiceCounter::ServiceCounter(QWidget* mainWindow, DataModel& model)
    : CounterPanel(QStringLiteral("ÜRETİM HİZMET"), mainWindow), m_mainWindow(mainWindow), m_model(model),
      m_customer(mainWindow, model, m_ui, m_main)
{
    setObjectName(QStringLiteral("GroupBox1"));
    buildCounterLayout(this, mainWindow, m_model.dataset(LinesDataset), m_ui);
    wireHandlers();
}

void registerServiceCounter()
{
    // The lambda captures nothing, so it can be called at any later time with whichever main
    // window and model it is given.
    setCounterFactory([](QWidget* mainWindow, DataModel& model) { return new ServiceCounter(mainWindow, model); });
}

MainWindowControls& ServiceCounter::mainControls()
{
    // cariUyari doubles as the mark that the controls were found. While it is null each call
    // searches again, so a call made too early does not fix an empty result for good.
    if (!m_main.cariUyari)
        m_main = findMainWindowControls(m_mainWindow);
    return m_main;
}

void ServiceCounter::buildOperationButtons()
{
    m_operationNames.clear();
    // The order by Sira stays in force for the rest of the run.
    m_model.dataset(QStringLiteral("tableYapilacakIslemler")).setSort({{QStringLiteral("Sira"), false}});
    // Every operation, whatever the last one pressed narrowed the counter's list to.
    Dataset ops(m_model.baglanti(), QStringLiteral("YapilacakIslemler"));
    ops.setSort({{QStringLiteral("Sira"), false}});
    ops.open();
    // A name's place in this list is the index ButtonGroup1ButtonClicked receives, so the names
    // and the keys must come from the same pass in the same order.
    for (ops.first(); !ops.eof(); ops.next())
        m_operationNames << ops.text(QStringLiteral("YapilacakIslemAdi"));
    buildOperationKeys(m_ui, m_operationNames);
}

void ServiceCounter::labelTemplateButtons()
{
    // The button numbers do not follow the template numbers: template 1 is Button35 and template 4
    // is Button32. showTemplateCaption repeats this order, so the two must change together.
    const QList<QPair<QPushButton*, int>> buttons{
        {m_ui.Button35, 1}, {m_ui.Button33, 2}, {m_ui.Button34, 3}, {m_ui.Button32, 4}};
    for (const auto& [button, number] : buttons) {
        Dataset& t = m_model.dataset(QStringLiteral("tableSablon%1").arg(number));
        // Without a template row the caption is made from the number. Its \\r\\n stands for the
        // written characters, not a line break; turning stored text into a caption is left to the
        // calls below.
        t.first();
        const QString text =
            t.hasCurrent() ? t.text(QStringLiteral("sablon_buton_adi")) : QStringLiteral("ŞABLON\\r\\n%1").arg(number);
        // A template's name breaks at its blanks to stay within its key.
        if (auto* key = qobject_cast<TouchButton*>(button))
            key->setWrappedCaption(text);
        else
            button->setText(Touch::storedCaption(text));
    }
}

void ServiceCounter::finishCreate()
{
    // Called for its effect: it fills m_main, which the customer look-up was given in the
    // constructor.
    mainControls();
    // Lines left by a run that did not end properly count in the total: they are listed and
    // would otherwise be committed without being charged.
    recomputeTotal();
    showTotal();
    m_ui.DateTimePicker1->setDate(Clock::today());
    m_ui.sTimePicker1->setTime(Clock::now().time());
    labelTemplateButtons();
    // The order windows are opened only once their part has registered them.
    m_ui.Button2->setEnabled(Openers::hasFactory(QStringLiteral("TFormUrunHazir")));
    m_ui.Button37->setEnabled(Openers::hasFactory(QStringLiteral("TFormUrunTeslim")));
    m_ui.Button4->setEnabled(Openers::hasFactory(QStringLiteral("TFormSiparisArama")));
    TeslimatTakviminiYenile();
    const QString note = m_model.dataset(QStringLiteral("tableUreticiler")).text(QStringLiteral("SiparisNotu"));
    // Only the exact text "1" shows the note panel; an empty or different value hides it.
    m_ui.Panel27->setVisible(note == QLatin1String("1"));
}

void ServiceCounter::TeslimatTakviminiYenile()
{
    Dataset& business = m_model.dataset(QStringLiteral("tableUreticiler"));
    const DeliveryBoard board = computeDeliveryBoard(m_model.baglanti(), Clock::today(), workingDaysFrom(business));
    mainControls().Label14->setText(board.today);
    // Stops at the shorter of the two, so a day without a label is skipped and a label without a
    // day keeps its text. One index serves both label lists, so boardAmounts needs an entry for
    // each boardDays entry.
    for (int i = 0; i < board.cells.size() && i < m_ui.boardDays.size(); ++i) {
        m_ui.boardDays[i]->setText(board.cells[i].dateText);
        m_ui.boardAmounts[i]->setText(board.cells[i].amountText);
    }
}

void ServiceCounter::layoutForScreen(int s)
{
    // Activating the layout settles pending geometry first, so the sizing works from current
    // sizes.
    if (QWidget* w = window(); w && w->layout())
        w->layout()->activate();
    sizeCounterForScreen(m_ui, s);
}

void ServiceCounter::wireHandlers()
{
    connect(m_ui.operationButtons, &QButtonGroup::idClicked, this, &ServiceCounter::ButtonGroup1ButtonClicked);
    // Entry i is connected to m_ui.quantityKeys[i], so the layout must supply at least this many
    // keys, in this order.
    const QList<void (ServiceCounter::*)()> quantity{
        &ServiceCounter::Button301Click, &ServiceCounter::Button302Click, &ServiceCounter::Button303Click,
        &ServiceCounter::Button304Click, &ServiceCounter::Button305Click, &ServiceCounter::Button306Click,
        &ServiceCounter::Button307Click, &ServiceCounter::Button308Click, &ServiceCounter::Button309Click,
        &ServiceCounter::Button310Click, &ServiceCounter::Button311Click, &ServiceCounter::Button312Click,
        &ServiceCounter::Button313Click, &ServiceCounter::Button314Click, &ServiceCounter::Button315Click,
        &ServiceCounter::Button316Click, &ServiceCounter::Button317Click, &ServiceCounter::Button318Click};
    for (int i = 0; i < quantity.size(); ++i)
        connect(m_ui.quantityKeys[i], &QPushButton::clicked, this, quantity[i]);
    const QList<QPair<QPushButton*, void (ServiceCounter::*)()>> keys{
        {m_ui.Button26, &ServiceCounter::Button26Click},
        {m_ui.Button27, &ServiceCounter::Button27Click},
        {m_ui.Button28, &ServiceCounter::Button28Click},
        {m_ui.Button29, &ServiceCounter::Button29Click},
        {m_ui.Button25, &ServiceCounter::Button25Click},
        {m_ui.SatisMiktar, &ServiceCounter::SatisMiktarClick},
        {m_ui.SatisFiyat, &ServiceCounter::SatisFiyatClick},
        {m_ui.beklemeyeAl, &ServiceCounter::beklemeyeAlClick},
        {m_ui.Button24, &ServiceCounter::Button24Click},
        {m_ui.Button23, &ServiceCounter::Button23Click},
        {m_ui.Button22, &ServiceCounter::Button22Click},
        {m_ui.Button30, &ServiceCounter::Button30Click},
        {m_ui.CokluOdemeButon, &ServiceCounter::CokluOdemeButonClick},
        {m_ui.Button38, &ServiceCounter::Button38Click},
        {m_ui.Button35, &ServiceCounter::Button35Click},
        {m_ui.Button33, &ServiceCounter::Button33Click},
        {m_ui.Button34, &ServiceCounter::Button34Click},
        {m_ui.Button32, &ServiceCounter::Button32Click},
        {m_ui.Button31, &ServiceCounter::Button31Click},
        {m_ui.Button36, &ServiceCounter::Button36Click},
        {m_ui.Button2, &ServiceCounter::Button2Click},
        {m_ui.Button37, &ServiceCounter::Button37Click},
        {m_ui.Button4, &ServiceCounter::Button4Click},
        {m_ui.Button1, &ServiceCounter::Button1Click}};
    for (const auto& [button, slot] : keys)
        connect(button, &QPushButton::clicked, this, slot);

    for (QLineEdit* box : {m_ui.Edit6, m_ui.Edit1, m_ui.Edit2, m_ui.Edit26})
        installTutarTusuFiltrele(box);
    installRakamTusuFiltrele(m_ui.Edit5);
    connect(m_ui.Edit6, &QLineEdit::textChanged, this, &ServiceCounter::Edit6Change);
    connect(m_ui.Edit1, &QLineEdit::textChanged, this, &ServiceCounter::Edit1Change);
    connect(m_ui.Edit2, &QLineEdit::textChanged, this, &ServiceCounter::Edit2Change);
    // Enter is handled here for all three boxes, while leaving the box matters only for Edit6 and
    // Edit5.
    for (QWidget* w : std::initializer_list<QWidget*>{m_ui.Edit6, m_ui.Edit1, m_ui.Edit5})
        w->installEventFilter(this);
    onEnterKey(m_ui.comboMusteriAdi, [this] { comboMusteriAdiKeyDown(Qt::Key_Return); });

    QCheckBox* paid = m_ui.sSlider1;
    // The switch asks before it changes: put the old state back and go through setSlider1.
    connect(paid, &QCheckBox::clicked, this, [this, paid](bool wanted) {
        {
            // A click from off to on arrives with `wanted` true. Putting the box back to off lets
            // setSlider1(true) see a difference and run its handler; without this it would find
            // the state already reached and return. The blocker ends with the braces, before that
            // call.
            const QSignalBlocker block(paid);
            paid->setChecked(!wanted);
        }
        setSlider1(wanted);
    });

    connect(m_ui.comboMusteriAdi, &QComboBox::editTextChanged, this, &ServiceCounter::comboMusteriAdiChange);
    connect(m_ui.DateTimePicker1, &QDateEdit::dateChanged, this, &ServiceCounter::DateTimePicker1Change);
    connect(m_ui.sTimePicker1, &QTimeEdit::timeChanged, this, &ServiceCounter::sTimePicker1Change);
    connect(m_ui.Timer2, &QTimer::timeout, this, &ServiceCounter::Timer2Timer);
    // The order note is stored upper case (Turkish rules), as it is typed.
    connect(m_ui.SiparisNotu, &QLineEdit::textEdited, this, [this](const QString& text) {
        // textEdited fires for typing but not for setText, so writing the upper-case text does not
        // come back here. setText moves the cursor to the end, hence the saved position, which
        // keeps typing in mid-text possible.
        const QString upper = TrText::upper(text);
        if (upper != text) {
            const int cursor = m_ui.SiparisNotu->cursorPosition();
            m_ui.SiparisNotu->setText(upper);
            m_ui.SiparisNotu->setCursorPosition(cursor);
        }
    });
}

bool ServiceCounter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        // Enter moves on as a Tab would: the operator leaves the box.
        if (enter && watched == m_ui.Edit6) {
            // The Tab reason is one operatorLeft accepts, so Enter in Edit6 also runs Edit6Exit.
            // Returning true keeps the key from the box itself.
            m_ui.Edit1->setFocus(Qt::TabFocusReason);
            return true;
        }
        if (enter && watched == m_ui.Edit1) {
            m_ui.Edit26->setFocus(Qt::TabFocusReason);
            return true;
        }
        // Enter here looks the phone up without this code moving the focus.
        if (enter && watched == m_ui.Edit5) {
            Edit5KeyDown(key);
            return true;
        }
    }
    // The event is not consumed here: it goes on to the base filter after the exit handler has
    // run.
    if (event->type() == QEvent::FocusOut && operatorLeft(event)) {
        if (watched == m_ui.Edit6)
            Edit6Exit();
        else if (watched == m_ui.Edit5)
            Edit5Exit();
    }
    return CounterPanel::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// Lines and totals
// ---------------------------------------------------------------------------------------------

QString ServiceCounter::shownTotal() const { return m_ui.labelToplamTutar->text(); }

// Works from m_hizmetToplami as it stands, so after a change to the lines recomputeTotal has to
// run first. A sum of 500 with a discount of 50 shows 450.
void ServiceCounter::showTotal()
{
    // The total shown is always the lines' sum less the discount typed.
    m_toplamTutar = counterTotal(m_hizmetToplami, boxAmount(m_ui.Edit1->text()));
    m_ui.labelToplamTutar->setText(m_toplamTutar.toText());
}

// Adds up the stored lines from scratch, so lines written elsewhere are counted too. As a side
// effect m_sonSatirMiktari ends up as the last line's quantity; with no lines it keeps its earlier
// value.
void ServiceCounter::recomputeTotal(Money* quantitySum)
{
    Money quantity;
    const QList<CounterLine> lines = CounterLines::all(m_model.baglanti());
    for (const CounterLine& l : lines) {
        m_sonSatirMiktari = l.quantity;
        quantity += l.quantity;
    }
    // The lines' writes refuse a sum beyond a column, so it is always there.
    m_hizmetToplami = CounterLines::sum(lines).value_or(Money());
    if (quantitySum)
        *quantitySum = quantity;
}

void ServiceCounter::showLines()
{
    // The lines are written past the grid's dataset: it reads them again after every change, so
    // the grid shows what is stored and the line actions act on a line the operator sees.
    m_model.dataset(LinesDataset).requery();
}

void ServiceCounter::selectLastLine()
{
    // The reread must come first: last() on the old rows would stop short of a line just added.
    showLines();
    // The grid follows the dataset to its last line and shows it.
    m_model.dataset(LinesDataset).last();
}

void ServiceCounter::showRemaining(Money remaining)
{
    // Field and label are set together, so the next deduction starts from the figure the operator
    // sees.
    m_kalanMiktar = remaining;
    m_ui.kalanMiktar->setText(remaining.toText());
}

// Taking 30 from 120 leaves 90. If checkedSum gives no result the old figure stays, and nothing
// here stops it at zero, so more work than crop shows as a negative remainder.
void ServiceCounter::lowerRemaining(Money by) { showRemaining(checkedSum(m_kalanMiktar, -by).value_or(m_kalanMiktar)); }

std::optional<Money> ServiceCounter::operationQuantity()
{
    // The crop box only has to be filled in; the quantity for the line comes from Edit26.
    if (m_ui.Edit6->text().isEmpty()) {
        Messages::show(QStringLiteral("Lütfen Önce Zelvak Miktarı Giriniz."));
        return std::nullopt;
    }
    // Letters or an empty box get the box's own request; an amount its rule refuses is told so.
    const AmountInput::Reading quantity = AmountInput::read(m_ui.Edit26->text(), AmountInput::Price);
    if (!quantity && !quantity.writtenAsAmount) {
        Messages::show(QStringLiteral("Lütfen İşlem Miktarı Giriniz."));
        return std::nullopt;
    }
    if (!quantity) {
        Messages::show(InvalidValueMessage);
        return std::nullopt;
    }
    return quantity.value;
}

void ServiceCounter::ButtonGroup1ButtonClicked(int index)
{
    const std::optional<Money> quantity = operationQuantity();
    if (!quantity)
        return;
    if (index < 0 || index >= m_operationNames.size())
        return;
    // Reset so that a quantity left from an earlier line cannot be deducted below if the reread
    // finds no lines.
    m_sonSatirMiktari = Money();
    // The counter's own list of operations; the other windows read lists of their own.
    Dataset& ops = m_model.dataset(QStringLiteral("tableYapilacakIslemler"));
    // The name is the key into the table, and the filter leaves the dataset on the pressed
    // operation, which is read again after the line is written.
    ops.applyFilter(Filter().eq(QStringLiteral("YapilacakIslemAdi"), m_operationNames[index]));
    if (!ops.hasCurrent())
        return;
    const Money price = ops.money(QStringLiteral("Fiyat"));
    try {
        // A refused write returns before the grid, the total or the remaining crop is touched.
        CounterLines::add(m_model.baglanti(), ops.text(QStringLiteral("YapilacakIslemAdi")), *quantity, price);
    } catch (const DataError& e) {
        Messages::show(e.message());
        return;
    }
    selectLastLine();
    recomputeTotal();
    showTotal();
    // Only an operation whose flag rounds to 1 uses up crop. The amount comes from the last stored
    // line, which recomputeTotal has just picked up, so that call has to stay above this one.
    if (ops.money(QStringLiteral("IslemicinZelvakMiktari")).roundedToInt() == 1)
        lowerRemaining(m_sonSatirMiktari);
}

// Only fills the quantity box; a line is written when an operation key is pressed.
void ServiceCounter::quantityButton(const QString& value) { m_ui.Edit26->setText(value); }

void ServiceCounter::Button301Click() { quantityButton(QStringLiteral("1")); }
void ServiceCounter::Button302Click() { quantityButton(QStringLiteral("2")); }
void ServiceCounter::Button303Click() { quantityButton(QStringLiteral("3")); }
void ServiceCounter::Button304Click() { quantityButton(QStringLiteral("4")); }
void ServiceCounter::Button305Click() { quantityButton(QStringLiteral("5")); }
void ServiceCounter::Button306Click() { quantityButton(QStringLiteral("6")); }
void ServiceCounter::Button307Click() { quantityButton(QStringLiteral("7")); }
void ServiceCounter::Button308Click() { quantityButton(QStringLiteral("8")); }
void ServiceCounter::Button309Click() { quantityButton(QStringLiteral("9")); }
void ServiceCounter::Button310Click() { quantityButton(QStringLiteral("10")); }
void ServiceCounter::Button311Click() { quantityButton(QStringLiteral("11")); }
void ServiceCounter::Button312Click() { quantityButton(QStringLiteral("12")); }
void ServiceCounter::Button313Click() { quantityButton(QStringLiteral("13")); }
void ServiceCounter::Button314Click() { quantityButton(QStringLiteral("14")); }
void ServiceCounter::Button315Click() { quantityButton(QStringLiteral("15")); }
// From here the quantities go up in fives, so the key's number no longer matches its value.
void ServiceCounter::Button316Click() { quantityButton(QStringLiteral("20")); }
void ServiceCounter::Button317Click() { quantityButton(QStringLiteral("25")); }
void ServiceCounter::Button318Click() { quantityButton(QStringLiteral("30")); }

void ServiceCounter::Button26Click()
{
    if (m_hizmetToplami.isZero()) {
        Messages::show(QStringLiteral("Üretim Yapılacak Hizmet Listeniz Boş."));
        return;
    }
    Dataset& lines = m_model.dataset(LinesDataset);
    if (!lines.hasCurrent())
        return;
    // The line's ID and place are read before the delete, because the reread afterwards changes
    // what the dataset is on.
    const qint64 id = lines.integer(QStringLiteral("ID"));
    const int row = lines.recNo();
    try {
        CounterLines::remove(m_model.baglanti(), id);
    } catch (const DataError& e) {
        Messages::show(e.message());
        return;
    }
    recomputeTotal();
    showTotal();
    // The cursor moves to the row after the one deleted, as a dataset's delete does.
    lines.requery();
    // The following line has moved into the deleted one's place. Counted from 0, deleting row 2 of
    // five leaves four and stays at 2; deleting the last, row 4, falls back to 3.
    lines.moveTo(std::min(row, lines.recordCount() - 1));
}

// The pad does not change the line directly. It leaves its value in a hidden control and then
// calls the click handler, which reads that control. Both callbacks hold their own copy of
// `quantity`, so the pad keeps its purpose after this method returns.
void ServiceCounter::openPad(bool quantity)
{
    if (m_hizmetToplami.isZero()) {
        Messages::show(QStringLiteral("Üretim Yapılacak Hizmet Listeniz Boş."));
        return;
    }
    Dataset& lines = m_model.dataset(LinesDataset);
    auto* pad = new TFormTUTARGIR(m_mainWindow);
    pad->show();
    InputTarget target;
    target.window = m_mainWindow;
    target.text = [this, quantity](const QString& value) {
        (quantity ? m_ui.SatirMiktariGizli : m_ui.SatisFiyatiGizli)->setText(value);
    };
    target.done = [this, quantity] { quantity ? SatisMiktarClick() : SatisFiyatClick(); };
    // The target is moved into the pad, so both callbacks have to be set before this call.
    pad->tick(quantity ? QStringLiteral("Miktardangeldi") : QStringLiteral("Fiyattangeldi"), std::move(target));
    pad->showLine(lines.text(QStringLiteral("ID")), lines.text(QStringLiteral("fiyat")),
                  lines.text(QStringLiteral("miktar")), m_ui.labelToplamTutar->text());
    Touch::roundCorners(pad, 7, 27);
}

void ServiceCounter::Button27Click() { openPad(true); }
void ServiceCounter::Button28Click() { openPad(false); }

// Works on the line that is current when the value is confirmed, not on one remembered from when
// the pad opened.
void ServiceCounter::editSelectedLine(const QString& text, bool quantity)
{
    Dataset& lines = m_model.dataset(LinesDataset);
    // The pad's text: nothing is done for one that is no amount at all.
    const AmountInput::Reading value = AmountInput::read(text, AmountInput::Price);
    // Text that is no amount, or no current line, ends quietly; an amount that the price rule
    // refuses gets a message instead.
    if (!value.writtenAsAmount || !lines.hasCurrent())
        return;
    if (!value) {
        Messages::show(InvalidValueMessage);
        return;
    }
    try {
        if (quantity)
            CounterLines::setQuantity(m_model.baglanti(), lines.integer(QStringLiteral("ID")), *value.value);
        else
            CounterLines::setPrice(m_model.baglanti(), lines.integer(QStringLiteral("ID")), *value.value);
    } catch (const DataError& e) {
        Messages::show(e.message());
        return;
    }
    Money quantitySum;
    // One pass renews the sum and gives the quantity total used below. With a crop of 120 and
    // lines of 30 and 50, 40 remains; a price change leaves the remainder alone.
    recomputeTotal(&quantitySum);
    showTotal();
    // Every line counts against the crop here, whatever its operation.
    if (quantity)
        if (const auto crop = boxAmount(m_ui.Edit6->text()))
            showRemaining(checkedSum(*crop, -quantitySum).value_or(*crop));
    // The reread comes after the write, and the selection ends on the last line even when an
    // earlier one was edited.
    selectLastLine();
}

void ServiceCounter::SatisMiktarClick() { editSelectedLine(m_ui.SatirMiktariGizli->text(), true); }
void ServiceCounter::SatisFiyatClick() { editSelectedLine(m_ui.SatisFiyatiGizli->text(), false); }

// Brings the grid and the total in line with the stored lines, without touching the boxes or the
// remaining crop.
void ServiceCounter::beklemeyeAlClick()
{
    showLines();
    recomputeTotal();
    showTotal();
}

void ServiceCounter::Edit6Change()
{
    const QString text = m_ui.Edit6->text();
    // An emptied crop box also empties the operation quantity, but leaves the proposed delivery
    // date and time where they are.
    if (text.isEmpty()) {
        m_ui.olanMiktar->setText(Money().toText());
        showRemaining(Money());
        m_ui.Edit26->clear();
        rebuildIntakeSms(true);
        return;
    }
    const Money crop = boxAmount(text).value_or(Money());
    m_ui.olanMiktar->setText(crop.toText());
    // The remainder starts again from the whole crop, without taking off lines. showRecalled
    // relies on this order: it sets the box first and deducts afterwards.
    showRemaining(crop);
    m_ui.Edit26->setText(text);
    // Comes before the SMS because the text carries the date and time. Moving the pickers rebuilds
    // the SMS as well, with the flag false, so the call below has the last word.
    proposeDelivery();
    rebuildIntakeSms(true);
}

void ServiceCounter::Edit6Exit()
{
    // Checked when the operator leaves the box rather than at each digit, so typing is not broken
    // up by messages.
    if (capacityWarningDue(m_model.dataset(QStringLiteral("tableUreticiler"))))
        Messages::show(CapacityWarningMessage);
}

void ServiceCounter::proposeDelivery()
{
    Dataset& business = m_model.dataset(QStringLiteral("tableUreticiler"));
    // Runs at each change of the crop box: typing 120 works out a delivery for 1, for 12 and for
    // 120, and the pickers follow the latest proposal.
    const DeliveryProposal p =
        TeslimZamaniHesapla(m_ui.Edit6->text(), business.text(QStringLiteral("DetaliSonRandevuTarihi")), Clock::now(),
                            scheduleSettingsFrom(business));
    if (p.kind == DeliveryProposal::Kind::ZeroCapacity) {
        Messages::show(ZeroCapacityMessage);
        return;
    }
    // Any other outcome leaves the pickers alone and says nothing.
    if (p.kind != DeliveryProposal::Kind::Proposed)
        return;
    m_ui.DateTimePicker1->setDate(p.moment.date());
    m_ui.sTimePicker1->setTime(p.moment.time());
}

void ServiceCounter::Edit1Change() { showTotal(); }

// Emptying the box asks for the switch on and any text asks for it off. sSlider1Changing itself
// writes and clears this box, so the handler is also entered in the middle of a switch.
void ServiceCounter::Edit2Change() { setSlider1(m_ui.Edit2->text().isEmpty()); }

// Changing the check mark last is what ends the loop with Edit2. Switching on may fill Edit2,
// whose handler then asks for off; the mark is still off, so that inner call returns at once.
// Switching off clears Edit2 and ends the same way.
void ServiceCounter::setSlider1(bool on)
{
    QCheckBox* paid = m_ui.sSlider1;
    if (paid->isChecked() == on)
        return;
    // The handler sees the old state; the switch changes after it.
    sSlider1Changing(paid->isChecked());
    const QSignalBlocker block(paid);
    paid->setChecked(on);
}

// oldState true means the switch is going off: the payment keys give way to Button30 and the
// amount is cleared. False is the reverse.
void ServiceCounter::sSlider1Changing(bool oldState)
{
    // The shown set goes before the other comes: both in the row at once would widen the window,
    // and a window does not shrink back.
    if (oldState) {
        for (QWidget* k : m_ui.payKeysAndDividers)
            k->hide();
        m_ui.Button30->show();
        m_ui.Edit2->clear();
    } else {
        m_ui.Button30->hide();
        for (QWidget* k : m_ui.payKeysAndDividers)
            k->show();
        // An amount already typed is kept. An empty box gets the lines' sum before the discount,
        // not the total shown.
        if (m_ui.Edit2->text().isEmpty())
            m_ui.Edit2->setText(m_hizmetToplami.toPlainText());
    }
}

QWidget* ServiceCounter::firstBox() const { return m_ui.comboMusteriAdi; }

// Clears the stored lines only; grid, totals and boxes are left alone, unlike in Button29Click. A
// failure is told to the operator but not to the caller.
void ServiceCounter::discardLines()
{
    try {
        CounterLines::clear(m_model.baglanti());
    } catch (const DataError& e) {
        Messages::show(e.message());
    }
}

void ServiceCounter::refreshDeliveryBoard() { TeslimatTakviminiYenile(); }

void ServiceCounter::clearOrder() { Button29Click(); }

void ServiceCounter::smsSwitched(bool on) { m_ui.Memo1->setEnabled(on); }

void ServiceCounter::orderNoteSwitched(bool on) { m_ui.Panel27->setVisible(on); }

void ServiceCounter::showTemplateCaption(int number, const QString& text)
{
    // Template 1 sits at index 0, in the order labelTemplateButtons uses. A number outside 1 to 4
    // is ignored.
    const QList<QPushButton*> buttons{m_ui.Button35, m_ui.Button33, m_ui.Button34, m_ui.Button32};
    if (number >= 1 && number <= buttons.size())
        buttons[number - 1]->setText(Touch::storedCaption(text));
}

void ServiceCounter::Button29Click()
{
    try {
        CounterLines::clear(m_model.baglanti());
    } catch (const DataError& e) {
        // The lines stay listed and counted: nothing of the clear is half done.
        Messages::show(e.message());
        return;
    }
    showLines();
    m_ui.torpilli->setChecked(false);
    // Zeroed before the boxes are cleared, because clearing a typed discount runs showTotal, which
    // would otherwise bring the old sum back.
    m_hizmetToplami = Money();
    m_toplamTutar = Money();
    m_ui.labelToplamTutar->setText(Money().toText());
    m_ui.comboMusteriAdi->setEditText(QString());
    m_ui.MusteriNoGizli->clear();
    // The bare prefix counts as nothing typed: Edit5Exit skips the look-up for it.
    m_ui.Edit5->setText(QStringLiteral("05"));
    // Clearing a filled crop box runs Edit6Change, which sets the remaining crop to zero.
    m_ui.Edit6->clear();
    m_ui.Edit1->clear();
    m_ui.Edit26->clear();
    m_ui.SiparisNotu->clear();
    m_ui.DateTimePicker1->setDate(Clock::today());
    m_ui.sTimePicker1->setTime(Clock::now().time());
    // Comes after the name and crop are cleared, since their handlers write a fresh SMS text into
    // Memo1. The pickers set just above do not, as both boxes are empty by then.
    if (m_model.dataset(QStringLiteral("tableSMSAYARI")).integer(QStringLiteral("AKTIFLIK")) != 0) {
        m_ui.Memo1->setEnabled(true);
        m_ui.Memo1->clear();
    } else {
        m_ui.Memo1->setEnabled(false);
    }
    // Clearing a filled Edit2 can turn the switch on through Edit2Change and even refill the box.
    // setSlider1(false) therefore has to follow: it turns the switch off, clears the box again and
    // brings Button30 back.
    m_ui.Edit2->clear();
    setSlider1(false);
    MainWindowControls& main = mainControls();
    main.Panel28->hide();
    // A timer left running would go on calling blink() for a warning that has been put away.
    m_ui.Timer2->stop();
    main.cariUyariResim->hide();
    main.cariUyari->hide();
    TeslimatTakviminiYenile();
}

// ---------------------------------------------------------------------------------------------
// Customer look-up (CounterCustomer) and the intake SMS text
// ---------------------------------------------------------------------------------------------

void ServiceCounter::comboMusteriAdiKeyDown(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        m_customer.nameEntered();
}

void ServiceCounter::Edit5KeyDown(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        m_customer.phoneEntered();
}

void ServiceCounter::Edit5Exit()
{
    const QString phone = m_ui.Edit5->text();
    // Leaving the box with nothing typed beyond the prefix is no request. Enter has no such test
    // and passes any text on to the look-up.
    if (!phone.isEmpty() && phone != QLatin1String("05"))
        m_customer.phoneEntered();
}

void ServiceCounter::Timer2Timer() { m_customer.blink(); }

void ServiceCounter::Button25Click() { m_customer.openPicker(); }

void ServiceCounter::comboMusteriAdiChange()
{
    // The name box is always upper case (Turkish rules).
    QComboBox* box = m_ui.comboMusteriAdi;
    const QString text = box->currentText();
    const QString upper = TrText::upper(text);
    if (upper != text) {
        // A combo box that is not editable has no line edit, hence the null checks around the
        // cursor.
        QLineEdit* edit = box->lineEdit();
        const int cursor = edit ? edit->cursorPosition() : 0;
        box->setEditText(upper); // comes back here once with the upper-case text
        if (edit)
            edit->setCursorPosition(cursor);
        // The inner call made by setEditText has already rebuilt the SMS with the upper-case name,
        // so going on would do it a second time.
        return;
    }
    rebuildIntakeSms(false);
}

void ServiceCounter::DateTimePicker1Change()
{
    // With name and crop both empty no order has been started, so resetting the pickers leaves the
    // SMS alone. Either one filled is enough to rebuild it.
    if (!m_ui.comboMusteriAdi->currentText().isEmpty() || !m_ui.Edit6->text().isEmpty())
        rebuildIntakeSms(false);
}

void ServiceCounter::sTimePicker1Change() { DateTimePicker1Change(); }

// Builds the whole text anew and replaces what Memo1 holds, so wording changed by hand lasts only
// until the name, crop, date or time changes.
void ServiceCounter::rebuildIntakeSms(bool fromCropBox)
{
    const IntakeSmsSettings settings = intakeSmsSettingsFrom(m_model.dataset(QStringLiteral("tableSMSAYARI")));
    if (!settings.on) {
        // With the SMS switched off the box is disabled but keeps its text.
        m_ui.Memo1->setEnabled(false);
        return;
    }
    m_ui.Memo1->setEnabled(true);
    m_ui.Memo1->setPlainText(intakeSmsText(settings, {storedName(), m_ui.Edit6->text(), m_ui.DateTimePicker1->date(),
                                                      m_ui.sTimePicker1->time(), fromCropBox}));
}

// ---------------------------------------------------------------------------------------------
// Hold slots
// ---------------------------------------------------------------------------------------------

CounterState ServiceCounter::holdState()
{
    // Boxes are held as typed, unparsed, and the lines as stored. Discount, order note and
    // delivery time are not part of a held order.
    return {m_ui.comboMusteriAdi->currentText(), m_ui.Edit5->text(), m_ui.Edit6->text(),
            CounterLines::all(m_model.baglanti())};
}

void ServiceCounter::showRecalled(const CounterState& state)
{
    // Name and phone go only into an empty box, so an entry already there wins; the crop is always
    // replaced.
    if (m_ui.comboMusteriAdi->currentText().isEmpty())
        m_ui.comboMusteriAdi->setEditText(state.name);
    Touch::showStart(m_ui.comboMusteriAdi);
    if (m_ui.Edit5->text().isEmpty())
        m_ui.Edit5->setText(state.phone);
    // Must come before the deduction below: a changed crop runs Edit6Change, which puts the
    // remainder back to the full crop and proposes a new delivery time.
    m_ui.Edit6->setText(state.crop);
    // Every recalled line counts against the crop. A crop text that is no number keeps what the
    // box's own change handling showed.
    Money quantity;
    for (const CounterLine& l : state.lines)
        quantity += l.quantity;
    // A crop of 100 with recalled lines of 40 and 25 leaves 35. If the subtraction gives no
    // result, the full crop is shown.
    if (const auto kg = boxAmount(m_ui.Edit6->text()))
        showRemaining(checkedSum(*kg, -quantity).value_or(*kg));
}

void ServiceCounter::setHoldKeyCaption(const QString& caption) { m_ui.Button31->setText(Touch::caption(caption)); }
