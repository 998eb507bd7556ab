/*
 * Reads one named sheet of a binary Excel workbook into texts and sets of cells by kind. Compound
 * takes the workbook stream out of its container, scan reads the workbook's globals from it,
 * readSheet collects a sheet's records, and Evaluator works out formulas whose stored result may
 * stand for something else. Positions, string indexes and sheet indexes from the globals are
 * needed to read the cells, so the globals come first. Damage found on the way is remembered in
 * flags, and scan stops on them before it hands out cells.
 */
#include "XlsCells.h"

#include "TrText.h"

#include <QRegularExpression>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <vector>

namespace XlsCells {

namespace {

// Sector numbers are compared with < against this value, so the one value above it ends a chain as
// well.
constexpr quint32 EndOfChain = 0xFFFFFFFE;

// Does not check the length: the caller makes sure that two bytes are there from `at`.
quint16 u16(const QByteArray& b, qsizetype at)
{
    return qFromLittleEndian<quint16>(reinterpret_cast<const uchar*>(b.constData() + at));
}
// As with u16, the caller makes sure of the length, here four bytes.
quint32 u32(const QByteArray& b, qsizetype at)
{
    return qFromLittleEndian<quint32>(reinterpret_cast<const uchar*>(b.constData() + at));
}

// The compound file around the workbook: its sectors, their chains, its streams by name. Every
// sector is visited once: a chain that loops, leaves the file or ends before the size it claims
// makes the file damaged.
class Compound
{
public:
    // Keeps a reference only, so the file's bytes must outlive this object.
    explicit Compound(const QByteArray& file) : m_file(file) {}

    // Once set it stays set. Ask again after stream(), whose empty result can mean a missing
    // stream or a broken chain.
    bool damaged() const { return m_damaged; }

    // False without damage means that this is no compound file or has sector sizes outside the
    // accepted range; false with damage means that its structure is broken. The order is fixed:
    // the FAT is needed to follow the directory, and the directory's root entry to find the mini
    // stream.
    bool open()
    {
        static const char magic[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
        // The fixed header is 512 bytes long, so the header reads below stay inside: the 109th FAT
        // entry ends at 76 + 4 × 109 = 512.
        if (m_file.size() < 512 || !m_file.startsWith(QByteArray(magic, 8)))
            return false;
        const int shift = u16(m_file, 0x1E);
        const int miniShift = u16(m_file, 0x20);
        // Keeps the shifts below in range and a mini sector smaller than a sector; sectors come
        // out between 128 and 65536 bytes.
        if (shift < 7 || shift > 16 || miniShift < 2 || miniShift >= shift)
            return false;
        m_sector = qsizetype(1) << shift;
        m_miniSector = qsizetype(1) << miniShift;
        m_miniCutoff = u32(m_file, 0x38);
        const qsizetype sectors = m_file.size() / m_sector;
        // The FAT's sectors: 109 in the header, the rest in the DIFAT chain.
        QList<quint32> fatSectors;
        for (int i = 0; i < 109; ++i)
            fatSectors << u32(m_file, 0x4C + 4 * i);
        // Sectors visited already; without it a DIFAT chain that points back to itself would never
        // end.
        QSet<quint32> seen;
        quint32 difat = u32(m_file, 0x44);
        while (difat < EndOfChain) {
            const qsizetype at = offset(difat);
            if (at < 0 || seen.contains(difat))
                return fail();
            seen.insert(difat);
            // The last four bytes of a DIFAT sector name the next one: a sector of 512 bytes holds
            // 127 FAT sector numbers and the link.
            const int perSector = int(m_sector / 4) - 1;
            for (int i = 0; i < perSector; ++i)
                fatSectors << u32(m_file, at + 4 * i);
            difat = u32(m_file, at + 4 * perSector);
        }
        seen.clear();
        for (quint32 s : fatSectors) {
            // Unused slots of the header and of the DIFAT hold marker values, not sector numbers.
            if (s >= EndOfChain)
                continue;
            const qsizetype at = offset(s);
            // A FAT sector listed twice is refused, which also keeps m_fat from growing beyond
            // what the file can hold.
            if (at < 0 || seen.contains(s) || seen.size() >= sectors)
                return fail();
            seen.insert(s);
            for (qsizetype i = 0; i < m_sector / 4; ++i)
                m_fat << u32(m_file, at + 4 * i);
        }
        // The size is passed as -1, so the chain is followed to its end marker and nothing is cut
        // off.
        m_directory = chain(u32(m_file, 0x30), m_fat, false, -1);
        // Entry 0 is the root, whose start sector and size describe the mini stream instead of a
        // stream of its own.
        const QByteArray root = entry(0);
        if (root.isEmpty() || m_damaged)
            return fail();
        // Comes before any chain of mini sectors, because chain() cuts those out of m_miniStream.
        m_miniStream = chain(u32(root, 0x74), m_fat, false, u32(root, 0x78));
        const QByteArray miniFat = chain(u32(m_file, 0x3C), m_fat, false, -1);
        for (qsizetype i = 0; i + 4 <= miniFat.size(); i += 4)
            m_miniFat << u32(miniFat, i);
        return !m_damaged;
    }

    // The stream of that name (the workbook is "Workbook", in old files "Book"); empty if none.
    QByteArray stream(const QString& name)
    {
        for (int i = 0; i < m_directory.size() / 128; ++i) {
            const QByteArray e = entry(i);
            const int nameBytes = u16(e, 0x40);
            // Type 2 is a stream; storages and empty entries are passed over. The name's length
            // counts bytes with its closing zero, so "Workbook" has 18 bytes and 18 / 2 - 1 gives
            // its 8 characters.
            if (e.at(0x42) != 2 || nameBytes < 2 || nameBytes > 64)
                continue;
            const QString n = QString::fromUtf16(reinterpret_cast<const char16_t*>(e.constData()), nameBytes / 2 - 1);
            if (n.compare(name, Qt::CaseInsensitive) != 0)
                continue;
            const qint64 size = u32(e, 0x78);
            // Streams shorter than the cutoff lie in mini sectors and follow the mini FAT; the
            // others lie in ordinary sectors.
            if (size < m_miniCutoff)
                return chain(u32(e, 0x74), m_miniFat, true, size);
            return chain(u32(e, 0x74), m_fat, false, size);
        }
        return QByteArray();
    }

private:
    bool fail()
    {
        m_damaged = true;
        return false;
    }

    // The header takes the place of one sector, so with 512 bytes a sector, sector 3 begins at
    // 2048. Returns -1 unless the whole sector lies inside the file.
    qsizetype offset(quint32 sector) const
    {
        const qsizetype at = (qsizetype(sector) + 1) * m_sector;
        return at + m_sector <= m_file.size() ? at : -1;
    }

    // A directory entry is 128 bytes; the result is either a full entry or empty, so the fixed
    // offsets can be read after a check for empty.
    QByteArray entry(int i) const
    {
        if (qsizetype(i + 1) * 128 > m_directory.size())
            return QByteArray();
        return m_directory.mid(qsizetype(i) * 128, 128);
    }

    // The bytes of a chain of sectors (mini sectors of the mini stream when `mini`), cut to
    // `size` when it is given.
    QByteArray chain(quint32 start, const QList<quint32>& fat, bool mini, qint64 size)
    {
        QByteArray out;
        const qsizetype step = mini ? m_miniSector : m_sector;
        const qsizetype whole = mini ? m_miniStream.size() : m_file.size();
        // Checked before anything is collected, so a false size in the directory costs no memory.
        if (size > whole) { // more than the file holds
            m_damaged = true;
            return out;
        }
        // No chain holds more sectors than the file or the mini stream does.
        const qsizetype held = std::min<qsizetype>(fat.size(), whole / step);
        // One mark for each sector that can exist. It ends loops, and together with the bound on s
        // it keeps fat.at(s) in range.
        std::vector<bool> visited(size_t(held), false);
        quint32 s = start;
        // With a size given, the walk stops once enough bytes are there, and the link after the
        // last needed sector is not judged.
        while (s < EndOfChain && (size < 0 || out.size() < size)) {
            if (s >= quint32(held) || visited[s]) {
                m_damaged = true;
                break;
            }
            visited[s] = true;
            const qsizetype at = mini ? qsizetype(s) * step : offset(s);
            // Covers the -1 of offset() as well as a mini sector that runs past the end of the
            // mini stream.
            if (at < 0 || at + step > whole) {
                m_damaged = true;
                break;
            }
            out += (mini ? m_miniStream : m_file).mid(at, step);
            s = fat.at(s);
        }
        // Sectors come whole: 100 bytes in mini sectors of 64 are read as 128 and cut back. Fewer
        // bytes than the size asked for mean a chain that ended early.
        if (size >= 0) {
            if (out.size() < size)
                m_damaged = true;
            out.truncate(size);
        }
        return out;
    }

    const QByteArray& m_file;
    qsizetype m_sector = 512;
    qsizetype m_miniSector = 64;
    qint64 m_miniCutoff = 4096;
    QList<quint32> m_fat;
    QList<quint32> m_miniFat;
    QByteArray m_directory;
    QByteArray m_miniStream;
    bool m_damaged = false;
};

// One record without its four header bytes; in a list from records() the parts after the first are
// CONTINUE records.
struct Record
{
    quint16 type = 0;
    QByteArray data;
};

// The BIFF records from `at`: a record and the CONTINUE records after it as one list of parts.
// A record whose length runs past the stream's end sets `overrun`.
QList<Record> records(const QByteArray& book, qsizetype at, qsizetype& next, bool& overrun)
{
    QList<Record> parts;
    // Needs a whole record header; one to three bytes left at the end of the stream are ignored
    // without being called an overrun.
    while (at + 4 <= book.size()) {
        const quint16 type = u16(book, at);
        const quint16 length = u16(book, at + 2);
        if (at + 4 + length > book.size()) {
            // Is set here but not cleared, so a caller can pass the same flag to a row of calls
            // and check it at the end.
            overrun = true;
            break;
        }
        // The first record is taken whatever its type; after it only CONTINUE (0x003C) belongs to
        // the list.
        if (!parts.isEmpty() && type != 0x003C)
            break;
        parts.append({type, book.mid(at + 4, length)});
        at += 4 + length;
    }
    // Points to the first record not taken, where the caller goes on. An empty list means that
    // there is nothing more to read.
    next = at;
    return parts;
}

// Reads an XLUnicodeString across record parts: a new part inside the characters starts with a
// fresh flags byte.
class PartReader
{
public:
    // Refers to the caller's list, which has to stay alive and unchanged while it is read.
    explicit PartReader(const QList<Record>& parts) : m_parts(parts) {}
    // The reader moves to the next part only when a byte is asked for, so this is still false
    // right after the last byte was taken; the next read then fails.
    bool atEnd() const { return m_part >= m_parts.size(); }
    bool byte(quint8& out)
    {
        // A loop and not a single step, because a part may be empty.
        while (m_part < m_parts.size() && m_pos >= m_parts[m_part].data.size()) {
            ++m_part;
            m_pos = 0;
        }
        if (m_part >= m_parts.size())
            return false;
        out = quint8(m_parts[m_part].data.at(m_pos++));
        return true;
    }
    // Low byte first; the two bytes may lie in different parts.
    bool word(quint16& out)
    {
        quint8 a = 0, b = 0;
        if (!byte(a) || !byte(b))
            return false;
        out = quint16(a | (b << 8));
        return true;
    }
    bool dword(quint32& out)
    {
        quint16 a = 0, b = 0;
        if (!word(a) || !word(b))
            return false;
        out = quint32(a) | (quint32(b) << 16);
        return true;
    }
    // Passes over part borders as plain bytes, since the fresh flags byte is found only inside
    // characters.
    bool skip(quint32 n)
    {
        quint8 x = 0;
        for (quint32 i = 0; i < n; ++i)
            if (!byte(x))
                return false;
        return true;
    }
    // cch and flags read already.
    bool characters(quint32 count, bool wide, QString& text)
    {
        // Called with a count that came from 16 bits at most, so this reserves room for no more
        // than 65535 characters.
        text.reserve(qsizetype(count));
        for (quint32 i = 0; i < count; ++i) {
            // Must be looked at before each character: byte() would cross the border by itself and
            // hand out the flags byte as text.
            if (m_pos >= m_parts.value(m_part).data.size() && m_part + 1 < m_parts.size()) {
                ++m_part;
                m_pos = 0;
                quint8 flags = 0;
                if (!byte(flags))
                    return false;
                // The width may change in the middle of a string: one byte a character up to the
                // border, two after it, or the other way round.
                wide = flags & 0x01;
            }
            quint16 c = 0;
            if (wide) {
                if (!word(c))
                    return false;
            } else {
                quint8 b = 0;
                if (!byte(b))
                    return false;
                // A narrow character is the low byte of a UTF-16 unit whose high byte is zero.
                c = b;
            }
            text += QChar(c);
        }
        return true;
    }
    // Reads the count, the flags, the optional sizes, the characters and then the optional data.
    // The count has 8 or 16 bits depending on the record, which the caller has to know. On failure
    // `text` may already hold the beginning of the string.
    bool string(bool sixteenBitCount, QString& text)
    {
        quint16 count = 0;
        quint8 flags = 0;
        if (sixteenBitCount) {
            if (!word(count))
                return false;
        } else {
            quint8 c = 0;
            if (!byte(c))
                return false;
            count = c;
        }
        if (!byte(flags))
            return false;
        quint16 runs = 0;
        quint32 ext = 0;
        // The sizes of the formatting runs and of the extended data stand before the characters,
        // but the data itself follows them, so both have to be remembered until then.
        if ((flags & 0x08) && !word(runs))
            return false;
        if ((flags & 0x04) && !dword(ext))
            return false;
        // The order follows the layout. Skipping what comes after the text, four bytes a run,
        // leaves the reader at the next string, without which the rest of the shared table would
        // be misread.
        return characters(count, flags & 0x01, text) && skip(4u * runs) && skip(ext);
    }

private:
    const QList<Record>& m_parts;
    int m_part = 0;
    qsizetype m_pos = 0;
};

// Unpacks a number of 32 bits. Bit 1 chooses between a signed integer in the upper 30 bits and the
// upper 30 bits of a double; bit 0 divides by 100. So 0x134B is 4939, shifted by two 1234, and
// with both bits set the result is 12.34.
double rkValue(quint32 rk)
{
    double v = 0;
    if (rk & 0x02) {
        v = double(qint32(rk) >> 2);
    } else {
        const quint64 bits = quint64(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&v, &bits, sizeof v);
    }
    return (rk & 0x01) ? v / 100 : v;
}

// Eight bytes must be there from `at`. The bits are copied with memcpy, as a pointer cast would
// break the aliasing rules.
double doubleAt(const QByteArray& d, qsizetype at)
{
    const quint64 bits = qFromLittleEndian<quint64>(reinterpret_cast<const uchar*>(d.constData() + at));
    double v = 0;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// Record types as they stand in the first two bytes of a record.
constexpr quint16 Bof = 0x0809;
constexpr quint16 Eof = 0x000A;
constexpr quint16 FilePass = 0x002F;
constexpr quint16 Sst = 0x00FC;
constexpr quint16 BoundSheet = 0x0085;
constexpr quint16 Format = 0x041E;
constexpr quint16 Xf = 0x00E0;
constexpr quint16 SupBook = 0x01AE;
constexpr quint16 ExternSheet = 0x0017;
constexpr quint16 Dimensions = 0x0200;
constexpr quint16 LabelSst = 0x00FD;
constexpr quint16 Label = 0x0204;
constexpr quint16 RString = 0x00D6;
constexpr quint16 Number = 0x0203;
constexpr quint16 Rk = 0x027E;
constexpr quint16 MulRk = 0x00BD;
constexpr quint16 BoolErr = 0x0205;
constexpr quint16 Formula = 0x0006;
constexpr quint16 FormulaString = 0x0207;
constexpr quint16 SharedFormula = 0x04BC;
// This value and the next are not record types but the versions that a BOF record holds in its
// first two bytes.
constexpr quint16 Biff8 = 0x0600;
constexpr quint16 Biff5 = 0x0500;

// A cell's content or a formula's result. Boolean keeps 0 or 1 in `number`; Unknown marks a
// formula whose result could not be told and must not be mistaken for Empty.
struct Value
{
    enum Kind { Empty, Text, Number, Boolean, Error, Unknown } kind = Empty;
    QString text;
    double number = 0; // of an Error: its code
};

Value textValue(const QString& t) { return {Value::Text, t, 0}; }
Value numberValue(double d) { return {Value::Number, QString(), d}; }
Value unknownValue() { return {Value::Unknown, QString(), 0}; }
// char may be signed, so the code goes through quint8 to stay between 0 and 255.
Value errorValue(char code) { return {Value::Error, QString(), double(quint8(code))}; }

struct FormulaCell
{
    // The raw tokens, which readSheet only stores; Evaluator works them out when the value is
    // asked for.
    QByteArray tokens;
    Value stored;              // what the FORMULA record (or the STRING after it) holds
    bool numberStored = false; // the record holds a number, which a text result may stand behind
};

// One sheet's cells as its records hold them.
struct SheetCells
{
    // readSheet takes a formula's cell out of here, because Evaluator::value looks here before it
    // looks at the formulas.
    QHash<Cell, Value> values;
    QHash<Cell, FormulaCell> formulas;
    // The cell's index into the workbook's XF list, through which its number format and so its
    // being a date is found.
    QHash<Cell, quint16> xfs;
    QHash<Cell, QByteArray> shared; // a shared formula's tokens, by the cell its range starts at
    // One past the highest row that holds a cell; taken from the cells, not from the DIMENSIONS
    // record.
    quint32 rows = 0;
    quint32 columns = 0;
    bool damaged = false;
};

// Whether a number format shows a date or a time: the built-in date and time formats, and any
// format with a day, month, year, hour or second code outside its quoted texts and brackets.
bool dateFormat(quint16 id, const QHash<quint16, QString>& formats)
{
    // A workbook may give a built-in number its own format text, and then that text decides. It is
    // judged under the id 0xFFFF, which lies outside these ranges, so the call goes only one level
    // deeper.
    if ((id >= 14 && id <= 22) || (id >= 45 && id <= 47) || (id >= 27 && id <= 36) || (id >= 50 && id <= 58))
        return !formats.contains(id) || dateFormat(0xFFFF, {{0xFFFF, formats.value(id)}});
    const auto f = formats.find(id);
    // Neither a built-in date format nor described in the file: the cell counts as a plain number.
    if (f == formats.end())
        return false;
    const QString& code = f.value();
    bool quoted = false;
    int bracket = 0;
    // In 0.00" days" the d, y and s are quoted, and in [Red]0 the d is in brackets, so neither is
    // a date; dd.mm.yyyy is one at its first letter. A backslash, underscore or star makes the
    // character after it literal or a filler, so that one is skipped.
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code.at(i);
        if (quoted) {
            quoted = c != QLatin1Char('"');
            continue;
        }
        if (c == QLatin1Char('"'))
            quoted = true;
        else if (c == QLatin1Char('\\') || c == QLatin1Char('_') || c == QLatin1Char('*'))
            ++i;
        else if (c == QLatin1Char('['))
            ++bracket;
        else if (c == QLatin1Char(']'))
            bracket = std::max(0, bracket - 1);
        else if (c == QLatin1Char(';'))
            break; // the positive section decides
        else if (bracket == 0 && QStringLiteral("dmyhsDMYHS").contains(c))
            return true;
        else if (bracket > 0 && QStringLiteral("hmsHMS").contains(c) && i > 0 && code.at(i - 1) == QLatin1Char('['))
            return true; // elapsed time: [h]:mm
    }
    return false;
}

// Collects the cells from the sheet's BOF at `from` up to the next BOF or EOF. Formulas are stored
// with their tokens and not worked out here, because they may refer to sheets that are not read
// yet.
SheetCells readSheet(const QByteArray& book, qsizetype from, const QStringList& shared)
{
    SheetCells out;
    // The single way into the cell tables: it keeps the format index and the sheet's extent in
    // step with the values. Rows come from 16-bit fields, so only the column is held to a limit.
    auto put = [&out](quint32 row, quint32 column, const Value& v, quint16 xf) {
        if (column >= MaxColumns) {
            out.damaged = true;
            return;
        }
        const Cell cell{row, column};
        out.values.insert(cell, v);
        out.xfs.insert(cell, xf);
        out.rows = std::max(out.rows, row + 1);
        out.columns = std::max(out.columns, column + 1);
    };
    // A formula whose result is a text: the text follows in a STRING record.
    std::optional<Cell> pendingString;
    std::optional<Cell> lastFormula; // a SHRFMLA follows the first formula of its range
    qsizetype at = from;
    while (at + 4 <= book.size()) {
        qsizetype next = at;
        const QList<Record> parts = records(book, at, next, out.damaged);
        if (parts.isEmpty())
            break;
        const quint16 type = parts.first().type;
        const QByteArray& d = parts.first().data;
        // A STRING record belongs to the formula just before it. Forgetting the cell at other
        // records keeps a stray STRING from being given to an earlier formula.
        if (type != FormulaString && type != SharedFormula && type != 0x0221 && type != 0x0236)
            pendingString.reset(); // only SHRFMLA, ARRAY or TABLE may stand between them
        if (type == Dimensions && d.size() >= 12) {
            // The claim itself is never used to size anything: it is only held to the format.
            if (u32(d, 4) > MaxRows || u16(d, 10) > MaxColumns)
                out.damaged = true;
        } else if (type == LabelSst && d.size() >= 10) {
            // A cell that names a string past the table has lost its text: the file is damaged.
            const quint32 isst = u32(d, 6);
            if (isst < quint32(shared.size()))
                put(u16(d, 0), u16(d, 2), textValue(shared.at(isst)), u16(d, 4));
            else
                out.damaged = true;
        } else if ((type == Label || type == RString) && d.size() >= 8) {
            // Read through PartReader because the text may go on in CONTINUE records. The three
            // words cannot fail, since the first part has at least 8 bytes.
            PartReader r(parts);
            quint16 row = 0, column = 0, xf = 0;
            r.word(row);
            r.word(column);
            r.word(xf);
            QString text;
            if (r.string(true, text))
                put(row, column, textValue(text), xf);
        } else if (type == Number && d.size() >= 14) {
            // The simple cell records share one beginning: row at 0, column at 2, XF index at 4
            // and the content from 6.
            put(u16(d, 0), u16(d, 2), numberValue(doubleAt(d, 6)), u16(d, 4));
        } else if (type == Rk && d.size() >= 10) {
            put(u16(d, 0), u16(d, 2), numberValue(rkValue(u32(d, 6))), u16(d, 4));
        } else if (type == MulRk && d.size() >= 6) {
            const quint16 row = u16(d, 0);
            quint32 column = u16(d, 2);
            // Each cell takes 6 bytes, an XF index and an RK number, and the last two bytes of the
            // record are not a cell. 24 bytes therefore hold (24 - 6) / 6 = 3 cells. A column past
            // the limit stops the loop through `damaged`.
            for (qsizetype i = 4; i + 6 <= d.size() - 2 && !out.damaged; i += 6, ++column)
                put(row, column, numberValue(rkValue(u32(d, i + 2))), u16(d, i));
        } else if (type == BoolErr && d.size() >= 8) {
            // Byte 7 tells what byte 6 is: zero for a truth value, otherwise an error code.
            put(u16(d, 0), u16(d, 2),
                d.at(7) == 0 ? Value{Value::Boolean, QString(), double(d.at(6) != 0)} : errorValue(d.at(6)), u16(d, 4));
        } else if (type == Formula && d.size() >= 22) {
            const Cell cell{u16(d, 0), u16(d, 2)};
            FormulaCell f;
            const quint16 length = u16(d, 20);
            f.tokens = d.mid(22, length);
            // The result field is the 8 bytes from 6. With 0xFFFF in its upper two bytes it would
            // be no ordinary number as a double, so that pattern marks another kind of result,
            // named by byte 6.
            if (u16(d, 12) != 0xFFFF) {
                f.stored = numberValue(doubleAt(d, 6));
                f.numberStored = true;
            } else if (d.at(6) == 0) {
                // The text is not in this record; `stored` stays Empty until the STRING record
                // fills it in.
                pendingString = cell;
            } else if (d.at(6) == 1) {
                f.stored = {Value::Boolean, QString(), double(d.at(8) != 0)};
            } else if (d.at(6) == 2) {
                f.stored = errorValue(d.at(8));
            } else {
                f.stored = textValue(QString()); // an empty text
            }
            // Called for the format index and the extent. The empty value it leaves is removed at
            // once, or Evaluator::value would find it and never reach the formula.
            put(cell.first, cell.second, Value(), u16(d, 4));
            out.values.remove(cell);
            out.formulas.insert(cell, f);
            lastFormula = cell;
        } else if (type == FormulaString && pendingString) {
            PartReader r(parts);
            QString text;
            if (r.string(true, text))
                out.formulas[*pendingString].stored = textValue(text);
            pendingString.reset();
        } else if (type == SharedFormula && d.size() >= 10 && lastFormula) {
            // Filed under the first row and first column of the range, the same pair that token
            // 0x01 names in the cells sharing the formula.
            const quint16 length = u16(d, 8);
            out.shared.insert({u16(d, 0), quint32(quint8(d.at(4)))}, d.mid(10, length));
        } else if (type == Bof || type == Eof) {
            // The BOF at the start is the sheet's own; a later BOF or an EOF ends the reading.
            if (at != from)
                break;
        }
        at = next;
    }
    return out;
}

// Works out the formulas whose result the file does not hold, from their own tokens: texts and
// numbers, references within the workbook (shared formulas too), joining texts, the four
// arithmetic operators, comparisons of numbers and a few text functions. Anything else is not guessed at.
class Evaluator
{
public:
    // The stream and the shared strings are kept by reference and must outlive the evaluator; the
    // lists are copied.
    Evaluator(const QByteArray& book, const QStringList& shared, const QList<qint64>& sheets,
              const QList<QPair<quint16, quint16>>& externSheets, const QList<bool>& selfBooks)
        : m_book(book), m_shared(shared), m_sheetAt(sheets), m_extern(externSheets), m_selfBooks(selfBooks)
    {
    }

    // Reads a sheet on first use and keeps it. An index or position that leads nowhere gives an
    // empty sheet, whose cells read as Empty. The reference stays good while other sheets are
    // loaded, since std::map does not move its entries.
    SheetCells& sheet(int index)
    {
        auto it = m_sheets.find(index);
        if (it == m_sheets.end()) {
            const qint64 at = m_sheetAt.value(index, -1);
            it = m_sheets.emplace(index, at > 0 && at < m_book.size() ? readSheet(m_book, at, m_shared) : SheetCells())
                     .first;
        }
        return it->second;
    }

    // The cell's value: what it holds, or for a formula its result.
    Value value(int sheetIndex, const Cell& cell, int depth = 0)
    {
        SheetCells& s = sheet(sheetIndex);
        // Plain values need no working out and are not put into m_results.
        if (const auto v = s.values.find(cell); v != s.values.end())
            return v.value();
        const auto f = s.formulas.constFind(cell);
        if (f == s.formulas.constEnd())
            return Value();
        const QPair<int, Cell> key{sheetIndex, cell};
        if (const auto done = m_results.constFind(key); done != m_results.constEnd())
            return done.value();
        // A formula that is being worked out already refers to itself: with A1 = B1 and B1 = A1
        // the second look at A1 ends here. The depth bounds the recursion through long rows of
        // references.
        if (depth > 64 || m_working.contains(key))
            return unknownValue();
        const FormulaCell formula = f.value();
        Value result = formula.stored;
        // A stored number is checked against the tokens. Tokens that join "A" and "B" replace a
        // stored 0 by "AB"; if they give a number, or cannot be followed while the stored number
        // is not 0, the stored number stands. Results stored as text, truth value or error are not
        // worked out again.
        if (formula.numberStored) {
            m_working.insert(key);
            const Value worked = evaluate(sheetIndex, cell, formula.tokens, depth + 1);
            // Taken out again as soon as the work is done, so that only formulas still open count
            // as a loop.
            m_working.remove(key);
            // A text result stored as the number 0 (and no STRING after it) is no result at all.
            if (worked.kind == Value::Text || worked.kind == Value::Boolean)
                result = worked;
            else if (worked.kind == Value::Unknown && formula.stored.number == 0)
                result = unknownValue();
        }
        m_results.insert(key, result);
        return result;
    }

private:
    // Turns an operand into text as the joining operator needs it: an empty cell gives "", and 1.5
    // gives "1,5" through numberText. Errors and Unknown are refused.
    static bool toText(const Value& v, QString& out)
    {
        switch (v.kind) {
        case Value::Empty: out.clear(); return true;
        case Value::Text: out = v.text; return true;
        case Value::Number: out = numberText(v.number); return true;
        default: return false; // TRUE/FALSE are words of the office program's language
        }
    }
    // Empty counts as 0 and a Boolean as 0 or 1. Texts are refused even when they consist of
    // digits.
    static bool toNumber(const Value& v, double& out)
    {
        switch (v.kind) {
        case Value::Empty: out = 0; return true;
        case Value::Number: out = v.number; return true;
        case Value::Boolean: out = v.number; return true;
        default: return false;
        }
    }

    // Rows come from 16-bit fields, so only the column needs a check. `depth` is handed on so that
    // value() can bound the recursion.
    Value reference(int sheetIndex, quint32 row, quint32 column, int depth)
    {
        if (column >= MaxColumns)
            return unknownValue();
        return value(sheetIndex, {row, column}, depth);
    }

    // Arguments arrive in the order they were written. A wrong number of them or an unsuitable
    // kind gives Unknown, not an error value.
    Value function(quint16 id, QList<Value> args)
    {
        QString text;
        switch (id) {
        case 112: // LOWER
        case 113: // UPPER
            if (args.size() != 1 || !toText(args.first(), text))
                return unknownValue();
            // The dotted and dotless i change by the office program's language.
            if (text.contains(QRegularExpression(QStringLiteral("[iıIİ]"))))
                return unknownValue();
            return textValue(id == 113 ? text.toUpper() : text.toLower());
        case 118: // TRIM
            if (args.size() != 1 || !toText(args.first(), text))
                return unknownValue();
            // Spaces at both ends vanish and runs between words shrink to one: "  a   b " becomes
            // "a b".
            return textValue(text.split(QLatin1Char(' '), Qt::SkipEmptyParts).join(QLatin1Char(' ')));
        case 336: // CONCATENATE
        {
            QString all;
            for (const Value& a : args) {
                if (!toText(a, text))
                    return unknownValue();
                all += text;
            }
            return textValue(all);
        }
        case 48: // TEXT, with a format of zeros only: the number padded with leading zeros
        {
            double n = 0;
            QString format;
            if (args.size() != 2 || !toNumber(args.at(0), n) || !toText(args.at(1), format) || format.isEmpty() ||
                format.count(QLatin1Char('0')) != format.size() || n < 0 || n != std::floor(n) || n >= 1e15)
                return unknownValue();
            // 7 with the format "000" gives "007"; 1234 with "00" stays "1234", because padding
            // does not cut. The limit of 1e15 above keeps the conversion to an integer exact.
            return textValue(QString::number(qint64(n)).rightJustified(format.size(), QLatin1Char('0')));
        }
        default: return unknownValue();
        }
    }

    // Runs the tokens on a stack, operands before their operator: 1+2 is stored as 1, 2, plus, so
    // plus takes both off and puts 3 back. `base` is the cell whose result is wanted, to which
    // relative references are counted. A token that is cut short or not handled gives Unknown.
    Value evaluate(int sheetIndex, const Cell& base, const QByteArray& t, int depth)
    {
        QList<Value> stack;
        // An empty stack yields Unknown, which toNumber and toText refuse, so an operator without
        // its operands ends the work.
        auto pop = [&stack]() { return stack.isEmpty() ? unknownValue() : stack.takeLast(); };
        qsizetype i = 0;
        // To be asked before reading what follows a token, since u16 and doubleAt do not check the
        // length.
        auto have = [&](qsizetype n) { return i + n <= t.size(); };
        while (i < t.size()) {
            const quint8 ptg = quint8(t.at(i++));
            switch (ptg) {
            case 0x01: // a shared formula: its tokens, relative to this cell
            {
                if (!have(4))
                    return unknownValue();
                const Cell anchor{u16(t, i), u16(t, i + 2)};
                i += 4;
                const SheetCells& s = sheet(sheetIndex);
                // The pointer to a shared formula has to be the whole formula: one token byte and
                // four bytes of position.
                if (!s.shared.contains(anchor) || t.size() != 5)
                    return unknownValue();
                // `base` stays the asking cell, so that the relative references in the common
                // tokens land differently for each cell of the range.
                return evaluate(sheetIndex, base, s.shared.value(anchor), depth + 1);
            }
            case 0x03:
            case 0x04:
            case 0x05:
            case 0x06: {
                // The right operand lies on top and is taken first. For 5 - 3, b is 3 and a is 5;
                // swapping the two pops would turn subtraction and division around.
                const Value b = pop(), a = pop();
                double x = 0, y = 0;
                if (!toNumber(a, x) || !toNumber(b, y) || (ptg == 0x06 && y == 0))
                    return unknownValue();
                stack << numberValue(ptg == 0x03 ? x + y : ptg == 0x04 ? x - y : ptg == 0x05 ? x * y : x / y);
                break;
            }
            case 0x09:
            case 0x0A:
            case 0x0B:
            case 0x0C:
            case 0x0D:
            case 0x0E: { // comparisons of numbers (of texts they follow the program's language)
                const Value b = pop(), a = pop();
                double x = 0, y = 0;
                if (!toNumber(a, x) || !toNumber(b, y))
                    return unknownValue();
                const bool r = ptg == 0x09   ? x < y
                               : ptg == 0x0A ? x <= y
                               : ptg == 0x0B ? x == y
                               : ptg == 0x0C ? x >= y
                               : ptg == 0x0D ? x > y
                                             : x != y;
                stack << Value{Value::Boolean, QString(), double(r)};
                break;
            }
            case 0x08: { // &
                const Value b = pop(), a = pop();
                QString x, y;
                // Numbers are joined in their shown form: 1.5 & "x" gives "1,5x".
                if (!toText(a, x) || !toText(b, y))
                    return unknownValue();
                stack << textValue(x + y);
                break;
            }
            // Neither changes the value on the stack, and the token order already expresses the
            // grouping.
            case 0x12: // unary plus
            case 0x15: // parentheses
                break;
            case 0x13: {
                double x = 0;
                if (!toNumber(pop(), x))
                    return unknownValue();
                stack << numberValue(-x);
                break;
            }
            // An Empty on the stack keeps the argument count right; it later reads as 0 or as an
            // empty text.
            case 0x16: stack << Value(); break; // a missing argument
            case 0x17: {                        // a text
                if (!have(2))
                    return unknownValue();
                // A count byte and a flags byte come first; bit 0 of the flags says whether a
                // character takes one byte or two.
                const int count = quint8(t.at(i));
                const bool wide = t.at(i + 1) & 0x01;
                i += 2;
                if (!have(qsizetype(count) * (wide ? 2 : 1)))
                    return unknownValue();
                QString s;
                for (int k = 0; k < count; ++k)
                    s += QChar(wide ? u16(t, i + 2 * k) : quint8(t.at(i + k)));
                i += qsizetype(count) * (wide ? 2 : 1);
                stack << textValue(s);
                break;
            }
            case 0x19: // spaces between tokens; any other attribute steers the working out
                // Only the bits 0x40 and 0x01 may be set in the attribute byte; the two bytes
                // after it are stepped over unread.
                if (!have(3) || (quint8(t.at(i)) & ~0x41) != 0)
                    return unknownValue();
                i += 3;
                break;
            case 0x1D:
                if (!have(1))
                    return unknownValue();
                stack << Value{Value::Boolean, QString(), double(t.at(i++) != 0)};
                break;
            case 0x1E:
                if (!have(2))
                    return unknownValue();
                stack << numberValue(u16(t, i));
                i += 2;
                break;
            case 0x1F:
                if (!have(8))
                    return unknownValue();
                stack << numberValue(doubleAt(t, i));
                i += 8;
                break;
            case 0x21:
            case 0x41:
            case 0x61: { // a function of a fixed number of arguments
                if (!have(2))
                    return unknownValue();
                const quint16 id = u16(t, i);
                i += 2;
                // This token does not carry its argument count, so the count is known here just
                // for the functions handled. For others it would be unclear how much to take off
                // the stack.
                const int count = id == 48 ? 2 : (id == 112 || id == 113 || id == 118) ? 1 : -1;
                if (count < 0 || stack.size() < count)
                    return unknownValue();
                // The top `count` entries, with the first argument deepest, so mid() already gives
                // them in written order.
                QList<Value> args = stack.mid(stack.size() - count);
                stack.resize(stack.size() - count);
                stack << function(id, args);
                break;
            }
            case 0x22:
            case 0x42:
            case 0x62: {
                if (!have(3))
                    return unknownValue();
                // Here the count is stored with the token. The top bit of the count and of the
                // function number are flags and are masked off.
                const int count = quint8(t.at(i)) & 0x7F;
                const quint16 id = u16(t, i + 1) & 0x7FFF;
                i += 3;
                if (stack.size() < count)
                    return unknownValue();
                QList<Value> args = stack.mid(stack.size() - count);
                stack.resize(stack.size() - count);
                stack << function(id, args);
                break;
            }
            case 0x24:
            case 0x44:
            case 0x64: // a cell of this sheet
                if (!have(4))
                    return unknownValue();
                // The upper two bits of the column field only say whether row and column were
                // written as relative; the position itself is absolute here.
                stack << reference(sheetIndex, u16(t, i), u16(t, i + 2) & 0x3FFF, depth);
                i += 4;
                break;
            case 0x2C:
            case 0x4C:
            case 0x6C: { // a cell relative to this one (in a shared formula)
                if (!have(4))
                    return unknownValue();
                const quint16 rw = u16(t, i);
                const quint16 col = u16(t, i + 2);
                i += 4;
                // With its flag set, the field is a signed distance from `base`, and the sum wraps
                // at 16 bits: from row 10, 0xFFFF means -1 and gives row 9. Without the flag it is
                // the row itself.
                const quint32 row = (col & 0x8000) ? quint16(base.first + qint16(rw)) : rw;
                // The same for columns with a distance of 8 bits: one to the left of column 0
                // wraps to 255.
                const quint32 column = (col & 0x4000) ? quint8(base.second + qint8(col & 0xFF)) : (col & 0xFF);
                stack << reference(sheetIndex, row, column, depth);
                break;
            }
            case 0x3A:
            case 0x5A:
            case 0x7A: { // a cell of another sheet of this workbook
                if (!have(6))
                    return unknownValue();
                const quint16 ixti = u16(t, i);
                const quint16 rw = u16(t, i + 2);
                const quint16 col = u16(t, i + 4) & 0x3FFF;
                i += 6;
                // The index leads to a pair of SUPBOOK and sheet. Cells of other workbooks are not
                // in this file, and a SUPBOOK number past the list reads as false, so both give
                // Unknown.
                if (ixti >= m_extern.size() || !m_selfBooks.value(m_extern.at(ixti).first))
                    return unknownValue();
                stack << reference(m_extern.at(ixti).second, rw, col, depth);
                break;
            }
            default: return unknownValue();
            }
            // Ends at the first result that could not be told, so that no later token builds on
            // it.
            if (!stack.isEmpty() && stack.last().kind == Value::Unknown)
                return unknownValue();
        }
        // A complete formula leaves exactly one value; more or none means that the tokens were not
        // understood.
        return stack.size() == 1 ? stack.first() : unknownValue();
    }

    const QByteArray& m_book;
    const QStringList& m_shared;
    QList<qint64> m_sheetAt;
    QList<QPair<quint16, quint16>> m_extern; // (SUPBOOK, sheet)
    QList<bool> m_selfBooks;                 // per SUPBOOK: this workbook itself
    std::map<int, SheetCells> m_sheets;      // kept in place while others are read
    // Results by sheet and cell, so a formula that many others refer to is worked out once.
    QHash<QPair<int, Cell>, Value> m_results;
    // Formulas whose evaluation has begun and not ended; meeting one of them again means a
    // circular reference.
    QSet<QPair<int, Cell>> m_working;
};

} // namespace

bool sameSheetName(const QString& name, const QString& wanted) { return TrText::equalsIgnoringCase(name, wanted); }

// An unlisted code gives an empty name; scan still enters such a cell among the errors.
QString errorName(quint8 code)
{
    switch (code) {
    case 0x00: return QStringLiteral("#NULL!");
    case 0x07: return QStringLiteral("#DIV/0!");
    case 0x0F: return QStringLiteral("#VALUE!");
    case 0x17: return QStringLiteral("#REF!");
    case 0x1D: return QStringLiteral("#NAME?");
    case 0x24: return QStringLiteral("#NUM!");
    case 0x2A: return QStringLiteral("#N/A");
    default: return QString();
    }
}

// Whole numbers below 1e15 are written without decimals or exponent. Others get 15 significant
// digits and a decimal comma, which hides binary rounding: 0.1 + 0.2 gives "0,3". From 1e15 on an
// exponent may appear, as in "1e+15".
QString numberText(double d)
{
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15)
        return QString::number(static_cast<qint64>(d));
    return QString::number(d, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

// The flags of the result tell how far the reading came: `read` is set when the globals are
// complete, `sheetFound` when the named sheet has a usable position, and the cells are filled in
// after that. An early return leaves the later ones at their defaults.
Records scan(const QByteArray& file, const QString& sheetName)
{
    Records out;
    Compound cf(file);
    if (!cf.open()) {
        out.damaged = cf.damaged();
        return out;
    }
    QByteArray book = cf.stream(QStringLiteral("Workbook"));
    if (book.isEmpty())
        book = cf.stream(QStringLiteral("Book"));
    // Comes before the test for an empty stream, because a broken chain can come back empty too
    // and would pass for a file without a workbook.
    if (cf.damaged()) {
        out.damaged = true;
        return out;
    }
    if (book.isEmpty())
        return out;
    QStringList shared;
    QList<qint64> sheets;
    int sheetIndex = -1;
    QHash<quint16, QString> formats;
    QList<quint16> xfFormats;
    QList<QPair<quint16, quint16>> externSheets;
    QList<bool> selfBooks;
    bool biff8 = false;
    qsizetype at = 0;
    // The workbook's globals: the shared strings, the formats, the sheets and where their records
    // begin.
    while (at + 4 <= book.size()) {
        qsizetype next = at;
        const QList<Record> parts = records(book, at, next, out.damaged);
        if (parts.isEmpty())
            break;
        const quint16 type = parts.first().type;
        const QByteArray& d = parts.first().data;
        // The stream has to begin with a BOF; its version decides whether the rest can be read, as
        // the string layout used below is that of BIFF8.
        if (type == Bof && at == 0) {
            biff8 = d.size() >= 2 && u16(d, 0) == Biff8;
            out.olderFormat = d.size() >= 2 && u16(d, 0) == Biff5;
            if (!biff8)
                return out;
        } else if (at == 0) {
            return out; // not a workbook's globals
        } else if (type == FilePass) {
            // Encrypted from here on: nothing further can be read without the password.
            out.passwordProtected = true;
            return out;
        } else if (type == Sst) {
            PartReader r(parts);
            quint32 total = 0, unique = 0;
            if (!r.dword(total) || !r.dword(unique))
                return out;
            // The claimed number of strings is not used to reserve memory; the loop ends with the
            // data if the claim is too high.
            for (quint32 i = 0; i < unique && !r.atEnd(); ++i) {
                QString text;
                if (!r.string(true, text))
                    break;
                // Grows together with `shared`, so the same index serves both lists.
                out.sharedWithNul << text.contains(QChar(0));
                shared << text;
            }
            // Fewer strings than it claims: the table is cut, and cells would point past it.
            if (quint32(shared.size()) < unique) {
                out.damaged = true;
                return out;
            }
        } else if (type == Format && d.size() >= 5) {
            PartReader r(parts);
            quint16 id = 0;
            r.word(id);
            QString code;
            if (r.string(true, code))
                formats.insert(id, code);
        } else if (type == Xf && d.size() >= 4) {
            // The place in this list is the XF index that the cells carry, so the records have to
            // be kept in file order.
            xfFormats << u16(d, 2);
        } else if (type == SupBook && d.size() >= 4) {
            // 0x0401 marks the entry that stands for this workbook. The place in the list is the
            // number by which EXTERNSHEET refers to it.
            selfBooks << (u16(d, 2) == 0x0401);
        } else if (type == ExternSheet && d.size() >= 2) {
            const quint16 count = u16(d, 0);
            // Entries are 6 bytes after the count, so entry 1 starts at 8. The SUPBOOK and the
            // first sheet are kept, the last two bytes are not read. The size check stops at a
            // record shorter than its count.
            for (quint16 i = 0; i < count && 2 + 6 * (i + 1) <= d.size(); ++i)
                externSheets.append({u16(d, 2 + 6 * i), u16(d, 4 + 6 * i)});
        } else if (type == BoundSheet && d.size() >= 8) {
            PartReader r(parts);
            quint32 position = 0;
            quint16 kinds = 0;
            r.dword(position);
            r.word(kinds);
            QString name;
            // Sheet names have a count of 8 bits, hence the false. The first match wins, and its
            // index is taken before the position is added below.
            if (r.string(false, name) && sameSheetName(name, sheetName) && sheetIndex < 0)
                sheetIndex = int(sheets.size());
            // Added for each sheet, matching or not, because references between sheets count by
            // this order.
            sheets << position;
        } else if (type == Eof) {
            break; // EOF of the globals
        }
        at = next;
    }
    if (out.damaged)
        return out;
    out.read = true;
    // Position 0 is the BOF of the globals and cannot be a sheet; positions past the stream would
    // leave nothing to read.
    if (sheetIndex < 0 || sheets.at(sheetIndex) <= 0 || sheets.at(sheetIndex) >= book.size())
        return out;
    out.sheetFound = true;

    Evaluator values(book, shared, sheets, externSheets, selfBooks);
    const SheetCells cells = values.sheet(sheetIndex);
    if (cells.damaged) {
        out.damaged = true;
        return out;
    }
    out.rows = cells.rows;
    out.columns = cells.columns;
    // Enters each cell in `texts`, with an empty text for errors and unknown results, and marks
    // its kind in a set beside it. A reader of `texts` therefore has to look at `errors` and
    // `unknown` before taking an empty text as an empty cell.
    auto put = [&](const Cell& cell, const Value& v) {
        QString text;
        switch (v.kind) {
        case Value::Text: text = v.text; break;
        case Value::Number:
            text = numberText(v.number);
            out.numbers.insert(cell);
            // The way goes from the cell to its XF index, to the format number and to the format
            // text. A date keeps its plain number as text; the mark in `dates` is what tells it
            // apart.
            if (dateFormat(xfFormats.value(cells.xfs.value(cell), 0), formats))
                out.dates.insert(cell);
            break;
        case Value::Boolean:
            text = QString::number(int(v.number != 0));
            out.booleans.insert(cell);
            break;
        case Value::Unknown: out.unknown.insert(cell); break;
        case Value::Error: out.errors.insert(cell, errorName(quint8(v.number))); break;
        case Value::Empty: break;
        }
        out.texts.insert(cell, text);
        if (text.contains(QChar(0)))
            out.cellsWithNul.insert(cell);
    };
    for (auto it = cells.values.constBegin(); it != cells.values.constEnd(); ++it)
        put(it.key(), it.value());
    // Formulas go through the evaluator, which may read further sheets on the way. They are marked
    // in `formulas` whatever their result is.
    for (auto it = cells.formulas.constBegin(); it != cells.formulas.constEnd(); ++it) {
        out.formulas.insert(it.key());
        put(it.key(), values.value(sheetIndex, it.key()));
    }
    return out;
}

} // namespace XlsCells
