#pragma once

#include <QList>

// The customer list's columns (Musteriler), declared once: the hub's list shows those with a
// caption and the customer export writes those with a heading, each in this order.
struct CustomerColumn
{
    enum class Cell {
        Text,  // a text cell, so that a phone keeps its leading 0
        Whole, // a number without decimals
        Sum,   // an amount, added up under the last customer ("TOPLAM :")
    };
    const char* column;
    const char* hubCaption;    // none: not in the hub's list
    const char* exportHeading; // none: not exported
    Cell cell;
};

const QList<CustomerColumn>& customerColumns();
