#pragma once

#include "UnitCOKLUODEME.h"

// The till's split-payment keypad: the shared keypad with "CARİ SEÇ", which opens the customer
// picker for the on-account part.
class TFormCOKLUODEME2 : public TFormCOKLUODEME
{
    Q_OBJECT
public:
    explicit TFormCOKLUODEME2(SplitPaymentOpener opener, QWidget* owner = nullptr);
};
