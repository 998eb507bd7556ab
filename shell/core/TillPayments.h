#pragma once

#include "Settings.h"

#include <QList>
#include <QString>

// The till's payment kinds, each declared once: what a sale stores for it, where its money goes,
// how its receipt is printed and asked for, and how the cash summary counts it. The till window,
// the sale, the return and the cash summary read this one table.
enum class TillPaymentKind { Nakit, Kart, Veresiye, CokluOdeme, Internet };

// Whether a kind's receipt header and print question name the customer.
enum class NamesCustomer { Never, WhenGiven, Always };

struct TillPayment
{
    TillPaymentKind kind;
    const char* satisTipi; // Satislar.SatisTipi, and the name of the till's hidden box of the kind
    // The kind's money column in satisHareketleri; none for the split, whose parts go to the
    // columns of their kinds.
    const char* column;
    int returnOrder; // a return takes money off the columns from the lowest order up (cash first)
    // The print-mode setting; the split's is read by the two-key rule instead.
    const SettingDef* printMode;
    const FallbackSetting* printModeEitherKey;
    const char* question; // the print question's payment line; the split asks its own
    NamesCustomer namesCustomer;
    bool inTurnover;            // counts in the cash summary's "Toplam Ciro"
    const char* summaryCaption; // the cash summary's figure of the kind's sales: its caption
    const char* summaryLabel;   // and its label's name
};

// Every kind, in the order the till's hidden boxes stand and the cash summary shows the figures.
const QList<TillPayment>& tillPayments();
const TillPayment& tillPayment(TillPaymentKind kind);
// The kinds with a money column, in the order a return takes money off them.
QList<TillPayment> tillPaymentColumnsForReturns();

QString satisTipi(TillPaymentKind kind); // "NAKIT", "KART", "VERESIYE", "COKLUODEME", "INTERNET"
