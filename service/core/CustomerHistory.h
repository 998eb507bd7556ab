#pragma once

#include "Money.h"

class Database;

// What the counter's customer detail box shows: how many account movements a customer has
// (of every kind) and the crop quantity they add up to.
struct CustomerHistory
{
    qint64 movements = 0;
    Money crop;
};

CustomerHistory customerHistory(const Database& db, qint64 customerNumber);
