#pragma once

class DataModel;
class QWidget;

// The three reports of the main window's "Raporlar" menu, each shown in the preview. Failures
// are shown to the operator as messages; nothing but YEDEK_1 is written.
namespace Reports {

// "Stok Envanter Raporu": every product.
void showStockReport(DataModel& model, QWidget* parent = nullptr);
// "Müşteriler Raporu": every customer.
void showCustomersReport(DataModel& model, QWidget* parent = nullptr);
// "Siparişler Raporu": fills YEDEK_1 with one row per operation that has order lines, shows
// the two charts, and empties YEDEK_1 again when the preview closes.
void showOrdersReport(DataModel& model, QWidget* parent = nullptr);

// The orders report's data step on its own: YEDEK_1 emptied, then per operation of
// tableYapilacakIslemler (in Sira order) with lines in uretim_hizmette_islemler: Alan1 = the
// name, Alan13 = the summed miktar, Alan14 = the summed tutar. Returns the rows written.
int gatherOrderTotals(DataModel& model);

} // namespace Reports
