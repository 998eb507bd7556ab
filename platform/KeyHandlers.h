#pragma once

#include <functional>

class QWidget;

// Key handlers of the boxes, installed where the keyboard really delivers the keys. A combo box
// (and a date or number box) keeps the focus itself and passes keys on to its inner line edit by
// a direct call that no event filter of the line edit sees; so a handler watches the widget at
// the end of the box's focus proxy chain, and a scanner's or the keyboard's Enter reaches it.

bool isEnterKey(int key); // Return or the keypad's Enter

// `handler` sees every key pressed while `box` (or the box it is the line edit of) has the focus,
// before the box takes it; true uses the key up.
void onKeyPress(QWidget* box, std::function<bool(int key)> handler);
// Enter or Return in `box` runs `action`; the key goes no further.
void onEnterKey(QWidget* box, std::function<void()> action);

// The widget that receives the keys typed into `box`.
QWidget* keyReceiver(QWidget* box);
