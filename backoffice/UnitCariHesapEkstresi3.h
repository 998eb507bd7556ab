#pragma once

#include "FinanceEntries.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class DataModel;
class Dataset;
class FinanceEntryWindow;
class TouchGrid;
class QDate;
class StatementDatePicker;
class QLabel;
class QMenu;

// "Cari Hesap Ekstresi": the account statement of the hub's selected customer. It narrows the
// movements to a date range, prints the A4 statement, exports the list to a spreadsheet, opens a
// collection or payment for change or delete, cancels one, and shows a sale's or an order's
// receipt again.
//
// It knows its hub only as the window it disables while it is open; the hub hands it the
// customer's number and the way to open a collection or payment window for that customer, and
// hears of a cancelled entry through entryCancelled.
class TFormCariHesapEkstresi3 : public QWidget
{
    Q_OBJECT
public:
    // A new collection or payment window of the hub's customer, not yet shown.
    using EntryOpener = std::function<FinanceEntryWindow*(FinanceKind)>;

    TFormCariHesapEkstresi3(QWidget* hub, const QString& musteriNo, EntryOpener openEntry, DataModel& model);
    ~TFormCariHesapEkstresi3() override;

    // The customer whose movements are shown (Label11), by number.
    void showCustomer(const QString& musteriNo);
    // After a collection or payment window wrote a movement: the list shows what is stored.
    void movementsWritten();

public slots:
    void tarih1Click();
    void tarih2Click();
    void BitBtn4Click(); // "Tamam"
    void BitBtn1Click(); // "Raporla"
    void BitBtn3Click(); // "Excel"
    void DBGrid1DblClick();
    void S1Click();      // "Sil": cancel a collection or payment
    void G1Click();      // "Geriye Dönük Fişe Bak"
    void BitBtn2Click(); // "KAPAT"
    void FormClose();

signals:
    // A collection or payment was cancelled: the customer's balance is stored anew.
    void entryCancelled();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildLayout(int sw, int sh);
    bool chosen(const StatementDatePicker* picker) const;
    bool rangeRefused(const QDate& from, const QDate& to);
    qint64 currentMovement();

    QPointer<QWidget> m_hub;
    EntryOpener m_openEntry;
    DataModel& m_model;
    Dataset* m_moves = nullptr;            // tableCariHareketleri
    QLabel* m_name = nullptr;              // Label2
    StatementDatePicker* m_from = nullptr; // tarih1
    StatementDatePicker* m_to = nullptr;   // tarih2
    TouchGrid* m_grid = nullptr;           // DBGrid1
    QLabel* m_customer = nullptr;          // Label11
    QLabel* m_totals[3] = {};              // Label6, Label7, Label9
    QMenu* m_menu = nullptr;               // PopupMenu1
    bool m_closed = false;
};
