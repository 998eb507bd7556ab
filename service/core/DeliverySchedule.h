#pragma once

#include "Money.h"
#include "WorkingDays.h"

#include <QDateTime>
#include <QString>
#include <QTime>

class Dataset;

// The counter's delivery proposal: each new order is placed behind the end of the work queue by
// the daily capacity, the minutes of work per kg and the working hours. Plain computation; the
// counter puts the result into its pickers.

// The business row's values that scheduling reads, taken afresh at every proposal.
struct ScheduleSettings
{
    Money capacity;        // AraKapasite: kg per day
    Money minutesPerUnit;  // kapasiteAdetteSure
    QTime opening;         // AcilisSaati, to the second
    QTime closing;         // KapanisSaati, to the second
    bool extraDay = false; // BirGunSonraRandevu = 1: a fresh start is one day later
    WorkingDays workingDays;
};

// From the current row of the business dataset (tableUreticiler).
ScheduleSettings scheduleSettingsFrom(Dataset& ureticiler);

struct DeliveryProposal
{
    enum class Kind {
        Proposed,     // `moment` holds the proposal
        Nothing,      // the crop quantity is not a whole number: the pickers keep their values
        ZeroCapacity, // the capacity rounds to zero: show ZeroCapacityMessage
    };
    Kind kind = Kind::Nothing;
    QDateTime moment; // wall-clock, whole seconds; valid only when Proposed
};

inline const QString ZeroCapacityMessage = QStringLiteral(
    "Günlük kapasite sıfır olduğu için teslim zamanı hesaplanamıyor. Lütfen Genel Ayarlar'dan kapasiteyi giriniz.");

// cropText: the crop box's text; queueEnd: DetaliSonRandevuTarihi ("dd.MM.yyyy HH:mm:ss"; empty or
// not a date-time counts as no queue); now: the clock's moment.
DeliveryProposal TeslimZamaniHesapla(const QString& cropText, const QString& queueEnd, const QDateTime& now,
                                     const ScheduleSettings& settings);

// Edit6Exit's warning when the free capacity is used up; it only informs.
inline const QString CapacityWarningMessage =
    QStringLiteral("Güncel Kapasitenizi Yükselmeniz Gerekmektedir. Lütfen Kapasitenizi artırın ya da Son Randevu "
                   "tarihinden sonraki güne randevu verilecektir. ");

// Free capacity is AraKapasite when it is renewed daily, else SonucKapasite − ToplamKapasite.
bool capacityWarningDue(bool renewedDaily, Money araKapasite, Money sonucKapasite, Money toplamKapasite);
// The same from the current row of the business dataset (KapasiteYenile = 1 is renewed daily).
bool capacityWarningDue(Dataset& ureticiler);
