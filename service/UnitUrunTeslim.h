#pragma once

#include "OrderStateWindow.h"

// "ÜRÜN TESLİM": the ready orders, handed over to their customers. A paid order goes with one
// button; an unpaid one while its payment is taken, in any way the counter takes one.
class TFormUrunTeslim : public OrderStateWindow
{
    Q_OBJECT
public:
    TFormUrunTeslim(QWidget* mainWindow, DataModel& model);

    static TFormUrunTeslim* open(QWidget* mainWindow, DataModel& model);
    static TFormUrunTeslim* instance();

public slots:
    void FormCreate();
    void Button4Click() override; // Temizle
    void tableUretimHizmetAfterScroll();
    void Button30Click();          // ÖDEMESİ ALINMIŞ ÜRÜNÜ TESLİM ET
    void ekrarSMSGnderAlm1Click(); // Tekrar SMS Gönder(Hazır)

protected:
    void searchFor(int box, const QString& text) override;
    void afterPayment() override;

private:
    void build();
    void showPaymentState(bool payment);

    QWidget* m_discountPanel = nullptr;
    QWidget* m_receivedPanel = nullptr;
    QList<QWidget*> m_paymentButtons;
    QWidget* m_deliver = nullptr;
};
