#include "Spreadsheet.h"

#include "Clock.h"
#include "Desktop.h"
#include "Messages.h"
#include "ProgressWindow.h"
#include "Settings.h"
#include "SlicedWork.h"
#include "TrText.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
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

// A workbook is written under a hidden name of this form until it is whole: ".disa-aktarim." and a
// new UUID's 32 hex digits, then ".part".
const QString PartialPrefix = QStringLiteral(".disa-aktarim.");
const QString PartialSuffix = QStringLiteral(".part");

// A workbook an export killed half-way left under its hidden name: nothing else removes it.
void removeLeftovers(const QString& folder)
{
    static const QRegularExpression own(
        QStringLiteral("^%1[0-9a-f]{32}%2$")
            .arg(QRegularExpression::escape(PartialPrefix), QRegularExpression::escape(PartialSuffix)));
    const QDir dir(folder);
    for (const QString& name :
         dir.entryList({PartialPrefix + QLatin1Char('*') + PartialSuffix}, QDir::Files | QDir::Hidden | QDir::System))
        if (own.match(name).hasMatch())
            QFile::remove(dir.filePath(name));
}

QString lxwText(lxw_error e)
{
    if (e == LXW_ERROR_CREATING_XLSX_FILE || e == LXW_ERROR_CREATING_TMPFILE || e == LXW_ERROR_ZIP_FILE_OPERATION)
        return QStringLiteral("dosya oluşturulamadı; klasöre yazma izni olmayabilir ya da disk dolu olabilir");
    return QString::fromUtf8(lxw_strerror(e));
}

void tell(const QString& error)
{
    Messages::show(QStringLiteral("Excel dosyası kaydedilemedi: %1").arg(error), Messages::DefaultCaption,
                   Messages::Icon::Warning);
}

} // namespace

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

Writer::Writer() : m_folder(exportFolder())
{
    if (m_folder.isEmpty() || !QDir().mkpath(m_folder) || !QFileInfo(m_folder).isDir()) {
        m_error = QStringLiteral("\"%1\" klasörü oluşturulamadı.").arg(m_folder);
        return;
    }
    // Written under a hidden name first: a workbook cut short is never left under its real name.
    // One export runs at a time, so any other such name in the folder is a killed export's.
    removeLeftovers(m_folder);
    m_partial = QDir(m_folder).filePath(PartialPrefix + QUuid::createUuid().toString(QUuid::Id128) + PartialSuffix);
    // Each row goes to a passing file as soon as the next one begins: memory holds one row.
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    m_book = workbook_new_opt(QFile::encodeName(m_partial).constData(), &options);
    if (m_book)
        m_sheet = workbook_add_worksheet(m_book, "Sayfa1");
    if (!m_sheet) {
        m_error = QStringLiteral("\"%1\" klasörüne yazılamadı.").arg(m_folder);
        return;
    }
    m_number = workbook_add_format(m_book);
    format_set_num_format(m_number, NumberFormat.toUtf8().constData());
    m_whole = workbook_add_format(m_book);
    format_set_num_format(m_whole, WholeFormat.toUtf8().constData());
    m_moment = workbook_add_format(m_book);
    format_set_num_format(m_moment, MomentFormat.toUtf8().constData());
}

Writer::~Writer()
{
    if (m_book && !m_closed)
        lxw_workbook_free(m_book);
    if (!m_partial.isEmpty())
        QFile::remove(m_partial);
}

void Writer::fail(int lxwError)
{
    if (m_error.isEmpty() && lxwError != LXW_NO_ERROR)
        m_error = QStringLiteral("\"%1\" klasörüne yazılamadı (%2).").arg(m_folder, lxwText(lxw_error(lxwError)));
}

bool Writer::cell(int row, int column)
{
    // A row before the last one written can no longer reach the file: that is a fault, not a gap.
    return ok() && !m_closed && row >= 1 && column >= 1;
}

void Writer::widen(int column, const QString& shown)
{
    if (m_widths.size() < column)
        m_widths.resize(column, 0.0);
    m_widths[column - 1] = std::max(m_widths[column - 1], textWidth(shown));
}

void Writer::setText(int row, int column, const QString& text)
{
    if (!cell(row, column) || text.isEmpty())
        return;
    fail(
        worksheet_write_string(m_sheet, lxw_row_t(row - 1), lxw_col_t(column - 1), text.toUtf8().constData(), nullptr));
    widen(column, text);
}

void Writer::setNumber(int row, int column, Money value)
{
    if (!cell(row, column))
        return;
    fail(worksheet_write_number(m_sheet, lxw_row_t(row - 1), lxw_col_t(column - 1),
                                double(value.units()) / Money::Scale, m_number));
    widen(column, value.toText());
}

void Writer::setWhole(int row, int column, qint64 value)
{
    if (!cell(row, column))
        return;
    fail(worksheet_write_number(m_sheet, lxw_row_t(row - 1), lxw_col_t(column - 1), double(value), m_whole));
    widen(column, QString::number(value));
}

void Writer::setWholeText(int row, int column, const QString& text)
{
    // Only what reads back as the same number: no blanks, signs or leading zeros are lost.
    bool whole = false;
    const qint64 value = text.toLongLong(&whole);
    // A double holds every whole number up to 2^53 exactly.
    if (whole && QString::number(value) == text && value >= 0 && value < (qint64(1) << 53))
        setWhole(row, column, value);
    else
        setText(row, column, text);
}

void Writer::setMoment(int row, int column, const QDateTime& moment)
{
    if (!cell(row, column) || !moment.isValid())
        return;
    double serial = 0;
    const QString shown = TrText::dateTimeText(moment);
    if (asSerial(moment, serial))
        fail(worksheet_write_number(m_sheet, lxw_row_t(row - 1), lxw_col_t(column - 1), serial, m_moment));
    else
        fail(worksheet_write_string(m_sheet, lxw_row_t(row - 1), lxw_col_t(column - 1), shown.toUtf8().constData(),
                                    nullptr));
    widen(column, shown);
}

bool Writer::close()
{
    if (!m_book || m_closed)
        return false;
    if (ok()) {
        for (int i = 0; i < m_widths.size(); ++i)
            fail(worksheet_set_column(m_sheet, lxw_col_t(i), lxw_col_t(i),
                                      std::clamp(m_widths[i] + Padding, MinimumWidth, MaximumWidth), nullptr));
    }
    if (!ok()) {
        lxw_workbook_free(m_book);
        m_book = nullptr;
        return false;
    }
    // Closing writes the file and frees the workbook.
    m_closed = true;
    fail(workbook_close(m_book));
    m_book = nullptr;
    return ok();
}

QString Writer::publish(const QString& what)
{
    if (!m_closed || !ok())
        return QString();
    // A name taken meanwhile is passed over: rename never replaces an existing file.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString target = freeFileName(m_folder, what, Clock::now());
        if (QFile::rename(m_partial, target)) {
            m_partial.clear();
            return target;
        }
        if (!QFileInfo::exists(target))
            break;
    }
    m_error = QStringLiteral("\"%1\" klasörüne yazılamadı.").arg(m_folder);
    return QString();
}

Written write(const Export& job)
{
    Written out;
    Writer w;
    while (w.ok() && job.step(w)) {
    }
    if (w.close())
        out.path = w.publish(job.what);
    out.error = w.error();
    return out;
}

bool exportAndOpen(const Export& job, QWidget* window)
{
    Writer w;
    if (!w.ok()) {
        tell(w.error());
        return false;
    }
    ProgressWindow progress(QStringLiteral("ExportProgress"), QStringLiteral("Excel dosyası hazırlanıyor..."),
                            ProgressWindow::Modality::Modal, window);
    progress.show();

    // The rows, a slice at a time between the events.
    qint64 done = 0;
    SlicedWork rows(
        [&] {
            const bool more = job.step(w);
            ++done;
            return more && w.ok();
        },
        [&] { progress.setSteps(done, job.steps); });
    QEventLoop loop;
    bool cancelled = false;
    bool writing = true;
    QObject::connect(&progress, &QProgressDialog::canceled, &loop, [&] {
        cancelled = true;
        // The file being packed is waited for; rows being written stop at once.
        if (writing)
            rows.stop();
    });
    rows.run();
    writing = false;
    if (cancelled)
        return false;

    // Packing the file takes a while for a long list: on a thread of its own.
    bool closed = false;
    if (w.ok()) {
        progress.setBusy(QStringLiteral("Excel dosyası kaydediliyor..."));
        QThread* packer = QThread::create([&w, &closed] { closed = w.close(); });
        QObject::connect(packer, &QThread::finished, &loop, &QEventLoop::quit);
        packer->start();
        loop.exec();
        packer->wait();
        delete packer;
    }
    // Closing the progress counts as "VAZGEÇ" to it: what was pressed is known by now.
    QObject::disconnect(&progress, nullptr, &loop, nullptr);
    progress.close();
    if (cancelled)
        return false;
    const QString path = closed ? w.publish(job.what) : QString();
    if (path.isEmpty()) {
        tell(w.error());
        return false;
    }
    if (!Desktop::openFile(path))
        Messages::show(QStringLiteral("Excel dosyası kaydedildi, ancak açacak bir program bulunamadı:\n%1")
                           .arg(QDir::toNativeSeparators(path)),
                       Messages::DefaultCaption, Messages::Icon::Warning);
    return true;
}

} // namespace Spreadsheet
