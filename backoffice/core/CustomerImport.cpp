#include "CustomerImport.h"

#include "DataError.h"
#include "Database.h"
#include "CustomerPhone.h"
#include "TrText.h"
#include "Money.h"
#include "ReadableFile.h"
#include "XlsCells.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

#include <freexl.h>

#include <cmath>

namespace CustomerImport {

namespace {

const QString Customers = QStringLiteral("Musteriler");
const QString Name = QStringLiteral("AdiSoyadi");
const QString Phone = QStringLiteral("TelefonNumarasi");

// Closes the workbook on every way out, so that a failed load leaves nothing open.
class Workbook
{
public:
    ~Workbook()
    {
        if (m_handle)
            freexl_close(m_handle);
    }
    int open(const QString& path) { return freexl_open(QFile::encodeName(path).constData(), &m_handle); }
    const void* handle() const { return m_handle; }

private:
    const void* m_handle = nullptr;
};

QString cellText(const FreeXL_CellValue& cell)
{
    switch (cell.type) {
    case FREEXL_CELL_INT:
        return QString::number(cell.value.int_value);
    case FREEXL_CELL_DOUBLE: {
        const double d = cell.value.double_value;
        // A whole number is read as its digits (5321234567, not 5.32123e+09).
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15)
            return QString::number(static_cast<qint64>(d));
        return QString::number(d, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
    }
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        return QString::fromUtf8(cell.value.text_value);
    default:
        return QString();
    }
}

QString freexlError(int code)
{
    switch (code) {
    case FREEXL_FILE_NOT_FOUND: return QStringLiteral("Excel dosyası açılamadı.");
    case FREEXL_INSUFFICIENT_MEMORY: return QStringLiteral("Excel dosyası için bellek yetmedi.");
    default:
        return QStringLiteral("Dosya bir Excel 97-2003 (.xls) çalışma kitabı değil ya da bozuk (FreeXL %1).").arg(code);
    }
}

} // namespace

ReadResult read(const QString& path)
{
    ReadResult out;
    // FreeXL reads the whole file as it opens it: a pipe would hold the window for good. A missing
    // file is FreeXL's to report.
    if (const QString problem = QFileInfo::exists(path) ? readableFileProblem(path, MaxWorkbookBytes) : QString();
        !problem.isEmpty()) {
        out.error = problem;
        return out;
    }
    Workbook book;
    const int opened = book.open(path);
    if (opened != FREEXL_OK) {
        out.error = freexlError(opened);
        return out;
    }
    unsigned int sheets = 0;
    if (freexl_get_info(book.handle(), FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK) {
        out.error = freexlError(FREEXL_BIFF_WORKBOOK_NOT_FOUND);
        return out;
    }
    int found = -1;
    for (unsigned int i = 0; i < sheets && found < 0; ++i) {
        const char* name = nullptr;
        if (freexl_get_worksheet_name(book.handle(), static_cast<unsigned short>(i), &name) == FREEXL_OK && name &&
            QString::fromUtf8(name) == SheetName)
            found = int(i);
    }
    if (found < 0) {
        out.error = QStringLiteral("Çalışma kitabında \"%1\" adlı sayfa yok.").arg(SheetName);
        return out;
    }
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_select_active_worksheet(book.handle(), static_cast<unsigned short>(found)) != FREEXL_OK ||
        freexl_worksheet_dimensions(book.handle(), &rows, &columns) != FREEXL_OK) {
        out.error = freexlError(FREEXL_BIFF_ILLEGAL_SHEET_INDEX);
        return out;
    }
    // FreeXL ends a text at U+0000: the workbook's own records tell which cells hold more.
    XlsCells::Strings strings;
    {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            strings = XlsCells::scan(file.read(MaxWorkbookBytes), SheetName);
    }
    // The first two columns are always there to be read, even on a sheet narrower than that.
    const unsigned short width = std::max<unsigned short>(columns, 2);
    Sheet sheet;
    for (unsigned int r = 0; r < rows; ++r) {
        QStringList texts;
        for (unsigned short c = 0; c < width; ++c) {
            FreeXL_CellValue cell;
            if (c < columns && freexl_get_cell_value(book.handle(), r, c, &cell) == FREEXL_OK)
                texts << cellText(cell);
            else
                texts << QString();
            if (r > 0 && strings.cellsWithNul.contains({r, c}))
                sheet.cut.insert(int(sheet.rows.size()));
        }
        if (r == 0)
            sheet.headings = texts;
        else
            sheet.rows << texts;
    }
    out.sheet = sheet;
    return out;
}

RowCheck check(const Sheet& sheet)
{
    for (const QStringList& row : sheet.rows) {
        const QString name = row.value(0);
        const QString phone = row.value(1);
        if (name.isEmpty())
            return RowCheck::EmptyName;
        switch (CustomerPhone::check(phone)) {
        case CustomerPhone::Problem::None: break;
        case CustomerPhone::Problem::Empty: return RowCheck::EmptyPhone;
        case CustomerPhone::Problem::Length: return RowCheck::PhoneLength;
        case CustomerPhone::Problem::Prefix: return RowCheck::PhonePrefix;
        }
    }
    return RowCheck::Valid;
}

namespace {

// One row by its phone, in a savepoint of its own: a row that fails is rolled back alone.
void importRow(Database& db, const QStringList& row, ImportResult& result)
{
    const Table& table = db.table(Customers);
    const QString name = row.value(0);
    const QString phone = row.value(1);
    try {
        Transaction one(db);
        QVariantList binds;
        const QString where = Filter().eq(Phone, phone).toSql(table, binds);
        QSqlQuery q = db.select(QStringLiteral("SELECT \"MusteriNo\" FROM \"Musteriler\" WHERE %1 "
                                               "ORDER BY \"MusteriNo\" LIMIT 1")
                                    .arg(where),
                                binds);
        if (q.next()) {
            db.update(Customers, {{Name, name}, {Phone, phone}},
                      Filter().eq(QStringLiteral("MusteriNo"), q.value(0).toLongLong()));
            one.commit();
            ++result.renamed;
        } else {
            db.insert(Customers, {{Name, name}, {Phone, phone}, {QStringLiteral("ToplamBorc"), QVariant::fromValue(Money())}});
            one.commit();
            ++result.added;
        }
    } catch (const DataError&) {
        ++result.problems;
    }
}

} // namespace

ImportResult importRows(Database& db, const Sheet& sheet)
{
    ImportRun run(db, sheet);
    return run.finish();
}

struct ImportRun::Open
{
    explicit Open(Database& db) : all(db) {}
    Transaction all;
};

ImportRun::ImportRun(Database& db, const Sheet& sheet) : m_db(db), m_sheet(sheet), m_open(new Open(db)) {}

ImportRun::~ImportRun() { cancel(); }

bool ImportRun::step(int rows)
{
    if (!m_open)
        return false;
    for (int i = 0; i < rows && m_next < total(); ++i, ++m_next) {
        if (m_sheet.cut.contains(m_next))
            ++m_result.problems;
        else
            importRow(m_db, m_sheet.rows.at(m_next), m_result);
    }
    return m_next < total();
}

ImportResult ImportRun::finish()
{
    if (!m_open)
        throw DataError(QStringLiteral("İçeri aktarma iptal edildi."));
    while (step(1000)) {
    }
    m_open->all.commit();
    delete m_open;
    m_open = nullptr;
    return m_result;
}

void ImportRun::cancel()
{
    // The transaction rolls back as it goes.
    delete m_open;
    m_open = nullptr;
}

} // namespace CustomerImport
