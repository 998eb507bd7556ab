#include "Spreadsheet.h"

#include "Clock.h"
#include "Desktop.h"
#include "Messages.h"
#include "Settings.h"
#include "TrText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUuid>

#include <xlsxwriter.h>

#include <algorithm>

namespace Spreadsheet {

namespace {

// The workbook counts days from 30.12.1899; before 01.03.1900 its calendar holds a day that
// never was, so earlier moments go in as text.
const QDate SerialEpoch(1899, 12, 30);
const QDate FirstSerialDate(1900, 3, 1);

bool asSerial(const QDateTime& moment, double& serial)
{
    if (moment.date() < FirstSerialDate)
        return false;
    serial = double(SerialEpoch.daysTo(moment.date())) + moment.time().msecsSinceStartOfDay() / 86400000.0;
    return true;
}

QString momentText(const QDateTime& moment) { return TrText::dateTimeText(moment); }

// What the cell shows, for the width of its column.
QString shownText(const Cell& c)
{
    switch (c.kind) {
    case Cell::Kind::Number: return c.number.toText();
    case Cell::Kind::Moment: return momentText(c.moment);
    case Cell::Kind::Text: break;
    }
    return c.text;
}

// Widths are counted in the width of a digit of the workbook's font; capitals are wider.
double textWidth(const QString& text)
{
    double widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        double w = 0;
        for (QChar ch : line) {
            const bool narrow = ch == QLatin1Char(' ') || ch == QLatin1Char('.') || ch == QLatin1Char(',');
            w += ch.isUpper() ? 1.3 : narrow ? 0.6 : 1.0;
        }
        widest = std::max(widest, w);
    }
    return widest;
}

constexpr double MinimumWidth = 8.43; // the workbook's own default
constexpr double MaximumWidth = 80;
constexpr double Padding = 2;

QString lxwText(lxw_error e)
{
    if (e == LXW_ERROR_CREATING_XLSX_FILE || e == LXW_ERROR_CREATING_TMPFILE)
        return QStringLiteral("dosya oluşturulamadı; klasöre yazma izni olmayabilir ya da disk dolu olabilir");
    return QString::fromUtf8(lxw_strerror(e));
}

} // namespace

void Sheet::setText(int row, int column, const QString& text)
{
    Cell c;
    c.text = text;
    m_cells.insert({row, column}, c);
}

void Sheet::setNumber(int row, int column, Money value)
{
    Cell c;
    c.kind = Cell::Kind::Number;
    c.number = value;
    m_cells.insert({row, column}, c);
}

void Sheet::setMoment(int row, int column, const QDateTime& moment)
{
    if (!moment.isValid()) {
        m_cells.remove({row, column});
        return;
    }
    Cell c;
    c.kind = Cell::Kind::Moment;
    c.moment = moment;
    m_cells.insert({row, column}, c);
}

const Cell* Sheet::cell(int row, int column) const
{
    const auto it = m_cells.constFind({row, column});
    return it == m_cells.constEnd() ? nullptr : &*it;
}

int Sheet::columnCount() const
{
    int n = 0;
    for (auto it = m_cells.constBegin(); it != m_cells.constEnd(); ++it)
        n = std::max(n, it.key().second);
    return n;
}

QList<double> Sheet::columnWidths() const
{
    QList<double> widths(columnCount(), 0.0);
    for (auto it = m_cells.constBegin(); it != m_cells.constEnd(); ++it) {
        double& w = widths[it.key().second - 1];
        w = std::max(w, textWidth(shownText(*it)));
    }
    for (double& w : widths)
        w = std::clamp(w + Padding, MinimumWidth, MaximumWidth);
    return widths;
}

QString exportFolder()
{
    const QString folder = Settings::read(Ayar::DisaAktarmaKlasoru).trimmed();
    if (!folder.isEmpty())
        return QDir::cleanPath(QDir::current().absoluteFilePath(folder));
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString freeFileName(const QString& folder, const QString& what, const QDateTime& moment)
{
    const QString base = QStringLiteral("%1 %2").arg(what, moment.toString(QStringLiteral("dd.MM.yyyy HH.mm.ss")));
    const QDir dir(folder);
    QString path = dir.filePath(base + QStringLiteral(".xlsx"));
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = dir.filePath(QStringLiteral("%1 (%2).xlsx").arg(base).arg(n));
    return path;
}

Written write(const Sheet& sheet, const QString& what)
{
    Written out;
    const QString folder = exportFolder();
    if (folder.isEmpty() || !QDir().mkpath(folder) || !QFileInfo(folder).isDir()) {
        out.error = QStringLiteral("\"%1\" klasörü oluşturulamadı.").arg(folder);
        return out;
    }

    // Written under a hidden name first: a workbook cut short is never left under its real name.
    const QString partial =
        QDir(folder).filePath(QStringLiteral(".%1.%2.part").arg(what, QUuid::createUuid().toString(QUuid::Id128)));
    struct RemovePartial
    {
        QString path;
        ~RemovePartial() { QFile::remove(path); }
    } cleanup{partial};

    const QByteArray partialName = QFile::encodeName(partial);
    lxw_workbook* book = workbook_new(partialName.constData());
    if (!book) {
        out.error = QStringLiteral("\"%1\" klasörüne yazılamadı.").arg(folder);
        return out;
    }
    lxw_worksheet* ws = workbook_add_worksheet(book, "Sayfa1");
    lxw_format* number = workbook_add_format(book);
    format_set_num_format(number, NumberFormat.toUtf8().constData());
    lxw_format* moment = workbook_add_format(book);
    format_set_num_format(moment, MomentFormat.toUtf8().constData());

    lxw_error failed = LXW_NO_ERROR;
    auto check = [&failed](lxw_error e) {
        if (failed == LXW_NO_ERROR)
            failed = e;
    };
    for (auto it = sheet.cells().constBegin(); it != sheet.cells().constEnd(); ++it) {
        const lxw_row_t row = lxw_row_t(it.key().first - 1);
        const lxw_col_t col = lxw_col_t(it.key().second - 1);
        const Cell& c = *it;
        double serial = 0;
        switch (c.kind) {
        case Cell::Kind::Number:
            check(worksheet_write_number(ws, row, col, double(c.number.units()) / Money::Scale, number));
            break;
        case Cell::Kind::Moment:
            if (asSerial(c.moment, serial))
                check(worksheet_write_number(ws, row, col, serial, moment));
            else
                check(worksheet_write_string(ws, row, col, momentText(c.moment).toUtf8().constData(), nullptr));
            break;
        case Cell::Kind::Text:
            if (!c.text.isEmpty())
                check(worksheet_write_string(ws, row, col, c.text.toUtf8().constData(), nullptr));
            break;
        }
    }
    const QList<double> widths = sheet.columnWidths();
    for (int i = 0; i < widths.size(); ++i)
        check(worksheet_set_column(ws, lxw_col_t(i), lxw_col_t(i), widths[i], nullptr));
    // Closing writes the file and frees the workbook, also after a failed cell.
    const lxw_error closed = workbook_close(book);
    if (failed == LXW_NO_ERROR)
        failed = closed;
    if (failed != LXW_NO_ERROR) {
        out.error = QStringLiteral("\"%1\" klasörüne yazılamadı (%2).").arg(folder, lxwText(failed));
        return out;
    }

    // A name taken meanwhile is passed over: rename never replaces an existing file.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString target = freeFileName(folder, what, Clock::now());
        if (QFile::rename(partial, target)) {
            out.path = target;
            return out;
        }
        if (!QFileInfo::exists(target))
            break;
    }
    out.error = QStringLiteral("\"%1\" klasörüne yazılamadı.").arg(folder);
    return out;
}

bool exportAndOpen(const Sheet& sheet, const QString& what)
{
    const Written w = write(sheet, what);
    if (!w.ok()) {
        Messages::show(QStringLiteral("Excel dosyası kaydedilemedi: %1").arg(w.error), Messages::DefaultCaption,
                       Messages::Icon::Warning);
        return false;
    }
    if (!Desktop::openFile(w.path))
        Messages::show(QStringLiteral("Excel dosyası kaydedildi, ancak açacak bir program bulunamadı:\n%1")
                           .arg(QDir::toNativeSeparators(w.path)),
                       Messages::DefaultCaption, Messages::Icon::Warning);
    return true;
}

} // namespace Spreadsheet
