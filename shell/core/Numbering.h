#pragma once

#include "Database.h"
#include "Settings.h"

#include <QPair>

// Document numbers (orders, till receipts): the next one is one more than both the last number
// the settings remember and the highest number stored in any of `stored` (table, column pairs),
// cancelled documents included; 7000001 when there is none. So a lost or reset settings file never
// hands out a number twice. Throws DataError when the setting holds something other than a number.
qint64 nextDocumentNumber(const Database& db, const SettingDef& setting,
                          const QList<QPair<QString, QString>>& stored);

inline constexpr qint64 FirstDocumentNumber = 7000001;
