#include "UnitBeklemeyeAlma2.h"

#include "DataErrorText.h"
#include "DataModel.h"
#include "Messages.h"
#include "Skins.h"
#include "TillHold.h"
#include "Touch.h"
#include "UnitUrunSatis.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

constexpr int DesignWidth = 1024;
const QString Park = QStringLiteral("BEKLEMEYE\r\nAL");
const QString Recall = QStringLiteral("BEKLEYEN\r\nÇEK");

const char* const ActionNames[] = {"beklemeBtn", "beklemeBtn2", "beklemeBtn3"};
const char* const AmountNames[] = {"sLabelFX4", "sLabelFX7", "sLabelFX9"};

} // namespace

TFormBeklemeyeAlma2::TFormBeklemeyeAlma2(TFormUrunSatis* till, DataModel& model)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_till(till), m_model(model)
{
    // A top-level window: a child would be disabled along with the till it disables.
    if (till)
        connect(till, &QObject::destroyed, this, [this] { delete this; });
    setObjectName(QStringLiteral("FormBeklemeyeAlma2"));
    setWindowTitle(QStringLiteral("BEKLEMEYE AL/ÇEK"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_StyledBackground);
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int sw = screen ? screen->geometry().width() : DesignWidth;
    auto s = [sw](int design) { return Touch::scaled(design, sw, DesignWidth); };
    setFixedSize(s(310), s(279));
    setStyleSheet(QStringLiteral("QWidget#FormBeklemeyeAlma2 { background: #dfe6ee; }"
                                 "QFrame[role=\"slot\"] { background: rgb(33,111,197); border-radius: 8px; }"
                                 "QFrame[role=\"close\"] { background: rgb(198,40,40); border-radius: 8px; }"
                                 "QFrame QLabel, QFrame QPushButton { color: white; background: transparent; "
                                 "border: none; font-weight: bold; }"));

    const HoldSlots held = tillHoldSlots(model.baglanti());
    const bool rounded = !Skins::active();
    auto tile = [&](int x, int y, const char* role) {
        auto* f = new QFrame(this);
        f->setProperty("role", role);
        f->setGeometry(s(x), s(y), s(150), s(131));
        return f;
    };
    QFont number;
    number.setPixelSize(std::max(s(40), 24));
    number.setBold(true);
    QFont action;
    action.setPixelSize(std::max(s(17), 12));
    action.setBold(true);
    QFont amount;
    amount.setPixelSize(std::max(s(15), 11));
    amount.setBold(true);
    const QPoint at[] = {{4, 4}, {156, 4}, {4, 144}};
    for (int i = 0; i < Slots; ++i) {
        QFrame* f = tile(at[i].x(), at[i].y(), "slot");
        f->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        auto* v = new QVBoxLayout(f);
        v->setContentsMargins(2, 2, 2, 2);
        v->setSpacing(0);
        auto* n = new QLabel(QString::number(i + 1), f);
        n->setObjectName(QStringLiteral("sLabelNo%1").arg(i + 1));
        n->setFont(number);
        n->setAlignment(Qt::AlignCenter);
        auto* a = new QPushButton(Touch::caption(held.occupied(i + 1) ? Recall : Park), f);
        m_actions[i] = a;
        a->setObjectName(QString::fromLatin1(ActionNames[i]));
        a->setFont(action);
        a->setFocusPolicy(Qt::NoFocus);
        a->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        auto* m = new QLabel(f);
        m->setObjectName(QString::fromLatin1(AmountNames[i]));
        m->setFont(amount);
        m->setAlignment(Qt::AlignCenter);
        m_amounts[i] = m;
        v->addWidget(n);
        v->addWidget(a, 1);
        v->addWidget(m);
        // The number and the amount are part of the slot's key too.
        for (QLabel* l : {n, m}) {
            l->setProperty("slot", i + 1);
            l->installEventFilter(this);
        }
        connect(a, &QPushButton::clicked, this, [this, i] { slotClick(i + 1); });
        if (rounded)
            Touch::roundCorners(f, 7, 27);
    }
    QFrame* c = tile(156, 144, "close");
    auto* cv = new QVBoxLayout(c);
    cv->setContentsMargins(2, 2, 2, 2);
    auto* close = new QPushButton(QStringLiteral("KAPAT"), c);
    close->setObjectName(QStringLiteral("BitBtn1"));
    QFont big = action;
    big.setPixelSize(std::max(s(26), 16));
    close->setFont(big);
    close->setFocusPolicy(Qt::NoFocus);
    close->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    cv->addWidget(close);
    connect(close, &QPushButton::clicked, this, &TFormBeklemeyeAlma2::BitBtn1Click);
    if (rounded)
        Touch::roundCorners(c, 7, 27);

    if (screen)
        move(screen->geometry().center() - rect().center());
    if (m_till)
        m_till->setEnabled(false);
}

void TFormBeklemeyeAlma2::showAmounts()
{
    const char* prefixes[] = {"Tutar :", "Tutar :", "Tutar : "};
    try {
        const HoldSlots held = tillHoldSlots(m_model.baglanti());
        for (int slot = 1; slot <= Slots; ++slot)
            if (held.occupied(slot))
                m_amounts[slot - 1]->setText(QString::fromUtf8(prefixes[slot - 1]) + held.sum(slot).toText());
    } catch (const DataError& e) {
        Messages::show(dataErrorText(e));
    }
}

bool TFormBeklemeyeAlma2::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease && watched->property("slot").isValid()) {
        slotClick(watched->property("slot").toInt());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TFormBeklemeyeAlma2::beklemeBtnClick() { slotClick(1); }
void TFormBeklemeyeAlma2::beklemeBtn2Click() { slotClick(2); }
void TFormBeklemeyeAlma2::beklemeBtn3Click() { slotClick(3); }

void TFormBeklemeyeAlma2::slotClick(int slot)
{
    if (m_actions[slot - 1]->text() == Touch::caption(Recall))
        recall(slot);
    else
        park(slot);
}

void TFormBeklemeyeAlma2::park(int slot)
{
    if (m_till)
        m_till->setEnabled(true);
    if (!m_till)
        return;
    try {
        // An empty cart parks nothing and the window stays open.
        if (!parkTill(m_model.baglanti(), slot))
            return;
    } catch (const DataError& e) {
        // Nothing is parked and the cart keeps its lines.
        Messages::show(dataErrorText(e));
        return;
    }
    m_actions[slot - 1]->setText(Touch::caption(Recall));
    m_till->saleParked();
    close();
}

void TFormBeklemeyeAlma2::recall(int slot)
{
    if (!m_till)
        return;
    // The lines on the till would be lost: the operator confirms first.
    if (!m_till->cartEmpty() && !Messages::confirm())
        return;
    m_till->setEnabled(true);
    try {
        recallTill(m_model.baglanti(), slot);
    } catch (const DataError& e) {
        // The slot and the cart are as they were.
        Messages::show(dataErrorText(e));
        return;
    }
    m_till->beklemeyeAlClick();
    m_actions[slot - 1]->setText(Touch::caption(Park));
    close();
}

void TFormBeklemeyeAlma2::BitBtn1Click() { close(); }

void TFormBeklemeyeAlma2::closeEvent(QCloseEvent* event)
{
    if (m_till) {
        m_till->holdKeyFollowsSlots();
        m_till->setEnabled(true);
    }
    event->accept();
}
