#pragma once

#include "Money.h"
#include "SplitParts.h"

#include <QString>
#include <QStringList>

#include <optional>

// What a split payment prints and asks: its payment line, customer line and question line.
namespace SplitReceipt {

// "Ödeme Türü : " and the parts in use, NAKİT, KART, VERESİYE in that order, each with its amount
// in brackets, joined by " +", ended by one blank.
QString paymentLine(const SplitParts& parts);
// "Müşteri :" and the name, only when the on-account part goes with another part; else empty.
QString customerLine(const SplitParts& parts, const QString& customerName);
// The print question's first label: the customer line, a blank and the payment line, or the
// payment line alone.
QString question(const SplitParts& parts, const QString& customerName);
// The receipt's header row (Alan1 to Alan10).
QStringList header(const SplitParts& parts, const QString& customerName, const std::optional<Money>& discount,
                   const Money& total);

} // namespace SplitReceipt
