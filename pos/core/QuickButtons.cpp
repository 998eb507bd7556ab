/*
 * Maps button numbers to places on the two pages, turns stored colour text into a tile colour, and
 * reads which product fills each button. Numbers and places go both ways through one table, so
 * place and buttonAt cannot disagree. Colour text passes through tileColour, which finds a 32-bit
 * value by name or by parsing, and fromValue, which splits that value or refuses it. The catalogue
 * read builds its statement in productsOnButtonsQuery and keeps only rows whose text buttonNumber
 * accepts.
 */
#include "QuickButtons.h"

#include "Database.h"

#include <QHash>
#include <QSqlQuery>

#include <iterator>
#include <limits>

namespace QuickButtons {

namespace {

// Rows of the two pages, columns left to right.
constexpr int Layout[2][8][4] = {{{10, 9, 11, 12},
                                  {16, 13, 15, 14},
                                  {2, 3, 4, 5},
                                  {17, 8, 7, 6},
                                  {18, 19, 20, 21},
                                  {22, 23, 24, 25},
                                  {29, 28, 27, 26},
                                  {30, 31, 32, 33}},
                                 {{35, 34, 36, 37},
                                  {41, 38, 40, 39},
                                  {42, 43, 44, 45},
                                  {49, 48, 47, 46},
                                  {50, 51, 52, 53},
                                  {54, 55, 56, 57},
                                  {61, 60, 59, 58},
                                  {62, 63, 64, 65}}};

// The colour constants by their names, as the values Windows keeps (system colours: the index
// with the high byte set).
const QHash<QString, quint32>& namedColours()
{
    // Built on the first call and kept for the program's life. The keys are lower case because
    // tileColour lowers its text before looking it up; a key with a capital would never be found.
    static const QHash<QString, quint32> names = [] {
        QHash<QString, quint32> n{
            {"clblack", 0x000000},  {"clmaroon", 0x000080},  {"clgreen", 0x008000},      {"clolive", 0x008080},
            {"clnavy", 0x800000},   {"clpurple", 0x800080},  {"clteal", 0x808000},       {"clgray", 0x808080},
            {"clsilver", 0xC0C0C0}, {"clred", 0x0000FF},     {"cllime", 0x00FF00},       {"clyellow", 0x00FFFF},
            {"clblue", 0xFF0000},   {"clfuchsia", 0xFF00FF}, {"claqua", 0xFFFF00},       {"clltgray", 0xC0C0C0},
            {"cldkgray", 0x808080}, {"clwhite", 0xFFFFFF},   {"clmoneygreen", 0xC0DCC0}, {"clskyblue", 0xF0CAA6},
            {"clcream", 0xF0FBFF},  {"clmedgray", 0xA4A0A0}};
        // The position in this list is the system colour's index, so the order must not change.
        // The nullptr holds place 25, which has no name here, so that clhotlight falls on 26 and
        // clmenubar on 30, the highest index fromValue accepts.
        const char* system[] = {"clscrollbar",
                                "clbackground",
                                "clactivecaption",
                                "clinactivecaption",
                                "clmenu",
                                "clwindow",
                                "clwindowframe",
                                "clmenutext",
                                "clwindowtext",
                                "clcaptiontext",
                                "clactiveborder",
                                "clinactiveborder",
                                "clappworkspace",
                                "clhighlight",
                                "clhighlighttext",
                                "clbtnface",
                                "clbtnshadow",
                                "clgraytext",
                                "clbtntext",
                                "clinactivecaptiontext",
                                "clbtnhighlight",
                                "cl3ddkshadow",
                                "cl3dlight",
                                "clinfotext",
                                "clinfobk",
                                nullptr,
                                "clhotlight",
                                "clgradientactivecaption",
                                "clgradientinactivecaption",
                                "clmenuhighlight",
                                "clmenubar"};
        for (int i = 0; i < int(std::size(system)); ++i)
            if (system[i])
                n.insert(QString::fromLatin1(system[i]), 0xFF000000u | quint32(i));
        return n;
    }();
    return names;
}

// Splits a 32-bit colour value by its high byte: FF means a system colour, 00 a plain one, and
// anything else gives nothing. 0xFF00000F becomes system index 15.
std::optional<TileColour> fromValue(quint32 v)
{
    TileColour c;
    if ((v & 0xFF000000u) == 0xFF000000u) {
        // The two middle bytes must be zero and the index at most 30, so 0xFF00001F (31) and
        // 0xFF000100 are both refused.
        if ((v & 0xFFu) > 30u || (v & 0x00FFFF00u) != 0)
            return std::nullopt;
        c.system = true;
        c.systemIndex = int(v & 0xFFu);
        return c;
    }
    if ((v & 0xFF000000u) != 0) // clNone, clDefault and the like name no colour of a tile
        return std::nullopt;
    // The lowest byte is red: clskyblue, 0xF0CAA6, gives red 166, green 202 and blue 240.
    c.red = int(v & 0xFFu);
    c.green = int((v >> 8) & 0xFFu);
    c.blue = int((v >> 16) & 0xFFu);
    return c;
}

} // namespace

std::optional<int> buttonNumber(const QString& text)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    // Writing the number back and comparing refuses other spellings of it, such as "07" or "+7".
    // This matches the queries, which look for the exact text QString::number gives; a looser
    // reading here would accept products those queries do not find.
    if (!ok || n < First || n > Last || text != QString::number(n))
        return std::nullopt;
    return n;
}

Place place(int button)
{
    // Searches the whole table, at most 64 cells. Button 9 is found at page 1, row 0, column 1; a
    // number not in the table gives the default Place, whose page 0 tells it from a real one.
    for (int p = 0; p < 2; ++p)
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 4; ++c)
                if (Layout[p][r][c] == button)
                    return {p + 1, r, c};
    return {};
}

int buttonAt(int page, int row, int column)
{
    if (page < 1 || page > 2 || row < 0 || row > 7 || column < 0 || column > 3)
        return 0;
    // Pages count from 1 but the array from 0, while rows and columns count from 0 in both: page
    // 2, row 0, column 0 is button 35.
    return Layout[page - 1][row][column];
}

QString caption(const QString& name, const std::optional<Money>& price)
{
    return name + QStringLiteral("\r\n") + price.value_or(Money()).toText();
}

// The product is taken in 64 bits so that it cannot overflow an int. A width of 1366 gives 9562 /
// 1000, so 10 points; 1500 gives 10.5, which goes to the even 10.
int fontPoints(int screenWidth) { return int(roundedQuotient(qint64(screenWidth) * 7, 1000)); }

std::optional<TileColour> tileColour(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // Names are tried before numbers, and their values pass through fromValue like typed ones, so
    // both follow the same rules.
    const auto named = namedColours().constFind(t.toLower());
    if (named != namedColours().constEnd())
        return fromValue(*named);
    bool ok = false;
    qint64 n = 0;
    if (t.startsWith(QLatin1Char('$'))) {
        const QString digits = t.mid(1);
        // A sign after the "$" is refused here because toLongLong would read it as part of the
        // number.
        if (digits.isEmpty() || digits.startsWith(QLatin1Char('-')) || digits.startsWith(QLatin1Char('+')))
            return std::nullopt;
        n = digits.toLongLong(&ok, 16);
    } else {
        n = t.toLongLong(&ok, 10);
        // Decimal text must fit a signed 32-bit number, while hex may use all 32 bits. A system
        // colour in decimal is therefore negative: "-16777201" and "$FF00000F" both end as
        // 0xFF00000F, index 15.
        ok = ok && n <= std::numeric_limits<qint32>::max();
    }
    if (!ok || n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<quint32>::max())
        return std::nullopt;
    // The cast wraps a negative number to the same 32 bits seen as unsigned, which is the form
    // fromValue tests.
    return fromValue(quint32(n));
}

Query productsOnButtonsQuery()
{
    Query query;
    QStringList marks;
    // One bind and one mark are added in each turn, so their counts stay equal. The numbers are
    // bound as text, as the column is read.
    for (int n = First; n <= Last; ++n) {
        query.binds << QString::number(n);
        marks << QStringLiteral("?");
    }
    // The numbers' own index answers this: one probe a button, never the whole catalogue. It is
    // named, since its statistics (a few numbers set, every other product without one) make a
    // scan of the catalogue in number order look cheaper to the planner than the probes and a
    // sort of 64 rows.
    query.sql =
        QStringLiteral("SELECT \"HIZLIBUTON_NO\", \"UrunAdi\", \"BirimSatisFiyati\", \"BirimSatisFiyati2\", "
                       "\"BUTON_RENK\", \"URUN_RESIM\" FROM \"Urunler\" INDEXED BY \"ix_Urunler_HIZLIBUTON_NO\" "
                       "WHERE \"HIZLIBUTON_NO\" IN (%1) ORDER BY \"UrunNo\"")
            .arg(marks.join(QLatin1Char(',')));
    return query;
}

QHash<int, OnButton> productsOnButtons(const Database& db)
{
    const Query query = productsOnButtonsQuery();
    QSqlQuery q = db.select(query.sql, query.binds);
    // A NULL price stays empty rather than becoming zero, so a missing price can still be told
    // from a price of 0.
    const auto price = [](const QVariant& v) -> std::optional<Money> {
        if (v.isNull())
            return std::nullopt;
        return Money::fromUnits(v.toLongLong());
    };
    QHash<int, OnButton> found;
    while (q.next()) {
        const auto n = buttonNumber(q.value(0).toString());
        // Rows arrive in UrunNo order, so skipping a number already found keeps the lowest UrunNo,
        // the same product releaseButton would take off.
        if (!n || found.contains(*n))
            continue;
        // The values are taken by position and must follow the column order of the SELECT in
        // productsOnButtonsQuery.
        found.insert(*n, {q.value(1).toString(), price(q.value(2)), price(q.value(3)), q.value(4).toString(),
                          q.value(5).toString()});
    }
    return found;
}

} // namespace QuickButtons
