/*
 * Opens the data behind three printed lists and hands each one to runReport as a preview job. The
 * stock and customer lists read through a dataset local to the call, passed under the name the
 * report knows it by. The orders list instead writes its totals to YEDEK_1 first and passes no
 * dataset of its own. Each show function does its work inside showing, so a ReportError or
 * DataError becomes a warning there.
 */
#include "MenuReports.h"

#include "DataErrorText.h"
#include "DataModel.h"
#include "Messages.h"
#include "ReceiptPrinting.h"
#include "ReportCatalog.h"
#include "ReportError.h"
#include "ReportRenderer.h"

namespace Reports {

namespace {

const QString Yedek = QStringLiteral("YEDEK_1");
const QString Lines = QStringLiteral("uretim_hizmette_islemler");

// The datasets travel as bare pointers, so the caller's objects must live until this returns.
void preview(DataModel& model, const QString& component, QWidget* parent, const DatasetOverrides& datasets = {})
{
    ReportJob job;
    job.component = component;
    job.datasets = datasets;
    job.output = Output::Preview;
    // Lists go to the printer or PDF file the operator picks.
    job.choosePrinter = true;
    job.parent = parent;
    runReport(model, job);
}

// A list that cannot be gathered or run is told with a warning.
void showing(const std::function<void()>& step) { runShowingErrors(step, Messages::Icon::Warning); }

} // namespace

// The lists print every row through datasets of their own, whatever another window does with
// the main window's.
void showStockReport(DataModel& model, QWidget* parent)
{
    showing([&] {
        Dataset products(model.baglanti(), QStringLiteral("Urunler"));
        products.open();
        // The try block sits inside the lifetime of products, because the handler moves that same
        // dataset to the failing row to read its name and serial number. An overflow in another
        // dataset, or a row that cannot be reached, is rethrown unchanged.
        try {
            preview(model, StokRaporu, parent, {{QStringLiteral("frxDBDatasetURUNLER"), &products}});
        } catch (const ReportRowOverflow& e) {
            // The report knows the row; the rows are the products.
            if (e.dataset().compare(QStringLiteral("frxDBDatasetURUNLER"), Qt::CaseInsensitive) != 0 ||
                !products.moveTo(e.row()))
                throw;
            throw productFigureTooLarge(products.text(QStringLiteral("UrunAdi")),
                                        products.text(QStringLiteral("SeriNumarasi")));
        }
    });
}

void showCustomersReport(DataModel& model, QWidget* parent)
{
    showing([&] {
        Dataset customers(model.baglanti(), QStringLiteral("Musteriler"));
        customers.open();
        preview(model, MusterilerRaporu, parent, {{QStringLiteral("frxDBDatasetMusteriler"), &customers}});
    });
}

int gatherOrderTotals(DataModel& model)
{
    Database& db = model.baglanti();
    Dataset operations(db, QStringLiteral("YapilacakIslemler"));
    operations.setSort({{QStringLiteral("Sira"), false}});
    operations.open();

    const Table& linesTable = db.table(Lines);
    int written = 0;
    Transaction t(db);
    db.remove(Yedek, Filter());
    const int count = operations.recordCount();
    for (int i = 0; i < count; ++i) {
        operations.moveTo(i);
        const QString name = operations.text(QStringLiteral("YapilacakIslemAdi"));
        // The lines of the operation's name (compared as the lists compare), summed by the database.
        const Filter byName = Filter().eq(QStringLiteral("IslemAdi"), name);
        // toSql fills binds while it builds the condition, so it must run before select receives
        // both.
        QVariantList binds;
        const QString where = byName.toSql(linesTable, binds);
        QSqlQuery q =
            db.select(QStringLiteral("SELECT COUNT(*), COALESCE(tz_sum(miktar), 0), COALESCE(tz_sum(tutar), 0) "
                                     "FROM %1 WHERE %2")
                          .arg(quoteIdentifier(Lines), where),
                      binds);
        // An aggregate query gives one row even when nothing matches, so the count decides, not
        // the sums: lines that add up to 0 still get their row. With three operations having 2, 0
        // and 5 lines, two rows are written and 2 is returned.
        if (!q.next() || q.value(0).toLongLong() == 0)
            continue;
        db.insert(Yedek, {{QStringLiteral("Alan1"), name},
                          {QStringLiteral("Alan13"), QVariant::fromValue(Money::fromUnits(q.value(1).toLongLong()))},
                          {QStringLiteral("Alan14"), QVariant::fromValue(Money::fromUnits(q.value(2).toLongLong()))}});
        ++written;
    }
    t.commit();
    return written;
}

void showOrdersReport(DataModel& model, QWidget* parent)
{
    showing([&] {
        // Declared before the gathering so that its destructor empties YEDEK_1 on a normal return
        // and on an exception alike. The DataError is swallowed because an exception leaving a
        // destructor would end the program.
        struct Empty
        {
            Database& db;
            ~Empty()
            {
                try {
                    db.remove(Yedek, Filter());
                } catch (const DataError&) {
                }
            }
        } emptyAfter{model.baglanti()};
        gatherOrderTotals(model);
        preview(model, SiparislerRaporu, parent);
    });
}

} // namespace Reports
