#pragma once

#include <QString>

// Whether a file the operator chose may be read: a regular file (a pipe, a device or a folder
// named there would stall the window that reads it) of at most `maxBytes`. Empty when it may,
// otherwise the reason, for the operator.
QString readableFileProblem(const QString& path, qint64 maxBytes);
