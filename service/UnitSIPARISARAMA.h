#pragma once

#include "OwnedWindow.h"

class DataModel;
class Dataset;
class QDateEdit;
class QDoubleSpinBox;
class QLineEdit;
class TouchGrid;

// "SİPARİŞ ARAMA": every service order, whatever its state, narrowed by receipt number, name or
// phone (a query on Enter) or by one range of quantity, amount, delivery or intake date (a filter
// on the rows of that query). From the list: the ready SMS to the selected order's customer, a
// spreadsheet, the list report and the bulk SMS by receipt number. The window only reads orders.
class TFormSiparisArama : public SoleOwnedWindow<TFormSiparisArama>
{
    Q_OBJECT
public:
    TFormSiparisArama(QWidget* mainWindow, DataModel& model);

    // The view: the rows of the current query under the range filter in force. Its current row
    // is the grid's.
    Dataset& tableUretimHizmet() const { return *m_orders; }

public slots:
    void FormCreate();
    void Edit1KeyDown(int key);
    void Edit2KeyDown(int key);
    void Edit3KeyDown(int key);
    void Edit1Change();
    void Edit2Change();
    void Edit3Change();
    void Button7Click();  // Miktar Ara
    void Button8Click();  // Tutar Ara
    void Button9Click();  // Telimat Tarihi Ara
    void Button10Click(); // Veriliş Tarihi Ara
    void Button6Click();  // Filtrlemeyi Temizle
    void Button2Click();  // SEÇİLİ SMS GÖNDER
    void Button3Click();  // EXCEL'E AKTAR
    void Button4Click();  // RAPOR ÇIKTISI
    void Button5Click();  // FİŞ NO'YA GÖRE TOPLU SMS GÖNDER
    void Button1Click();  // KAPAT

private:
    void search(const QString& column, const QString& text);
    void moneyRange(const QString& column, QDoubleSpinBox* from, QDoubleSpinBox* to);
    void dateRange(const QString& column, QDateEdit* from, QDateEdit* to);

    Dataset* m_orders = nullptr;
    TouchGrid* m_grid = nullptr;
    QLineEdit* m_edit[3] = {};
    QDoubleSpinBox* m_spin[4] = {}; // sDecimalSpinEdit1 … 4
    QDateEdit* m_date[4] = {};      // tarih1 … 4
};
