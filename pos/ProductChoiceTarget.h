#pragma once

#include <QtGlobal>

class QWidget;

// Where the till's product picker hands its choice: a line of the sale, or the product for a
// quick button. The till is one; the picker knows no more of its opener than this.
class ProductChoiceTarget
{
public:
    // The window the picker goes with, disabled while it chooses a sale line.
    virtual QWidget* choiceWindow() = 0;
    virtual void listedengelenUrunClick(qint64 urunNo) = 0;
    virtual void assignQuickButton(qint64 product, int button) = 0;

protected:
    ~ProductChoiceTarget() = default;
};
