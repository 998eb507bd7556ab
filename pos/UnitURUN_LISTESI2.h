#pragma once

#include <QPointer>
#include <QWidget>

#include <optional>

class DataModel;
class Dataset;
class TouchGrid;
class TFormUrunSatis;
class QCheckBox;
class QLabel;
class QLineEdit;

// "Ürün/Stok Listesi": the till's product picker. The operator narrows the catalogue by part of
// a name and takes a row with a double click or "SEÇ": with URUNSATIS ticked it becomes a line of
// the sale, with hizlibutodangeldi it goes on the quick button named in hizlibutonNo.
//
// A top-level window that remembers the till it belongs to: as a child it would be disabled
// together with the till it disables.
class TFormURUN_LISTESI2 : public QWidget
{
    Q_OBJECT
public:
    TFormURUN_LISTESI2(TFormUrunSatis* till, DataModel& model);

    // The opener's modes: a sale line (the till disabled until the choice or the close), or the
    // quick button `button` (the till stays in use).
    void tickSale();
    void tickQuickButton(int button);

public slots:
    void urunAdiKeyDown(int key); // the name search; Enter also from the keyboard
    void DBGrid1DblClick();       // also "SEÇ"
    void Label15Click();          // "TEMİZLE"
    void Label2Click();           // "KLAVYE"
    void BitBtn1Click();          // "KAPAT"
    void FormClose();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildLayout(int screenWidth, int screenHeight);
    void search(const QString& text);

    QPointer<TFormUrunSatis> m_till;
    DataModel& m_model;
    Dataset* m_products = nullptr; // dsetUrunler
    QLineEdit* m_name = nullptr;   // urunAdi
    TouchGrid* m_grid = nullptr;   // DBGrid1
    QCheckBox* m_sale = nullptr;   // URUNSATIS
    QCheckBox* m_button = nullptr; // hizlibutodangeldi
    QLabel* m_buttonNo = nullptr;  // hizlibutonNo
    bool m_closed = false;
};
