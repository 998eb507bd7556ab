#pragma once

#include <QString>

class HoldSlots;
class QLabel;
class QObject;
class QPushButton;
class QWidget;

// The face of a "BEKLEMEYE AL/ÇEK" window, the counter's and the till's: three slot tiles (number,
// action key, amount) and the red "KAPAT" tile, scaled to the screen, the window centred on it.
struct HoldSlotTiles
{
    static constexpr int Slots = 3;
    QPushButton* actions[Slots] = {};
    QLabel* amounts[Slots] = {};
    QPushButton* close = nullptr;
};

// Lays the tiles out on `window` (its object name keys its background). A slot held in `held`
// shows `recall`, a free one `park`; the number and amount labels carry the property "slot" and
// get `labelFilter` as event filter, so a touch on them counts as one on the slot's key.
HoldSlotTiles buildHoldSlotTiles(QWidget* window, const HoldSlots& held, const QString& park, const QString& recall,
                                 QObject* labelFilter);
