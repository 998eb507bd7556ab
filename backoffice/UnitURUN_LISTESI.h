#pragma once

#include "PickerFrame.h"
#include "ProductPick.h"

class DataModel;
class Dataset;
class QCheckBox;
class QLineEdit;

// "Ürün/Stok Listesi": the back office's product picker. It lists the products by name with a
// search on the name and hands the chosen one to the product record (mode URUNEKLE2) or to the
// movement report's stock panel (mode STOKDETAY).
class TFormURUN_LISTESI : public PickerFrame
{
    Q_OBJECT
public:
    TFormURUN_LISTESI(QWidget* owner, DataModel& model);

    // Ticks the mode box by name for `target`, which stays disabled until the picker closes.
    void tick(const QString& mode, ProductPickTarget target);
    // The opener's rounded outline, as the pad has it.
    void roundOutline();
    // The name put in the name box and searched, as the operator's Enter there would.
    void searchName(const QString& text);

public slots:
    void urunAdiKeyDown(int key);    // key: a Qt::Key; callers pass Qt::Key_Return to search
    void DBGrid1DblClick() override; // also "SEÇ"
    void TemizleClick();
    void KapatClick();

protected:
    void searchKeyDown(int index, int key) override;
    void closing() override;

private:
    void list(const QString& text);

    Dataset* m_products = nullptr; // dsetUrunler
    QLineEdit* m_name = nullptr;   // urunAdi
    QCheckBox* m_urunEkle = nullptr;
    QCheckBox* m_stokDetay = nullptr;
    ProductPickTarget m_target;
};
