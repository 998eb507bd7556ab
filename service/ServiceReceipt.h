#pragma once

#include "OrderCommit.h"
#include "StoredOrderReceipt.h"

#include <QStringList>

#include <optional>

class DataModel;
class Dataset;
class QWidget;

// The receipt header (Tablo3's Alan1 … Alan10) of a new order, from the counter's boxes.
QStringList newOrderReceiptHeader(const OrderInput& input, qint64 number, const QString& shownTotal,
                                  const QDateTime& now);

// Prints a committed order's receipt by the commit's print mode, its lines read from the stored
// order. Throws ReportError; the order stays stored whatever happens here.
void printNewOrderReceipt(DataModel& model, const OrderInput& input, qint64 number, const QString& shownTotal,
                          const QDateTime& now, QWidget* parent);

// The number of the order stored last; none while no order is stored.
std::optional<qint64> lastStoredOrder(DataModel& model);
