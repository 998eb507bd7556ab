#pragma once

#include "FinanceEntries.h"
#include "Money.h"

#include <QPointer>
#include <QWidget>

class DataModel;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// What tells the collection window and the payment window apart: their names, captions,
// messages and voucher. Everything else they share is FinanceEntryWindow.
struct FinanceWindowSpec
{
    FinanceKind kind;
    bool* openFlag;         // TahsilatFormuAcik / OdemeFormuAcik
    QString objectName;     // "FormTahsilat3"
    QString windowClass;    // "TFormTahsilat3": the voucher design's window
    QString title;          // the picture strip: "PARA ALIYORUM"
    QString bar;            // the red bar: "ALINAN / TAHSİLAT"
    QString personCaption;  // "PARA ALDIĞINIZ KİŞİ"
    QString amountCaption;  // "ALDIĞINIZ PARA MİKTARI"
    QString amountName;     // "tahsilatMiktari"
    QString kindCaption;    // "TAHSİLAT TİPİ"
    QString saveName;       // "kaydet"
    QString documentName;   // "Label11": the entry's FinansNo in change mode
    QString changeModeName; // "duzenletahsilat"
    bool discount = false;  // the discount box "POS SATIŞ İNDİRİMİ"
    QString hubModeName;    // "gizliaylikodeme"; empty when the window disables the hub itself
    QString askCaption;     // "TAHSİLAT - PARA ALDIM"
    QString addedText;      // "Tahsilat Başarıyla Eklendi. Yazdırmak İster misiniz?"
    QString changedText;    // "Tahsilat Başarıyla Güncellendi. Yazdırmak İster misiniz?"
    QString voucher;        // "frxTAHSILAT"
    bool changeDisablesStatement = false;
};

// The hub's selected customer, handed over when the window opens: a new entry is this customer's.
struct FinanceCustomer
{
    qint64 number = 0;
    QString name;
    Money balance;
};

// The collection and the payment window: a new entry for the hub's selected customer, or, opened
// from the statement for one of its movements, a change or delete of that entry. The writes are
// the operations of FinanceEntries; the voucher prints after they have committed.
//
// A top-level window of its own that only remembers the hub that owns it and, in change mode, the
// statement it works over: it disables and enables them, and tells what it wrote through its
// signals, which its openers connect.
class FinanceEntryWindow : public QWidget
{
    Q_OBJECT
public:
    // The statement whose current movement a change works on; before the change mode is ticked.
    void setStatement(QWidget* statement, qint64 movementNo);
    bool closedAlready() const { return m_closed; }
    // The modes the opener ticks: the hub's entry (gizliaylikodeme), the change of the
    // statement's movement (duzenletahsilat / duzenleodeme).
    void tickHubMode();
    void tickChangeMode();

signals:
    // An entry was added or changed: the customer's balance and movements are stored anew.
    void entryWritten();
    // The entry was deleted; the statement it was opened from closes after this window.
    void entryDeleted();
    // The window closes: the hub shows what is stored.
    void entryClosed();

public slots:
    void changeModeClick(); // duzenletahsilatClick / duzenleodemeClick
    void amountChange();    // tahsilatMiktariChange / odemeMiktariChange
    void saveClick();       // kaydetClick / BitBtn1Click
    void yenileClick();
    void BitBtn2Click(); // "Sil"
    void BitBtn3Click(); // "KAPAT"
    void FormClose();

protected:
    FinanceEntryWindow(QWidget* hub, const FinanceCustomer& customer, DataModel& model, FinanceWindowSpec spec);
    ~FinanceEntryWindow() override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    QCheckBox* m_hubMode = nullptr; // gizliaylikodeme

private:
    void buildLayout(int sw, int sh);
    FinanceInput input() const;
    void printVoucher(const FinanceResult& result);
    bool inChangeMode() const;

    FinanceWindowSpec m_spec;
    QPointer<QWidget> m_hub;
    DataModel& m_model;
    QPointer<QWidget> m_statement;
    qint64 m_movementNo = 0;
    QLabel* m_name = nullptr;         // Label5
    QLineEdit* m_amount = nullptr;    // tahsilatMiktari / odemeMiktari
    QComboBox* m_kind = nullptr;      // TahsilatTipi
    QLineEdit* m_discount = nullptr;  // Edit1 (collections)
    QPlainTextEdit* m_note = nullptr; // Aciklama
    QPushButton* m_yenile = nullptr;
    QPushButton* m_delete = nullptr;   // BitBtn2
    QLabel* m_balanceText = nullptr;   // Label6
    QLabel* m_amountText = nullptr;    // Label7
    QLabel* m_customerNo = nullptr;    // MusteriNoGizli
    QLabel* m_document = nullptr;      // Label11 / Label9
    QCheckBox* m_changeMode = nullptr; // duzenletahsilat / duzenleodeme
    bool m_closed = false;
};
