#include "UnitBeklemeyeAlma2.h"

#include "DataErrorText.h"
#include "DataModel.h"
#include "Messages.h"
#include "TillCart.h"
#include "TillHold.h"

namespace {

const QString Park = QStringLiteral("BEKLEMEYE\r\nAL");
const QString Recall = QStringLiteral("BEKLEYEN\r\nÇEK");

} // namespace

TFormBeklemeyeAlma2::TFormBeklemeyeAlma2(QWidget* till, DataModel& model)
    : HoldSlotWindow(till, QStringLiteral("FormBeklemeyeAlma2"), Park, Recall), m_model(model)
{
    buildTiles(tillHoldSlots(model.baglanti()));
}

void TFormBeklemeyeAlma2::showAmounts()
{
    try {
        showSlotAmounts(tillHoldSlots(m_model.baglanti()));
    } catch (const DataError& e) {
        Messages::show(dataErrorText(e));
    }
}

void TFormBeklemeyeAlma2::park(int slot)
{
    if (!owner())
        return;
    owner()->setEnabled(true);
    try {
        // An empty cart parks nothing and the window stays open.
        if (!parkTill(m_model.baglanti(), slot))
            return;
    } catch (const DataError& e) {
        // Nothing is parked and the cart keeps its lines.
        Messages::show(dataErrorText(e));
        return;
    }
    markSlot(slot, true);
    emit saleParked();
    close();
}

void TFormBeklemeyeAlma2::recall(int slot)
{
    if (!owner())
        return;
    // The lines on the till would be lost: the operator confirms first.
    if (TillCart::lineCount(m_model.baglanti()) != 0 && !Messages::confirm())
        return;
    owner()->setEnabled(true);
    try {
        recallTill(m_model.baglanti(), slot);
    } catch (const DataError& e) {
        // The slot and the cart are as they were.
        Messages::show(dataErrorText(e));
        return;
    }
    emit saleRecalled();
    markSlot(slot, false);
    close();
}

void TFormBeklemeyeAlma2::closing() { emit closed(); }
