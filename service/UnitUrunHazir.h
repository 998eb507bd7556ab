#pragma once

#include "OrderPayments.h"
#include "OrderWindow.h"

class QCheckBox;
class QFrame;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QRadioButton;

// "ÜRÜN HAZIR": the orders taken in and not ready yet. The operator marks an order ready (with or
// without the ready SMS, also by scanning its receipt number), takes its payment early, cancels
// it, prints its receipt again or sends the intake SMS again.
class TFormUrunHazir : public OrderWindow
{
    Q_OBJECT
public:
    TFormUrunHazir(QWidget* mainWindow, DataModel& model);

    // A new window each time; the one before, hidden since it closed, is let go.
    static TFormUrunHazir* open(QWidget* mainWindow, DataModel& model);
    static TFormUrunHazir* instance();

public slots:
    void FormCreate();
    void Button1Click(); // Tarih Filtrele
    void Button2Click(); // KAPAT
    void Button3Click(); // HAZIR SMS GÖNDER
    void Button5Click(); // HAZIR SMS GÖNDERME
    void Button4Click(); // Temizle
    void Button7Click(); // Zelvak Miktarına Göre Filtrele
    void CheckBox5Click();
    void DBGrid1MouseUp(const QPoint& globalPos);
    void Edit1Change();
    void Edit2Change();
    void Edit3Change();
    void Edit1KeyDown(int key);
    void Edit2KeyDown(int key);
    void Edit3KeyDown(int key);
    void F1Click(); // Fiş'i Tekrar Yazdır
    void T1Click(); // Tekrar SMS Gönder(Alım)
    void tableUretimHizmetAfterScroll();
    // Payment and cancellation.
    void N1Click(); // Ödeme Al
    void Button6Click(); // İPTAL
    void Edit5Change();
    void Button24Click(); // NAKİT
    void Button23Click(); // KART
    void Button22Click(); // VERESİYE
    void Button36Click(); // ÇOKLU ÖDEME
    void CokluOdemeButonClick();
    void F2Click(); // Fişi İptal Et
    void F3Click(); // Fişi Düzenle (hidden)

protected:
    void FormClose() override;

private:
    void build();
    void ToplamlariGuncelle();
    void search(int box, int key);
    void receiptNumberMode(const QString& typed);
    bool sendReadySms();
    void markReady();
    void showPaymentPanel(bool on);
    // True once the payment is recorded.
    bool pay(PaymentKind kind);
    void afterChange();

    QPlainTextEdit* m_memo = nullptr;
    QWidget* m_readyControls = nullptr;
    QFrame* m_paymentPanel = nullptr;
    QLineEdit* m_edit4 = nullptr;
    QLineEdit* m_edit5 = nullptr;
    QLineEdit* m_edit6 = nullptr;
    QRadioButton* m_smsYes = nullptr;
    QRadioButton* m_smsNo = nullptr;
    QCheckBox* m_scanMode = nullptr;
    QMenu* m_menu = nullptr;
};
