#pragma once

#include <QString>

// The document an account movement stands for, read from its kind and its note: a till sale's
// receipt (note "7000001 nolu fişe ait ürünler.") or a service order (note "7000001 nolu
// Hizmet."). The statement and the customer hub show that document again.
struct MovementDocument
{
    enum class Kind { None, TillReceipt, ServiceOrder };
    Kind kind = Kind::None;
    // The text in front of "nolu", without the blank the note has before it; empty when the note
    // names no number.
    QString number;
};

MovementDocument movementDocument(const QString& hareketTipi, const QString& aciklama);
