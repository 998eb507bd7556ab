#pragma once

#include <QPointer>
#include <QWidget>

#include <optional>

class DataModel;
class Dataset;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QStringListModel;
class TouchGrid;

// "Stok İade Satış İptali": goods taken back from receipts the till has completed: one line,
// the whole receipt (with or without a return slip) or the whole receipt as an exchange, whose
// value the till takes as a negative opening total. Also a copy of a receipt and the
// gift/exchange voucher. The returns themselves are TillReturn's; the till waits disabled and
// hears of an exchange through exchangeGiven.
class TformUrunSatisIptali : public QWidget
{
    Q_OBJECT
public:
    TformUrunSatisIptali(QWidget* mainWindow, QWidget* till, DataModel& model);

    // What the till's "İADE" key does: the window, shown, rounded, the till disabled.
    static TformUrunSatisIptali* open(QWidget* mainWindow, QWidget* till, DataModel& model);

signals:
    // A whole receipt taken back as an exchange: its returned value as plain text, for the till's
    // opening total. The window closes right after.
    void exchangeGiven(const QString& amountText);

public slots:
    void comboMusteriAdiChange();
    void Edit1Change();
    void Edit2Change();
    void Edit1KeyDown(int key);
    void Edit2KeyDown(int key);
    void Label16Click(); // "TARİH FİLTRELE"
    void Label15Click(); // "TEMİZLE"
    void Label9Click();  // "KLAVYE"
    void Label14Click(); // "SEÇİLİ STOK İADE AL"
    void Label12Click(); // "FİŞİ İADE AL"
    void Label11Click(); // "FİŞİ İADE AL YAZDIR"
    void Label17Click(); // "İADE AL DEĞİŞİM YAP"
    void Label10Click(); // "SEÇİLİ FİŞİ YAZDIR"
    void Label13Click(); // "DEĞİŞİM FİŞİ VER"
    void KapatClick();
    void tableSatislarAfterScroll();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void build(int sw, int sh);
    void fillNames();
    void offerNames(const QString& typed);
    void search(QLineEdit* box, const QString& column);
    // Takes the name the box holds when it differs from the one last taken; `leaving` when the
    // operator is done with the box, which leaves no receipt current. False when nothing changed.
    bool takeTypedName(bool leaving);
    // The receipt marked on the screen, a name typed in the box taken first; none when no
    // receipt is marked.
    std::optional<qint64> selectedReceipt();
    bool hasCustomer() const { return m_customer.has_value(); }
    enum class Whole { Plain, WithSlip, Exchange };
    void returnWhole(Whole how);
    void refreshAfterReturn(qint64 receipt);

    QPointer<QWidget> m_main;
    QPointer<QWidget> m_till;
    DataModel& m_model;
    Dataset* m_receipts = nullptr;       // tableSatislar
    Dataset* m_lines = nullptr;          // the receipt's lines (dsSatilanUrunler)
    TouchGrid* m_receiptGrid = nullptr;  // DBGrid1
    TouchGrid* m_lineGrid = nullptr;     // DBGrid2
    QComboBox* m_name = nullptr;         // comboMusteriAdi
    QStringListModel* m_names = nullptr; // the names its completer offers
    QLineEdit* m_number = nullptr;       // Edit1
    QLineEdit* m_amount = nullptr;       // Edit2
    QDateEdit* m_from = nullptr;         // tarih1
    QDateEdit* m_to = nullptr;           // tarih2
    QCheckBox* m_satistan = nullptr;
    QList<QWidget*> m_panels;
    std::optional<qint64> m_customer; // the customer the name box names
    QString m_nameTaken;              // the box's text when its name was last taken
    bool m_resetting = false;
    bool m_closed = false;
};
