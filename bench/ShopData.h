#pragma once

#include <QDate>

// The ten-year shop of bench_shop_data, at factor 1 ("real"); receipts, lines and movements grow
// with the factor.
inline constexpr int ShopProducts = 20000;
inline constexpr int ShopCustomers = 100000;
inline constexpr int ShopReceipts = 1000000;       // five lines each, one payment row, five stock movements
inline constexpr int ShopFinanceEntries = 1000000; // collections and payments, one account movement each
inline constexpr int ShopServiceMovements = 800000;
// The service orders, the same at every factor: three operation lines each, the last ShopOpenOrders
// still open (half of them ready), the rest delivered and paid.
inline constexpr int ShopOrders = 1000000;
inline constexpr int ShopOrderLines = 3;
inline constexpr int ShopOpenOrders = 300;
inline constexpr int ShopExpenses = 50000;
inline constexpr int ShopDays = 3652;
inline constexpr qint64 ShopFirstReceipt = 7000001;
inline constexpr qint64 ShopFirstBarcode = 8690000000001LL;
inline constexpr qint64 ShopFirstServiceNumber = 9000001; // the service orders' numbers, also in the movements
// The customer with the long statement: every eightieth service movement (10,000 at factor 1).
inline constexpr int ShopLongCustomer = 4711;
inline const QDate ShopLastDay(2025, 12, 19);

// Product p's price (ten-thousandths), as the generator's SQL computes it.
inline qint64 shopPrice(qint64 product) { return (8 + product % 70) * 10000; }
