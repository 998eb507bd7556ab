#include "CustomerPhone.h"

#include "StoredText.h"
#include "TrText.h"

namespace CustomerPhone {

Problem check(const QString& given)
{
    // Checked as the customer's row keeps it: a zero-width space or a direction mark pasted with
    // the digits is no character of the phone.
    const QString phone = StoredText::inForm(given, TextForm::Code);
    if (phone.isEmpty())
        return Problem::Empty;
    if (TrText::length(phone) != 11)
        return Problem::Length;
    if (!phone.startsWith(QLatin1String("05")))
        return Problem::Prefix;
    // Eleven characters starting "05" are still no phone while one of them is not a digit.
    for (QChar c : phone)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return Problem::Length;
    return Problem::None;
}

QString boxProblem(const QString& phone)
{
    if (StoredText::inForm(phone, TextForm::Code) == QLatin1String("05"))
        return EmptyText;
    switch (check(phone)) {
    case Problem::None: return QString();
    case Problem::Empty: return EmptyText;
    case Problem::Length: return LengthText;
    case Problem::Prefix: return PrefixText;
    }
    return LengthText;
}

} // namespace CustomerPhone
