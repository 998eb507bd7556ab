#pragma once

#include "HoldSlotWindow.h"

class DataModel;

// "BEKLEMEYE AL/ÇEK" of the till: three hold slots. A free slot parks the till's sale, an
// occupied one calls its sale back into the till; the till hears of either through a signal.
class TFormBeklemeyeAlma2 : public HoldSlotWindow
{
    Q_OBJECT
public:
    TFormBeklemeyeAlma2(QWidget* till, DataModel& model);

    // "Tutar :" and each occupied slot's amount.
    void showAmounts();

signals:
    // The cart went into a slot: the till clears the sale and its hold key reads "BEKLEYEN ÇEK".
    void saleParked();
    // A slot's lines are the cart now: the till shows them as the sale.
    void saleRecalled();
    // The window closes: the till's hold key follows the slots.
    void closed();

protected:
    void park(int slot) override;
    void recall(int slot) override;
    void closing() override;

private:
    DataModel& m_model;
};
