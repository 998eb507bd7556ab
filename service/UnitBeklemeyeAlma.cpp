#include "UnitBeklemeyeAlma.h"

#include "CounterHold.h"
#include "DataErrorText.h"
#include "DataModel.h"
#include "Messages.h"
#include "ServiceCounter.h"

#include <QLabel>

namespace {

const QString Park = QStringLiteral("BEKLEMEYE\\r\\nAL");
const QString Recall = QStringLiteral("BEKLEYEN\\r\\nÇEK");

} // namespace

TFormBeklemeyeAlma::TFormBeklemeyeAlma(QWidget* mainWindow, DataModel& model, ServiceCounter* counter)
    : HoldSlotWindow(mainWindow, QStringLiteral("FormBeklemeyeAlma"), Park, Recall), m_model(model), m_counter(counter)
{
    // The counter's shown total, handed in by the opener.
    m_total = new QLabel(this);
    m_total->setObjectName(QStringLiteral("Label1"));
    m_total->hide();
    buildTiles(counterHoldSlots(model.baglanti()));
}

void TFormBeklemeyeAlma::showAmounts(const QString& counterTotal)
{
    showSlotAmounts(counterHoldSlots(m_model.baglanti()));
    m_total->setText(counterTotal);
}

void TFormBeklemeyeAlma::park(int slot)
{
    if (owner())
        owner()->setEnabled(true);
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
    markSlot(slot, true);
    m_counter->setHoldKeyCaption(Recall);
    m_counter->Button29Click();
    close();
}

void TFormBeklemeyeAlma::recall(int slot)
{
    // Lines composed since the park would be lost: the operator confirms first.
    if (!m_counter->holdState().lines.isEmpty() && !Messages::confirm())
        return;
    if (owner())
        owner()->setEnabled(true);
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
    markSlot(slot, false);
    close();
}

void TFormBeklemeyeAlma::closing()
{
    if (!counterHoldSlots(m_model.baglanti()).anyOccupied())
        m_counter->setHoldKeyCaption(QStringLiteral("MÜŞTERİ\\r\\nBEKLET"));
}
