#pragma once

#include "OrderPayments.h"
#include "OrderWindow.h"

class QFrame;
class QLineEdit;
class QMenu;

// "ÜRÜN TESLİM": the ready orders, handed over to their customers. A paid order goes with one
// button; an unpaid one while its payment is taken, in any way the counter takes one.
class TFormUrunTeslim : public OrderWindow
{
    Q_OBJECT
public:
    TFormUrunTeslim(QWidget* mainWindow, DataModel& model);

    static TFormUrunTeslim* open(QWidget* mainWindow, DataModel& model);
    static TFormUrunTeslim* instance();

public slots:
    void FormCreate();
    void Button4Click(); // Temizle
    void Edit1KeyDown(int key);
    void Edit2KeyDown(int key);
    void Edit3KeyDown(int key);
    void Edit1Change();
    void Edit2Change();
    void Edit3Change();
    void Button1Click(); // Tarih Filtrele
    void Button7Click(); // Zelvak Miktarına Göre Filtrele
    void tableUretimHizmetAfterScroll();
    void Edit5Change();
    void Button30Click(); // ÖDEMESİ ALINMIŞ ÜRÜNÜ TESLİM ET
    void Button24Click(); // NAKİT
    void Button23Click(); // KART
    void Button22Click(); // VERESİYE
    void Button36Click(); // ÇOKLU ÖDEME
    void CokluOdemeButonClick();
    void DBGrid1MouseUp(const QPoint& globalPos);
    void ekrarSMSGnderAlm1Click(); // Tekrar SMS Gönder(Hazır)
    void F1Click();                // Fiş'i Tekrar Yazdır
    void Button2Click();           // KAPAT

private:
    void build();
    void search(int box, int key);
    void showFigures(const Filter& where);
    void showPaymentState(bool payment);
    // True once the payment is recorded.
    bool pay(PaymentKind kind);

    QWidget* m_discountPanel = nullptr;
    QWidget* m_receivedPanel = nullptr;
    QList<QWidget*> m_paymentButtons;
    QLineEdit* m_edit4 = nullptr;
    QLineEdit* m_edit5 = nullptr;
    QLineEdit* m_edit6 = nullptr;
    QWidget* m_deliver = nullptr;
    QMenu* m_menu = nullptr;
};
