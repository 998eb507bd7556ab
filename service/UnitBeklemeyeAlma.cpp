#include "UnitBeklemeyeAlma.h"

#include "CounterHold.h"
#include "DataErrorText.h"
#include "DataModel.h"
#include "HoldSlotTiles.h"
#include "Database.h"
#include "Dataset.h"
#include "Messages.h"
#include "ServiceCounter.h"
#include "Touch.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString Park = QStringLiteral("BEKLEMEYE\\r\\nAL");
const QString Recall = QStringLiteral("BEKLEYEN\\r\\nÇEK");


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
    // The counter's shown total, handed in by the opener.
    m_total = new QLabel(this);
    m_total->setObjectName(QStringLiteral("Label1"));
    m_total->hide();
    const HoldSlotTiles tiles = buildHoldSlotTiles(this, counterHoldSlots(model.baglanti()), Park, Recall, this);
    for (int i = 0; i < Slots; ++i) {
        m_actions[i] = tiles.actions[i];
        m_amounts[i] = tiles.amounts[i];
        connect(m_actions[i], &QPushButton::clicked, this, [this, i] { slotClick(i + 1); });
    }
    connect(tiles.close, &QPushButton::clicked, this, &TFormBeklemeyeAlma::BitBtn1Click);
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
