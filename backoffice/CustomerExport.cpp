/*
 * Builds the export of the customer list as a job that the spreadsheet code runs step by step. The
 * step keeps its row and running sums inside itself and moves the dataset's current record along,
 * so nothing else should move that record while the export runs.
 */
#include "CustomerExport.h"

#include "CustomerColumns.h"
#include "Dataset.h"

namespace {

// The exported columns, the sheet's column of each from 1.
QList<CustomerColumn> exported()
{
    QList<CustomerColumn> columns;
    for (const CustomerColumn& c : customerColumns())
        if (c.exportHeading)
            columns.append(c);
    return columns;
}

} // namespace

Spreadsheet::Export customerExport(Dataset& customers)
{
    Spreadsheet::Export job;
    job.what = QStringLiteral("Musteriler");
    // One step a customer and one for the sums: 3 customers fill rows 3 to 5, the sums row 6, in 4
    // steps.
    job.steps = customers.recordCount() + 1;
    job.step = [&customers, columns = exported(), row = 0,
                sums = QList<Money>(exported().size())](Spreadsheet::Writer& sheet) mutable {
        // The first call writes title and headings and goes straight on to the first customer, or,
        // with no customers, to the sums in row 3.
        if (row == 0) {
            sheet.setText(1, 1, QStringLiteral("TELVORA"));
            for (int i = 0; i < columns.size(); ++i)
                sheet.setText(2, i + 1, QString::fromUtf8(columns.at(i).exportHeading));
            customers.first();
            row = 3;
        }
        if (customers.eof()) {
            // "TOPLAM :" just before the first sum, each sum under its column.
            bool told = false;
            for (int i = 0; i < columns.size(); ++i) {
                if (columns.at(i).cell != CustomerColumn::Cell::Sum)
                    continue;
                // Sheet columns count from 1, so column i is the one left of the sum: a first sum
                // at index 2 goes to column 3, its label to column 2. A sum at index 0 leaves no
                // room for a label.
                if (!told && i > 0)
                    sheet.setText(row, i, QStringLiteral("TOPLAM :"));
                told = true;
                sheet.setNumber(row, i + 1, sums.at(i));
            }
            return false;
        }
        for (int i = 0; i < columns.size(); ++i) {
            const QString name = QString::fromLatin1(columns.at(i).column);
            switch (columns.at(i).cell) {
            case CustomerColumn::Cell::Text: sheet.setText(row, i + 1, customers.text(name)); break;
            case CustomerColumn::Cell::Whole: sheet.setWhole(row, i + 1, customers.integer(name)); break;
            case CustomerColumn::Cell::Sum: {
                const Money value = customers.money(name);
                sheet.setNumber(row, i + 1, value);
                sums[i] += value;
                break;
            }
            }
        }
        customers.next();
        ++row;
        return true;
    };
    return job;
}
