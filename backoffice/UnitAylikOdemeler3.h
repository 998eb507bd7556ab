#pragma once

#include "Filter.h"
#include "FinanceEntries.h"
#include "FinanceWindowsOpen.h"
#include "Money.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

class DataModel;
class Dataset;
class TouchGrid;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class FinanceEntryWindow;
class TFormCariHesapEkstresi3;

// "FİNANS": the customer hub. It lists and finds the customers, adds and changes them through
// the quick box, deletes one at a zero balance, keeps the black list, shows the selected
// customer's balance and movements, previews the customer reports, reprints a movement's receipt
// and opens the collection, payment and statement windows, which work on its selected customer.
// It hands them that customer and hears back through their signals.
//
// A top-level window of its own that only remembers its owner (the main window), as the pickers do.
class TformAylikOdemeler3 : public QWidget
{
    Q_OBJECT
public:
    TformAylikOdemeler3(QWidget* owner, DataModel& model);
    ~TformAylikOdemeler3() override;

    DataModel& model() const { return m_model; }
    // The selected customer (the current row of dSetMusteriler); 0 / empty while the list is empty.
    qint64 selectedNumber();
    QString selectedName();
    Money selectedBalance();
    // After another window wrote the customer's balance or movements: the list, the balance and
    // the movements show what is stored, on the same customer.
    void customerWritten();

public slots:
    void FormCreate();
    void dSetMusterilerAfterScroll();
    void musteriAdiChange();
    void Edit4Change();
    void BitBtn10Click(); // "Temizle"
    void Button1Click();  // "Kaydet" / "Güncelle"
    void Button2Click();  // "Yeni Cari"
    void C1Click();       // "Cari Düzenle"
    void BitBtn1Click();  // "CARİ SİL"
    void K1Click();       // "Kara Listeye Al"
    void K2Click();       // "Kara Listeden Çıkar"
    void BitBtn2Click();  // "TAHSİLAT (AL)"
    void BitBtn3Click();  // "ÖDEME (VER)"
    void BitBtn6Click();  // "CARİ EKSTRE (DETAY)"
    void DBGrid1DblClick();
    void BitBtn5Click(); // "EXCEL"
    void BitBtn7Click(); // collections and payments report
    void BitBtn9Click(); // items-sold report
    void F1Click();      // "Fiş'i Tekrar Yazdır"
    void kapatClick();
    void FormClose();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The movements narrowed to the selected customer (kept when it is the same one).
    void followCustomer();
    void buildLayout(int sw, int sh);
    bool listIsEmpty();
    // True, once the operator is told, when the list holds no customer to work on.
    bool noCustomerChosen();
    void showCustomers(const QString& column, const QString& text);
    void reloadOn(qint64 musteriNo);
    void blackList(bool on);
    void openStatement(bool checkEmpty);
    // A collection or payment window of the selected customer, connected to customerWritten.
    FinanceEntryWindow* newEntryWindow(FinanceKind kind);
    // An A4 list of the selected customer's rows of one table, matched by number, with the
    // customer's own row; "CARİ TAHSİLAT/ÖDEME RAPORU" and "CARİ SATIŞ RAPORU".
    struct CustomerList
    {
        QString component;
        QString table;
        Filter also; // further conditions on the rows
        QList<SortKey> sort;
        QStringList names;                  // the report datasets that show the rows
        std::function<QString()> emptyText; // told when the customer has no such rows
    };
    void previewCustomerList(const CustomerList& list);

    QPointer<QWidget> m_owner;
    DataModel& m_model;
    Dataset* m_customers = nullptr;      // dSetMusteriler
    Dataset* m_moves = nullptr;          // tableCariHareketleri
    QLineEdit* m_name = nullptr;         // musteriAdi
    QLineEdit* m_phoneSearch = nullptr;  // Edit4
    TouchGrid* m_grid = nullptr;         // DBGrid1
    TouchGrid* m_movesGrid = nullptr;    // DBGrid2
    QLabel* m_balance = nullptr;         // lBorc
    QLineEdit* m_newName = nullptr;      // Edit2
    QLineEdit* m_newPhone = nullptr;     // Edit3
    QPlainTextEdit* m_address = nullptr; // Memo1
    QLineEdit* m_note = nullptr;         // Edit5
    QPushButton* m_save = nullptr;       // Button1
    QLabel* m_changing = nullptr;        // Label10
    QMenu* m_customerMenu = nullptr;     // PopupMenu1
    QMenu* m_movementMenu = nullptr;     // PopupMenu2
    QPointer<TFormCariHesapEkstresi3> m_statement;
    QString m_movesFor; // the customer whose movements are shown
    bool m_closed = false;
};

// The hub's one global instance.
inline QPointer<TformAylikOdemeler3> formAylikOdemeler3;
