#pragma once

#include "Filter.h"
#include "Money.h"

class Database;

// The four figures over a set of orders.
struct OrderFigures
{
    qint64 count = 0;
    Money crop;
    Money paid;   // ParaAlindi = 1
    Money unpaid; // ParaAlindi = 0
};

// The figures of the orders of `table` in `where`, from one aggregate query: over the sums kept per
// state when `where` asks only for states, else over the orders, led by the condition's index.
OrderFigures orderFigures(const Database& db, const QString& table, const Filter& where);
