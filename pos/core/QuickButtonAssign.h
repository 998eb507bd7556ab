#pragma once

#include <QtGlobal>

#include <optional>

class Database;

// Putting products on the till's quick buttons and taking them off, stored at once in the
// products' HIZLIBUTON_NO.
namespace QuickButtons {

// Takes the first product on the button (by UrunNo, the one the button shows) off it: its
// HIZLIBUTON_NO and BUTON_RENK emptied, its picture path kept. Returns that product's number,
// nothing when the button held none.
std::optional<qint64> releaseButton(Database& db, int button);

// Puts the product on the button, in one transaction. Every other product on that number is
// taken off it first (released as above), so the button shows the product chosen and no product
// stays on a number where it cannot be seen. Returns the button the product sat on before, when
// that was another one. Throws DataError for a product that is gone.
std::optional<int> assignButton(Database& db, qint64 product, int button);

} // namespace QuickButtons
