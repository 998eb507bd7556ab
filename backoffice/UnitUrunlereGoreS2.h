#pragma once

#include "Dataset.h"
#include "Money.h"

#include <QPointer>
#include <QWidget>

class DataModel;
class QDateEdit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class TouchGrid;

namespace ProductRecord {
struct Product;
}

// "ÜRÜN/STOK HAREKET": for one product, over all records or a date range, the quantity sold,
// turnover and profit at today's prices, the per-unit margin, and its stock movements with their
// totals in and out. It writes nothing.
class TformUrunlereGoreS2 : public QWidget
{
    Q_OBJECT
public:
    // `record`: the product record that opened it, disabled while this window is open.
    TformUrunlereGoreS2(QWidget* owner, QWidget* record, DataModel& model);

    // The barcode put in its box and looked up, as the operator's Enter there would.
    void showBarcode(const QString& barcode);

public slots:
    void seriNumarasiKeyDown(int key);
    void sBitBtn1Click(); // "STOK LİSTESİ"
    void tumKayitlarClick();
    void zamanAraligiClick();
    void BtnGosterSClick();
    void Button3Click(); // "KAPAT"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildLayout(int screenWidth, int screenHeight);
    void blankSaleFigures();
    void showProduct(const ProductRecord::Product& p, bool stockAsAmount);
    QLabel* figure(const QString& name) const;

    QPointer<QWidget> m_record;
    DataModel& m_model;
    Dataset m_movements;        // the window's own movements (tableUrunHareketleri), shown through dsUrunHareketleri
    QLabel* m_urunNo = nullptr; // urunnogizli
    Money m_stock;              // what "Stok Miktarı :" shows
    QLineEdit* m_barcode = nullptr;
    QRadioButton* m_all = nullptr;
    QRadioButton* m_range = nullptr;
    QDateEdit* m_from = nullptr;
    QDateEdit* m_to = nullptr;
    QProgressBar* m_bar = nullptr;
    QPushButton* m_show = nullptr;
    TouchGrid* m_grid = nullptr; // DBGrid1
    bool m_closed = false;
};
