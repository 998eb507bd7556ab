#pragma once

#include <QString>

// SQLite's result codes for a file that could not be read or written, in the shop's words: what
// happened, where (the database's folder for a full disk, the file otherwise), whether anything
// was stored and what to do. One place, so that every read and write says it the same way.
namespace StorageFaultText {

// `code` is SQLite's result code (primary or extended), `systemError` the errno SQLite saw behind
// an I/O error or a file it could not open (0 when none). `writing` is whether the statement was
// a write or part of an operation's transaction: then "işlem kaydedilmedi" is said. Empty for a
// code that is not the storage's (a damaged file, a constraint, a fault of the statement).
QString forCode(int code, int systemError, const QString& databasePath, bool writing);

} // namespace StorageFaultText
