#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QStringList>

// A workbook as a spreadsheet program reads it (openpyxl): "row,column kind value [format]" per
// cell holding a value, the kind being text, number or date, the format given for numbers and
// dates; and the column widths.
struct Workbook
{
    QStringList cells;
    QMap<QString, double> widths;
    QString error;
};

// `lastRows` > 0 reads only the first two rows and the last `lastRows` ones of a long sheet.
inline Workbook readWorkbook(const QString& path, int lastRows = 0)
{
    static const char* script = R"(
import json, sys, openpyxl
last = int(sys.argv[2])
wb = openpyxl.load_workbook(sys.argv[1], read_only=last > 0)
ws = wb.worksheets[0]
rows = list(ws.iter_rows()) if last == 0 else None
if rows is None:
    rows, tail = [], []
    for i, row in enumerate(ws.iter_rows()):
        if i < 2:
            rows.append(row)
        else:
            tail = (tail + [row])[-last:]
    rows += tail
cells = []
for row in rows:
    for c in row:
        if c.value is None:
            continue
        if c.is_date:
            kind, value = 'date', c.value.strftime('%d.%m.%Y %H:%M:%S')
        elif isinstance(c.value, (int, float)):
            kind, value = 'number', repr(c.value)
        else:
            kind, value = 'text', c.value
        fmt = '' if kind == 'text' else ' [' + c.number_format + ']'
        cells.append('%d,%d %s %s%s' % (c.row, c.column, kind, value, fmt))
widths = {} if last else {k: d.width for k, d in ws.column_dimensions.items()}
print(json.dumps({'cells': cells, 'widths': widths}, ensure_ascii=False))
)";
    Workbook out;
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"), QString::fromUtf8(script), path, QString::number(lastRows)});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        out.error = QString::fromUtf8(p.readAllStandardError());
        return out;
    }
    const QJsonObject o = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    for (const QJsonValue& v : o.value(QStringLiteral("cells")).toArray())
        out.cells << v.toString();
    const QJsonObject w = o.value(QStringLiteral("widths")).toObject();
    for (auto it = w.begin(); it != w.end(); ++it)
        out.widths.insert(it.key(), it.value().toDouble());
    return out;
}
