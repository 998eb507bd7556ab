#pragma once

#include <QList>
#include <QRectF>
#include <QString>

// Barcodes through zint: the bars of a symbol as rectangles in a unit box (0..1 across and down),
// so they stretch to whatever box a design gives them.
struct BarcodeBars
{
    QList<QRectF> bars;
    QString error; // why the data could not be encoded; empty when it was
};

enum class BarcodeKind { Code128, Ean13 };

BarcodeBars encodeBarcode(BarcodeKind kind, const QString& data);
