#pragma once

#include "AmountInput.h"
#include "Money.h"

#include <QList>
#include <QString>

#include <optional>

class DataModel;
class Database;

// One line of the order being composed at the counter (`gecici_uretim_hizmet`).
struct CounterLine
{
    qint64 id = 0;          // ID
    QString operation;      // IslemAdi
    Money quantity;         // miktar
    Money price;            // fiyat
    Money amount;           // tutar
    qint64 operationId = 0; // islemID
};

// What a box shows when its value cannot be taken.
inline const QString InvalidValueMessage = AmountInput::NotAValue;

// A box's amount, read by the program's one rule for prices and quantities: nothing when the text
// is no amount the box's keys could type, is negative, or is beyond the bound of every box.
std::optional<Money> boxAmount(const QString& text);
// Checked arithmetic for the counter's amounts: nothing when the result would not fit a column.
std::optional<Money> checkedProduct(Money a, Money b);
std::optional<Money> checkedSum(Money a, Money b);

// The counter's lines. Every write is one transaction and throws DataError, then nothing is
// written; an amount that would not fit its column throws InvalidValueMessage.
namespace CounterLines {

QList<CounterLine> all(Database& db);
// The sum of the amounts; nothing when it would not fit a column.
std::optional<Money> sum(const QList<CounterLine>& lines);

qint64 add(Database& db, const QString& operation, Money quantity, Money price);

struct TemplateAdded
{
    int lines = 0;
    bool lastUsesCrop = false; // the template's last operation lowers the remaining crop
};
// The template's operations (islemSablon1 … 4) in their order, each at its current price and the
// given quantity; an operation since removed gives a line without name or price.
TemplateAdded addTemplate(DataModel& model, int number, Money quantity);

// The line's quantity or price, its amount with it.
void setQuantity(Database& db, qint64 id, Money quantity);
void setPrice(Database& db, qint64 id, Money price);
// Returns the line's amount (nothing when there is no such line).
Money remove(Database& db, qint64 id);
void clear(Database& db);
// Puts these lines in place of the counter's lines (a recalled hold slot).
void replaceAll(Database& db, const QList<CounterLine>& lines);

} // namespace CounterLines
