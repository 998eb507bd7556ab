#pragma once

#include "Money.h"
#include "TillSale.h"

#include <QString>
#include <QStringList>

#include <optional>

// What a payment button of the till prints and asks: its print mode, the receipt's header row
// (Alan1 to Alan10 of Tablo3) and the print question's texts. Split payments have their own.
namespace TillReceipt {

// The value of the kind's print-mode setting under the settings key ("1" print at once, "2"
// preview, "4" none, anything else ask); the split payment's by the two-key rule.
QString printMode(TillPaymentKind kind);
// The receipt printer by the two-key rule; the design file under the settings key.
QString printer();
QString designFile();

// The header row: the payment line, the customer line (on account always, internet when a name
// is given), the discount line when there is a discount, and the total as the till shows it.
QStringList header(TillPaymentKind kind, const QString& customerName, const std::optional<Money>& discount,
                   const Money& total);

// The print question's first label, total line and discount line.
QString questionPayment(TillPaymentKind kind, const QString& customerName);
QString questionTotal(const Money& total);
QString questionDiscount(const std::optional<Money>& discount);

} // namespace TillReceipt
