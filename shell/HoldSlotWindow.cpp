/*
 * Runs a hold window: a touch on a slot's key, number or amount ends in slotClick, which calls
 * recall or park for that slot. The key's caption is the only record of which applies, so markSlot
 * has to follow each change of a slot's state. buildTiles must come before the other slot methods,
 * since it fills the key and label pointers they use. It also disables the owner, which closeEvent
 * enables again.
 */
#include "HoldSlotWindow.h"

#include "HoldSlots.h"
#include "Touch.h"

#include <QCloseEvent>
#include <QEvent>
#include <QLabel>
#include <QPushButton>

HoldSlotWindow::HoldSlotWindow(QWidget* owner, const QString& objectName, const QString& park, const QString& recall)
    : QWidget(nullptr, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_owner(owner), m_park(park),
      m_recall(recall)
{
    // A top-level window: a child would be disabled along with the owner it disables.
    if (owner)
        connect(owner, &QObject::destroyed, this, [this] { delete this; });
    setObjectName(objectName);
    setWindowTitle(QStringLiteral("BEKLEMEYE AL/ÇEK"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_StyledBackground);
}

void HoldSlotWindow::buildTiles(const HoldSlots& held)
{
    const HoldSlotTiles tiles = buildHoldSlotTiles(this, held, m_park, m_recall, this);
    for (int i = 0; i < Slots; ++i) {
        m_actions[i] = tiles.actions[i];
        m_amounts[i] = tiles.amounts[i];
        // The index is captured by value, since the loop variable is gone by the time a key is
        // clicked; slots count from 1, the arrays from 0.
        connect(m_actions[i], &QPushButton::clicked, this, [this, i] { slotClick(i + 1); });
    }
    connect(tiles.close, &QPushButton::clicked, this, &HoldSlotWindow::BitBtn1Click);
    if (m_owner)
        m_owner->setEnabled(false);
}

// Writes only the held slots' amounts; a free slot's label keeps the text it has.
void HoldSlotWindow::showSlotAmounts(const HoldSlots& held)
{
    const char* prefixes[] = {"Tutar :", "Tutar :", "Tutar : "};
    for (int slot = 1; slot <= Slots; ++slot)
        if (held.occupied(slot))
            m_amounts[slot - 1]->setText(QString::fromUtf8(prefixes[slot - 1]) + held.sum(slot).toText());
}

void HoldSlotWindow::markSlot(int slot, bool held)
{
    m_actions[slot - 1]->setText(Touch::caption(held ? m_recall : m_park));
}

bool HoldSlotWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Labels have no clicked signal, so the release of the button stands in for it. Returning true
    // ends the event here, and the label does not handle it as well.
    if (event->type() == QEvent::MouseButtonRelease && watched->property("slot").isValid()) {
        slotClick(watched->property("slot").toInt());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void HoldSlotWindow::beklemeBtnClick() { slotClick(1); }
void HoldSlotWindow::beklemeBtn2Click() { slotClick(2); }
void HoldSlotWindow::beklemeBtn3Click() { slotClick(3); }

void HoldSlotWindow::slotClick(int slot)
{
    // Both sides have gone through Touch::caption, so they match even where it alters the text.
    // The two captions must differ, or a free slot would be recalled.
    if (m_actions[slot - 1]->text() == Touch::caption(m_recall))
        recall(slot);
    else
        park(slot);
}

void HoldSlotWindow::BitBtn1Click() { close(); }

void HoldSlotWindow::closeEvent(QCloseEvent* event)
{
    // closing() runs while the owner is still disabled. The owner is enabled before the window is
    // hidden, so it can take the focus back; accepting the event then lets WA_DeleteOnClose delete
    // the window.
    closing();
    if (m_owner)
        m_owner->setEnabled(true);
    event->accept();
}
