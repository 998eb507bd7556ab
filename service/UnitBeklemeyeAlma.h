#pragma once

#include "Money.h"

#include <QWidget>

class DataModel;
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
    // The slot's table ("BeklemeHizmetTablo1" …) and the sum of its parked amounts.
    static QString slotTable(int slot);
    static bool occupied(DataModel& model, int slot);
    static Money slotSum(DataModel& model, int slot);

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

    QWidget* m_mainWindow;
    DataModel& m_model;
    ServiceCounter* m_counter;
};
