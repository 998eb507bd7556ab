#pragma once

#include "PickerFrame.h"
#include "ProductChoiceTarget.h"

#include <QPointer>

class DataModel;
class Dataset;
class QCheckBox;
class QLabel;
class QLineEdit;

// "Ürün/Stok Listesi": the till's product picker. The operator narrows the catalogue by part of
// a name and takes a row with a double click or "SEÇ": with URUNSATIS ticked it becomes a line of
// the sale, with hizlibutodangeldi it goes on the quick button named in hizlibutonNo; either way
// to the target the opener hands it.
class TFormURUN_LISTESI2 : public PickerFrame
{
    Q_OBJECT
public:
    TFormURUN_LISTESI2(ProductChoiceTarget* till, DataModel& model);

    // The opener's modes: a sale line (the till disabled until the choice or the close), or the
    // quick button `button` (the till stays in use).
    void tickSale();
    void tickQuickButton(int button);

public slots:
    void urunAdiKeyDown(int key);    // the name search; Enter also from the keyboard
    void DBGrid1DblClick() override; // also "SEÇ"
    void Label15Click();             // "TEMİZLE"
    void Label2Click();              // "KLAVYE"
    void BitBtn1Click();             // "KAPAT"
    void FormClose();

protected:
    void searchKeyDown(int index, int key) override;
    void closing() override;

private:
    void search(const QString& text);

    QPointer<QWidget> m_till; // the target's window: the target lives as long as it
    ProductChoiceTarget* m_target;
    DataModel& m_model;
    Dataset* m_products = nullptr; // dsetUrunler
    QLineEdit* m_name = nullptr;   // urunAdi
    QCheckBox* m_sale = nullptr;   // URUNSATIS
    QCheckBox* m_button = nullptr; // hizlibutodangeldi
    QLabel* m_buttonNo = nullptr;  // hizlibutonNo
};
