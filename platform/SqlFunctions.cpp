#include "SqlFunctions.h"

#include "DigitWalk.h"
#include "Money.h"
#include "TrText.h"
#include "TurkishCollation.h"

#include <sqlite3.h>

#include <limits>
#include <string>

namespace SqlFunctions {

namespace {

void sqlFold(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* p = sqlite3_value_text(argv[0]);
    const int n = sqlite3_value_bytes(argv[0]);
    thread_local std::string out;
    if (!TrText::foldUtf8(p, n, out)) {
        sqlite3_result_value(ctx, argv[0]);
        return;
    }
    sqlite3_result_text(ctx, out.data(), int(out.size()), SQLITE_TRANSIENT);
}

int collate(void*, int n1, const void* s1, int n2, const void* s2) { return TurkishCollation::compare(n1, s1, n2, s2); }

// With decimals 2 the two-decimal form without thousands dots ("1234,50"), otherwise the plain
// form ("1234,5").
void sqlMoneyText(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const Money amount = Money::fromUnits(sqlite3_value_int64(argv[0]));
    QString text = amount.toPlainText();
    if (sqlite3_value_int(argv[1]) == 2)
        text = amount.toText().remove(QLatin1Char('.'));
    const QByteArray utf8 = text.toUtf8();
    sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

// DigitWalk's answer; NULL where there is none or either argument is not what the walk takes.
void sqlNextContaining(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) != SQLITE_INTEGER || sqlite3_value_type(argv[1]) != SQLITE_TEXT) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
    const auto next =
        DigitWalk::nextContaining(sqlite3_value_int64(argv[0]), QString::fromUtf8(text, sqlite3_value_bytes(argv[1])));
    if (next)
        sqlite3_result_int64(ctx, *next);
    else
        sqlite3_result_null(ctx);
}

// tz_sum adds stored integers (amounts in ten-thousandths) in 128 bits, so that no partial sum of a
// long table overflows; a result beyond 64 bits is refused by name, which the reads turn into
// SumTooLarge instead of a database error. NULL for no rows, as sum() gives; NULL values are skipped.
const char SumTooLargeMarker[] = "tz_sum: sum beyond 64 bits";

struct ExactSum
{
    __int128 total = 0;
    bool any = false;
};

void sqlSumStep(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    auto* s = static_cast<ExactSum*>(sqlite3_aggregate_context(ctx, sizeof(ExactSum)));
    if (!s || sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return;
    s->total += sqlite3_value_int64(argv[0]);
    s->any = true;
}

void sqlSumFinal(sqlite3_context* ctx)
{
    auto* s = static_cast<ExactSum*>(sqlite3_aggregate_context(ctx, 0));
    if (!s || !s->any) {
        sqlite3_result_null(ctx);
        return;
    }
    if (s->total > std::numeric_limits<qint64>::max() || s->total < std::numeric_limits<qint64>::min()) {
        sqlite3_result_error(ctx, SumTooLargeMarker, -1);
        return;
    }
    sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(s->total));
}

// high × 2^32 + low over the rows, in 128 bits, refused beyond 64 bits as tz_sum refuses.
void sqlSumPartsStep(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    auto* s = static_cast<ExactSum*>(sqlite3_aggregate_context(ctx, sizeof(ExactSum)));
    if (!s)
        return;
    for (int i = 0; i < 2; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            continue;
        const __int128 part = sqlite3_value_int64(argv[i]);
        s->total += i == 0 ? part * (__int128(1) << 32) : part;
        s->any = true;
    }
}

} // namespace

void registerAll(sqlite3* h)
{
    constexpr int Pure = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function_v2(h, "tz_fold", 1, Pure, nullptr, sqlFold, nullptr, nullptr, nullptr);
    sqlite3_create_collation_v2(h, "tz_tr", SQLITE_UTF8, nullptr, collate, nullptr);
    sqlite3_create_function_v2(h, "tz_money_text", 2, Pure, nullptr, sqlMoneyText, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(h, "tz_next_containing", 2, Pure, nullptr, sqlNextContaining, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(h, "tz_sum", 1, Pure, nullptr, nullptr, sqlSumStep, sqlSumFinal, nullptr);
    sqlite3_create_function_v2(h, "tz_sum_parts", 2, Pure, nullptr, nullptr, sqlSumPartsStep, sqlSumFinal, nullptr);
}

bool isSumTooLarge(const QString& error) { return error.contains(QLatin1String(SumTooLargeMarker)); }

} // namespace SqlFunctions
