#include "ServiceReceipt.h"

#include "DataModel.h"
#include "Messages.h"
#include "ReceiptPrinting.h"
#include "ReportCatalog.h"
#include "Settings.h"
#include "TrText.h"

namespace {

// A stored order's lines under the name the receipt design reads the counter's lines by.
std::unique_ptr<Dataset> orderLines(DataModel& model, qint64 number)
{
    auto lines = std::make_unique<Dataset>(model.baglanti(), QStringLiteral("uretim_hizmette_islemler"));
    lines->setBaseFilter(Filter().eq(QStringLiteral("HizmetNo"), number));
    lines->open();
    return lines;
}

QString momentText(const QDateTime& m) { return m.isValid() ? TrText::dateTimeText(m) : QString(); }

} // namespace

QStringList newOrderReceiptHeader(const OrderInput& in, qint64 number, const QString& shownTotal,
                                  const QDateTime& now)
{
    return {in.name,
            in.phone,
            in.cropText,
            TrText::shortDate(in.deliveryDate) + QLatin1Char(' ') + TrText::shortTime(in.deliveryTime),
            QString::number(number),
            in.kind == CommitKind::TeslimAl ? QStringLiteral("YOK") : QStringLiteral("ALINDI"),
            in.note,
            in.discountText.isEmpty() ? QStringLiteral("0") : in.discountText,
            shownTotal,
            momentText(now)};
}

QStringList storedOrderReceiptHeader(Dataset& order)
{
    return {order.text(QStringLiteral("MusteriAdi")),
            order.text(QStringLiteral("MusteriTelefon")),
            order.money(QStringLiteral("ZelvakMiktari")).toPlainText(),
            momentText(order.dateTime(QStringLiteral("TeslimatTarihi"))),
            QString::number(order.integer(QStringLiteral("HizmetNo"))),
            order.integer(QStringLiteral("ParaAlindi")) == 1 ? QStringLiteral("ALINDI") : QStringLiteral("YOK"),
            order.text(QStringLiteral("SiparisNotu")),
            order.money(QStringLiteral("indirim")).toPlainText(),
            order.money(QStringLiteral("Tutar")).toPlainText(),
            momentText(order.dateTime(QStringLiteral("VerilisTarihi")))};
}

void printNewOrderReceipt(DataModel& model, const OrderInput& in, qint64 number, const QString& shownTotal,
                          const QDateTime& now, QWidget* parent)
{
    const SettingDef mode{Ayar::ZelvakKey, printModeSetting(in.kind), ""};
    const auto lines = orderLines(model, number);
    Reports::printServiceReceipt(model, Settings::read(mode), newOrderReceiptHeader(in, number, shownTotal, now),
                                 parent, lines.get());
}

bool HizmetFisiTekrarYazdir(DataModel& model, qint64 hizmetNo, bool atOnce, QWidget* parent)
{
    if (model.baglanti().count(QStringLiteral("gecici_uretim_hizmet")) > 0) {
        Messages::show(CounterBusyText);
        return false;
    }
    Dataset order(model.baglanti(), QStringLiteral("uretim_hizmet"));
    order.setBaseFilter(Filter().eq(QStringLiteral("HizmetNo"), hizmetNo));
    order.open();
    if (!order.hasCurrent())
        return false;
    const auto lines = orderLines(model, hizmetNo);
    Reports::ReceiptRequest r;
    r.component = Reports::UretimHizmetFormu;
    r.printMode = QString::fromLatin1(atOnce ? Ayar::PrintAtOnce : Ayar::Preview);
    r.designFile = Settings::read(Ayar::FisTasarim2);
    r.printer = Settings::read(Ayar::FisYazicisi2);
    r.header = storedOrderReceiptHeader(order);
    r.emptyHeaderAfter = true;
    r.parent = parent;
    r.datasets.insert(QStringLiteral("GECICIURETIMHIZMET"), lines.get());
    Reports::printReceipt(model, r);
    return true;
}

std::optional<qint64> lastStoredOrder(DataModel& model)
{
    const QVariant last = model.baglanti().scalar(
        QStringLiteral("SELECT \"HizmetNo\" FROM \"uretim_hizmet\" ORDER BY rowid DESC LIMIT 1"));
    if (last.isNull())
        return std::nullopt;
    return last.toLongLong();
}
