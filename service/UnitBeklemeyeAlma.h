#pragma once

#include "Money.h"

#include <QWidget>

class DataModel;
class QLabel;
class QPushButton;
class ServiceCounter;

// "BEKLEMEYE AL/ÇEK": three slots in which the counter's order is parked, to serve another
// customer, and recalled later. Each slot is a table, so a parked order survives a restart.
class TFormBeklemeyeAlma : public QWidget
{
    Q_OBJECT
public:
    TFormBeklemeyeAlma(QWidget* mainWindow, DataModel& model, ServiceCounter* counter);

    static constexpr int Slots = 3;
    // Each occupied slot's parked amount, and the counter's shown total (the opener's hand-over).
    void showAmounts(const QString& counterTotal);

public slots:
    void beklemeBtnClick();
    void beklemeBtn2Click();
    void beklemeBtn3Click();
    void BitBtn1Click(); // KAPAT

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void slotClick(int slot);
    void park(int slot);
    void recall(int slot);
    QPushButton* actionLabel(int slot) const;

    QPushButton* m_actions[Slots] = {};
    QLabel* m_amounts[Slots] = {};
    QLabel* m_total = nullptr;

    QWidget* m_mainWindow;
    DataModel& m_model;
    ServiceCounter* m_counter;
};
