#include "UnitBeklemeyeAlma2.h"

#include "DataErrorText.h"
#include "DataModel.h"
#include "HoldSlotTiles.h"
#include "Messages.h"
#include "TillHold.h"
#include "Touch.h"
#include "UnitUrunSatis.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

namespace {

const QString Park = QStringLiteral("BEKLEMEYE\r\nAL");
const QString Recall = QStringLiteral("BEKLEYEN\r\nÇEK");


} // namespace

TFormBeklemeyeAlma2::TFormBeklemeyeAlma2(TFormUrunSatis* till, DataModel& model)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_till(till), m_model(model)
{
    // A top-level window: a child would be disabled along with the till it disables.
    if (till)
        connect(till, &QObject::destroyed, this, [this] { delete this; });
    setObjectName(QStringLiteral("FormBeklemeyeAlma2"));
    setWindowTitle(QStringLiteral("BEKLEMEYE AL/ÇEK"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_StyledBackground);
    const HoldSlotTiles tiles = buildHoldSlotTiles(this, tillHoldSlots(model.baglanti()), Park, Recall, this);
    for (int i = 0; i < Slots; ++i) {
        m_actions[i] = tiles.actions[i];
        m_amounts[i] = tiles.amounts[i];
        connect(m_actions[i], &QPushButton::clicked, this, [this, i] { slotClick(i + 1); });
    }
    connect(tiles.close, &QPushButton::clicked, this, &TFormBeklemeyeAlma2::BitBtn1Click);
    if (m_till)
        m_till->setEnabled(false);
}

void TFormBeklemeyeAlma2::showAmounts()
{
    const char* prefixes[] = {"Tutar :", "Tutar :", "Tutar : "};
    try {
        const HoldSlots held = tillHoldSlots(m_model.baglanti());
        for (int slot = 1; slot <= Slots; ++slot)
            if (held.occupied(slot))
                m_amounts[slot - 1]->setText(QString::fromUtf8(prefixes[slot - 1]) + held.sum(slot).toText());
    } catch (const DataError& e) {
        Messages::show(dataErrorText(e));
    }
}

bool TFormBeklemeyeAlma2::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease && watched->property("slot").isValid()) {
        slotClick(watched->property("slot").toInt());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TFormBeklemeyeAlma2::beklemeBtnClick() { slotClick(1); }
void TFormBeklemeyeAlma2::beklemeBtn2Click() { slotClick(2); }
void TFormBeklemeyeAlma2::beklemeBtn3Click() { slotClick(3); }

void TFormBeklemeyeAlma2::slotClick(int slot)
{
    if (m_actions[slot - 1]->text() == Touch::caption(Recall))
        recall(slot);
    else
        park(slot);
}

void TFormBeklemeyeAlma2::park(int slot)
{
    if (m_till)
        m_till->setEnabled(true);
    if (!m_till)
        return;
    try {
        // An empty cart parks nothing and the window stays open.
        if (!parkTill(m_model.baglanti(), slot))
            return;
    } catch (const DataError& e) {
        // Nothing is parked and the cart keeps its lines.
        Messages::show(dataErrorText(e));
        return;
    }
    m_actions[slot - 1]->setText(Touch::caption(Recall));
    m_till->saleParked();
    close();
}

void TFormBeklemeyeAlma2::recall(int slot)
{
    if (!m_till)
        return;
    // The lines on the till would be lost: the operator confirms first.
    if (!m_till->cartEmpty() && !Messages::confirm())
        return;
    m_till->setEnabled(true);
    try {
        recallTill(m_model.baglanti(), slot);
    } catch (const DataError& e) {
        // The slot and the cart are as they were.
        Messages::show(dataErrorText(e));
        return;
    }
    m_till->beklemeyeAlClick();
    m_actions[slot - 1]->setText(Touch::caption(Park));
    close();
}

void TFormBeklemeyeAlma2::BitBtn1Click() { close(); }

void TFormBeklemeyeAlma2::closeEvent(QCloseEvent* event)
{
    if (m_till) {
        m_till->holdKeyFollowsSlots();
        m_till->setEnabled(true);
    }
    event->accept();
}
