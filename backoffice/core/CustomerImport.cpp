#include "CustomerImport.h"

#include "CustomerPhone.h"
#include "DataError.h"
#include "Database.h"
#include "Money.h"
#include "ReadableFile.h"
#include "RowsWrite.h"
#include "StoredText.h"
#include "WorkAside.h"
#include "XlsCells.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

#include <freexl.h>

#include <algorithm>
#include <atomic>
#include <bit>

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
    case FREEXL_CELL_INT: return QString::number(cell.value.int_value);
    case FREEXL_CELL_DOUBLE: return XlsCells::numberText(cell.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME: return QString::fromUtf8(cell.value.text_value);
    default: return QString();
    }
}

const QString Protected =
    QStringLiteral("Çalışma kitabı parola ile korunuyor; okunamadı. Lütfen Excel'de parolasını kaldırıp "
                   "yeniden kaydediniz.");
const QString OlderFormat =
    QStringLiteral("Çalışma kitabı eski Excel 5.0/95 biçiminde; okunamadı. Lütfen Excel 97-2003 (.xls) "
                   "biçiminde kaydedip yeniden deneyiniz.");

QString noSheet() { return QStringLiteral("Çalışma kitabında \"%1\" adlı sayfa yok.").arg(SheetName); }

// The sheet as the records give it; FreeXL fills in a cell they hold nothing for.
Sheet fromRecords(const XlsCells::Records& records, const void* book)
{
    Sheet sheet;
    const quint32 width = std::max<quint32>(records.columns, 2);
    unsigned int freexlRows = 0;
    unsigned short freexlColumns = 0;
    if (book && freexl_worksheet_dimensions(book, &freexlRows, &freexlColumns) != FREEXL_OK)
        book = nullptr;
    for (quint32 r = 0; r < records.rows; ++r) {
        QStringList texts;
        const int index = int(sheet.rows.size());
        for (quint32 c = 0; c < width; ++c) {
            const XlsCells::Cell cell{r, c};
            QString text = records.texts.value(cell);
            FreeXL_CellValue value;
            if (!records.texts.contains(cell) && book && r < freexlRows && c < freexlColumns &&
                freexl_get_cell_value(book, r, static_cast<unsigned short>(c), &value) == FREEXL_OK)
                text = cellText(value);
            // The name and the phone as the customer's columns keep them (one line, nothing invisible),
            // so the rows are checked and matched by what is stored. U+0000 is left to `cut`.
            texts << (c == 0   ? StoredText::inForm(text, TextForm::Name)
                      : c == 1 ? StoredText::inForm(text, TextForm::Code)
                               : text);
            if (r == 0)
                continue;
            const QPair<int, int> at{index, int(c)};
            if (records.cellsWithNul.contains(cell))
                sheet.cut.insert(index);
            if (records.numbers.contains(cell))
                sheet.numbers.insert(at);
            if (records.dates.contains(cell) || records.booleans.contains(cell))
                sheet.notTexts.insert(at);
            if (records.formulas.contains(cell))
                sheet.formulas.insert(at);
            if (records.unknown.contains(cell))
                sheet.unknown.insert(at);
            if (const auto error = records.errors.constFind(cell); error != records.errors.constEnd())
                sheet.errors.insert(at, error.value());
        }
        if (r == 0)
            sheet.headings = texts;
        else
            sheet.rows << texts;
    }
    return sheet;
}

ReadResult readWorkbook(const QString& path)
{
    ReadResult out;
    // FreeXL reads the whole file as it opens it: a pipe would hold the window for good.
    if (!QFileInfo::exists(path)) {
        out.error = QStringLiteral("Excel dosyası açılamadı.");
        return out;
    }
    if (const QString problem = readableFileProblem(path, MaxWorkbookBytes); !problem.isEmpty()) {
        out.error = problem;
        return out;
    }
    // The records are followed first: a file whose structure runs past itself or past what the
    // format allows never reaches FreeXL. They also tell what FreeXL cannot: a protected
    // workbook, formula results, texts that hold U+0000, dates, and every cell where FreeXL
    // gives up on the workbook.
    XlsCells::Records records;
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            out.error = QStringLiteral("Excel dosyası açılamadı.");
            return out;
        }
        records = XlsCells::scan(file.read(MaxWorkbookBytes), SheetName);
    }
    if (records.passwordProtected) {
        out.error = Protected;
        return out;
    }
    if (records.olderFormat) {
        out.error = OlderFormat;
        return out;
    }
    if (!records.read || records.damaged) {
        out.error = DamagedText;
        return out;
    }
    if (!records.sheetFound) {
        out.error = noSheet();
        return out;
    }
    Workbook book;
    const int opened = book.open(path);
    if (opened == FREEXL_INSUFFICIENT_MEMORY) {
        out.error = QStringLiteral("Excel dosyası için bellek yetmedi.");
        return out;
    }
    unsigned int sheets = 0;
    int found = -1;
    if (opened == FREEXL_OK && book.handle() &&
        freexl_get_info(book.handle(), FREEXL_BIFF_SHEET_COUNT, &sheets) == FREEXL_OK) {
        for (unsigned int i = 0; i < sheets && found < 0; ++i) {
            const char* name = nullptr;
            if (freexl_get_worksheet_name(book.handle(), static_cast<unsigned short>(i), &name) == FREEXL_OK && name &&
                XlsCells::sameSheetName(QString::fromUtf8(name), SheetName))
                found = int(i);
        }
    }
    const bool selected =
        found >= 0 && freexl_select_active_worksheet(book.handle(), static_cast<unsigned short>(found)) == FREEXL_OK;
    out.sheet = fromRecords(records, selected ? book.handle() : nullptr);
    return out;
}

} // namespace

ReadResult read(const QString& path)
{
    // Nothing a damaged file makes the reader throw (memory above all) may leave it.
    try {
        return readWorkbook(path);
    } catch (...) {
    }
    ReadResult out;
    out.error = DamagedText;
    return out;
}

Refusal firstRefusal(const Sheet& sheet)
{
    for (int i = 0; i < sheet.rows.size(); ++i) {
        const QStringList& row = sheet.rows.at(i);
        const QString name = row.value(0);
        const QString phone = row.value(1);
        if (sheet.unknown.contains({i, 0}))
            return {RowCheck::NoResult, i, 0};
        if (sheet.notTexts.contains({i, 0}))
            return {RowCheck::NotText, i};
        if (sheet.errors.contains({i, 0}))
            return {RowCheck::ErrorValue, i, 0};
        if (name.isEmpty())
            return {RowCheck::EmptyName, i};
        if (sheet.unknown.contains({i, 1}))
            return {RowCheck::NoResult, i, 1};
        if (sheet.errors.contains({i, 1}))
            return {RowCheck::ErrorValue, i, 1};
        switch (CustomerPhone::check(phone)) {
        case CustomerPhone::Problem::None: break;
        case CustomerPhone::Problem::Empty: return {RowCheck::EmptyPhone, i};
        case CustomerPhone::Problem::Length: return {RowCheck::PhoneLength, i};
        case CustomerPhone::Problem::Prefix: return {RowCheck::PhonePrefix, i};
        }
    }
    return {};
}

RowCheck check(const Sheet& sheet) { return firstRefusal(sheet).check; }

QString refusalText(const Sheet& sheet, const Refusal& refusal)
{
    QString text;
    switch (refusal.check) {
    case RowCheck::EmptyName:
        text = QStringLiteral(
            "Müşteri Adı Soyadı Boş Satırlar mevcut Lütfen Excel dosyanızı kontrol edip tekrar deneyiniz.");
        break;
    case RowCheck::EmptyPhone:
        text = QStringLiteral(
            "Telefon Numarası Boş Satırlar mevcut Lütfen Excel dosyanızı kontrol edip tekrar deneyiniz.");
        break;
    case RowCheck::PhoneLength:
        text = QStringLiteral(
            "Telefon Numarası 11 haneli olamayan Satırlar mevcut Lütfen Excel dosyanızı kontrol edip tekrar deneyiniz.");
        break;
    case RowCheck::PhonePrefix:
        text = QStringLiteral(
            "Telefon Numarası 05 ile başlamayan Satırlar mevcut Lütfen Excel dosyanızı kontrol edip tekrar deneyiniz.");
        break;
    case RowCheck::NotText:
        return QStringLiteral("Müşteri Adı Soyadı metin olmayan Satırlar mevcut Lütfen Excel dosyanızı kontrol edip "
                              "tekrar deneyiniz.\nSatır %1: ad soyad bir tarih, saat ya da DOĞRU/YANLIŞ değeri; adı "
                              "metin olarak yazınız.")
            .arg(sheetRow(refusal.index));
    case RowCheck::NoResult:
        return QStringLiteral("%1 formülle yazılmış, sonucu okunamayan Satırlar mevcut Lütfen Excel dosyanızı kontrol "
                              "edip tekrar deneyiniz.\nSatır %2: formül; sonucu dosyada kayıtlı değil — hücreleri "
                              "kopyalayıp 'yalnızca değer' olarak yapıştırıp kaydedin.")
            .arg(refusal.column == 0 ? QStringLiteral("Müşteri Adı Soyadı") : QStringLiteral("Telefon Numarası"))
            .arg(sheetRow(refusal.index));
    case RowCheck::ErrorValue: {
        const QString name = sheet.errors.value({refusal.index, refusal.column});
        return QStringLiteral("%1 hata değeri olan Satırlar mevcut Lütfen Excel dosyanızı kontrol edip tekrar "
                              "deneyiniz.\nSatır %2: hücrede %3hata değeri var; formülü düzeltip ya da değeri "
                              "yazıp kaydediniz.")
            .arg(refusal.column == 0 ? QStringLiteral("Müşteri Adı Soyadı") : QStringLiteral("Telefon Numarası"))
            .arg(sheetRow(refusal.index))
            .arg(name.isEmpty() ? QString() : name + QLatin1Char(' '));
    }
    case RowCheck::Valid: return QString();
    }
    text += QStringLiteral("\nSatır %1").arg(sheetRow(refusal.index));
    const bool phoneCheck = refusal.check == RowCheck::PhoneLength || refusal.check == RowCheck::PhonePrefix;
    const QPair<int, int> phone{refusal.index, 1};
    if (phoneCheck && sheet.numbers.contains(phone) && sheet.formulas.contains(phone))
        text += QStringLiteral(": telefon bir formülün sayı sonucu, baştaki 0 eksik.");
    else if (phoneCheck && sheet.numbers.contains(phone))
        text += QStringLiteral(": telefon sayı olarak yazılmış, baştaki 0 eksik. Telefon sütununu Metin "
                               "biçimine çevirip numarayı 0 ile yazınız.");
    else
        text += QLatin1Char('.');
    return text;
}

QString problemsText(const ImportResult& result)
{
    QString text = QStringLiteral("Kaydedilirken Sorun Yaşanan : ") + QString::number(result.problems);
    for (const ImportResult::Problem& p : result.firstProblems)
        text += QStringLiteral("\nSatır %1: %2").arg(sheetRow(p.index)).arg(p.reason);
    if (const int more = result.problems - int(result.firstProblems.size()); more > 0)
        text += QStringLiteral("\n… ve %1 satır daha.").arg(more);
    return text;
}

QString resultText(const ImportResult& result)
{
    // Rows that could not be saved are never reported as a success.
    QString text = result.problems == 0 ? QStringLiteral("İşleminiz Başarılı bir şekilde gerçekleştirilmiştir.\n")
                                        : QStringLiteral("İşleminiz tamamlandı, ancak bazı satırlar kaydedilemedi.\n");
    text += problemsText(result);
    text += QStringLiteral("\nEklenen : %1\nGüncellenen : %2").arg(result.added).arg(result.renamed);
    if (result.samePhoneRows == 0)
        return text;
    text += QStringLiteral("\nAynı telefonlu satırlar : %1").arg(result.samePhoneRows);
    for (const ImportResult::SamePhone& same : result.firstSamePhones)
        text += QStringLiteral("\nSatır %1: telefonu (%2) Satır %3 ile aynı; müşteri bu satırın adını aldı.")
                    .arg(sheetRow(same.index))
                    .arg(same.phone)
                    .arg(sheetRow(same.first));
    if (const int more = result.samePhoneRows - int(result.firstSamePhones.size()); more > 0)
        text += QStringLiteral("\n… ve %1 satır daha.").arg(more);
    return text;
}

namespace {

// Customers read in one step, before the rows are written: a few milliseconds' worth.
constexpr int CustomersPerStep = 2000;

void problem(ImportResult& result, int index, const QString& reason)
{
    ++result.problems;
    if (result.firstProblems.size() < ProblemsNamed)
        result.firstProblems.append({index, reason});
}

} // namespace

ImportResult importRows(Database& db, const Sheet& sheet)
{
    ImportRun run(db, sheet);
    return run.finish();
}

struct ImportRun::Open
{
    explicit Open(Database& db)
        : all(db), add(db, Customers, {Name, Phone, QStringLiteral("ToplamBorc")}, false),
          rename(db, Customers, {Name}, true)
    {
    }
    // The customers by phone are read once, a part at a time in the order of their numbers: the
    // first by number answers for its phone. False once every customer is read.
    bool readCustomers(Database& db, int count)
    {
        if (allRead)
            return false;
        QSqlQuery q = db.select(QStringLiteral("SELECT \"MusteriNo\", \"TelefonNumarasi\", \"AdiSoyadi\" FROM "
                                               "\"Musteriler\" WHERE \"MusteriNo\" > ? AND \"TelefonNumarasi\" IS "
                                               "NOT NULL ORDER BY \"MusteriNo\" LIMIT ?"),
                                {readUpTo, count});
        int read = 0;
        while (q.next()) {
            ++read;
            readUpTo = q.value(0).toLongLong();
            const QString phone = q.value(1).toString();
            if (!customers.contains(phone))
                customers.insert(phone, {readUpTo, q.value(2).toString()});
        }
        allRead = read < count;
        return !allRead;
    }
    Transaction all;
    // A step's rows are written together at its end, the customers' triggers running once for
    // all of them.
    RowsWrite add;
    RowsWrite rename;
    struct Customer
    {
        qint64 number = 0; // 0: added by this import, its number not looked up yet
        QString name;
    };
    QHash<QString, Customer> customers; // by phone, kept up with the rows written
    QHash<QString, int> rows;           // phone → the first sheet row that holds it
    QList<QVariantList> adds;           // this step's new customers
    QHash<QString, int> addAt;          // phone → index into `adds`
    QList<QVariantList> renames;        // this step's renames: number, name
    QHash<qint64, int> renameAt;        // number → index into `renames`
    qint64 readUpTo = 0;                // the last customer number read
    bool allRead = false;
};

ImportRun::ImportRun(Database& db, const Sheet& sheet) : m_db(db), m_sheet(sheet), m_open(new Open(db)) {}

ImportRun::~ImportRun() { cancel(); }

void ImportRun::write(int index)
{
    Open& o = *m_open;
    const QStringList& row = m_sheet.rows.at(index);
    const QString name = row.value(0);
    const QString phone = row.value(1);
    if (const auto earlier = o.rows.constFind(phone); earlier != o.rows.constEnd()) {
        ++m_result.samePhoneRows;
        if (m_result.firstSamePhones.size() < ProblemsNamed)
            m_result.firstSamePhones.append({earlier.value(), index, phone});
    } else {
        o.rows.insert(phone, index);
    }
    // A row the table would refuse is counted and changes nothing; the rows around it go on.
    try {
        o.add.check({name, phone, QVariant::fromValue(Money())});
    } catch (const DataError& e) {
        problem(m_result, index, e.message());
        return;
    }
    const auto found = o.customers.find(phone);
    if (found == o.customers.end()) {
        o.customers.insert(phone, {0, name});
        o.addAt.insert(phone, int(o.adds.size()));
        o.adds.append({name, phone, QVariant::fromValue(Money())});
        ++m_result.added;
        return;
    }
    ++m_result.renamed;
    // The customer's phone is the row's already: only the name changes, and a name that stays
    // as it is needs no write.
    if (found->name == name)
        return;
    found->name = name;
    if (const auto pending = o.addAt.constFind(phone); pending != o.addAt.constEnd()) {
        o.adds[pending.value()][0] = name;
        return;
    }
    if (found->number == 0)
        found->number = m_db.scalar(QStringLiteral("SELECT \"MusteriNo\" FROM \"Musteriler\" WHERE "
                                                   "\"TelefonNumarasi\" = ? ORDER BY \"MusteriNo\" LIMIT 1"),
                                    {phone})
                            .toLongLong();
    if (const auto pending = o.renameAt.constFind(found->number); pending != o.renameAt.constEnd()) {
        o.renames[pending.value()][1] = name;
        return;
    }
    o.renameAt.insert(found->number, int(o.renames.size()));
    o.renames.append({found->number, name});
}

bool ImportRun::step(int rows)
{
    if (!m_open)
        return false;
    while (m_open->readCustomers(m_db, CustomersPerStep)) {
    }
    for (int i = 0; i < rows && m_next < total(); ++i, ++m_next) {
        if (m_sheet.cut.contains(m_next))
            problem(m_result, m_next, QStringLiteral("hücredeki metin okunamayan bir karakter (U+0000) içeriyor."));
        else
            write(m_next);
    }
    Open& o = *m_open;
    o.add.run(o.adds);
    o.rename.run(o.renames);
    o.adds.clear();
    o.addAt.clear();
    o.renames.clear();
    o.renameAt.clear();
    return m_next < total();
}

bool ImportRun::stepFor(int ms)
{
    // The first step is a few rows, to see what a row takes. A power of two, so that the batch
    // statements are prepared for a few sizes only.
    if (m_open && m_open->readCustomers(m_db, CustomersPerStep))
        return true;
    int rows = 8;
    if (m_nsPerRow > 0) {
        const qint64 fit = std::clamp<qint64>(qint64(ms) * 1000000 / m_nsPerRow, 1, RowsPerStep);
        rows = int(std::bit_floor(quint64(fit)));
    }
    const int before = m_next;
    QElapsedTimer took;
    took.start();
    const bool more = step(rows);
    if (m_next > before)
        m_nsPerRow = std::max<qint64>(1, took.nsecsElapsed() / (m_next - before));
    return more;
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

std::optional<ImportResult> importAside(Database& db, const Sheet& sheet, const std::function<bool(int done)>& turn)
{
    const Database::Beside where = db.beside();
    std::atomic<int> done{0};
    std::atomic<bool> stop{false};
    std::optional<ImportResult> result;
    WorkAside::run(
        [&] {
            const std::unique_ptr<Database> own = Database::openBeside(where);
            ImportRun run(*own, sheet);
            while (!stop.load() && run.stepFor(WorkAside::TurnMs))
                done.store(run.done());
            if (stop.load())
                return;
            done.store(run.total());
            result = run.finish();
        },
        [&] {
            if (!turn(done.load()))
                stop.store(true);
        });
    // The rows came in through the other connection: what this one's lists keep is read again.
    if (result)
        db.touchAll();
    return result;
}

} // namespace CustomerImport
