#include "XlsCells.h"

#include "TrText.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace XlsCells {

namespace {

constexpr quint32 EndOfChain = 0xFFFFFFFE;
constexpr quint32 FreeSector = 0xFFFFFFFF;

quint16 u16(const QByteArray& b, qsizetype at)
{
    return qFromLittleEndian<quint16>(reinterpret_cast<const uchar*>(b.constData() + at));
}
quint32 u32(const QByteArray& b, qsizetype at)
{
    return qFromLittleEndian<quint32>(reinterpret_cast<const uchar*>(b.constData() + at));
}

// The compound file around the workbook: its sectors, their chains, its streams by name.
class Compound
{
public:
    explicit Compound(const QByteArray& file) : m_file(file) {}

    bool open()
    {
        static const char magic[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
        if (m_file.size() < 512 || !m_file.startsWith(QByteArray(magic, 8)))
            return false;
        const int shift = u16(m_file, 0x1E);
        const int miniShift = u16(m_file, 0x20);
        if (shift < 7 || shift > 16 || miniShift < 2 || miniShift >= shift)
            return false;
        m_sector = qsizetype(1) << shift;
        m_miniSector = qsizetype(1) << miniShift;
        m_miniCutoff = u32(m_file, 0x38);
        // The FAT's sectors: 109 in the header, the rest in the DIFAT chain.
        QList<quint32> fatSectors;
        for (int i = 0; i < 109; ++i)
            fatSectors << u32(m_file, 0x4C + 4 * i);
        quint32 difat = u32(m_file, 0x44);
        for (int guard = 0; difat < EndOfChain && guard < 1 << 20; ++guard) {
            const qsizetype at = offset(difat);
            if (at < 0)
                return false;
            const int perSector = int(m_sector / 4) - 1;
            for (int i = 0; i < perSector; ++i)
                fatSectors << u32(m_file, at + 4 * i);
            difat = u32(m_file, at + 4 * perSector);
        }
        for (quint32 s : fatSectors) {
            if (s >= EndOfChain)
                continue;
            const qsizetype at = offset(s);
            if (at < 0)
                return false;
            for (qsizetype i = 0; i < m_sector / 4; ++i)
                m_fat << u32(m_file, at + 4 * i);
        }
        m_directory = chain(u32(m_file, 0x30), m_fat, false, -1);
        const QByteArray root = entry(0);
        if (root.isEmpty())
            return false;
        m_miniStream = chain(u32(root, 0x74), m_fat, false, u32(root, 0x78));
        const QByteArray miniFat = chain(u32(m_file, 0x3C), m_fat, false, -1);
        for (qsizetype i = 0; i + 4 <= miniFat.size(); i += 4)
            m_miniFat << u32(miniFat, i);
        return true;
    }

    // The stream of that name (the workbook is "Workbook", in old files "Book"); empty if none.
    QByteArray stream(const QString& name) const
    {
        for (int i = 0; i < m_directory.size() / 128; ++i) {
            const QByteArray e = entry(i);
            const int nameBytes = u16(e, 0x40);
            if (e.at(0x42) != 2 || nameBytes < 2 || nameBytes > 64)
                continue;
            const QString n = QString::fromUtf16(reinterpret_cast<const char16_t*>(e.constData()), nameBytes / 2 - 1);
            if (n.compare(name, Qt::CaseInsensitive) != 0)
                continue;
            const qint64 size = u32(e, 0x78);
            if (size < m_miniCutoff)
                return chain(u32(e, 0x74), m_miniFat, true, size);
            return chain(u32(e, 0x74), m_fat, false, size);
        }
        return QByteArray();
    }

private:
    qsizetype offset(quint32 sector) const
    {
        const qsizetype at = (qsizetype(sector) + 1) * m_sector;
        return at + m_sector <= m_file.size() ? at : -1;
    }

    QByteArray entry(int i) const
    {
        if (qsizetype(i + 1) * 128 > m_directory.size())
            return QByteArray();
        return m_directory.mid(qsizetype(i) * 128, 128);
    }

    // The bytes of a chain of sectors (mini sectors of the mini stream when `mini`), cut to
    // `size` when it is given. A chain that loops or leaves the file ends it.
    QByteArray chain(quint32 start, const QList<quint32>& fat, bool mini, qint64 size) const
    {
        QByteArray out;
        const qsizetype step = mini ? m_miniSector : m_sector;
        quint32 s = start;
        for (qsizetype guard = 0; s < EndOfChain && s != FreeSector && guard <= fat.size(); ++guard) {
            if (mini) {
                const qsizetype at = qsizetype(s) * step;
                if (at + step > m_miniStream.size())
                    break;
                out += m_miniStream.mid(at, step);
            } else {
                const qsizetype at = offset(s);
                if (at < 0)
                    break;
                out += m_file.mid(at, step);
            }
            if (size >= 0 && out.size() >= size)
                break;
            s = s < quint32(fat.size()) ? fat.at(s) : EndOfChain;
        }
        if (size >= 0)
            out.truncate(size);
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
};

struct Record
{
    quint16 type = 0;
    QByteArray data;
};

// The BIFF records from `at`: a record and the CONTINUE records after it as one list of parts.
QList<Record> records(const QByteArray& book, qsizetype at, qsizetype& next)
{
    QList<Record> parts;
    while (at + 4 <= book.size()) {
        const quint16 type = u16(book, at);
        const quint16 length = u16(book, at + 2);
        if (at + 4 + length > book.size())
            break;
        if (!parts.isEmpty() && type != 0x003C)
            break;
        parts.append({type, book.mid(at + 4, length)});
        at += 4 + length;
    }
    next = at;
    return parts;
}

// Reads an XLUnicodeString across record parts: a new part inside the characters starts with a
// fresh flags byte.
class PartReader
{
public:
    explicit PartReader(const QList<Record>& parts) : m_parts(parts) {}
    bool atEnd() const { return m_part >= m_parts.size(); }
    bool byte(quint8& out)
    {
        while (m_part < m_parts.size() && m_pos >= m_parts[m_part].data.size()) {
            ++m_part;
            m_pos = 0;
        }
        if (m_part >= m_parts.size())
            return false;
        out = quint8(m_parts[m_part].data.at(m_pos++));
        return true;
    }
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
        text.reserve(qsizetype(count));
        for (quint32 i = 0; i < count; ++i) {
            if (m_pos >= m_parts.value(m_part).data.size() && m_part + 1 < m_parts.size()) {
                ++m_part;
                m_pos = 0;
                quint8 flags = 0;
                if (!byte(flags))
                    return false;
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
                c = b;
            }
            text += QChar(c);
        }
        return true;
    }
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
        if ((flags & 0x08) && !word(runs))
            return false;
        if ((flags & 0x04) && !dword(ext))
            return false;
        return characters(count, flags & 0x01, text) && skip(4u * runs) && skip(ext);
    }

private:
    const QList<Record>& m_parts;
    int m_part = 0;
    qsizetype m_pos = 0;
};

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

double doubleAt(const QByteArray& d, qsizetype at)
{
    const quint64 bits = qFromLittleEndian<quint64>(reinterpret_cast<const uchar*>(d.constData() + at));
    double v = 0;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

constexpr quint16 Bof = 0x0809;
constexpr quint16 Eof = 0x000A;
constexpr quint16 FilePass = 0x002F;
constexpr quint16 Sst = 0x00FC;
constexpr quint16 BoundSheet = 0x0085;
constexpr quint16 Dimensions = 0x0200;
constexpr quint16 LabelSst = 0x00FD;
constexpr quint16 Label = 0x0204;
constexpr quint16 Number = 0x0203;
constexpr quint16 Rk = 0x027E;
constexpr quint16 MulRk = 0x00BD;
constexpr quint16 BoolErr = 0x0205;
constexpr quint16 Formula = 0x0006;
constexpr quint16 FormulaString = 0x0207;
constexpr quint16 Biff8 = 0x0600;

} // namespace

bool sameSheetName(const QString& name, const QString& wanted) { return TrText::equalsIgnoringCase(name, wanted); }

QString numberText(double d)
{
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15)
        return QString::number(static_cast<qint64>(d));
    return QString::number(d, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

Records scan(const QByteArray& file, const QString& sheetName)
{
    Records out;
    Compound cf(file);
    if (!cf.open())
        return out;
    QByteArray book = cf.stream(QStringLiteral("Workbook"));
    if (book.isEmpty())
        book = cf.stream(QStringLiteral("Book"));
    if (book.isEmpty())
        return out;
    QStringList shared;
    qint64 sheetAt = -1;
    bool biff8 = false;
    qsizetype at = 0;
    // The workbook's globals: the shared strings and where the sheet's records begin.
    while (at + 4 <= book.size()) {
        qsizetype next = at;
        const QList<Record> parts = records(book, at, next);
        if (parts.isEmpty())
            break;
        const quint16 type = parts.first().type;
        const QByteArray& d = parts.first().data;
        if (type == Bof && at == 0) {
            biff8 = d.size() >= 2 && u16(d, 0) == Biff8;
        } else if (type == FilePass) {
            // Encrypted from here on: nothing further can be read without the password.
            out.passwordProtected = true;
            return out;
        } else if (type == Sst) {
            PartReader r(parts);
            quint32 total = 0, unique = 0;
            if (!r.dword(total) || !r.dword(unique))
                return out;
            for (quint32 i = 0; i < unique && !r.atEnd(); ++i) {
                QString text;
                if (!r.string(true, text))
                    break;
                out.sharedWithNul << text.contains(QChar(0));
                shared << text;
            }
        } else if (type == BoundSheet && d.size() >= 8) {
            PartReader r(parts);
            quint32 position = 0;
            quint16 kinds = 0;
            r.dword(position);
            r.word(kinds);
            QString name;
            if (r.string(false, name) && sameSheetName(name, sheetName) && sheetAt < 0)
                sheetAt = position;
        } else if (type == Eof) {
            break; // EOF of the globals
        }
        at = next;
    }
    if (!biff8)
        return out;
    out.read = true;
    if (sheetAt <= 0 || sheetAt >= book.size())
        return out;
    out.sheetFound = true;

    auto put = [&out](quint32 row, quint32 column, const QString& text, bool number) {
        const Cell cell{row, column};
        out.texts.insert(cell, text);
        if (number)
            out.numbers.insert(cell);
        if (text.contains(QChar(0)))
            out.cellsWithNul.insert(cell);
        out.rows = std::max(out.rows, row + 1);
        out.columns = std::max(out.columns, column + 1);
    };
    // A formula whose result is a text: the text follows in a STRING record.
    std::optional<Cell> pendingString;
    at = sheetAt;
    while (at + 4 <= book.size()) {
        qsizetype next = at;
        const QList<Record> parts = records(book, at, next);
        if (parts.isEmpty())
            break;
        const quint16 type = parts.first().type;
        const QByteArray& d = parts.first().data;
        if (type != FormulaString && type != 0x04BC && type != 0x0221 && type != 0x0236)
            pendingString.reset(); // only SHRFMLA, ARRAY or TABLE may stand between them
        if (type == Dimensions && d.size() >= 12) {
            out.rows = std::max(out.rows, u32(d, 4));
            out.columns = std::max(out.columns, quint32(u16(d, 10)));
        } else if (type == LabelSst && d.size() >= 10) {
            const quint32 isst = u32(d, 6);
            if (isst < quint32(shared.size()))
                put(u16(d, 0), u16(d, 2), shared.at(isst), false);
        } else if (type == Label && d.size() >= 8) {
            PartReader r(parts);
            quint16 row = 0, column = 0, xf = 0;
            r.word(row);
            r.word(column);
            r.word(xf);
            QString text;
            if (r.string(true, text))
                put(row, column, text, false);
        } else if (type == Number && d.size() >= 14) {
            put(u16(d, 0), u16(d, 2), numberText(doubleAt(d, 6)), true);
        } else if (type == Rk && d.size() >= 10) {
            put(u16(d, 0), u16(d, 2), numberText(rkValue(u32(d, 6))), true);
        } else if (type == MulRk && d.size() >= 6) {
            const quint16 row = u16(d, 0);
            quint16 column = u16(d, 2);
            for (qsizetype i = 4; i + 6 <= d.size() - 2; i += 6, ++column)
                put(row, column, numberText(rkValue(u32(d, i + 2))), true);
        } else if (type == BoolErr && d.size() >= 8) {
            if (d.at(7) == 0) // an error value reads as empty
                put(u16(d, 0), u16(d, 2), QString::number(int(d.at(6) != 0)), false);
        } else if (type == Formula && d.size() >= 20) {
            const Cell cell{u16(d, 0), u16(d, 2)};
            out.formulas.insert(cell);
            if (u16(d, 12) != 0xFFFF) {
                put(cell.first, cell.second, numberText(doubleAt(d, 6)), true);
            } else if (d.at(6) == 0) {
                pendingString = cell;
            } else if (d.at(6) == 1) {
                put(cell.first, cell.second, QString::number(int(d.at(8) != 0)), false);
            } else {
                // An empty text or an error value: the cell shows nothing.
                put(cell.first, cell.second, QString(), false);
            }
        } else if (type == FormulaString && pendingString) {
            PartReader r(parts);
            QString text;
            if (r.string(true, text))
                put(pendingString->first, pendingString->second, text, false);
            pendingString.reset();
        } else if (type == Bof || type == Eof) {
            if (at != sheetAt)
                break;
        }
        at = next;
    }
    return out;
}

} // namespace XlsCells
