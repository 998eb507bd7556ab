#pragma once

#include "Money.h"
#include "SplitParts.h"

#include <QDateTime>
#include <QString>

#include <optional>

class DataModel;

// How a stored order is paid after it left the counter: early, while it is made, or when it is
// handed over.
enum class OrderPaymentKind { Nakit, Kart, Veresiye, Coklu };

struct OrderPayment
{
    OrderPaymentKind kind = OrderPaymentKind::Nakit;
    QString discountText; // as typed; empty for no discount
    SplitParts parts;     // the split keypad's parts (Coklu only)
    bool deliver = false; // handed over at the same time
};

// The part of an order's total that stands on its customer's balance: all of it while it is not
// paid (taken in, or put on account), the on-account part of a paid order (a split, or an order
// committed on account), nothing of an order paid in cash or by card.
Money accountShare(qint64 paraAlindi, const Money& tutar, const std::optional<Money>& borc);

// The amount to collect for an order total and a typed discount, or why it cannot be collected.
struct Collect
{
    std::optional<Money> amount;
    QString problem;
};
Collect amountToCollect(const Money& total, const QString& discountText);

// The payment kind written for a split: "NAKİT", " KART" and " BORÇ" for the parts used.
QString splitKindText(const SplitParts& parts);

// Each of these is one transaction: the order, its customer's balance and anything else they
// change are written together or not at all. They throw DataError with the operator's message
// when the order is not in a state that allows them (nothing is written then).
//
// Takes the payment of an order that is not paid yet. The customer's balance moves by the change
// of the order's account share, and by nothing else.
void takeOrderPayment(DataModel& model, qint64 hizmetNo, const OrderPayment& payment, const QDateTime& now);
// Moves an order and its lines to the cancelled tables, takes its account share off the
// customer's balance and removes the order's own account movement.
void cancelOrder(DataModel& model, qint64 hizmetNo, const QDate& today);
void markOrderReady(DataModel& model, qint64 hizmetNo, const QDateTime& now);
// Hands over a ready order that is paid already.
void deliverPaidOrder(DataModel& model, qint64 hizmetNo, const QDateTime& now);

inline const QString NoReceiptChosenText = QStringLiteral("Lütfen Fiş Seçiniz.");
inline const QString AlreadyPaidText = QStringLiteral("Ödemesi Zaten Alınmış.");
inline const QString NotPaidText =
    QStringLiteral("Bu fişin ödemesi alınmamış. Lütfen önce NAKİT, KART, VERESİYE ya da ÇOKLU ÖDEME ile ödemesini "
                   "alınız.");
inline const QString DiscountTooLargeText = QStringLiteral("İndirim, fiş tutarından büyük olamaz.");
inline const QString InvalidValueText = QStringLiteral("Lütfen geçerli bir değer giriniz.");
