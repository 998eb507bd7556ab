/*
 * Turns the SMS settings row into switches and a body, then joins them with the counter's boxes
 * into the intake message; whether the message is switched on plays no part in composing it.
 */
#include "IntakeSms.h"

#include "Dataset.h"
#include "TrText.h"

IntakeSmsSettings intakeSmsSettingsFrom(Dataset& sms)
{
    IntakeSmsSettings s;
    s.on = sms.integer(QStringLiteral("AKTIFLIK")) != 0;
    s.withName = sms.integer(QStringLiteral("SMS_KABUL_ISIM")) == 1;
    s.withKg = sms.integer(QStringLiteral("SMS_KABUL_KG")) == 1;
    s.withWhen = sms.integer(QStringLiteral("SMS_KABUL_TARIH")) == 1;
    s.body = sms.text(QStringLiteral("SMS_MESAJ_KABUL"));
    return s;
}

QString intakeSmsText(const IntakeSmsSettings& s, const IntakeSmsBoxes& b)
{
    // With every switch on, name "Ali", crop "12" and body "alındı" give "Sayın Ali 12 Kg alındı",
    // then the date and time.
    const bool emptyCrop = b.fromCropBox && b.crop.isEmpty();
    QString text;
    if (s.withName)
        text += QStringLiteral("Sayın ") + b.name + QLatin1Char(' ');
    if (s.withKg && !emptyCrop)
        text += b.crop + QStringLiteral(" Kg ");
    text += s.body;
    if (s.withWhen)
        text += QLatin1Char(' ') + TrText::shortDate(b.date) + QLatin1Char(' ') + TrText::shortTime(b.time);
    return emptyCrop ? text + QLatin1Char('\n') : text;
}
