#pragma once

#include <QString>

struct Schema;

// What a program that died in the middle of a write leaves behind.
namespace CrashRecovery {

// A hot journal beside `path` holds the pages the unfinished write changed; only a writing
// connection can roll it back, and a read-only one could not read the file. A file that a private
// copy, rolled back, shows to be of a newer version is refused as it is (DataError), keeping its
// journal and every byte; otherwise the file is rolled back in place. Nothing without a journal.
void rollBackLeftJournal(const QString& path, const Schema& schema);

} // namespace CrashRecovery
