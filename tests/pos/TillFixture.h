#pragma once

#include "Database.h"
#include "Money.h"
#include "TillSale.h"

#include <QVariant>

// A small catalogue and two customers for the till's rule tests.
inline qint64 addProduct(Database& db, const QString& name, const QString& barcode, const QVariant& price1,
                         const QVariant& price2 = QVariant(), const QVariant& cost = QVariant(),
                         const QVariant& stock = QVariant(), const QString& button = QString())
{
    return db.insert("Urunler", {{"UrunAdi", name},
                                 {"SeriNumarasi", barcode},
                                 {"BirimSatisFiyati", price1},
                                 {"BirimSatisFiyati2", price2},
                                 {"BirimAlisFiyati", cost},
                                 {"StoktakiBirimMiktari", stock},
                                 {"HIZLIBUTON_NO", button.isEmpty() ? QVariant() : QVariant(button)}});
}

// A discount or split part as the till reads its box: none while empty.
inline std::optional<Money> typed(const QString& text) { return saleBox(text, AmountInput::Discount, DiscountBox); }

inline QVariant m(const char* text) { return QVariant::fromValue(*Money::parse(QString::fromUtf8(text))); }
