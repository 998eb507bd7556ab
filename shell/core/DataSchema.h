#pragma once

#include "Schema.h"

// The tables of the database file: every table and column with its name, order and kind, the
// indexes (unique on the order and receipt numbers), and the rows a new file starts with.
const Schema& zelvakSchema();

// The first user's digest is made from this PIN (the VarsayilanSifre setting).
QString defaultPin();
