/*
 * Lays out a hold window's face: three slot tiles and a close tile, placed in design units and
 * scaled to the screen's layout width. It creates and styles the widgets but connects no key and
 * writes no amount; the caller does both through the returned pointers. The widgets belong to the
 * window's widget tree, so those pointers hold only as long as it does.
 */
#include "HoldSlotTiles.h"

#include "FittingLabel.h"
#include "HoldSlots.h"
#include "Screen.h"
#include "Skins.h"
#include "Touch.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int DesignWidth = 1024;
// Index i in both arrays belongs to slot i + 1.
const char* const ActionNames[] = {"beklemeBtn", "beklemeBtn2", "beklemeBtn3"};
const char* const AmountNames[] = {"sLabelFX4", "sLabelFX7", "sLabelFX9"};

} // namespace

HoldSlotTiles buildHoldSlotTiles(QWidget* window, const HoldSlots& held, const QString& park, const QString& recall,
                                 QObject* labelFilter)
{
    HoldSlotTiles tiles;
    const int sw = Screen::layoutWidth();
    auto s = [sw](int design) { return Touch::scaled(design, sw, DesignWidth); };
    window->setFixedSize(s(310), s(279));
    // The background rule selects by object name, so the window must have its name before this
    // runs; a later rename would lose the background. The tiles are matched by the "role" property
    // set on each frame below.
    window->setStyleSheet(QStringLiteral("QWidget#%1 { background: #dfe6ee; }"
                                         "QFrame[role=\"slot\"] { background: rgb(33,111,197); border-radius: 8px; }"
                                         "QFrame[role=\"close\"] { background: rgb(198,40,40); border-radius: 8px; }"
                                         "QFrame QLabel, QFrame QPushButton { color: white; background: transparent; "
                                         "border: none; font-weight: bold; }")
                              .arg(window->objectName()));

    const bool rounded = !Skins::active();
    auto tile = [&](int x, int y, const char* role) {
        auto* f = new QFrame(window);
        f->setProperty("role", role);
        f->setGeometry(s(x), s(y), s(150), s(131));
        return f;
    };
    QFont number;
    // Each type size has a floor for small screens: when s(40) comes to 20, the number is still
    // drawn at 24 pixels.
    number.setPixelSize(std::max(s(40), 24));
    number.setBold(true);
    QFont action;
    action.setPixelSize(std::max(s(17), 12));
    action.setBold(true);
    QFont amount;
    amount.setPixelSize(std::max(s(15), 11));
    amount.setBold(true);
    // Three corners of a two by two grid; the close tile takes the fourth at (156, 144). With
    // tiles of 150 by 131, the right column ends at 306 and the lower row at 275, which leaves the
    // same margin of 4 inside 310 by 279 as at the top left.
    const QPoint at[] = {{4, 4}, {156, 4}, {4, 144}};
    for (int i = 0; i < HoldSlotTiles::Slots; ++i) {
        QFrame* f = tile(at[i].x(), at[i].y(), "slot");
        f->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        auto* v = new QVBoxLayout(f);
        // Clear of the rounded corners, which cut what reaches into them.
        v->setContentsMargins(6, 6, 6, 6);
        v->setSpacing(0);
        auto* n = new QLabel(QString::number(i + 1), f);
        n->setObjectName(QStringLiteral("sLabelNo%1").arg(i + 1));
        n->setFont(number);
        n->setAlignment(Qt::AlignCenter);
        // The caption also serves as the slot's state: HoldSlotWindow compares it on a click to
        // choose between recalling and parking.
        auto* a = new QPushButton(Touch::caption(held.occupied(i + 1) ? recall : park), f);
        a->setObjectName(QString::fromLatin1(ActionNames[i]));
        a->setFont(action);
        a->setFocusPolicy(Qt::NoFocus);
        a->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        auto* m = new FittingLabel(f);
        m->setObjectName(QString::fromLatin1(AmountNames[i]));
        m->setFont(amount);
        m->setAlignment(Qt::AlignCenter);
        // Room for the largest amount on a line of its own in readable type, on a narrow tile.
        QFont least = amount;
        least.setPixelSize(FittingLabel::LeastReadablePx);
        m->setMinimumHeight(2 * QFontMetrics(least).lineSpacing());
        v->addWidget(n);
        // The stretch of 1 gives the key all the height that the number and the amount leave over.
        v->addWidget(a, 1);
        v->addWidget(m);
        // Only the labels need the filter, as the key between them has its own clicked signal. The
        // property holds the slot number counted from 1, as the filter expects it.
        for (QLabel* l : {n, static_cast<QLabel*>(m)}) {
            l->setProperty("slot", i + 1);
            l->installEventFilter(labelFilter);
        }
        if (rounded)
            Touch::roundCorners(f, 7, 27);
        tiles.actions[i] = a;
        tiles.amounts[i] = m;
    }
    QFrame* c = tile(156, 144, "close");
    auto* cv = new QVBoxLayout(c);
    cv->setContentsMargins(2, 2, 2, 2);
    tiles.close = new QPushButton(QStringLiteral("KAPAT"), c);
    tiles.close->setObjectName(QStringLiteral("BitBtn1"));
    QFont big = action;
    big.setPixelSize(std::max(s(26), 16));
    tiles.close->setFont(big);
    tiles.close->setFocusPolicy(Qt::NoFocus);
    tiles.close->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    cv->addWidget(tiles.close);
    if (rounded)
        Touch::roundCorners(c, 7, 27);

    // The fixed size set at the start makes the rectangle final here, so the window can be centred
    // before it is first shown.
    window->move(Screen::area().center() - window->rect().center());
    return tiles;
}
