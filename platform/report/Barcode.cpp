#include "Barcode.h"

#include <zint.h>

#include <memory>

BarcodeBars encodeBarcode(BarcodeKind kind, const QString& data)
{
    BarcodeBars out;
    if (data.isEmpty())
        return out;
    std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> symbol(ZBarcode_Create(), ZBarcode_Delete);
    if (!symbol) {
        out.error = QStringLiteral("barkod oluşturulamadı");
        return out;
    }
    symbol->symbology = kind == BarcodeKind::Ean13 ? BARCODE_EANX : BARCODE_CODE128;
    symbol->input_mode = UNICODE_MODE;
    symbol->show_hrt = 0; // the design draws its own text under the bars
    // The quiet zones scanners need on both sides.
    symbol->whitespace_width = kind == BarcodeKind::Ean13 ? 0 : 10;
    // zint reads seven digits or fewer as an EAN-8; a design that asks for an EAN-13 gets one,
    // the number padded with zeros to the twelve digits before the check digit.
    QString digits = data;
    if (kind == BarcodeKind::Ean13 && digits.size() < 12)
        digits = digits.rightJustified(12, QLatin1Char('0'));
    const QByteArray utf8 = digits.toUtf8();
    const int rc =
        ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(utf8.constData()), int(utf8.size()));
    if (rc >= ZINT_ERROR) {
        out.error = QString::fromLatin1(symbol->errtxt);
        return out;
    }
    if (ZBarcode_Buffer_Vector(symbol.get(), 0) >= ZINT_ERROR || !symbol->vector) {
        out.error = QString::fromLatin1(symbol->errtxt);
        return out;
    }
    const zint_vector* v = symbol->vector;
    if (v->width <= 0 || v->height <= 0)
        return out;
    for (const zint_vector_rect* r = v->rectangles; r; r = r->next)
        out.bars << QRectF(r->x / v->width, r->y / v->height, r->width / v->width, r->height / v->height);
    return out;
}
