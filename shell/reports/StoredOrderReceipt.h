#pragma once

#include "Dataset.h"

#include <QString>
#include <QStringList>

#include <memory>

class DataModel;
class QWidget;

// A stored service order's receipt, printed again: by the order windows and the counter, and by
// the back office's statement and customer hub.

// The header (Tablo3's Alan1 … Alan10) of a stored order: the current row of a dataset on
// uretim_hizmet.
QStringList storedOrderReceiptHeader(Dataset& order);

// A stored order's lines, under the name the receipt design reads the counter's lines by.
std::unique_ptr<Dataset> storedOrderLines(DataModel& model, qint64 hizmetNo);

// Prints a stored order's receipt again, at once or in the preview, from its stored lines; Tablo3
// is emptied afterwards and the counter's lines are never touched. Refused (with the message
// shown, false) while the counter holds lines. Throws ReportError.
bool HizmetFisiTekrarYazdir(DataModel& model, qint64 hizmetNo, bool atOnce, QWidget* parent);

inline const QString CounterBusyText =
    QStringLiteral("Lütfen Önce Üretim Hizmet İşleminizi tamamlayınız ya da Beklemeye Alınız.");
