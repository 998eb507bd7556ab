#pragma once

#include "Money.h"
#include "ProductChoiceTarget.h"
#include "ReceiptPrinting.h"
#include "SplitParts.h"
#include "TillCart.h"
#include "TillSale.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class DataModel;
class Database;
class Dataset;
class QuickButtonPages;
class TFormCARI_LISTESI;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class TouchGrid;
namespace AmountInput {
struct Rule;
}

// "POS - HIZLI SATIŞ": the retail till. A sale is put together line by line in the cart
// (GeciciSatilanUrunler) by barcode, exact name, quick button or the product picker, with a
// multiplier for the next line, a price check, and line edits through the numeric pad; the
// payment keys complete it.
//
// A top-level window that only remembers the main window it belongs to: as a child it would be
// disabled together with the main window it disables while it is open.
class TFormUrunSatis : public QWidget, public ProductChoiceTarget
{
    Q_OBJECT
public:
    TFormUrunSatis(QWidget* mainWindow, DataModel& model);
    ~TFormUrunSatis() override;

    // What the main window's "Hızlı Satış POS" key does: the till, its quick buttons filled, the
    // focus in the barcode box.
    static TFormUrunSatis* open(QWidget* mainWindow, DataModel& model);
    // The till that is open, if any.
    static TFormUrunSatis* instance();

    Money satisToplami() const { return m_satisToplami; }
    // The customer kept beside the name box: chosen in the picker or found by its exact name.
    std::optional<qint64> customerNumber() const { return m_customer; }
    // The customer picker's choice: the customer's name into the name box, its number kept.
    void customerChosen(qint64 number, const QString& name);
    QuickButtonPages* quickButtons() const { return m_quick; }

    QWidget* choiceWindow() override { return this; }
    // The product picker's choice in its quick-button mode: the product goes on the button (it
    // leaves its old one, and the button's earlier product leaves it), caption at price level 1.
    void assignQuickButton(qint64 product, int button) override;

public slots:
    void FormCreate();
    void FormClose();

    // The four ways to a line.
    void seriNumarasiKeyDown(int key);
    void urunAdiKeyDown(int key);
    void Label419Click(int button);                      // a quick button
    void listedengelenUrunClick(qint64 urunNo) override; // the product picker's choice

    // The numeric pad's hand-over for the current line.
    void SatisFiyatClick();
    void SatisMiktarClick();
    void ButtonSilClick();
    void degisimyapClick(); // the exchange credit: an empty sale opening at minus the returned value

    void comboMusteriAdiChange();

    // Multipliers.
    void sSpeedButton2Click();
    void sSpeedButton3Click();
    void sSpeedButton4Click();
    void sSpeedButton7Click();
    void sSpeedButton8Click();
    void sSpeedButton9Click();
    void sSpeedButton10Click();
    void sSpeedButton11Click();
    void sSpeedButton12Click(); // "»": 10x to 17x
    void sSpeedButton13Click(); // "»": 18x to 25x
    void sSpeedButton14Click(); // "»": back to 2x to 9x

    void sSpeedButton21Click(); // the pad beside the barcode box
    void sSpeedButton20Click(); // the keyboard for the product name
    void sSpeedButton16Click(); // "Cari Listesi"
    void sSpeedButton19Click(); // the keyboard for the customer name
    void sSpeedButton25Click(); // "FİŞ LİSTESİ"
    void sSpeedButton35Click(); // "İADE"
    void sSpeedButton37Click(); // "FİYAT GÖR"
    void sSpeedButton58Click(); // "SATIR MİKTARI"
    void sSpeedButton60Click(); // "SATIR FİYATI"
    void sSpeedButton59Click(); // "SATIR SİL"
    void sSpeedButton40Click(); // "KAPAT"
    void sSpeedButton41Click(); // page 1 of the quick buttons to the front
    void sSpeedButton56Click(); // page 2

    // Payment.
    void NakitSatisClick();
    void KartliSatisClick();
    void sSpeedButton33Click(); // "İNTERNET SATIŞI"
    void VeresiyeSatis2Click();
    void veresiyeSatisGizliClick();
    // Stores the sale with the ticked payment kind and the note in Edit4; no receipt.
    void SatisTamamClick();

    // The till's extras.
    void sSpeedButton15Click(); // "Stok Listesi": the product picker
    void sSpeedButton23Click(); // "2. FİYAT": the price level
    void Label419MouseDown(int button, Qt::MouseButton mouseButton, QPoint globalPosition);
    void N1Click();               // "BUTONA ÜRÜN EKLE"
    void N2Click();               // "BUTONDAN ÜRÜN KALDIR"
    void sSpeedButton61Click();   // "İNDİRİM": the discount pad
    void indirimKeyDown(int key); // the whole-sale discount in indirim
    void indirimuygulaClick();    // the line discount in SatisFiyatiGizli on the current line
    void VeresiyeSatisClick();    // "ÇOKLU ÖDEME": the split keypad
    void CokluOdemeButonClick();  // the split's receipt and completion, parts in the mailboxes
    void sSpeedButton5Click();    // "MÜŞTERİ BEKLET": the hold window
    void beklemeyeAlClick();      // the total after a recall

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void build(int screenWidth, int screenHeight);
    void buildExtras();
    void openProductPicker(std::optional<int> button);
    // The hold window's steps: a sale parked (the hold key reads "BEKLEYEN ÇEK", the till
    // cleared), and the hold key back to "MÜŞTERİ BEKLET" once every slot is free.
    void saleParked();
    void holdKeyFollowsSlots();
    // The returns window's exchange: the returned value (plain text) into iadealdegisimyap, then
    // degisimyapClick.
    void exchangeCredit(const QString& amountText);
    SplitParts splitParts() const;
    QWidget* buildLeftColumn(QWidget* parent);
    QWidget* buildKeyColumn(QWidget* parent);
    QPushButton* key(const QString& name, const QString& caption, QWidget* parent, void (TFormUrunSatis::*slot)());

    void SatirEkle(const TillProduct& product);
    void priceCheck(const TillProduct& product);
    void multiplier(int index);
    void pageMultipliers(int from, QPushButton* shown);
    void openPad(bool quantity);
    // The pad's value in `mailbox`, read by `rule`, handed to `change` for the current line, then
    // the total anew. A refused value is shown (`notWhole`, where given, for a fraction).
    void changeCurrentLine(const QLabel* mailbox, const AmountInput::Rule& rule, const QString& notWhole,
                           const std::function<void(Database&, qint64, Money)>& change);
    void openKeyboard(const QString& mode);
    // The customer picker, its choice going to customerChosen.
    TFormCARI_LISTESI* customerPicker();
    void openCustomerPicker(const QString& name = QString());
    void clearSale(bool fromTill);
    // The standing exchange credits read again; none while they cannot be read (they stay stored,
    // for a later sale).
    void readCredit();
    // Whether the till may close: asked while a credit stands, which stays stored either way.
    bool mayClose();
    void showTotal();
    // The total and the last line as the cart has them; a failure to read it is shown.
    void showCart();
    void recomputeTotal();
    // The line discount on the current line; why it was refused, empty when it was given.
    QString indirimuygulaLine();
    void showLastLine();
    bool cartIsEmpty();
    // An empty cart, or one that cannot be read, is refused with its message: true when refused.
    bool refuseEmptyCart();
    std::optional<qint64> currentLine();
    void focusBarcode();
    void pay(TillPaymentKind kind);
    QCheckBox* kindBox(TillPaymentKind kind) const;
    std::optional<Money> discount() const;
    // Stores the sale in one transaction and clears the till; a refusal is shown and leaves the
    // sale on the till.
    std::optional<CompletedSale> complete(TillPaymentKind kind, const QString& note);
    // Stores the sale, then prints its receipt when asked; a print failure is shown and the sale
    // stays stored.
    void completeAndPrint(TillPaymentKind kind, const QString& note, std::optional<Reports::Output> output);

    QPointer<QWidget> m_main;
    DataModel& m_model;
    Dataset* m_cart = nullptr; // tableGeciciSatilanUrunler
    Money m_satisToplami;      // SatisToplami
    Money m_exchangeCredit;    // the exchange credits standing in the file, as last read (readCredit)
    std::optional<qint64> m_customer;
    bool m_closed = false;

    QLineEdit* m_barcode = nullptr;      // seriNumarasi
    QComboBox* m_name = nullptr;         // urunAdi
    QComboBox* m_customerName = nullptr; // comboMusteriAdi
    QLabel* m_total = nullptr;           // labelToplamTutar
    TouchGrid* m_grid = nullptr;         // DBGrid1
    // What the event filter watches, compared by address only.
    QObject* m_gridRows = nullptr;
    QLineEdit* m_multiplier = nullptr;      // Edit2
    QLineEdit* m_discount = nullptr;        // indirim
    QLineEdit* m_note = nullptr;            // Edit4
    QCheckBox* m_level2 = nullptr;          // FiyatModu
    QCheckBox* m_priceCheck = nullptr;      // FiyatGorAktif
    QLabel* m_priceMailbox = nullptr;       // SatisFiyatiGizli
    QLabel* m_quantityMailbox = nullptr;    // SatirMiktariGizli
    QLabel* m_customerMailbox = nullptr;    // musterino
    QLabel* m_exchangeMailbox = nullptr;    // iadealdegisimyap
    QPushButton* m_priceCheckKey = nullptr; // sSpeedButton37
    QList<QPushButton*> m_multipliers;
    QPushButton* m_more[3] = {};
    QWidget* m_pageKey1 = nullptr; // sPanel1 with sSpeedButton41
    QWidget* m_pageKey2 = nullptr; // sPanel20 with sSpeedButton56
    QuickButtonPages* m_quick = nullptr;
    QList<QCheckBox*> m_kind;            // one hidden box a payment kind, named and ordered as tillPayments()
    QLabel* m_pressedButton = nullptr;   // Label450
    QLabel* m_lineProduct = nullptr;     // geciciurunno
    QLabel* m_split[3] = {};             // COKLUODEMEborc, COKLUODEMEnakit, COKLUODEMEkart
    QMenu* m_buttonMenu = nullptr;       // PopupMenu2
    QPointer<QWidget> m_question;        // the print question while it is open
    std::optional<Money> m_lineDiscount; // the discount pad's line discount, for indirimuygulaClick
};
