#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QString>
#include <QVariant>

// Excel 97-2003 workbooks as an operator's Excel would save them, written by python3-xlwt:
// each cell a text, or a number where the QVariant holds one (a phone typed as a number).
namespace XlsFixture {

using Rows = QList<QVariantList>;

// True when the workbook was written.
inline bool write(const QString& path, const Rows& rows, const QString& sheetName = QStringLiteral("Sayfa1"))
{
    QJsonArray data;
    for (const QVariantList& row : rows) {
        QJsonArray cells;
        for (const QVariant& v : row)
            cells.append(QJsonValue::fromVariant(v));
        data.append(cells);
    }
    static const char* const script =
        "import json, sys, xlwt\n"
        "book = xlwt.Workbook(encoding='utf-8')\n"
        "sheet = book.add_sheet(sys.argv[2])\n"
        "for r, row in enumerate(json.load(sys.stdin)):\n"
        "    for c, v in enumerate(row):\n"
        "        if v is not None:\n"
        "            sheet.write(r, c, v)\n"
        "book.save(sys.argv[1])\n";
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromLatin1(script), path, sheetName});
    if (!p.waitForStarted(10000))
        return false;
    p.write(QJsonDocument(data).toJson(QJsonDocument::Compact));
    p.closeWriteChannel();
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        qWarning("xlwt: %s", p.readAllStandardError().constData());
        return false;
    }
    return true;
}

} // namespace XlsFixture
