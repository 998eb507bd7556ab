#pragma once

#include "Money.h"

#include <QString>

#include <optional>

class DataModel;

// The parts of a split payment, each exactly as typed; an empty text is a part not used.
struct SplitParts
{
    QString debt; // on account
    QString cash;
    QString card;
};

// Why "TAMAMLA" refuses these parts for the amount `total`, or nothing when it takes them. The
// on-account check is the opener's and comes after these.
std::optional<QString> splitPartsProblem(const Money& total, const SplitParts& parts);
// "KALAN" for the parts: the amount text of total minus the parts, or nothing while a part is
// not a number.
std::optional<QString> splitRemaining(const Money& total, const SplitParts& parts);

// The on-account check for an existing order: its customer must exist and not be black-listed.
QString orderCustomerProblem(DataModel& model, qint64 customerNo);
