/*
 * Prints the receipt of a newly stored order and finds the last stored one for a reprint. The
 * header comes from the counter's input, while the lines are read back by order number, so the
 * order must be committed before it is printed.
 */
#include "ServiceReceipt.h"

#include "DataModel.h"
#include "ReceiptPrinting.h"
#include "ReportCatalog.h"
#include "Settings.h"
#include "TrText.h"

namespace {

QString momentText(const QDateTime& m) { return m.isValid() ? TrText::dateTimeText(m) : QString(); }

} // namespace

QStringList newOrderReceiptHeader(const OrderInput& in, qint64 number, const QString& shownTotal, const QDateTime& now)
{
    // Position decides which header field a text fills, so none may be moved or left out. An empty
    // discount becomes 0.
    return {in.name,
            in.phone,
            in.cropShown,
            TrText::shortDate(in.deliveryDate) + QLatin1Char(' ') + TrText::shortTime(in.deliveryTime),
            QString::number(number),
            in.kind == CommitKind::TeslimAl ? QStringLiteral("YOK") : QStringLiteral("ALINDI"),
            in.note,
            in.discountShown.isEmpty() ? QStringLiteral("0") : in.discountShown,
            shownTotal,
            momentText(now)};
}

void printNewOrderReceipt(DataModel& model, const OrderInput& in, qint64 number, const QString& shownTotal,
                          const QDateTime& now, QWidget* parent)
{
    const SettingDef mode{Ayar::ZelvakKey, printModeSetting(in.kind), ""};
    // Held here until the print returns, since the report gets only a raw pointer.
    const auto lines = storedOrderLines(model, number);
    Reports::printServiceReceipt(model, Settings::read(mode), newOrderReceiptHeader(in, number, shownTotal, now),
                                 parent, lines.get());
}

std::optional<qint64> lastStoredOrder(DataModel& model)
{
    // Takes the row with the highest rowid, which need not have the highest HizmetNo.
    const QVariant last = model.baglanti().scalar(
        QStringLiteral("SELECT \"HizmetNo\" FROM \"uretim_hizmet\" ORDER BY rowid DESC LIMIT 1"));
    if (last.isNull())
        return std::nullopt;
    return last.toLongLong();
}
