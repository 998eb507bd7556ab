/*
 * Turns a short name into a live, visible window by working the program's own controls. `open()`
 * walks a chain of name comparisons, and the matching branch joins a few small lambdas: open a
 * parent window, prepare its data, press a control. Where a press returns no pointer, the new
 * window is found by difference: `shown()` records the visible windows before, and `opened()`
 * looks for one that was not there. Controls are found by object name, so a renamed one mostly
 * ends in a null result. The branches that show data lean on what LongestShop puts into the
 * database.
 */
#pragma once

#include "LongestShop.h"
#include "Openers.h"
#include "UnitGUVENLIK.h"
#include "UnitUrunSatis.h"
#include "mdiUnit.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QStringList>
#include <QTableView>
#include <QTest>

// Every window of the program by a short name, opened the way the operator opens it: from the
// main window's keys and menus, or from the window that leads to it. Needs the service, till,
// back office, settings, SMS and report parts registered.
namespace ShopWindows {

inline QStringList names()
{
    // Each string must match a comparison in `open()` letter for letter; a name added here without
    // a branch there falls through to its final null.
    return {
        "counter",
        "customer picker",
        "till",
        "receipt list",
        "returns",
        "product picker",
        "customer hub",
        "statement",
        "cash summary",
        "expenses",
        "product record",
        "product list",
        "orders in preparation",
        "delivery",
        "order search",
        "order list",
        "delivered orders",
        "cancelled orders",
        "operations",
        // The till's and the counter's smaller windows
        "counter hold",
        "till hold",
        "counter split",
        "till split",
        "order split",
        "till discounts",
        "price check",
        "receipt edit",
        "amount pad",
        "till line price pad",
        "keyboard",
        // Settings, messages and the accounts' entry windows
        "product movements",
        "templates",
        "general settings",
        "sms settings",
        "bulk sms",
        "collection",
        "payment",
        "excel chooser",
        "excel import",
        "report designer",
        "password change",
        "pin login",
        "about",
    };
}

inline QSet<QWidget*> shown()
{
    // The pointers serve for comparison alone and do not keep a window alive. Hidden windows are
    // left out, so one that is hidden and shown again counts as newly opened.
    QSet<QWidget*> s;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            s.insert(w);
    return s;
}

// The window shown now that was not before.
inline QWidget* opened(const QSet<QWidget*>& before)
{
    // Pending events run first, so that a window whose showing was queued is already visible when
    // the list is read.
    QCoreApplication::processEvents();
    // Popup menus are top-level widgets too and would otherwise pass for the opened window. The
    // first match wins, so a step that shows two new windows gives whichever Qt lists first.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !before.contains(w) && !qobject_cast<QMenu*>(w))
            return w;
    // Also the result when the window was already visible before the step, since it is then in
    // `before`.
    return nullptr;
}

// The window of that name, shown; null when it did not open.
inline QWidget* open(const QString& which, TMdiForm* main, DataModel& model)
{
    const auto byKey = [&](const char* key) {
        // The snapshot has to come before the key: taken after it, the new window would count as
        // old and the result would be null.
        const QSet<QWidget*> before = shown();
        Openers::open(QString::fromLatin1(key), main, model);
        return opened(before);
    };
    // Here the pointer comes straight from the creation, so no comparison of visible windows is
    // needed, and a null from `create` is passed on.
    const auto made = [&](const char* cls) {
        QWidget* w = Openers::create(QString::fromLatin1(cls), main, model);
        if (w)
            w->show();
        QCoreApplication::processEvents();
        return w;
    };
    // Calls the till's handler through a member pointer instead of clicking a button. The cast
    // gives null both for a till that did not open and for a window of another class.
    const auto fromTill = [&](void (TFormUrunSatis::*key)()) -> QWidget* {
        auto* till = qobject_cast<TFormUrunSatis*>(byKey("sSpeedButton34"));
        if (!till)
            return nullptr;
        // Taken once the till is up; an earlier snapshot would let `opened()` return the till
        // itself.
        const QSet<QWidget*> before = shown();
        (till->*key)();
        return opened(before);
    };
    const auto press = [](QWidget* w, const char* key) {
        auto* b = w ? w->findChild<QPushButton*>(QString::fromLatin1(key)) : nullptr;
        if (b)
            b->click();
        // Tells that the button exists, not that it did anything: `click()` on a disabled button
        // has no effect, yet this still gives true.
        return b != nullptr;
    };
    const auto click = [&](QWidget* w, const char* key) -> QWidget* {
        // The argument `w` is evaluated before this runs, so in `click(tillWithALine(), …)` the
        // till is open and filled by now and belongs to the snapshot. The press must return before
        // `opened()` can look, so a window that blocks in its own event loop would hold the call
        // here.
        const QSet<QWidget*> before = shown();
        return press(w, key) ? opened(before) : nullptr;
    };
    // The dearest product scanned into the till by its barcode.
    const auto scan = [](QWidget* till) -> QWidget* {
        auto* sale = qobject_cast<TFormUrunSatis*>(till);
        auto* barcode = sale ? sale->findChild<QLineEdit*>(QStringLiteral("seriNumarasi")) : nullptr;
        if (!barcode)
            return nullptr;
        // The text goes in before the handler is called, as a scanner types its digits and then
        // sends Return. The number has 13 digits, too many for 32 bits, hence the `LL`.
        barcode->setText(QString::number(8690000000000LL));
        sale->seriNumarasiKeyDown(Qt::Key_Return);
        QCoreApplication::processEvents();
        return till;
    };
    const auto tillWithALine = [&] { return scan(byKey("sSpeedButton34")); };
    // The counter with the first customer's order of one line worth nearly the largest amount.
    const auto counterWithALine = [&]() -> QWidget* {
        auto* name = main->findChild<QComboBox*>(QStringLiteral("comboMusteriAdi"));
        if (!name)
            return nullptr;
        name->setEditText(LongestShop::customerName(0));
        // A missing box is skipped, while a missing name box above gives up. Class template
        // deduction makes all three pairs `const char*` pairs, which lets them share one braced
        // list.
        for (const auto& [box, text] :
             {std::pair{"Edit5", "05321234567"}, std::pair{"Edit6", "8100"}, std::pair{"Edit26", "8100"}})
            if (auto* edit = main->findChild<QLineEdit*>(QString::fromLatin1(box)))
                edit->setText(QString::fromLatin1(text));
        if (auto* operation = main->findChild<QPushButton*>(QStringLiteral("islemButon0")))
            operation->click();
        QCoreApplication::processEvents();
        return main;
    };
    if (which == QLatin1String("counter"))
        return main;
    if (which == QLatin1String("customer picker"))
        return made("TFormCARI_LISTESI");
    // The till with the dearest product in its cart: a ten-digit price and amount.
    if (which == QLatin1String("till"))
        return tillWithALine();
    if (which == QLatin1String("receipt list"))
        return fromTill(&TFormUrunSatis::sSpeedButton25Click);
    if (which == QLatin1String("returns"))
        return fromTill(&TFormUrunSatis::sSpeedButton35Click);
    if (which == QLatin1String("product picker"))
        return fromTill(&TFormUrunSatis::sSpeedButton15Click);
    if (which == QLatin1String("customer hub") || which == QLatin1String("statement")) {
        QWidget* hub = byKey("sSpeedButton4");
        if (!hub || which == QLatin1String("customer hub"))
            return hub;
        // The first customer's statement: the longest name, the account's movements.
        auto* customers = hub->findChild<QTableView*>(QStringLiteral("DBGrid1"));
        auto* key = hub->findChild<QPushButton*>(QStringLiteral("BitBtn6"));
        if (!customers || !key)
            return nullptr;
        // The row is made current before the key is pressed, so that the key acts on this
        // customer.
        customers->setCurrentIndex(customers->model()->index(0, 0));
        const QSet<QWidget*> before = shown();
        key->click();
        return opened(before);
    }
    if (which == QLatin1String("cash summary"))
        return byKey("sSpeedButton41");
    if (which == QLatin1String("expenses"))
        return byKey("sSpeedButton59");
    if (which == QLatin1String("product record"))
        return byKey("sSpeedButton5");
    if (which == QLatin1String("product list"))
        return made("TFormURUN_LISTESI");
    if (which == QLatin1String("orders in preparation"))
        return made("TFormUrunHazir");
    if (which == QLatin1String("delivery"))
        return made("TFormUrunTeslim");
    if (which == QLatin1String("order search"))
        return made("TFormSiparisArama");
    if (which == QLatin1String("order list"))
        return byKey("MenuItem16");
    if (which == QLatin1String("delivered orders"))
        return byKey("MenuItem17");
    if (which == QLatin1String("cancelled orders"))
        return byKey("N3");
    if (which == QLatin1String("operations"))
        return byKey("N1");
    if (which == QLatin1String("counter hold"))
        return click(counterWithALine(), "Button31");
    if (which == QLatin1String("till hold"))
        return click(tillWithALine(), "sSpeedButton5");
    if (which == QLatin1String("counter split"))
        return click(counterWithALine(), "Button36");
    if (which == QLatin1String("till split"))
        return click(tillWithALine(), "VeresiyeSatis");
    if (which == QLatin1String("order split")) {
        // The orders in preparation's own keypad, from its payment's "ÇOKLU ÖDEME".
        QWidget* orders = made("TFormUrunHazir");
        // This `N1` is searched for inside the orders window; it is not the `N1` handed to Openers
        // for "operations".
        auto* payment = orders ? orders->findChild<QAction*>(QStringLiteral("N1")) : nullptr;
        if (!payment)
            return nullptr;
        payment->trigger();
        return click(orders, "Button36");
    }
    if (which == QLatin1String("till discounts"))
        return click(tillWithALine(), "sSpeedButton61");
    if (which == QLatin1String("price check")) {
        QWidget* till = byKey("sSpeedButton34");
        if (!press(till, "sSpeedButton37"))
            return nullptr;
        // Taken between the key and the scan, because the window looked for is the one the scan
        // brings up. `click()` would look too early, right after the key.
        const QSet<QWidget*> before = shown();
        scan(till);
        return opened(before);
    }
    if (which == QLatin1String("receipt edit")) {
        // The longest receipt, chosen in the orders in preparation; its entry stays hidden.
        QWidget* orders = made("TFormUrunHazir");
        auto* grid = orders ? orders->findChild<QTableView*>(QStringLiteral("DBGrid1")) : nullptr;
        auto* entry = orders ? orders->findChild<QAction*>(QStringLiteral("F3")) : nullptr;
        if (!grid || !entry)
            return nullptr;
        grid->setFocus();
        // Cells are compared as shown text in every column, so the receipt number's column need
        // not be known. With no match the selection stays as it was and the entry is triggered all
        // the same.
        const QString longest = QString::number(7000001);
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            for (int column = 0; column < grid->model()->columnCount(); ++column)
                if (grid->model()->index(row, column).data().toString() == longest)
                    grid->selectRow(row);
        const QSet<QWidget*> before = shown();
        entry->trigger();
        return opened(before);
    }
    // The pad with the largest amount typed on its keys.
    const auto typed = [](QWidget* pad) {
        // Each character picks its key by name: '9' gives `tus9` and ',' gives `tusVirgul`, so the
        // text makes twelve presses of the first and one of the second. A null pad makes no
        // presses and is returned as null.
        for (QChar c : QStringLiteral("9999999999,99"))
            if (auto* key = pad ? pad->findChild<QPushButton*>(c == u',' ? QStringLiteral("tusVirgul")
                                                                         : QStringLiteral("tus") + c)
                                : nullptr)
                key->click();
        QCoreApplication::processEvents();
        return pad;
    };
    if (which == QLatin1String("amount pad"))
        return typed(click(counterWithALine(), "Button28"));
    if (which == QLatin1String("till line price pad"))
        return typed(click(tillWithALine(), "sSpeedButton60"));
    if (which == QLatin1String("keyboard"))
        return click(byKey("sSpeedButton34"), "sSpeedButton19");

    // A menu entry or a key of the main window, as the operator taps it.
    const auto byEntry = [&](const char* name) -> QWidget* {
        // Triggering the action needs no open menu, so no popup is left on the screen.
        auto* entry = main->findChild<QAction*>(QString::fromLatin1(name));
        if (!entry)
            return nullptr;
        const QSet<QWidget*> before = shown();
        entry->trigger();
        return opened(before);
    };
    const auto byButton = [&](QWidget* window, const char* name) -> QWidget* {
        auto* key = window ? window->findChild<QPushButton*>(QString::fromLatin1(name)) : nullptr;
        if (!key)
            return nullptr;
        const QSet<QWidget*> before = shown();
        key->click();
        return opened(before);
    };
    // The customer hub with its first customer, the longest name, chosen.
    const auto hubWithFirst = [&]() -> QWidget* {
        QWidget* hub = byKey("sSpeedButton4");
        auto* customers = hub ? hub->findChild<QTableView*>(QStringLiteral("DBGrid1")) : nullptr;
        if (!customers)
            return nullptr;
        // Callers press a key of the hub next, and that key finds the first row already current.
        customers->setCurrentIndex(customers->model()->index(0, 0));
        return hub;
    };
    if (which == QLatin1String("product movements")) {
        // The first product's record, loaded by its barcode, and its movements shown.
        QWidget* record = byKey("sSpeedButton5");
        auto* barcode = record ? record->findChild<QLineEdit*>(QStringLiteral("seriNumarasi")) : nullptr;
        if (!barcode)
            return nullptr;
        barcode->setFocus();
        barcode->setText(LongestShop::barcode(0));
        // The key goes through the box's own event handling, unlike the till's scan, which calls
        // its handler directly. It must come before `BitBtn21`, so that the record is loaded when
        // its movements are asked for.
        QTest::keyClick(barcode, Qt::Key_Return);
        QWidget* report = byButton(record, "BitBtn21");
        if (auto* show = report ? report->findChild<QPushButton*>(QStringLiteral("BtnGosterS")) : nullptr)
            show->click();
        return report;
    }
    if (which == QLatin1String("templates"))
        return byEntry("a1");
    if (which == QLatin1String("general settings"))
        return byEntry("N2");
    if (which == QLatin1String("sms settings"))
        return byEntry("MenuItem4");
    if (which == QLatin1String("bulk sms")) {
        // A page of receipts put on the list, by a double tap each.
        QWidget* bulk = byButton(made("TFormSiparisArama"), "Button5");
        auto* receipts = bulk ? bulk->findChild<QTableView*>(QStringLiteral("DBGrid1")) : nullptr;
        for (int row = 0; receipts && row < 12; ++row) {
            const QModelIndex at = receipts->model()->index(row, 0);
            receipts->setCurrentIndex(at);
            // The signal is emitted directly, so the row need not be scrolled into view or hit by
            // a mouse position. The current index is set first for slots that read it instead of
            // the argument.
            emit receipts->doubleClicked(at);
        }
        return bulk;
    }
    if (which == QLatin1String("collection"))
        return byButton(hubWithFirst(), "BitBtn2");
    if (which == QLatin1String("payment"))
        return byButton(hubWithFirst(), "BitBtn3");
    if (which == QLatin1String("excel chooser") || which == QLatin1String("excel import")) {
        QWidget* chooser = byButton(byKey("sSpeedButton4"), "BitBtn5");
        // The import is reached through the chooser, so both names open the chooser first; if that
        // fails, `byButton` passes the null on.
        return which == QLatin1String("excel chooser") ? chooser : byButton(chooser, "sButton2");
    }
    if (which == QLatin1String("report designer"))
        return byEntry("MenuItem3");
    if (which == QLatin1String("password change"))
        return byEntry("Gvenlik1");
    if (which == QLatin1String("pin login")) {
        // The pad the main window shows at the start of the day.
        auto* pad = new TFormGUVENLIK(main);
        // `show()` returns at once, so the pad can be handed back while it is still open.
        pad->show();
        QCoreApplication::processEvents();
        return pad;
    }
    if (which == QLatin1String("about"))
        return byButton(main, "sSpeedButton6");
    // An unknown name ends here, and the caller cannot tell it from a window that failed to open.
    return nullptr;
}

} // namespace ShopWindows
