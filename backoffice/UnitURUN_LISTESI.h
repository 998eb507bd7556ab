#pragma once

#include "ProductPick.h"

#include <QPointer>
#include <QWidget>

class DataModel;
class Dataset;
class TouchGrid;
class QCheckBox;
class QLineEdit;

// "Ürün/Stok Listesi": the back office's product picker. It lists the products by name with a
// search on the name and hands the chosen one to the product record (mode URUNEKLE2) or to the
// movement report's stock panel (mode STOKDETAY).
class TFormURUN_LISTESI : public QWidget
{
    Q_OBJECT
public:
    TFormURUN_LISTESI(QWidget* owner, DataModel& model);

    // Ticks the mode box by name for `target`, which stays disabled until the picker closes.
    void tick(const QString& mode, ProductPickTarget target);
    // The opener's rounded outline, as the pad has it.
    void roundOutline();

public slots:
    void urunAdiKeyDown(int key); // key: a Qt::Key; callers pass Qt::Key_Return to search
    void DBGrid1DblClick();       // also "SEÇ"
    void TemizleClick();
    void KapatClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildLayout(int screenWidth, int screenHeight);
    void list(const QString& text);

    Dataset* m_products = nullptr; // dsetUrunler
    QLineEdit* m_name = nullptr;   // urunAdi
    TouchGrid* m_grid = nullptr;   // DBGrid1
    QCheckBox* m_urunEkle = nullptr;
    QCheckBox* m_stokDetay = nullptr;
    ProductPickTarget m_target;
    bool m_closed = false;
};
