#pragma once

#include "OrderCommit.h"

#include <QStringList>

#include <optional>

class DataModel;
class Dataset;
class QWidget;

// The receipt header (Tablo3's Alan1 … Alan10) of a new order, from the counter's boxes.
QStringList newOrderReceiptHeader(const OrderInput& input, qint64 number, const QString& shownTotal,
                                  const QDateTime& now);
// The header of a stored order: the current row of a dataset on uretim_hizmet.
QStringList storedOrderReceiptHeader(Dataset& order);

// Prints a committed order's receipt by the commit's print mode, its lines read from the stored
// order. Throws ReportError; the order stays stored whatever happens here.
void printNewOrderReceipt(DataModel& model, const OrderInput& input, qint64 number, const QString& shownTotal,
                          const QDateTime& now, QWidget* parent);

// Prints a stored order's receipt again, at once or in the preview, from its stored lines; Tablo3
// is emptied afterwards and the counter's lines are never touched. Refused (with the message
// shown, false) while the counter holds lines. Throws ReportError.
bool HizmetFisiTekrarYazdir(DataModel& model, qint64 hizmetNo, bool atOnce, QWidget* parent);

// The number of the order stored last; none while no order is stored.
std::optional<qint64> lastStoredOrder(DataModel& model);

inline const QString CounterBusyText =
    QStringLiteral("Lütfen Önce Üretim Hizmet İşleminizi tamamlayınız ya da Beklemeye Alınız.");
