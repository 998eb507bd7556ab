#pragma once

#include "OrderWindow.h"

// The three read-only lists of the "Siparişler" menu: orders in preparation, delivered orders and
// cancelled orders. One design; each list differs only in what it reads.
class OrderListWindow : public OrderWindow
{
    Q_OBJECT
public slots:
    void FormCreate();
    void Button1Click(); // Tarih Filtrele
    void Button4Click(); // Temizle
    void Button2Click(); // KAPAT
    void Edit1Change();
    void Edit2Change();
    void Edit3Change();
    void tableUretimHizmetAfterScroll();

protected:
    struct Member
    {
        const char* objectName;
        const char* title;
        OrderListConfig config;
        QString dateColumn;
    };
    OrderListWindow(QWidget* mainWindow, DataModel& model, Member member);

private:
    void searchChanged(int box, const QString& text);
    void showFiguresOf(const Filter& where);

    QString m_dateColumn;
};

class TFormUretimSiparis : public OrderListWindow
{
    Q_OBJECT
public:
    TFormUretimSiparis(QWidget* mainWindow, DataModel& model);
    static TFormUretimSiparis* open(QWidget* mainWindow, DataModel& model);
};

class TFormUretimSiparisTamam : public OrderListWindow
{
    Q_OBJECT
public:
    TFormUretimSiparisTamam(QWidget* mainWindow, DataModel& model);
    static TFormUretimSiparisTamam* open(QWidget* mainWindow, DataModel& model);
};

class TFormUretimiptal : public OrderListWindow
{
    Q_OBJECT
public:
    TFormUretimiptal(QWidget* mainWindow, DataModel& model);
    static TFormUretimiptal* open(QWidget* mainWindow, DataModel& model);
};

// What the "Siparişler" menu entries open.
void registerOrderLists();
