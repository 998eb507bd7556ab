#pragma once

#include <QString>
#include <QVariant>

// One typed condition on a column. It sits below the schema and the filter: the schema's kept sums
// tell from the conditions alone whether they take whole groups, and a Filter joins them with "and".
//
// Text columns compare without regard to case, by Turkish rules (İ/i, I/ı), as the Access engine
// compared them; the *Exact operators compare the text as it is. A number given for a text column
// compares as text. A null value with Eq / Ne asks for NULL / not NULL.
enum class Op { Eq, Ne, Lt, Le, Gt, Ge, Contains, EqExact, ContainsExact };

struct Condition
{
    QString column;
    Op op = Op::Eq;
    QVariant value;
};
