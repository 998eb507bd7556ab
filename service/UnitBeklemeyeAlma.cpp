#include "UnitBeklemeyeAlma.h"

#include "CounterHold.h"
#include "DataErrorText.h"
#include "DataModel.h"
#include "Database.h"
#include "Dataset.h"
#include "Messages.h"
#include "ServiceCounter.h"
#include "Skins.h"
#include "Touch.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

constexpr int DesignWidth = 1024;
const QString Park = QStringLiteral("BEKLEMEYE\\r\\nAL");
const QString Recall = QStringLiteral("BEKLEYEN\\r\\nÇEK");

const char* const ActionNames[] = {"beklemeBtn", "beklemeBtn2", "beklemeBtn3"};
const char* const AmountNames[] = {"sLabelFX4", "sLabelFX7", "sLabelFX9"};

} // namespace

TFormBeklemeyeAlma::TFormBeklemeyeAlma(QWidget* mainWindow, DataModel& model, ServiceCounter* counter)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_mainWindow(mainWindow), m_model(model), m_counter(counter)
{
    // A top-level window: a child window would be disabled along with the main window.
    connect(mainWindow, &QObject::destroyed, this, [this] { delete this; });
    setObjectName(QStringLiteral("FormBeklemeyeAlma"));
    setWindowTitle(QStringLiteral("BEKLEMEYE AL/ÇEK"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_StyledBackground);
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int sw = screen ? screen->geometry().width() : 1024;
    auto s = [sw](int design) { return Touch::scaled(design, sw, DesignWidth); };
    setFixedSize(s(310), s(279));
    setStyleSheet(QStringLiteral("QWidget#FormBeklemeyeAlma { background: #dfe6ee; }"
                                 "QFrame[role=\"slot\"] { background: rgb(33,111,197); border-radius: 8px; }"
                                 "QFrame[role=\"close\"] { background: rgb(198,40,40); border-radius: 8px; }"
                                 "QFrame QLabel, QFrame QPushButton { color: white; background: transparent; "
                                 "border: none; font-weight: bold; }"));

    // The counter's shown total, handed in by the opener.
    m_total = new QLabel(this);
    m_total->setObjectName(QStringLiteral("Label1"));
    m_total->hide();
    const HoldSlots held = counterHoldSlots(model.baglanti());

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
    connect(close, &QPushButton::clicked, this, &TFormBeklemeyeAlma::BitBtn1Click);
    if (rounded)
        Touch::roundCorners(c, 7, 27);

    if (screen)
        move(screen->geometry().center() - rect().center());
    if (m_mainWindow)
        m_mainWindow->setEnabled(false);
}

QPushButton* TFormBeklemeyeAlma::actionLabel(int slot) const { return m_actions[slot - 1]; }

void TFormBeklemeyeAlma::showAmounts(const QString& counterTotal)
{
    const char* prefixes[] = {"Tutar :", "Tutar :", "Tutar : "};
    const HoldSlots held = counterHoldSlots(m_model.baglanti());
    for (int slot = 1; slot <= Slots; ++slot)
        if (held.occupied(slot))
            m_amounts[slot - 1]->setText(QString::fromUtf8(prefixes[slot - 1]) + held.sum(slot).toText());
    m_total->setText(counterTotal);
}

bool TFormBeklemeyeAlma::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease && watched->property("slot").isValid()) {
        slotClick(watched->property("slot").toInt());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TFormBeklemeyeAlma::beklemeBtnClick() { slotClick(1); }
void TFormBeklemeyeAlma::beklemeBtn2Click() { slotClick(2); }
void TFormBeklemeyeAlma::beklemeBtn3Click() { slotClick(3); }

void TFormBeklemeyeAlma::slotClick(int slot)
{
    if (actionLabel(slot)->text() == Touch::caption(Recall))
        recall(slot);
    else
        park(slot);
}

void TFormBeklemeyeAlma::park(int slot)
{
    if (m_mainWindow)
        m_mainWindow->setEnabled(true);
    const CounterState state = m_counter->holdState();
    if (state.lines.isEmpty())
        return;
    try {
        parkCounter(m_model.baglanti(), slot, state);
    } catch (const DataError& e) {
        // Nothing is parked and the counter keeps its lines.
        Messages::show(dataErrorText(e));
        return;
    }
    actionLabel(slot)->setText(Touch::caption(Recall));
    m_counter->setHoldKeyCaption(Recall);
    m_counter->Button29Click();
    close();
}

void TFormBeklemeyeAlma::recall(int slot)
{
    // Lines composed since the park would be lost: the operator confirms first.
    if (!m_counter->holdState().lines.isEmpty() && !Messages::confirm())
        return;
    if (m_mainWindow)
        m_mainWindow->setEnabled(true);
    CounterState state;
    try {
        state = recallCounter(m_model.baglanti(), slot);
    } catch (const DataError& e) {
        // The slot and the counter's lines are as they were.
        Messages::show(dataErrorText(e));
        return;
    }
    if (!state.lines.isEmpty())
        m_counter->showRecalled(state);
    m_counter->beklemeyeAlClick();
    actionLabel(slot)->setText(Touch::caption(Park));
    close();
}

void TFormBeklemeyeAlma::BitBtn1Click() { close(); }

void TFormBeklemeyeAlma::closeEvent(QCloseEvent* event)
{
    if (!counterHoldSlots(m_model.baglanti()).anyOccupied())
        m_counter->setHoldKeyCaption(QStringLiteral("MÜŞTERİ\\r\\nBEKLET"));
    if (m_mainWindow)
        m_mainWindow->setEnabled(true);
    event->accept();
}
