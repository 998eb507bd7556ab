#pragma once

#include "Spreadsheet.h"

class Dataset;

// The customer list as a worksheet: "TELVORA" over the headings, one customer a row, its
// exported columns (customerColumns()) in order: the number as a number, the name and the phone
// as texts, so that a phone keeps its leading 0, and the balance as an amount; under the last
// customer "TOPLAM :" with the balances' sum. Walks the rows the dataset selects, a customer a
// step; the dataset must outlive the export.
Spreadsheet::Export customerExport(Dataset& customers);
