#pragma once

#include "ProductRecord.h"

#include <QPointer>
#include <QWidget>

#include <functional>

// What the catalogue product picker hands its opener: the window it disables while it is open
// and enables again when it closes, and what the opener does with the chosen product.
struct ProductPickTarget
{
    QPointer<QWidget> window;
    std::function<void(const ProductRecord::Product&)> chosen;
};
