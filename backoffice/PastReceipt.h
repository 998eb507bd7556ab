#pragma once

#include <QString>

class DataModel;
class QWidget;

// GeriyeDonukFisGoster: the receipt behind an account movement, shown again in the preview. A
// till sale's receipt from the stored sale (the statement's own till-receipt design), a service
// order's through the stored-order reprint, which refuses while the counter holds lines. Other
// kinds are told that they have no receipt. `customerNo` narrows a till sale's lines to the
// customer. Errors are shown; nothing is written but the report's scratch rows.
void GeriyeDonukFisGoster(DataModel& model, const QString& hareketTipi, const QString& aciklama,
                          const QString& customerNo, QWidget* parent);

inline const QString NoPastReceiptText =
    QStringLiteral("Geriye Dönük Fiş Sadece Hareket Tipi POS Satış ve Üretim Hizmet olan Harekette görüntülenebilir. ");
