/*
 * Shows the receipt that belongs to one account movement. The movement's kind and note are turned
 * into a document kind and number, and the kind picks one of three ways: a message, the reprint of
 * a stored order, or a report over the stored sale. All three run inside runShowingErrors.
 */
#include "PastReceipt.h"

#include "DataError.h"
#include "DataModel.h"
#include "Messages.h"
#include "MovementDocument.h"
#include "ReceiptPrinting.h"
#include "ReportError.h"
#include "Settings.h"
#include "StoredOrderReceipt.h"

// hareketTipi and aciklama serve only to find the document; customerNo is used only for a till
// receipt.
void GeriyeDonukFisGoster(DataModel& model, const QString& hareketTipi, const QString& aciklama,
                          const QString& customerNo, QWidget* parent)
{
    const MovementDocument doc = movementDocument(hareketTipi, aciklama);
    Reports::runShowingErrors([&] {
        switch (doc.kind) {
        case MovementDocument::Kind::None: Messages::show(NoPastReceiptText); return;
        case MovementDocument::Kind::ServiceOrder: {
            bool numeric = false;
            const qint64 number = doc.number.toLongLong(&numeric);
            if (!numeric) {
                // A note without a number names no order; the counter's busy check still comes first.
                if (model.baglanti().count(QStringLiteral("gecici_uretim_hizmet")) > 0)
                    Messages::show(CounterBusyText);
                return;
            }
            HizmetFisiTekrarYazdir(model, number, false, parent);
            return;
        }
        case MovementDocument::Kind::TillReceipt: {
            Dataset payment(model.baglanti(), QStringLiteral("satisHareketleri"));
            payment.setBaseFilter(Filter().add(QStringLiteral("satisNo"), Op::EqExact, doc.number));
            payment.open();
            Dataset items(model.baglanti(), QStringLiteral("SatilanUrunler"));
            bool numeric = false;
            // The sale number is taken from the stored payment row, not from the note, so the
            // lines are tied to a sale that was found. Sale 1234 of customer 17 gives SatisNo =
            // 1234 and MusteriNo = 17; text that is no number becomes -1.
            const qint64 saleNo = payment.text(QStringLiteral("satisNo")).trimmed().toLongLong(&numeric);
            bool customerNumeric = false;
            const qint64 customer = customerNo.toLongLong(&customerNumeric);
            // No stored sale or no customer: an empty list rather than another sale's lines.
            items.setBaseFilter(Filter()
                                    .eq(QStringLiteral("SatisNo"), numeric ? saleNo : -1)
                                    .eq(QStringLiteral("MusteriNo"), customerNumeric ? customer : -1));
            items.open();
            Reports::ReportJob job;
            job.component = QStringLiteral("frxGeriyeDonukFis");
            job.window = QStringLiteral("TFormCariHesapEkstresi3");
            job.output = Reports::Output::Preview;
            // Printed from the preview on the receipt printer, as the till prints its receipts.
            job.printer = Settings::read(Ayar::FisYazicisiEitherKey);
            job.parent = parent;
            // The job holds the addresses of these two local datasets, so both have to live until
            // runReport returns. The sold items go in under two names that share one dataset.
            job.datasets.insert(QStringLiteral("SATISHAREKETLERI"), &payment);
            job.datasets.insert(QStringLiteral("SATILANURUNLER"), &items);
            job.datasets.insert(QStringLiteral("frxDBSatilanUrunler"), &items);
            Reports::runReport(model, job);
            return;
        }
        }
    });
}
