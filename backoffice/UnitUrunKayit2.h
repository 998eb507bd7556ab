#pragma once

#include "ProductRecord.h"

#include <QPointer>
#include <QWidget>

class DataModel;
class Dataset;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TFormURUN_LISTESI;

// "Stok Ekle": the product record. A product is loaded by its barcode, changed and saved, or
// created; stock is booked in or out; a new barcode is drawn; labels are printed; products are
// found by name or barcode. The save key's caption is the mode: "KAYDET" adds, "GÜNCELLE"
// updates the loaded product, whose number the invisible Label11 holds.
class TFormUrunKayit2 : public QWidget
{
    Q_OBJECT
public:
    // `owner`: the main window, disabled for the record's whole life.
    TFormUrunKayit2(QWidget* owner, DataModel& model);

    // The catalogue picker's choice (mode URUNEKLE2): the boxes filled, update mode.
    void takeProduct(const ProductRecord::Product& p);

public slots:
    void seriNumarasiKeyDown(int key); // a key in the barcode box: Enter loads the product
    void kaydetClick();                // save: a new product, or the loaded one updated
    void TemizleClick();               // empty the boxes, back to a new product
    void BitBtn3Click();               // draw a barcode
    void BitBtn4Click();               // print labels
    void CheckBox1Click();             // "HATIRLA": keep the chosen label design
    void BitBtn8Click();               // "+"
    void BitBtn9Click();               // "-"
    void Label426Click();              // search by name
    void Label21Click();               // search by barcode
    void Label22Click();               // "ÇIKIŞ"
    void BitBtn5Click();               // the catalogue picker
    void BitBtn21Click();              // the movement and sales report
    // The pad and keyboard keys beside the boxes.
    void BitBtn11Click(); // the pad for the barcode, which then loads the product
    void BitBtn12Click(); // the pad for the stock coming in
    void BitBtn20Click(); // the pad for the stock going out
    void BitBtn13Click(); // the pad for the cost
    void BitBtn14Click(); // the pad for the first price
    void BitBtn15Click(); // the pad for the second price
    void BitBtn10Click(); // the keyboard for the name
    void BitBtn17Click(); // the keyboard for the search box

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildLayout(int screenWidth, int screenHeight);
    QLineEdit* box(const char* name) const;
    QLineEdit* box(ProductRecord::Box which) const;
    bool updating() const;
    void fill(const ProductRecord::Product& p);
    void loadBarcode(const QString& barcode);
    void search(const QString& column);
    void openPad(const QString& mode, QLineEdit* target, bool thenLoad = false);
    void openKeyboard(const QString& mode, QLineEdit* target);
    void paintBarcodeBox(bool focused);
    void listDesigns();

    QPointer<QWidget> m_owner;
    QPointer<TFormURUN_LISTESI> m_picker; // the last picker opened
    DataModel& m_model;
    QPushButton* m_kaydet = nullptr;
    QLabel* m_loaded = nullptr; // Label11
    QLineEdit* m_barcode = nullptr;
    QComboBox* m_designs = nullptr;      // ComboBarkod
    QCheckBox* m_remember = nullptr;     // CheckBox1
    QLabel* m_rememberCaption = nullptr; // Label24
    QLineEdit* m_copies = nullptr;       // sEdit2
    QLineEdit* m_search = nullptr;       // sEdit1
    bool m_barkodArandi = false;
    bool m_closed = false;
};
