#pragma once

#include "Money.h"

#include <QDateTime>
#include <QString>

class Database;

// An exchange's value standing on the till: kept in the file by the return that gives it, so that
// neither closing the till nor a program that dies loses the customer's credit. The till opens at
// minus what stands, and the next sale completed uses it up, both in one transaction each.
namespace TillCredit {

// What stands: the credits of every exchange no sale has used yet (0 when none).
Money standing(const Database& db);
// An exchange of `receipt` worth `amount`, inside the return's transaction.
void keep(Database& db, qint64 receipt, const Money& amount, const QDateTime& at);
// Every standing credit used up, inside the transaction of the sale that took them.
void useUp(Database& db);

// What the till asks before it closes while a credit stands.
QString closeQuestion(const Money& credit);
inline const QString CloseCaption = QStringLiteral("Değişim Alacağı");

} // namespace TillCredit
