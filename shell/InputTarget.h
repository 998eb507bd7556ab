#pragma once

#include "AmountInput.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

// The box or handler that the numeric pad or the on-screen keyboard types for. The window that
// opens them registers one per box or slot, so neither of them needs another window's names.
struct InputTarget
{
    // The opener's window: disabled while the pad or keyboard works for it where the mode says
    // so, enabled again when the pad hands over or either of them closes.
    QPointer<QWidget> window;
    // Takes the text: the pad's value at "TAMAM" (as typed), the keyboard's line at
    // every change (or the name it completed to).
    std::function<void(const QString&)> text;
    // The opener's handler after the hand-over: the pad's after the value, the keyboard's when
    // it closes (the search run as on Enter, say).
    std::function<void()> done;
    // The pad's value is refused at "TAMAM" unless this rule of the receiving box takes it.
    AmountInput::Rule rule = AmountInput::Price;
};
