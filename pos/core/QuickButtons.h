#pragma once

#include "Money.h"
#include "QueryPlan.h"

#include <QHash>
#include <QString>

#include <optional>

class Database;

// The till's 64 quick buttons, numbered 2 to 65: where each lies, what its caption says, how big
// its font is, and the tile colour a product's BUTON_RENK asks for.
namespace QuickButtons {

inline constexpr int First = 2;
inline constexpr int Last = 65;
inline constexpr int PerPage = 32;

// The button a product's HIZLIBUTON_NO puts it on: "2" to "65" exactly; anything else none.
std::optional<int> buttonNumber(const QString& text);

// The page (1 or 2), row (0..7) and column (0..3) of a button; the numbers do not run in
// reading order.
struct Place
{
    int page = 0;
    int row = 0;
    int column = 0;
};
Place place(int button);
// The button at a place; 0 where there is none.
int buttonAt(int page, int row, int column);

// "name\r\nprice", the price as an amount ("0,00" when the product has none).
QString caption(const QString& name, const std::optional<Money>& price);

// The caption font in points for a screen width: W × 7 / 1000, a half to the even neighbour.
int fontPoints(int screenWidth);

// A tile colour: red, green and blue (Windows keeps red in the lowest byte), or one of the
// system's colours by its index (COLOR_BTNFACE is 15, say), which the window takes from its palette.
struct TileColour
{
    bool system = false;
    int systemIndex = 0;
    int red = 0, green = 0, blue = 0;
    bool operator==(const TileColour&) const = default;
};
// A colour name (clRed, clBtnFace, … regardless of case) or a number, decimal or "$" hex; empty
// when the text is no colour (the tile then keeps its colour).
std::optional<TileColour> tileColour(const QString& text);

// What the till shows on a button: the product's name, its two prices, its BUTON_RENK and
// URUN_RESIM as stored.
struct OnButton
{
    QString name;
    std::optional<Money> price1, price2;
    QString colour;
    QString picture;
};
// Every button that holds a product, by its number, in one read of the catalogue; where several
// products carry one number the first by UrunNo fills the button.
QHash<int, OnButton> productsOnButtons(const Database& db);
// The statement that read runs: button number, name, prices, colour and picture of each product.
Query productsOnButtonsQuery();

} // namespace QuickButtons
