#pragma once

#include <QPointer>
#include <QWidget>

class DataModel;

// The customer hub's spreadsheet chooser: every customer out to a new workbook, or the import
// window for a workbook of customers. The hub is disabled while the chooser is open.
class TFormExcelSec : public QWidget
{
    Q_OBJECT
public:
    TFormExcelSec(QWidget* hub, DataModel& model);

    // A new chooser owned by the hub, kept as the class's one instance, shown.
    static TFormExcelSec* open(QWidget* hub, DataModel& model);
    static TFormExcelSec* instance();

signals:
    // Passed on from the import window.
    void customersImported();

public slots:
    void FormCreate();
    void FormClose();
    void sButton1Click(); // export
    void sButton2Click(); // import window
    void sButton3Click(); // KAPAT

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    DataModel& m_model;
    QPointer<QWidget> m_hub;
    bool m_closed = false;
};
