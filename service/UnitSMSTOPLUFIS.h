#pragma once

#include "SmsGateway.h"

#include <QPointer>
#include <QWidget>

class DataModel;
class Dataset;
class QLineEdit;
class TouchGrid;

// The ready text in the shape the order search and the list by receipt number send, from the
// current row of the SMS settings: ["Sayın " + name + " " while SMS_BITT_ISIM is 1] + " " +
// SMS_MESAJ_BITTI + "  Fiş No :" + number.
QString HazirSmsMetni(const DataModel& model, const QString& name, const QString& fisNo);

// The ready SMS to the customer of the current order of `orders` (MusteriAdi, MusteriTelefon,
// HizmetNo), after the internet check, with the reply notice of SMS_OK_UYARI. The caller has
// asked for confirmation and tested AKTIFLIK.
SmsResult SeciliSiparisHazirSMS(const DataModel& model, Dataset& orders);

// "SMS TOPLU FİŞ ": orders collected by their receipt number into the work table TopluSMS, each
// sent the ready text in one go. Opened by the order search, which it disables while open. The
// table is emptied, whole, when the window opens and when it closes.
class TFormSMSTOPLUFIS : public QWidget
{
    Q_OBJECT
public:
    TFormSMSTOPLUFIS(QWidget* owner, DataModel& model);

    // A new window, kept as the class's one instance, shown.
    static TFormSMSTOPLUFIS* open(QWidget* owner, DataModel& model);
    static TFormSMSTOPLUFIS* instance();

public slots:
    void FormCreate();
    void FormClose();
    void Edit1KeyDown(int key); // orders by receipt number, on Enter
    void Edit2KeyDown(int key); // list rows by receipt number, on Enter
    void SpeedButton1Click();   // every order again
    void SpeedButton2Click();   // every list row again
    void DBGrid1DblClick();     // the order onto the list
    void DBGrid2DblClick();     // the row off the list
    void Button1Click();        // SMS GÖNDER
    void Button2Click();        // SMS GÖNDERİLECEKLERİ EXCELE AKTAR
    void Button3Click();        // KAPAT

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void emptyList();

    DataModel& m_model;
    QPointer<QWidget> m_owner;
    Dataset* m_orders = nullptr;
    Dataset* m_list = nullptr;
    TouchGrid* m_ordersGrid = nullptr;
    TouchGrid* m_listGrid = nullptr;
    QLineEdit* m_ordersSearch = nullptr;
    QLineEdit* m_listSearch = nullptr;
    bool m_closed = false;
};
