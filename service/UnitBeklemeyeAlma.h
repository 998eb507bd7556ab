#pragma once

#include "HoldSlotWindow.h"

class DataModel;
class QLabel;
class ServiceCounter;

// "BEKLEMEYE AL/ÇEK": three slots in which the counter's order is parked, to serve another
// customer, and recalled later. Each slot is a table, so a parked order survives a restart.
class TFormBeklemeyeAlma : public HoldSlotWindow
{
    Q_OBJECT
public:
    TFormBeklemeyeAlma(QWidget* mainWindow, DataModel& model, ServiceCounter* counter);

    // Each occupied slot's parked amount, and the counter's shown total (the opener's hand-over).
    void showAmounts(const QString& counterTotal);

protected:
    void park(int slot) override;
    void recall(int slot) override;
    void closing() override;

private:
    QLabel* m_total = nullptr;

    DataModel& m_model;
    ServiceCounter* m_counter;
};
