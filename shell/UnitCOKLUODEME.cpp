/*
 * Splits one amount over an on-account, a cash and a card box and hands the three texts to the
 * opener's callbacks. Three hidden check boxes hold which box is receiving: a press on a box ticks
 * its check box through eventFilter and choose, and receiving reads it back. Each change of a part
 * runs recompute, which refreshes the remainder. TAMAMLA checks the parts, asks the opener about
 * an on-account part, commits and closes. The opener's window, disabled in the constructor, is
 * normally enabled again in closeEvent.
 */
#include "UnitCOKLUODEME.h"

#include "DataError.h"
#include "DataModel.h"
#include "Filter.h"
#include "KeyFilters.h"
#include "Messages.h"
#include "Money.h"
#include "Screen.h"
#include "Touch.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int DesignWidth = 1335;

} // namespace

TFormCOKLUODEME::TFormCOKLUODEME(SplitPaymentOpener opener, QWidget* owner)
    : TFormCOKLUODEME(std::move(opener), owner, QStringLiteral("FormCOKLUODEME"))
{
}

TFormCOKLUODEME::TFormCOKLUODEME(SplitPaymentOpener opener, QWidget* owner, const QString& formName)
    : AmountKeypad(owner, formName, QStringLiteral("ÇOKLU ÖDEME")), m_opener(std::move(opener))
{
    // The argument was moved into m_opener, so from here on only the member may be used; build
    // already reads it to decide on the customer key.
    build();
    if (m_opener.window)
        m_opener.window->setEnabled(false);
}

void TFormCOKLUODEME::build()
{
    const int sw = Screen::layoutWidth();
    // Positions and sizes below are in design units of a screen 1335 wide; s turns them into
    // pixels for the present one.
    auto s = [sw](int design) { return Touch::scaled(design, sw, DesignWidth); };
    setFixedSize(s(813), s(450));
    // The skin's own box type is too small to read from a step away; the background is the skin's.
    const int boxPx = wholeAmountPx(s(230), std::max(s(34), 20));
    setStyleSheet(
        QStringLiteral("QWidget { font-family: Arial; } QLineEdit { font-size: %1px; font-weight: bold; }").arg(boxPx));

    QFont boxFont(QStringLiteral("Arial"));
    boxFont.setPixelSize(boxPx);
    boxFont.setBold(true);
    QFont labelFont(QStringLiteral("Arial"));
    labelFont.setPixelSize(std::max(s(24), 14));
    labelFont.setBold(true);

    struct Row
    {
        const char* box;
        const char* label;
        const char* caption;
    };
    const Row rows[] = {{"sEdit6", "sLabel1", "TUTAR"},
                        {"sEdit1", "sLabel2", "VERESİYE"},
                        {"sEdit2", "sLabel3", "NAKİT"},
                        {"sEdit3", "sLabel4", "KREDİ\nKARTI"},
                        {"sEdit4", "sLabel5", "KALAN"}};
    // The captions share one type size, small enough for the longest to show whole.
    for (const Row& r : rows)
        labelFont.setPixelSize(
            Touch::fittingPixelSize(labelFont, QString::fromUtf8(r.caption), s(122) - 4, labelFont.pixelSize()));
    QLineEdit* boxes[5];
    for (int i = 0; i < 5; ++i) {
        auto* l = new QLabel(QString::fromUtf8(rows[i].caption), this);
        l->setObjectName(QString::fromLatin1(rows[i].label));
        l->setFont(labelFont);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setGeometry(s(8), s(15 + i * 85), s(122), s(72));
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(rows[i].box));
        e->setFont(boxFont);
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        e->setGeometry(s(138), s(15 + i * 85), s(230), s(72));
        boxes[i] = e;
    }
    // The indexes follow the order of rows above: a row added or moved there must be matched here.
    // Row i starts at 15 + 85 * i, so the last one ends at 355 + 72 = 427, level with the bottom
    // of VAZGEÇ.
    m_total = boxes[0];
    m_debt = boxes[1];
    m_cash = boxes[2];
    m_card = boxes[3];
    m_remaining = boxes[4];
    showReadOnly(m_total);
    showReadOnly(m_remaining);
    for (QLineEdit* part : {m_debt, m_cash, m_card}) {
        installTutarTusuFiltrele(part);
        part->installEventFilter(this);
    }

    // These boxes are never shown; their ticks are the only record of which part is receiving.
    // choose and receiving look them up by these names without a null check, so the names must
    // stay the same in all three places.
    for (const char* name : {"indirim", "nakit", "kart"}) {
        auto* box = new QCheckBox(this);
        box->setObjectName(QString::fromLatin1(name));
        box->hide();
    }
    // The on-account box receives first.
    findChild<QCheckBox*>(QStringLiteral("indirim"))->setChecked(true);

    // Each arg call fills the lowest number still open, so the order must stay colour, radius,
    // type size.
    const QString key = QStringLiteral("QPushButton { background: rgb(%1); color: white; border: none; "
                                       "border-radius: %2px; font-family: Arial; font-weight: bold; "
                                       "font-size: %3px; }");
    const QString blue = QStringLiteral("33,111,197");
    const int radius = std::max(s(10), 6);
    addDigitKeys({QPoint(382, 15), QSize(100, 105), QSize(92, 97)}, s,
                 key.arg(blue).arg(radius).arg(std::max(s(36), 18)));
    auto* done = new QPushButton(QStringLiteral("TAMAMLA"), this);
    done->setObjectName(QStringLiteral("Label7"));
    // Without focus on the keys, a press leaves the cursor in the amount box.
    done->setFocusPolicy(Qt::NoFocus);
    // With a customer picker "CARİ SEÇ" takes the lower part of TAMAMLA's column.
    const bool customerKey = bool(m_opener.chooseCustomer);
    // In design units TAMAMLA runs from 15 to 265 when alone. With the customer key it stops at
    // 155 and that key takes 165 to 265, so VAZGEÇ at 277 stays put either way.
    done->setGeometry(s(684), s(15), s(120), customerKey ? s(140) : s(250));
    // Both captions whole on their keys, whatever type the machine has for Arial.
    QFont keyFont(QStringLiteral("Arial"));
    keyFont.setBold(true);
    const int donePx = Touch::fittingPixelSize(keyFont, done->text(), s(120) - 10, std::max(s(22), 13));
    const int cancelPx = Touch::fittingPixelSize(keyFont, QStringLiteral("VAZGEÇ"), s(120) - 10, std::max(s(24), 14));
    done->setStyleSheet(key.arg(QStringLiteral("0,164,0")).arg(radius).arg(donePx));
    connect(done, &QPushButton::clicked, this, &TFormCOKLUODEME::Label7Click);
    auto* cancel = new QPushButton(QStringLiteral("VAZGEÇ"), this);
    cancel->setObjectName(QStringLiteral("Label11"));
    cancel->setFocusPolicy(Qt::NoFocus);
    cancel->setGeometry(s(684), s(277), s(120), s(150));
    cancel->setStyleSheet(key.arg(QStringLiteral("198,40,40")).arg(radius).arg(cancelPx));
    connect(cancel, &QPushButton::clicked, this, &TFormCOKLUODEME::Label11Click);
    if (customerKey) {
        auto* customer = new QPushButton(QStringLiteral("CARİ\nSEÇ"), this);
        customer->setObjectName(QStringLiteral("Label3"));
        customer->setFocusPolicy(Qt::NoFocus);
        customer->setGeometry(s(684), s(165), s(120), s(100));
        // Only the first line is measured, as it is the wider of the two.
        const int customerPx =
            Touch::fittingPixelSize(keyFont, QStringLiteral("CARİ"), s(120) - 10, std::max(s(24), 14));
        customer->setStyleSheet(key.arg(blue).arg(radius).arg(customerPx));
        connect(customer, &QPushButton::clicked, this, &TFormCOKLUODEME::Label3Click);
    }

    // Only the three parts are connected. The remainder is not, so recompute can write it without
    // setting itself off again.
    connect(m_debt, &QLineEdit::textChanged, this, &TFormCOKLUODEME::sEdit1Change);
    connect(m_cash, &QLineEdit::textChanged, this, &TFormCOKLUODEME::sEdit2Change);
    connect(m_card, &QLineEdit::textChanged, this, &TFormCOKLUODEME::sEdit3Change);

    move(Screen::area().center() - rect().center());
}

// Keeps the total as Money beside its text, so that later sums start from the value and not from
// what the box shows. The given remainder stands until a part first changes.
void TFormCOKLUODEME::setAmount(const Money& total, const Money& remaining)
{
    m_totalValue = total;
    m_total->setText(total.toText());
    m_remaining->setText(remaining.toText());
}

SplitParts TFormCOKLUODEME::parts() const { return {m_debt->text(), m_cash->text(), m_card->text()}; }

// Only notes which box was pressed; the event still goes on to the base class, whose answer
// decides whether the box gets it.
bool TFormCOKLUODEME::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == m_debt)
            sEdit1Click();
        else if (watched == m_cash)
            sEdit2Click();
        else if (watched == m_card)
            sEdit3Click();
    }
    return AmountKeypad::eventFilter(watched, event);
}

// Ticks the named box and clears the other two, so one part at most is receiving, then moves the
// focus to that part. A name that matches none would leave all clear, and receiving would fall
// back to the on-account box.
void TFormCOKLUODEME::choose(const char* box)
{
    for (const char* name : {"indirim", "nakit", "kart"})
        findChild<QCheckBox*>(QString::fromLatin1(name))->setChecked(qstrcmp(name, box) == 0);
    receiving()->setFocus();
}

QLineEdit* TFormCOKLUODEME::receiving() const
{
    if (findChild<QCheckBox*>(QStringLiteral("nakit"))->isChecked())
        return m_cash;
    if (findChild<QCheckBox*>(QStringLiteral("kart"))->isChecked())
        return m_card;
    return m_debt;
}

void TFormCOKLUODEME::sEdit1Click() { choose("indirim"); }
void TFormCOKLUODEME::sEdit2Click() { choose("nakit"); }
void TFormCOKLUODEME::sEdit3Click() { choose("kart"); }

void TFormCOKLUODEME::recompute()
{
    // While a part is not a number (a lone ",") "KALAN" keeps what it showed.
    if (const auto left = splitRemaining(m_totalValue, parts()))
        m_remaining->setText(*left);
}

void TFormCOKLUODEME::sEdit1Change() { recompute(); }
void TFormCOKLUODEME::sEdit2Change() { recompute(); }
void TFormCOKLUODEME::sEdit3Change() { recompute(); }

// "TAMAMLA" judges what the keys typed.
void TFormCOKLUODEME::Label7Click()
{
    // The checks run from the parts themselves to the opener's objection and then the commit, and
    // a failure at any step returns before close, leaving the typed parts in place.
    const SplitParts p = parts();
    if (const auto problem = splitPartsProblem(m_totalValue, p)) {
        Messages::show(*problem);
        return;
    }
    // The test is on the text, not its value: an on-account part typed as 0 still asks the opener.
    if (!p.debt.isEmpty() && m_opener.debtProblem) {
        if (const QString problem = m_opener.debtProblem(); !problem.isEmpty()) {
            Messages::show(problem);
            return;
        }
    }
    // With no commit callback the keypad simply closes after the checks.
    if (m_opener.commit) {
        // Nothing recorded: the keypad stays open for another try.
        try {
            if (!m_opener.commit(p))
                return;
        } catch (const DataError& e) {
            // Caught here, a storage error leaves the window open instead of travelling up through
            // the event loop.
            Messages::show(e.message());
            return;
        }
    }
    close();
}

// Gives up without calling commit; closeEvent still deals with the opener's window.
void TFormCOKLUODEME::Label11Click() { close(); }

void TFormCOKLUODEME::Label3Click()
{
    if (m_opener.chooseCustomer)
        m_opener.chooseCustomer(this);
}

void TFormCOKLUODEME::closeEvent(QCloseEvent* event)
{
    // The window is a QPointer, so one destroyed meanwhile reads as null and is skipped, and
    // enableOnClose is then not asked. Without that callback the window is enabled.
    if (m_opener.window && (!m_opener.enableOnClose || m_opener.enableOnClose()))
        m_opener.window->setEnabled(true);
    event->accept();
}

TFormCOKLUODEME3::TFormCOKLUODEME3(SplitPaymentOpener opener, const QString& mode, QWidget* owner)
    : TFormCOKLUODEME(std::move(opener), owner, QStringLiteral("FormCOKLUODEME3"))
{
    // By now the base constructor has built the keypad and disabled the opener's window. The box
    // named by mode is ticked; any other mode leaves both clear.
    for (const char* name : {"URUNHAZIR", "URUNTESLIM"}) {
        auto* box = new QCheckBox(this);
        box->setObjectName(QString::fromLatin1(name));
        box->hide();
        box->setChecked(mode == QLatin1String(name));
    }
}
