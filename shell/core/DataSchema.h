#pragma once

#include "Schema.h"

// The tables of the database file: every table and column with its name, order and kind, the
// indexes (unique on the order and receipt numbers), and the rows a new file starts with.
const Schema& zelvakSchema();

// The exchange credits standing on the till (one row per exchange, until the sale that uses them).
inline const QString ExchangeCreditTable = QStringLiteral("tz_exchange_credit");

// The quantity sold of each product over all records, a row per product kept by triggers (see the
// schema's version 11): `UrunNo`, `n` and `BirimAdedi` in two parts, read with KeptSums::totalSql.
inline const QString SoldSumsTable = QStringLiteral("tz_sold_SatilanUrunler");

// The first user's digest is made from this PIN (the VarsayilanSifre setting).
QString defaultPin();
