/*
 * Lets the user enter, change or delete one finance entry of a customer and print its voucher. The
 * constructor builds the controls from the spec and blocks the hub, or leaves that to
 * tickHubMode(). For a change, the opener calls setStatement() and then tickChangeMode(), which
 * loads the stored entry. Saving checks the input, writes it, announces it, offers the voucher and
 * closes. Closing passes through FormClose(), which gives back the statement or the hub, clears
 * the shared open flag and schedules the window's deletion.
 */
#include "FinanceEntryWindow.h"

#include "AmountInput.h"

#include "AccountsLook.h"
#include "Clock.h"
#include "DataError.h"
#include "DataModel.h"
#include "FieldValue.h"
#include "KeyFilters.h"
#include "Messages.h"
#include "ReceiptPrinting.h"
#include "ReportError.h"
#include "Screen.h"
#include "Settings.h"
#include "Touch.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {
// A stored entry's kind is looked up here by its exact text, so a changed spelling would no longer
// match entries already written.
const QStringList Kinds{QStringLiteral("Nakit"), QStringLiteral("Kredi Kartı"), QStringLiteral("Çek")};
const QString DeletedText = QStringLiteral("Silme İşleminiz Başarılı Bir Şekilde Gerçekleştirilmiştir");
} // namespace

FinanceEntryWindow::FinanceEntryWindow(QWidget* hub, const FinanceCustomer& customer, DataModel& model,
                                       FinanceWindowSpec spec)
    : QWidget(nullptr), m_spec(std::move(spec)), m_hub(hub), m_model(model)
{
    setObjectName(m_spec.objectName);
    setWindowTitle(m_spec.title);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // The window has no parent that would delete it, so it follows the hub's destruction by this
    // connection.
    if (hub)
        connect(hub, &QObject::destroyed, this, [this] { delete this; });

    const QSize room = Screen::layoutSize();
    // Creates the controls that the lines below fill; it reads m_spec and the object name, so both
    // are set before it.
    buildLayout(room.width(), room.height());

    // FormCreate: the kinds, the flag, the hub's selected customer.
    m_kind->addItems(Kinds);
    // Adding items to an empty combo box selects the first one; undoing that makes the user choose
    // a kind.
    m_kind->setCurrentIndex(-1);
    *m_spec.openFlag = true;
    if (m_hub) {
        m_name->setText(customer.name);
        m_balanceText->setText(customer.balance.toPlainText());
        m_customerNo->setText(QString::number(customer.number));
        // Without a hub mode box the hub is blocked at once; otherwise it stays usable until
        // tickHubMode().
        if (m_spec.hubModeName.isEmpty())
            m_hub->setEnabled(false);
    }
}

FinanceEntryWindow::~FinanceEntryWindow()
{
    // Covers a window destroyed without being closed, as when the hub goes. After a close the flag
    // is already cleared, and by the time the delayed deletion runs it may belong to a newly
    // opened window.
    if (!m_closed)
        *m_spec.openFlag = false;
}

void FinanceEntryWindow::buildLayout(int sw, int sh)
{
    const AccountsLook::Sizes s = AccountsLook::sizesFor(sw, sh);
    AccountsLook::apply(this, s);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, s.gap * 2);
    root->setSpacing(s.gap);

    auto* strip = new QLabel(m_spec.title, this);
    strip->setObjectName(QStringLiteral("sLabelFX1"));
    strip->setAlignment(Qt::AlignCenter);
    // The label's own sheet wins over the window's general QLabel rule, which would make the strip
    // transparent with black type. The bar below does the same.
    strip->setStyleSheet(QStringLiteral("QLabel#sLabelFX1 { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, "
                                        "stop:0 #1e5799, stop:1 #51a8ff); color: #ffffff; font-size: %1pt; "
                                        "padding: %2px; }")
                             .arg(s.text * 2)
                             .arg(s.gap));
    root->addWidget(strip);
    auto* bar = new QLabel(m_spec.bar, this);
    bar->setObjectName(QStringLiteral("sLabel1"));
    bar->setAlignment(Qt::AlignCenter);
    bar->setStyleSheet(QStringLiteral("QLabel#sLabel1 { background: #c62828; color: #ffffff; font-size: %1pt; "
                                      "padding: %2px; }")
                           .arg(s.text + 2)
                           .arg(s.gap / 2));
    root->addWidget(bar);

    auto* body = new QGridLayout;
    body->setContentsMargins(s.gap * 3, s.gap, s.gap * 3, 0);
    body->setHorizontalSpacing(s.gap * 3);
    body->setVerticalSpacing(s.gap / 2);
    m_name = new QLabel(this);
    m_name->setObjectName(QStringLiteral("Label5"));
    m_name->setStyleSheet(QStringLiteral("QLabel#Label5 { font-size: %1pt; color: #10304a; }").arg(s.text + 4));
    // A long name breaks over lines: the window keeps its width and its place in the screen's middle.
    m_name->setWordWrap(true);
    m_amount = new QLineEdit(this);
    m_amount->setObjectName(m_spec.amountName);
    m_amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    installTutarTusuFiltrele(m_amount);
    m_kind = new QComboBox(this);
    m_kind->setObjectName(QStringLiteral("TahsilatTipi"));
    m_kind->setEditable(false);
    m_note = new QPlainTextEdit(this);
    m_note->setObjectName(QStringLiteral("Aciklama"));
    m_note->setMinimumHeight(s.box * 2);
    m_note->setMaximumHeight(s.box * 3);

    // The caption and box pairs for amount and kind share a row, so the counter moves on only
    // after the second of each. The note's caption lands in row 4, or in row 6 when the discount
    // takes rows 4 and 5.
    int row = 0;
    body->addWidget(Touch::caption(m_spec.personCaption, this), row++, 0, 1, 2);
    body->addWidget(m_name, row++, 0, 1, 2);
    body->addWidget(Touch::caption(m_spec.amountCaption, this), row, 0);
    body->addWidget(Touch::caption(m_spec.kindCaption, this), row++, 1);
    body->addWidget(m_amount, row, 0);
    body->addWidget(m_kind, row++, 1);
    if (m_spec.discount) {
        m_discount = new QLineEdit(this);
        m_discount->setObjectName(QStringLiteral("Edit1"));
        m_discount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        installTutarTusuFiltrele(m_discount);
        body->addWidget(Touch::caption(QStringLiteral("POS SATIŞ İNDİRİMİ"), this), row++, 0);
        body->addWidget(m_discount, row++, 0);
    }
    body->addWidget(Touch::caption(QStringLiteral("AÇIKLAMA  (NOT)"), this), row++, 0, 1, 2);
    // The note takes any length: one too long for the entry's column is refused naming this box.
    FieldValue::nameBox(QStringLiteral("Finans"), QStringLiteral("Aciklama"), QStringLiteral("AÇIKLAMA  (NOT)"));
    body->addWidget(m_note, row++, 0, 1, 2);
    body->setColumnStretch(0, 1);
    body->setColumnStretch(1, 1);
    root->addLayout(body);

    auto* keys = new QHBoxLayout;
    keys->setContentsMargins(s.gap * 3, s.gap, s.gap * 3, 0);
    keys->setSpacing(s.gap * 2);
    auto* save = new TouchButton(m_spec.saveName, QStringLiteral("Kaydet"), this);
    m_yenile = new TouchButton(QStringLiteral("yenile"), QStringLiteral("Yenile"), this);
    m_delete = new TouchButton(QStringLiteral("BitBtn2"), QStringLiteral("Sil"), this);
    // Shown by changeModeClick(): a new entry has nothing to delete yet.
    m_delete->hide();
    auto* close = new TouchButton(QStringLiteral("BitBtn3"), QStringLiteral("KAPAT"), this);
    AccountsLook::makeRed(close);
    for (QPushButton* k : {static_cast<QPushButton*>(save), m_yenile, m_delete, static_cast<QPushButton*>(close)}) {
        k->setMinimumHeight(s.key + s.gap * 2);
        keys->addWidget(k, 1);
    }
    root->addLayout(keys);

    // The hidden hand-over controls.
    m_balanceText = new QLabel(this);
    m_balanceText->setObjectName(QStringLiteral("Label6"));
    m_amountText = new QLabel(this);
    m_amountText->setObjectName(QStringLiteral("Label7"));
    // saveClick() reads the customer's number back from this label, so its text has to stay a
    // plain integer.
    m_customerNo = new QLabel(this);
    m_customerNo->setObjectName(QStringLiteral("MusteriNoGizli"));
    m_document = new QLabel(this);
    m_document->setObjectName(m_spec.documentName);
    m_changeMode = new QCheckBox(m_spec.changeModeName, this);
    m_changeMode->setObjectName(m_spec.changeModeName);
    for (QWidget* w : QList<QWidget*>{m_balanceText, m_amountText, m_customerNo, m_document, m_changeMode})
        w->hide();
    if (!m_spec.hubModeName.isEmpty()) {
        m_hubMode = new QCheckBox(m_spec.hubModeName, this);
        m_hubMode->setObjectName(m_spec.hubModeName);
        m_hubMode->hide();
        // Ticking is the signal to block the hub; unticking does nothing, since FormClose() is
        // what enables it again.
        connect(m_hubMode, &QCheckBox::toggled, this, [this](bool on) {
            if (on && m_hub)
                m_hub->setEnabled(false);
        });
    }

    connect(m_changeMode, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            changeModeClick();
    });
    connect(m_amount, &QLineEdit::textChanged, this, &FinanceEntryWindow::amountChange);
    connect(save, &QPushButton::clicked, this, &FinanceEntryWindow::saveClick);
    connect(m_yenile, &QPushButton::clicked, this, &FinanceEntryWindow::yenileClick);
    connect(m_delete, &QPushButton::clicked, this, &FinanceEntryWindow::BitBtn2Click);
    connect(close, &QPushButton::clicked, this, &FinanceEntryWindow::BitBtn3Click);
    m_amount->installEventFilter(this);

    // Half the screen's width but at least 480: a 1024 wide screen gives 512, an 800 wide one 480
    // instead of 400.
    const int width = std::max(Touch::roundHalfEven(sw * 0.5), 480);
    // The style sheet's fonts and paddings have to be applied before the size hint is asked for,
    // or the height would be measured in the default type.
    ensurePolished();
    // heightForWidth() is -1 for a layout whose height doesn't depend on its width; taking the
    // larger value leaves that out.
    AccountsLook::centre(this, width, std::max(sizeHint().height(), heightForWidth(width)));
}

bool FinanceEntryWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_amount && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Return and the keypad's Enter move on to the next control in the tab order instead of
        // reaching the amount box.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FinanceEntryWindow::tickHubMode()
{
    // Windows without this box have already blocked the hub in the constructor.
    if (m_hubMode)
        m_hubMode->setChecked(true);
}

// Loads the entry at once through the toggled signal, so the movement number must be set by then.
void FinanceEntryWindow::tickChangeMode() { m_changeMode->setChecked(true); }

void FinanceEntryWindow::setStatement(QWidget* statement, qint64 movementNo)
{
    m_statement = statement;
    m_movementNo = movementNo;
}

bool FinanceEntryWindow::inChangeMode() const { return m_changeMode->isChecked(); }

// Turns the window from a new entry to an existing one: reads the movement given to setStatement()
// and fills the boxes from it. Setting the amount also runs amountChange(), which refreshes the
// hidden amount text.
void FinanceEntryWindow::changeModeClick()
{
    if (m_spec.changeDisablesStatement && m_statement)
        m_statement->setEnabled(false);
    m_delete->show();
    if (m_spec.changeDisablesStatement)
        m_yenile->hide();
    *m_spec.openFlag = true;
    try {
        const FinanceRecord r = financeRecord(m_model.baglanti(), m_movementNo);
        // The stored amount, so that saving unchanged changes nothing.
        m_amount->setText(r.amount.toPlainText());
        // A kind that isn't in the list gives -1, which leaves the box without a choice.
        m_kind->setCurrentIndex(Kinds.indexOf(r.islemTipi));
        m_document->setText(QString::number(r.finansNo));
        if (m_discount)
            m_discount->setText(r.discount.toPlainText());
        m_note->setPlainText(r.note);
    } catch (const DataError& e) {
        Messages::show(e.message());
        // Closing after a failed read keeps half-filled boxes from being saved over the stored
        // entry.
        close();
    }
}

void FinanceEntryWindow::amountChange()
{
    if (m_amount->text().isEmpty()) {
        // Setting the text fires textChanged again, and that nested call updates m_amountText, so
        // this one can return.
        m_amount->setText(QStringLiteral("0"));
        return;
    }
    // Shown as the entry will read it: a text the entry refuses shows 0,00, not another amount.
    m_amountText->setText(
        AmountInput::read(m_amount->text(), AmountInput::PositiveAmount).value.value_or(Money()).toText());
}

FinanceInput FinanceEntryWindow::input() const
{
    // The values go in the order of FinanceInput's fields. No chosen kind and no discount box both
    // become an empty text, and the amount goes as typed.
    return {m_amount->text(), m_kind->currentIndex() < 0 ? QString() : m_kind->currentText(),
            m_discount ? m_discount->text() : QString(), m_note->toPlainText()};
}

void FinanceEntryWindow::saveClick()
{
    // Checked before anything is written; the box at fault gets the focus, with the amount box
    // standing in for the remaining cases.
    const FinanceInput in = input();
    if (const FinanceProblem p = checkFinanceInput(m_spec.kind, in)) {
        Messages::show(p.text);
        if (p.field == FinanceProblem::Field::Kind)
            m_kind->setFocus();
        else if (p.field == FinanceProblem::Field::Discount && m_discount)
            m_discount->setFocus();
        else
            m_amount->setFocus();
        return;
    }
    const bool change = inChangeMode();
    FinanceResult result;
    try {
        if (change) {
            result = changeFinanceEntry(m_model.baglanti(), m_movementNo, in, Clock::now());
        } else {
            const qint64 customer = m_customerNo->text().toLongLong();
            result = addFinanceEntry(m_model.baglanti(), m_spec.kind, customer, in, Clock::now());
        }
    } catch (const DataError& e) {
        Messages::show(e.message());
        // The window stays open with what was typed, so the user can correct it and save again.
        return;
    }
    // Sent before the question, so listeners can show the stored values while it is still open.
    // Declining the voucher leaves the entry written.
    emit entryWritten();
    if (Messages::ask(change ? m_spec.changedText : m_spec.addedText, m_spec.askCaption))
        printVoucher(result);
    close();
}

// Puts the entry into the voucher's table, prints it from there and empties the table again. Part
// of the row comes from the result and part from the boxes, so this has to run before the boxes
// are cleared.
void FinanceEntryWindow::printVoucher(const FinanceResult& result)
{
    Database& db = m_model.baglanti();
    Reports::runShowingErrors([&] {
        VoucherRow row{result.finansNo,       result.customerName, result.musteriNo,
                       Clock::now(),          m_amount->text(),    m_kind->currentText(),
                       m_note->toPlainText(), result.balanceAfter, m_discount ? m_discount->text() : QString()};
        fillVoucher(db, row);
        Reports::ReportJob job;
        job.component = m_spec.voucher;
        job.window = m_spec.windowClass;
        job.printer = Settings::read(Ayar::FisYazicisiEitherKey);
        job.output = Reports::Output::PrintAtOnce;
        job.parent = this;
        Reports::runReport(m_model, job);
    });
    // Stands outside the printing block, so the voucher rows are removed even after a printing
    // error that was shown there.
    try {
        emptyVoucher(db);
    } catch (const DataError& e) {
        Messages::show(e.message());
    }
}

void FinanceEntryWindow::yenileClick()
{
    // Clearing a filled box fires amountChange(), so it ends up showing 0, not empty. The customer
    // stays the same.
    m_amount->clear();
    m_kind->setCurrentIndex(-1);
    m_note->clear();
}

void FinanceEntryWindow::BitBtn2Click()
{
    if (!inChangeMode())
        return;
    if (!Messages::ask(QStringLiteral("Seçili Kaydı Silmek İstediğinizden Emin misiniz ?"),
                       QStringLiteral("Cari Hesap Ekstresi")))
        return;
    // A failed delete shows its message and leaves both this window and the statement open.
    try {
        deleteFinanceEntry(m_model.baglanti(), m_movementNo);
    } catch (const DataError& e) {
        Messages::show(e.message());
        return;
    }
    emit entryDeleted();
    Messages::show(DeletedText);
    // A pointer of its own, which turns null if the statement is destroyed while this window
    // closes. The statement is closed second, after FormClose() has enabled it again.
    QPointer<QWidget> statement = m_statement;
    close();
    if (statement)
        statement->close();
}

void FinanceEntryWindow::BitBtn3Click() { close(); }

// The keys and the window system's own close both arrive here, so the clean-up sits in one place.
void FinanceEntryWindow::closeEvent(QCloseEvent* event)
{
    FormClose();
    event->accept();
}

void FinanceEntryWindow::FormClose()
{
    if (m_closed)
        return;
    // Set before the signal goes out, so a listener that closes the window again finds the work
    // done and returns at the check above.
    m_closed = true;
    // Opened from the statement, only the statement comes back: the hub stays disabled while the
    // statement is open.
    if (m_statement)
        m_statement->setEnabled(true);
    else if (m_hub)
        m_hub->setEnabled(true);
    *m_spec.openFlag = false;
    emit entryClosed();
    // Deleted only once control is back in the event loop: saveClick() and BitBtn2Click() are
    // still running when close() returns to them.
    deleteLater();
}
