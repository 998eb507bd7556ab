#pragma once

#include <QPointer>
#include <QWidget>

class DataModel;
class QLabel;
class QPushButton;
class TFormUrunSatis;

// "BEKLEMEYE AL/ÇEK" of the till: three hold slots. A free slot parks the till's sale, an
// occupied one calls its sale back into the till.
class TFormBeklemeyeAlma2 : public QWidget
{
    Q_OBJECT
public:
    static constexpr int Slots = 3;

    TFormBeklemeyeAlma2(TFormUrunSatis* till, DataModel& model);

    // "Tutar :" and each occupied slot's amount.
    void showAmounts();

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

    QPointer<TFormUrunSatis> m_till;
    DataModel& m_model;
    QPushButton* m_actions[Slots] = {};
    QLabel* m_amounts[Slots] = {};
};
