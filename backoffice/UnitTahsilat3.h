#pragma once

#include "FinanceEntryWindow.h"

// "PARA ALIYORUM": the collection window. From the hub it records a new collection of the
// selected customer, with an optional discount; from the statement it changes or deletes one.
class TFormTahsilat3 : public FinanceEntryWindow
{
    Q_OBJECT
public:
    TFormTahsilat3(QWidget* hub, const FinanceCustomer& customer, DataModel& model);

public slots:
    void gizliaylikodemeClick();
    void duzenletahsilatClick() { changeModeClick(); }
    void tahsilatMiktariChange() { amountChange(); }
    void kaydetClick() { saveClick(); }
};
