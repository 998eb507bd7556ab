#pragma once

#include "OrderPayments.h"
#include "OrderWindow.h"

#include <QMenu>
#include <QPushButton>

class QLineEdit;

// The windows over the orders of one state, in preparation ("ÜRÜN HAZIR") or ready ("ÜRÜN
// TESLİM"): the list searched by receipt number, name or phone, narrowed by delivery date or
// quantity, a menu on the chosen order, and its payment taken with a discount, in cash, by card,
// on account or split. What each window does with a search, and after a payment, is its own.
class OrderStateWindow : public OrderWindow
{
    Q_OBJECT
public slots:
    virtual void Button4Click() = 0; // Temizle
    void Edit1Change();
    void Edit2Change();
    void Edit3Change();
    void Edit1KeyDown(int key);
    void Edit2KeyDown(int key);
    void Edit3KeyDown(int key);
    void Button1Click(); // Tarih Filtrele
    void Button7Click(); // Zelvak Miktarına Göre Filtrele
    void Button2Click(); // KAPAT
    void Edit5Change();
    void Button24Click(); // NAKİT
    void Button23Click(); // KART
    void Button22Click(); // VERESİYE
    void Button36Click(); // ÇOKLU ÖDEME
    void CokluOdemeButonClick();
    void DBGrid1MouseUp(const QPoint& globalPos);
    void F1Click(); // Fiş'i Tekrar Yazdır

protected:
    // How a window takes a payment.
    struct Payment
    {
        QString splitMode; // the split keypad's mode
        bool deliver;      // the payment hands the order over too
        // A discount that cannot be read is told as it is typed, not only when the payment refuses it.
        bool tellBadDiscount;
    };
    OrderStateWindow(QWidget* mainWindow, DataModel& model, const QString& objectName, const QString& title,
                     OrderListConfig config, Payment payment);

    // The main window disabled and today's orders listed.
    void openList();
    // The figures of the orders `where` selects, under a wait cursor.
    void showFiguresOf(const Filter& where);
    // The keys, boxes and list signals both windows have, connected to the handlers above; once
    // the window has built them (Edit4, Edit5, Edit6 among them).
    void connectShared();

    // A search typed into box 1 (receipt number), 2 (name) or 3 (phone), not empty.
    virtual void searchFor(int box, const QString& text) = 0;
    // After a payment is recorded.
    virtual void afterPayment() = 0;

    template <typename W> void onClick(const char* name, void (W::*slot)())
    {
        connect(findChild<QPushButton*>(QString::fromLatin1(name)), &QPushButton::clicked, static_cast<W*>(this), slot);
    }
    // An entry of the menu on the chosen order ("PopupMenu1").
    template <typename W> QAction* addMenuItem(const char* name, const QString& text, void (W::*slot)())
    {
        QAction* a = menu()->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, static_cast<W*>(this), slot);
        return a;
    }

    // The chosen order's amount before the discount: ALINAN PARA shows it, İNDİRİM is emptied.
    void showToCollect(Money beforeDiscount);

    QLineEdit* m_edit4 = nullptr; // ALINAN PARA: the amount after the discount
    QLineEdit* m_edit5 = nullptr; // İNDİRİM

private:
    Money m_beforeDiscount; // the amount before the discount, as ALINAN PARA showed it
    void search(int box, int key);
    void searchChanged(int box);
    // True once the payment is recorded.
    bool pay(OrderPaymentKind kind);
    QMenu* menu();

    Payment m_payment;
    QMenu* m_menu = nullptr;
};
