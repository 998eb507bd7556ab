#pragma once

#include "AmountInput.h"
#include "Money.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

class DataModel;

// The five ways an order leaves the counter.
enum class CommitKind { Nakit, Kart, Veresiye, TeslimAl, CokluOdeme };

// What the counter holds when a payment key is pressed, its amount boxes read once each (by the
// price rule) where the window gathers them.
struct OrderInput
{
    CommitKind kind = CommitKind::Nakit;
    Money lineSum;                                        // the lines' running total; zero means no lines
    QString name;                                         // comboMusteriAdi
    QString phone;                                        // Edit5
    QString customerNo;                                   // MusteriNoGizli, empty for a new customer
    AmountInput::Reading crop;                            // Edit6
    std::optional<AmountInput::Reading> discount;         // Edit1; none while the box is empty
    AmountInput::Reading received;                        // Edit2
    bool paidSwitch = false;                              // sSlider1
    QString note;                                         // SiparisNotu
    QDate deliveryDate;                                   // DateTimePicker1
    QTime deliveryTime;                                   // sTimePicker1
    bool priority = false;                                // torpilli
    QString userName;                                     // kullaniciAdi (never filled)
    QString userType;                                     // kullaniciTipi
    std::optional<Money> splitCash, splitCard, splitDebt; // the split keypad's parts; none = not used
    // The crop and discount boxes as they show, for the receipt alone.
    QString cropShown, discountShown;
};

struct CommittedOrder
{
    qint64 number = 0;   // HizmetNo
    qint64 customer = 0; // MusteriNo
};

// The first refusal of the checks the payment keys run, in their order; empty when the order may
// be committed. The take-in key does not check the received amount; the split key runs them
// before its keypad opens. Amounts beyond a column, a negative discount or one above the lines
// are refused too.
QString orderInputProblem(const OrderInput& input);

// The total shown and committed: the lines' sum less the discount (none while the discount box
// holds no valid amount).
Money counterTotal(Money lineSum, std::optional<Money> discount);

// The print-mode setting and the "İşlem tipi" text of a commit.
const char* printModeSetting(CommitKind kind);
QString islemTipi(CommitKind kind);

// Stores the order in one transaction: the number (the HizmetNo setting is written first, so a
// number is never given out twice), the customer found or created, the order, its operation
// lines, the business row's capacity and last appointment, the account movement, and the
// counter's lines emptied. The amounts come from the input's values (the lines' sum less the
// discount). Throws DataError, also for an input orderInputProblem refuses; then nothing of the
// order is stored and the counter keeps its lines.
CommittedOrder commitOrder(DataModel& model, const OrderInput& input, const QDateTime& now);

// The next order number: one more than the HizmetNo setting and every stored number, cancelled
// orders included; 7000001 while no order has ever been stored.
qint64 nextOrderNumber(DataModel& model);
