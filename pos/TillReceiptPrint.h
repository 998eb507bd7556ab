#pragma once

#include "Money.h"
#include "ReceiptPrinting.h" // Reports::ReceiptResult, Reports::Output
#include "TillSale.h"        // TillPaymentKind, CompletedSale

#include <QStringList>

#include <optional>

class DataModel;
class QWidget;

// The till receipt of a sale, printed after the sale has been stored.
namespace TillReceiptPrint {

struct Receipt
{
    qint64 number = 0; // the stored sale's receipt number
    TillPaymentKind kind = TillPaymentKind::Nakit;
    QString customerName;          // the till's name box
    std::optional<Money> discount; // the whole-sale discount, when any
    Money total;                   // the total as the till shows it
    QStringList header = {};       // a split payment's own header row; empty: the kind's
};

// Header row (FisBasligiYaz) and receipt (FisiBas) of a sale already stored, printed at once
// or previewed, from its stored lines (SatilanUrunler of that number) handed to the design as
// frxDBDatasetGeciciSatilanUrunler; Tablo3 emptied before and after, also on failure.
// Throws ReportError; the caller shows it (the sale stays stored).
Reports::ReceiptResult print(DataModel& model, QWidget* parent, const Receipt& receipt, Reports::Output output);

} // namespace TillReceiptPrint
