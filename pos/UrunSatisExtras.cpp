// The till's extras: the product picker and the quick buttons' menu, the second price level, the
// discounts, the split payment and the held sales.

#include "UnitUrunSatis.h"

#include "DataModel.h"
#include "Dataset.h"
#include "Messages.h"
#include "QuickButtonAssign.h"
#include "QuickButtonPages.h"
#include "QuickButtons.h"
#include "TillHold.h"
#include "TillPricing.h"
#include "Touch.h"
#include "TouchGrid.h"
#include "UnitBeklemeyeAlma2.h"
#include "UnitCARI_LISTESI.h"
#include "UnitCOKLUODEME2.h"
#include "UnitINDIRIMLER.h"
#include "UnitURUN_LISTESI2.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>

namespace {

// Serves both as a message box text and as the answer of the discount pad's line check, where a
// non-empty text means refusal.
const QString EmptyCart = QStringLiteral("Satılacak Ürünler Listesi Boş.");
// Besides being the key's label, this text is how sSpeedButton23Click tells which price level is
// on: it compares the key's caption with this one. Changing the key's text elsewhere would upset
// the switch.
const QString LevelTwo = QStringLiteral("2. FİYAT\r\nAKTİF");
const QString HoldFree = QStringLiteral("MÜŞTERİ\r\nBEKLET");
const QString HoldTaken = QStringLiteral("BEKLEYEN\r\nÇEK");

// Makes an invisible label that carries a text from one handler to another. The parent owns it,
// and the object name lets findChild reach it.
QLabel* hiddenMailbox(const QString& name, QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->hide();
    return l;
}

} // namespace

// Creates the hidden labels, hidden keys and menu that the handlers below use without a null
// check, so it has to run before any of them. The quick button pages must exist already, because
// the last step connects to them.
void TFormUrunSatis::buildExtras()
{
    m_pressedButton = hiddenMailbox(QStringLiteral("Label450"), this);
    m_lineProduct = hiddenMailbox(QStringLiteral("geciciurunno"), this);
    m_split[0] = hiddenMailbox(QStringLiteral("COKLUODEMEborc"), this);
    m_split[1] = hiddenMailbox(QStringLiteral("COKLUODEMEnakit"), this);
    m_split[2] = hiddenMailbox(QStringLiteral("COKLUODEMEkart"), this);
    const QList<QPair<const char*, void (TFormUrunSatis::*)()>> hiddenKeys{
        {"indirimuygula", &TFormUrunSatis::indirimuygulaClick}, {"CokluOdemeButon", &TFormUrunSatis::CokluOdemeButonClick}};
    for (const auto& [name, slot] : hiddenKeys) {
        auto* b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->hide();
        connect(b, &QPushButton::clicked, this, slot);
    }

    // The quick buttons' menu opens only on a right-button press, never as a context menu.
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen the width falls back to 1024, the same base the font is scaled from
    // below. The font never goes under 11 points, however narrow the screen.
    const int screenWidth = screen ? screen->geometry().width() : 1024;
    m_buttonMenu = new QMenu(this);
    m_buttonMenu->setObjectName(QStringLiteral("PopupMenu2"));
    // Entries a finger can hit on the touch screen.
    m_buttonMenu->setStyleSheet(QStringLiteral("QMenu { font-size: %1pt; font-weight: bold; } "
                                               "QMenu::item { padding: %2px %3px; }")
                                    .arg(std::max(11, Touch::scaled(13, screenWidth, 1024)))
                                    .arg(14)
                                    .arg(24));
    QAction* add = m_buttonMenu->addAction(QStringLiteral("BUTONA ÜRÜN EKLE"), this, &TFormUrunSatis::N1Click);
    add->setObjectName(QStringLiteral("N1"));
    QAction* remove = m_buttonMenu->addAction(QStringLiteral("BUTONDAN ÜRÜN KALDIR"), this, &TFormUrunSatis::N2Click);
    remove->setObjectName(QStringLiteral("N2"));
    connect(m_quick, &QuickButtonPages::pressed, this, &TFormUrunSatis::Label419MouseDown);
}

// Returns the texts as they stand in the three labels, in the fixed order debt, cash, card. The
// split payment's commit step writes them in that same order, so the two places must change
// together.
SplitParts TFormUrunSatis::splitParts() const
{
    return {m_split[0]->text(), m_split[1]->text(), m_split[2]->text()};
}

// The product picker.

void TFormUrunSatis::openProductPicker(std::optional<int> button)
{
    // One picker serves two purposes: with a button number it is set to fill that quick button,
    // without one it is set to sell. The mode is ticked after the window is shown.
    auto* picker = new TFormURUN_LISTESI2(this, m_model);
    picker->show();
    if (button) {
        picker->tickQuickButton(*button);
    } else {
        picker->tickSale();
        Touch::roundCorners(picker, 7, 27);
    }
}

void TFormUrunSatis::sSpeedButton15Click() { openProductPicker(std::nullopt); }

// The quick buttons' menu.

void TFormUrunSatis::Label419MouseDown(int button, Qt::MouseButton mouseButton, QPoint globalPosition)
{
    // The number is kept on a press of either mouse button, because the menu's actions take no
    // arguments and read it back from this label.
    m_pressedButton->setText(QString::number(button));
    if (mouseButton == Qt::RightButton)
        m_buttonMenu->popup(globalPosition);
}

// Empties the button in the database first and only then opens the picker. The button is therefore
// already free while the operator chooses, and stays free if nothing is chosen. A failed release
// opens no picker and leaves the caption alone.
void TFormUrunSatis::N1Click()
{
    const int n = m_pressedButton->text().toInt();
    // toInt gives 0 for a text that is not a number, so the text itself is checked before n is
    // used.
    if (!QuickButtons::buttonNumber(m_pressedButton->text()))
        return;
    try {
        QuickButtons::releaseButton(m_model.baglanti(), n);
    } catch (const DataError& e) {
        Messages::show(e.message());
        return;
    }
    openProductPicker(n);
    // The picture and the tile's colour stay until the till opens again.
    m_quick->caption(n)->clear();
}

// An occupied button is released; for an empty one the operator is offered the picker instead.
// Both ways end in resetting the tile, even when the offer is declined. Only a database error
// leaves the tile as it was.
void TFormUrunSatis::N2Click()
{
    const int n = m_pressedButton->text().toInt();
    if (!QuickButtons::buttonNumber(m_pressedButton->text()))
        return;
    try {
        if (!productOnButton(m_model.baglanti(), n)) {
            if (Messages::ask(QStringLiteral("Ürünü olan butona Ürün eklemek ister misiniz?"),
                              QStringLiteral("HIZLI SATIŞ BUTONA ÜRÜN EKLE")))
                openProductPicker(n);
        } else {
            QuickButtons::releaseButton(m_model.baglanti(), n);
        }
    } catch (const DataError& e) {
        Messages::show(e.message());
        return;
    }
    m_quick->resetTile(n);
}

// Does the database work first and touches the captions only when it has succeeded. The old button
// is cleared before the new one is written, so the new caption would survive even if both were the
// same button. A product that is not found leaves the caption unchanged.
void TFormUrunSatis::assignQuickButton(qint64 product, int button)
{
    std::optional<int> before;
    std::optional<TillProduct> p;
    try {
        before = QuickButtons::assignButton(m_model.baglanti(), product, button);
        p = productByNumber(m_model.baglanti(), product);
    } catch (const DataError& e) {
        Messages::show(e.message());
        return;
    }
    // The old button's picture and colour stay until the till opens again.
    if (before)
        m_quick->caption(*before)->clear();
    // The first price level, whichever level the till sells at.
    if (p)
        m_quick->caption(button)->setText(QuickButtons::caption(p->name, p->price1));
}

// The second price level.

void TFormUrunSatis::sSpeedButton23Click()
{
    auto* levelKey = findChild<QPushButton*>(QStringLiteral("sSpeedButton23"));
    // The press asks for the opposite of what the key shows: any caption other than the level two
    // text means switching to level two, and that text means going back to level one.
    const bool level2 = levelKey->text() != Touch::caption(LevelTwo);
    try {
        Database& db = m_model.baglanti();
        // An empty cart has no lines to reprice, but the quick buttons' prices still change below.
        if (!cartIsEmpty()) {
            // Repriced before the key changes: a refused write leaves the till at its level.
            TillCart::repriceLines(db, level2);
            recomputeTotal();
            showLastLine();
            showTotal();
            m_barcode->clear();
        }
        m_quick->showPrices(db, level2);
    } catch (const DataError& e) {
        Messages::show(e.message());
        return;
    }
    // Caption and check box change last, so an error above leaves both showing the old level and
    // the next press tries the same switch again.
    levelKey->setText(Touch::caption(level2 ? LevelTwo : QStringLiteral("2. FİYAT")));
    m_level2->setChecked(level2);
    focusBarcode();
}

// The discounts.

void TFormUrunSatis::sSpeedButton61Click()
{
    Money lines;
    try {
        if (cartIsEmpty()) {
            Messages::show(EmptyCart);
            focusBarcode();
            return;
        }
        lines = TillCart::lineSum(m_model.baglanti());
    } catch (const DataError& e) {
        Messages::show(e.message());
        return;
    }
    DiscountOpener opener;
    opener.window = this;
    // The pad calls these functions later, while it is open. Each answers with an empty text for
    // success or with the message to show. Here a line with product number 0 is a free sale and is
    // refused a discount.
    opener.lineProblem = [this]() -> QString {
        if (!currentLine())
            return EmptyCart;
        if (m_cart->integer(QStringLiteral("UrunNo")) == 0)
            return QStringLiteral("Serbest Satış Ürüne İndirim uygulanamaz..");
        return QString();
    };
    // The lines are summed afresh instead of using the sum read when the pad opened, so the limit
    // is checked against the cart as it is now, together with any exchange credit. An accepted
    // discount goes into the discount box and is applied as if Enter had been pressed there.
    opener.wholeSale = [this](Money discount) {
        try {
            const QString problem = TillCart::wholeSaleDiscountProblem(TillCart::lineSum(m_model.baglanti()),
                                                                       discount, m_exchangeCredit);
            if (!problem.isEmpty())
                return problem;
        } catch (const DataError& e) {
            return e.message();
        }
        m_discount->setText(discount.toPlainText());
        indirimKeyDown(Qt::Key_Return);
        return QString();
    };
    opener.line = [this](Money discount) {
        if (currentLine())
            m_lineProduct->setText(m_cart->text(QStringLiteral("UrunNo")));
        // Left in a member because indirimuygulaLine takes no argument; it uses the value up at
        // once.
        m_lineDiscount = discount;
        return indirimuygulaLine();
    };
    // TUTAR is the lines' sum, the amount the whole-sale discount comes off.
    auto* pad = new TFormINDIRIMLER(std::move(opener), this);
    pad->setAmounts(lines, m_discount->text(), m_total->text());
    connect(pad, &QObject::destroyed, this, [this] {
        activateWindow();
        focusBarcode();
    });
    pad->show();
    Touch::roundCorners(pad, 7, 27);
}

// The key is ignored: any call recomputes the total. On an error the total on screen is left as it
// was.
void TFormUrunSatis::indirimKeyDown(int)
{
    try {
        recomputeTotal();
    } catch (const DataError& e) {
        Messages::show(e.message());
        return;
    }
    showTotal();
    focusBarcode();
}

void TFormUrunSatis::indirimuygulaClick()
{
    if (const QString problem = indirimuygulaLine(); !problem.isEmpty())
        Messages::show(problem);
}

// Applies the waiting discount to the current line and returns the error text instead of showing
// it, so the pad can display it itself while indirimuygulaClick uses a message box. An empty text
// also comes back when no discount is waiting or no line is current.
QString TFormUrunSatis::indirimuygulaLine()
{
    if (!m_lineDiscount)
        return QString();
    const Money discount = *m_lineDiscount;
    // Used up before the database work, so a failed or pointless attempt leaves nothing behind for
    // a later click to apply.
    m_lineDiscount.reset();
    try {
        const auto line = currentLine();
        if (!line)
            return QString();
        TillCart::discountLine(m_model.baglanti(), *line, discount);
        recomputeTotal();
        showLastLine();
        // The line's new unit price, as the mailbox is meant to show it.
        m_priceMailbox->setText(m_cart->text(QStringLiteral("BirimSatisFiyati")));
    } catch (const DataError& e) {
        return e.message();
    }
    showTotal();
    focusBarcode();
    return QString();
}

// The split payment.

void TFormUrunSatis::VeresiyeSatisClick()
{
    if (refuseEmptyCart())
        return;
    SplitPaymentOpener opener;
    opener.window = this;
    // The on-account part debits the customer kept by number (chosen or found by exact name).
    opener.debtProblem = [this] { return m_customer ? QString() : SplitNeedsCustomer; };
    // The parts must be in the labels before the payment starts, since it is called without
    // arguments and splitParts reads them from there.
    opener.commit = [this](const SplitParts& parts) {
        m_split[0]->setText(parts.debt);
        m_split[1]->setText(parts.cash);
        m_split[2]->setText(parts.card);
        CokluOdemeButonClick();
        // Stored, or waiting for the print question: the keypad's work is done. A refused
        // completion leaves the sale and the keypad for another try.
        return !m_question.isNull() || cartIsEmpty();
    };
    opener.chooseCustomer = [this](QWidget* keypad) {
        auto* picker = customerPicker();
        picker->show();
        picker->serveSplitKeypad(keypad);
        Touch::roundCorners(picker, 7, 27);
    };
    // The print question holds the till until it is answered.
    opener.enableOnClose = [this] { return m_question.isNull(); };
    auto* keypad = new TFormCOKLUODEME2(std::move(opener), this);
    keypad->setAmount(m_total->text(), m_satisToplami.toText());
    connect(keypad, &QObject::destroyed, this, [this] {
        // While the print question is open the till stays disabled, and it must not then pull
        // itself in front or take the focus.
        if (isEnabled()) {
            activateWindow();
            focusBarcode();
        }
    });
    keypad->show();
    Touch::roundCorners(keypad, 7, 27);
}

void TFormUrunSatis::CokluOdemeButonClick() { pay(PaymentKind::CokluOdeme); }

// The held sales.

void TFormUrunSatis::sSpeedButton5Click()
{
    try {
        // Refused only when there is nothing to park and nothing to recall. An empty cart with one
        // occupied slot still opens the window, and the slots are not even read when the cart has
        // lines.
        if (cartIsEmpty() && !tillHoldSlots(m_model.baglanti()).anyOccupied()) {
            Messages::show(QStringLiteral("Beklemeye Alınacak Ürünler Listesi Boş."));
            focusBarcode();
            return;
        }
    } catch (const DataError& e) {
        Messages::show(e.message());
        return;
    }
    auto* hold = new TFormBeklemeyeAlma2(this, m_model);
    connect(hold, &TFormBeklemeyeAlma2::saleParked, this, &TFormUrunSatis::saleParked);
    connect(hold, &TFormBeklemeyeAlma2::saleRecalled, this, &TFormUrunSatis::beklemeyeAlClick);
    connect(hold, &TFormBeklemeyeAlma2::closed, this, &TFormUrunSatis::holdKeyFollowsSlots);
    hold->show();
    Touch::roundCorners(hold, 7, 27);
    hold->showAmounts();
    connect(hold, &QObject::destroyed, this, [this] {
        activateWindow();
        focusBarcode();
    });
}

// The caption is set without asking the database, because a sale has just been parked and at least
// that slot is taken.
void TFormUrunSatis::saleParked()
{
    ButtonSilClick();
    findChild<QPushButton*>(QStringLiteral("sSpeedButton5"))->setText(Touch::caption(HoldTaken));
}

// Works in one direction only: it turns the key back to free when no slot is occupied. The taken
// caption is not set here but by saleParked. If the slots cannot be read, the caption stays.
void TFormUrunSatis::holdKeyFollowsSlots()
{
    auto* holdKey = findChild<QPushButton*>(QStringLiteral("sSpeedButton5"));
    if (!holdKey)
        return;
    try {
        if (!tillHoldSlots(m_model.baglanti()).anyOccupied())
            holdKey->setText(Touch::caption(HoldFree));
    } catch (const DataError& e) {
        Messages::show(e.message());
    }
}

// Nothing about the recalled sale is passed in, so its lines must already be in the cart when
// saleRecalled is sent.
void TFormUrunSatis::beklemeyeAlClick()
{
    // The recalled sale is another sale: the discount, note and customer of the one it replaced
    // do not belong to it.
    m_discount->clear();
    m_note->clear();
    m_customerName->setEditText(QString());
    showCart();
    focusBarcode();
}
