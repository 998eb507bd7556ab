/*
 * Keeps the payment kinds in one table, built on first use and shared by reference from then on.
 * The lookups search that table, or filter and sort a copy of it. A change to a kind's row
 * therefore reaches them all.
 */
#include "TillPayments.h"

#include <algorithm>

const QList<TillPayment>& tillPayments()
{
    using K = TillPaymentKind;
    using N = NamesCustomer;
    static const QList<TillPayment> kinds{
        {K::Nakit, "NAKIT", "nakit", 0, &Ayar::NakitSatisFisi, nullptr, "Ödeme Türü : NAKİT ", N::Never, true,
         "Nakit Satış :", "Label18"},
        {K::Kart, "KART", "kart", 2, &Ayar::KrediKartSatisFisi, nullptr, "Ödeme Türü : KART ", N::Never, true,
         "Kartlı Satış :", "Label19"},
        {K::Veresiye, "VERESIYE", "borc", 1, &Ayar::VeresiyeSatisFisi, nullptr, "Ödeme Türü : VERESİYE ", N::Always,
         false, "Borçlu Satış :", "Label20"},
        {K::CokluOdeme, "COKLUODEME", nullptr, -1, nullptr, &Ayar::CokluOdemeSatisFisiEitherKey, nullptr, N::Never,
         false, nullptr, nullptr},
        {K::Internet, "INTERNET", "internet", 3, &Ayar::INTERNETSatisFisi, nullptr, "Ödeme Türü : INTERNET ",
         N::WhenGiven, false, "İnternet Satış :", "Label42"},
    };
    return kinds;
}

const TillPayment& tillPayment(TillPaymentKind kind)
{
    for (const TillPayment& p : tillPayments())
        if (p.kind == kind)
            return p;
    // A kind without a row is answered with the first one, Nakit, so a new enum value needs its
    // row here.
    return tillPayments().first();
}

QList<TillPayment> tillPaymentColumnsForReturns()
{
    QList<TillPayment> columns;
    for (const TillPayment& p : tillPayments())
        if (p.column)
            columns.append(p);
    // Orders 0, 1, 2, 3 give nakit, borc, kart, internet: debt comes off before card, unlike the
    // table's own order.
    std::sort(columns.begin(), columns.end(),
              [](const TillPayment& a, const TillPayment& b) { return a.returnOrder < b.returnOrder; });
    return columns;
}

QString satisTipi(TillPaymentKind kind) { return QString::fromLatin1(tillPayment(kind).satisTipi); }
