/*
 * Builds the shared split-payment keypad under the object name FormCOKLUODEME2.
 */
#include "UnitCOKLUODEME2.h"

TFormCOKLUODEME2::TFormCOKLUODEME2(SplitPaymentOpener opener, QWidget* owner)
    : TFormCOKLUODEME(std::move(opener), owner, QStringLiteral("FormCOKLUODEME2"))
{
}
