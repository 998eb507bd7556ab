#pragma once

#include "CustomerImport.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class DataModel;

inline const QString ImportCancelledText = QStringLiteral("İçeri aktarma iptal edildi; hiçbir müşteri kaydedilmedi.");
class QLabel;
class QStandardItemModel;
class TouchGrid;

// Customers from an Excel 97-2003 workbook: its sheet "Sayfa1" is loaded, every row checked
// (name, phone of 11 characters beginning "05"), and on "Yükle / Güncelle" each row renames the
// customer with its phone or becomes a new customer. The chooser is disabled while it is open.
class TFormExceldenAktar : public QWidget
{
    Q_OBJECT
public:
    TFormExceldenAktar(QWidget* hub, QWidget* chooser, DataModel& model);

    // A new import window owned by the hub, kept as the class's one instance, shown.
    static TFormExceldenAktar* open(QWidget* hub, QWidget* chooser, DataModel& model);
    static TFormExceldenAktar* instance();

    // The loaded sheet's rows as the grid shows them.
    QStandardItemModel* ADOQuery1() const { return m_rows; }

signals:
    // The import wrote its rows: the hub lists its customers anew.
    void customersImported();

public slots:
    void FormCreate();
    void FormClose();
    void BitBtn18Click(); // (*.xls): choose and load a workbook
    void BitBtn16Click(); // Excel'i Veritabanına Yükle / Güncelle
    void BitBtn15Click(); // Kullanım Talimatları
    void BitBtn21Click(); // KAPAT

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void unload();
    // The workbook read off the window's thread; nothing when the operator stopped waiting.
    std::optional<CustomerImport::ReadResult> readAside(const QString& path);

    DataModel& m_model;
    QPointer<QWidget> m_hub;
    QPointer<QWidget> m_chooser;
    QStandardItemModel* m_rows = nullptr;
    TouchGrid* m_grid = nullptr;
    QLabel* m_count = nullptr;
    CustomerImport::Sheet m_sheet;
    // A loaded sheet stays loaded until the window closes: a second load is refused meanwhile.
    bool m_loaded = false;
    bool m_closed = false;
};
