#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QString>
#include <QVariant>
#include <QVariantMap>

// Excel 97-2003 workbooks as an operator's Excel would save them, written by xls_fixture.py
// (python3-xlwt): each cell a text, or a number where the QVariant holds one (a phone typed as a
// number), or a formula with the result Excel stored for it, or an error value.
namespace XlsFixture {

using Rows = QList<QVariantList>;

// A formula cell, "=…", whose stored result is `result` (a text or a number).
inline QVariant formula(const QString& text, const QVariant& result)
{
    return QVariantMap{{QStringLiteral("formula"), text}, {QStringLiteral("result"), result}};
}

// A formula cell whose stored result is the error value of `code` (0x2A #N/A, 0x07 #DIV/0!).
inline QVariant formulaError(const QString& text, int code)
{
    return QVariantMap{{QStringLiteral("formula"), text}, {QStringLiteral("error"), code}};
}

// The error value of `code` typed into the cell.
inline QVariant error(int code) { return QVariantMap{{QStringLiteral("error"), code}}; }

// A text whose first `bold` characters are bold, in an RSTRING record.
inline QVariant rich(const QString& text, int bold)
{
    return QVariantMap{{QStringLiteral("rich"), text}, {QStringLiteral("bold"), bold}};
}

enum class Protection { None, Password };

// True when the workbook was written.
inline bool write(const QString& path, const Rows& rows, const QString& sheetName = QStringLiteral("Sayfa1"),
                  Protection protection = Protection::None)
{
    QJsonArray data;
    for (const QVariantList& row : rows) {
        QJsonArray cells;
        for (const QVariant& v : row)
            cells.append(QJsonValue::fromVariant(v));
        data.append(cells);
    }
    QStringList args{QStringLiteral(XLS_FIXTURE_SCRIPT), path, sheetName};
    if (protection == Protection::Password)
        args << QStringLiteral("protected");
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), args);
    if (!p.waitForStarted(10000))
        return false;
    p.write(QJsonDocument(data).toJson(QJsonDocument::Compact));
    p.closeWriteChannel();
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        qWarning("xls_fixture.py: %s", p.readAllStandardError().constData());
        return false;
    }
    return true;
}

} // namespace XlsFixture
