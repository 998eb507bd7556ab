#pragma once

#include "FinanceEntryWindow.h"

// "PARA VERİYORUM": the payment window. From the hub it records a new payment to the selected
// customer; from the statement it changes or deletes one. It disables the hub itself.
class TFormOdeme3 : public FinanceEntryWindow
{
    Q_OBJECT
public:
    TFormOdeme3(QWidget* hub, const FinanceCustomer& customer, DataModel& model);

public slots:
    void duzenleodemeClick() { changeModeClick(); }
    void odemeMiktariChange() { amountChange(); }
    void BitBtn1Click() { saveClick(); }
};
