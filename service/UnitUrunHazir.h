#pragma once

#include "OrderStateWindow.h"

class QCheckBox;
class QFrame;
class QPlainTextEdit;
class QRadioButton;

// "ÜRÜN HAZIR": the orders taken in and not ready yet. The operator marks an order ready (with or
// without the ready SMS, also by scanning its receipt number), takes its payment early, cancels
// it, prints its receipt again or sends the intake SMS again.
class TFormUrunHazir : public OrderStateWindow
{
    Q_OBJECT
public:
    TFormUrunHazir(QWidget* mainWindow, DataModel& model);

    // A new window each time; the one before, hidden since it closed, is let go. The counter, when
    // there is one, hears of the orders changed and the receipt edit done.
    static TFormUrunHazir* open(QWidget* mainWindow, DataModel& model, CounterPanel* counter);
    static TFormUrunHazir* instance();

public slots:
    void FormCreate();
    void Button3Click();          // HAZIR SMS GÖNDER
    void Button5Click();          // HAZIR SMS GÖNDERME
    void Button4Click() override; // Temizle
    void CheckBox5Click();
    void T1Click(); // Tekrar SMS Gönder(Alım)
    void tableUretimHizmetAfterScroll();
    // Payment and cancellation.
    void N1Click();      // Ödeme Al
    void Button6Click(); // İPTAL
    void F2Click();      // Fişi İptal Et
    void F3Click();      // Fişi Düzenle (hidden)

protected:
    void FormClose() override;
    void searchFor(int box, const QString& text) override;
    void afterPayment() override;

private:
    void build();
    void ToplamlariGuncelle();
    void receiptNumberMode(const QString& typed);
    bool sendReadySms();
    void markReady();
    void showPaymentPanel(bool on);
    void afterChange();

    QPlainTextEdit* m_memo = nullptr;
    QList<QWidget*> m_readyControls; // shown while the payment panel is not
    QFrame* m_paymentPanel = nullptr;
    QRadioButton* m_smsYes = nullptr;
    QRadioButton* m_smsNo = nullptr;
    QCheckBox* m_scanMode = nullptr;
};
