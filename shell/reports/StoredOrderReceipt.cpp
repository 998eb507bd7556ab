/*
 * Reprints a stored order by reading it back from the database into a receipt request.
 * HizmetFisiTekrarYazdir() finds the order row, builds the header texts from it, and passes the
 * stored lines under the dataset name that the design uses for the counter's lines. Nothing is
 * copied into the counter's own table.
 */
#include "StoredOrderReceipt.h"

#include "DataModel.h"
#include "Messages.h"
#include "ReceiptPrinting.h"
#include "ReportCatalog.h"
#include "Settings.h"
#include "TrText.h"

namespace {

QString momentText(const QDateTime& m) { return m.isValid() ? TrText::dateTimeText(m) : QString(); }

} // namespace

// The position in the list is the meaning: the first entry is Alan1 and the tenth Alan10, so a
// field may not be moved or left out. An invalid date gives an empty text, which keeps its place.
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

std::unique_ptr<Dataset> storedOrderLines(DataModel& model, qint64 hizmetNo)
{
    auto lines = std::make_unique<Dataset>(model.baglanti(), QStringLiteral("uretim_hizmette_islemler"));
    lines->setBaseFilter(Filter().eq(QStringLiteral("HizmetNo"), hizmetNo));
    lines->open();
    return lines;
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
    // An unknown order number returns false without a message, unlike the busy counter above.
    if (!order.hasCurrent())
        return false;
    const auto lines = storedOrderLines(model, hizmetNo);
    Reports::ReceiptRequest r;
    r.component = Reports::UretimHizmetFormu;
    r.printMode = QString::fromLatin1(atOnce ? Ayar::PrintAtOnce : Ayar::Preview);
    r.designFile = Settings::read(Ayar::FisTasarim2);
    r.printer = Settings::read(Ayar::FisYazicisi2);
    r.header = storedOrderReceiptHeader(order);
    r.emptyHeaderAfter = true;
    r.parent = parent;
    // The request takes a plain pointer, so `lines` must keep owning the dataset until
    // printReceipt() has returned.
    r.datasets.insert(QStringLiteral("GECICIURETIMHIZMET"), lines.get());
    Reports::printReceipt(model, r);
    return true;
}
