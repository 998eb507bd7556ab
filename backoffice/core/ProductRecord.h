#pragma once

#include "Money.h"

#include <QDateTime>
#include <QString>

#include <optional>

class Database;

// The catalogue's product record: a product looked up by its barcode, saved with the stock it
// books in or out, a new barcode drawn from the counter, a product found by name or barcode.
namespace ProductRecord {

// A product as the record and the pickers show it.
struct Product
{
    qint64 urunNo = 0;
    QString seriNumarasi;
    QString urunAdi;
    std::optional<Money> stock; // StoktakiBirimMiktari; empty when the column is NULL
    Money cost;                 // BirimAlisFiyati
    Money price1;               // BirimSatisFiyati
    Money price2;               // BirimSatisFiyati2
    QString grupAdi;
};

// The first product whose barcode is the whole text (case as the data layer compares).
std::optional<Product> byBarcode(Database& db, const QString& barcode);
std::optional<Product> byNumber(Database& db, qint64 urunNo);

// The boxes of the record window as the operator filled them.
enum class Box { None, Barcode, Name, StockIn, StockOut, Stock, Cost, Price1, Price2 };

struct Entry
{
    bool update = false; // the save key reads "GÜNCELLE"
    qint64 urunNo = 0;   // the loaded product (update)
    QString barcode;
    QString name;
    QString stockIn;  // Edit6
    QString stockOut; // Edit5
    QString stock;    // the stock box, shown as plain number text
    QString cost;
    QString price1;
    QString price2;
    QString user; // Ekleyen: the current user's name, empty while nobody is logged in
};

struct SaveResult
{
    bool saved = false;
    QString message; // the refusal, or the confirmation of a save
    Box focus = Box::None;
    qint64 urunNo = 0;
    QString stock; // update: what the stock box shows after the bookings
};

// Checks the entry and writes the product with its stock movements in one transaction: a
// refusal writes nothing. Throws DataError when the database refuses a write (a name longer
// than its column, say); nothing is written then either.
SaveResult save(Database& db, const Entry& entry, const QDateTime& now);

// The barcode BitBtn3 draws: "70000001" when there is no product or no last barcode, else the
// last one plus 1. nullopt with `error` set when the stored last barcode is not a number.
std::optional<QString> nextBarcode(Database& db, const QString& lastDrawn, QString* error = nullptr);

// A search by name (UrunAdi) or barcode (SeriNumarasi): a product whose column is the whole text
// wins; otherwise the products whose column contains it are counted.
struct SearchResult
{
    enum class Kind { Exact, None, One, Many };
    Kind kind = Kind::None;
    QString barcode; // the product to load (Exact, One)
};
SearchResult search(Database& db, const QString& column, const QString& text);

} // namespace ProductRecord
