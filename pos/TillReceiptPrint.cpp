#include "TillReceiptPrint.h"

#include "DataError.h"
#include "DataModel.h"
#include "Dataset.h"
#include "ReportCatalog.h"
#include "ReportError.h"
#include "Settings.h"
#include "TillReceipt.h"

namespace TillReceiptPrint {

Reports::ReceiptResult print(DataModel& model, QWidget* parent, const Receipt& receipt, Reports::Output output)
{
    try {
        // The stored lines stand in for the cart: the sale is stored and the cart already empty.
        Dataset lines(model.baglanti(), QStringLiteral("SatilanUrunler"));
        lines.setBaseFilter(Filter().eq(QStringLiteral("SatisNo"), receipt.number));
        lines.setSort({{QStringLiteral("UrunSatisNo"), false}});
        lines.open();

        Reports::ReceiptRequest r;
        r.component = Reports::ReportFisim;
        r.printMode = QString::fromLatin1(output == Reports::Output::PrintAtOnce ? Ayar::PrintAtOnce : Ayar::Preview);
        // The split payment names its design under the barcode key, as its window reads it.
        r.designFile = receipt.kind == TillPaymentKind::CokluOdeme ? Settings::read(Ayar::BarcodeKeyFisTasarim)
                                                                   : TillReceipt::designFile();
        r.printer = TillReceipt::printer();
        r.header = receipt.header.isEmpty()
                       ? TillReceipt::header(receipt.kind, receipt.customerName, receipt.discount, receipt.total)
                       : receipt.header;
        r.emptyHeaderAfter = true;
        r.parent = parent;
        r.datasets.insert(QStringLiteral("frxDBDatasetGeciciSatilanUrunler"), &lines);
        return Reports::printReceipt(model, r);
    } catch (const DataError& e) {
        throw ReportError(e.message());
    }
}

} // namespace TillReceiptPrint
