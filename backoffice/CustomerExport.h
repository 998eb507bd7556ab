#pragma once

#include "Spreadsheet.h"

class Dataset;

// The customer list as a worksheet: "TELVORA" over the headings, one customer a row (number and
// phone as texts, so that a phone keeps its leading 0, the balance as a number), and under the
// last customer "TOPLAM :" with the balances' sum as Amount text. Walks the rows the dataset
// selects.
Spreadsheet::Sheet customerSheet(Dataset& customers);
