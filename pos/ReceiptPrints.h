#pragma once

#include "ReceiptPrinting.h" // Reports::Output

#include <QList>
#include <QStringList>

class DataModel;
class QWidget;

// The prints of the receipt list and the returns window, from what is stored. Each runs after
// the return it belongs to has committed and writes nothing but the scratch table Tablo1; a
// failure comes back as a ReportError for the window to show.
namespace ReceiptPrints {

inline const QString ListWindow = QStringLiteral("TFormFIS_LISTESI");
inline const QString ReturnsWindow = QStringLiteral("TformUrunSatisIptali");

// The receipt list's reprint of a stored receipt: the design named by FisTasarim under the
// second key on the receipt printer, or the list's own built-in layout on the default printer
// when no design is named. True when something was printed.
bool reprint(DataModel& model, QWidget* parent, qint64 receipt, Reports::Output output);

// A returns-window report printed at once on the receipt printer (the default one when none is
// set) from `rows` put into Tablo1, which is emptied again afterwards, also on failure. The
// receipt copy also reads the receipt's lines (`receipt`).
void printReturnsReport(DataModel& model, QWidget* parent, const QString& component, const QList<QStringList>& rows,
                        qint64 receipt = 0);

} // namespace ReceiptPrints
