#pragma once

#include "HoldSlotTiles.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class HoldSlots;
class QLabel;
class QPushButton;

// A "BEKLEMEYE AL/ÇEK" window, the counter's and the till's: the three slot tiles and "KAPAT",
// a top-level window on top of the owner it disables while it is open and goes with. A touch on
// a free slot parks the owner's sale there, one on an occupied slot calls its sale back; each
// window says how it parks and recalls.
class HoldSlotWindow : public QWidget
{
    Q_OBJECT
public:
    static constexpr int Slots = HoldSlotTiles::Slots;

public slots:
    void beklemeBtnClick();
    void beklemeBtn2Click();
    void beklemeBtn3Click();
    void BitBtn1Click(); // KAPAT

protected:
    // `park` and `recall`: the captions of a free and of an occupied slot's key.
    HoldSlotWindow(QWidget* owner, const QString& objectName, const QString& park, const QString& recall);

    // Lays the tiles out, each slot's key as `held` has it, and disables the owner.
    void buildTiles(const HoldSlots& held);
    // "Tutar :" and each occupied slot's amount.
    void showSlotAmounts(const HoldSlots& held);
    // The slot's key after its sale was parked (held) or called back.
    void markSlot(int slot, bool held);
    QWidget* owner() const { return m_owner; }

    virtual void park(int slot) = 0;
    virtual void recall(int slot) = 0;
    // At the close, before the owner is enabled again.
    virtual void closing() {}

    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void slotClick(int slot);

    QPointer<QWidget> m_owner;
    QString m_park;
    QString m_recall;
    QPushButton* m_actions[Slots] = {};
    QLabel* m_amounts[Slots] = {};
};
