#pragma once

#include "Money.h"

#include <QPointer>
#include <QWidget>

class CounterPanel;
class DataModel;
class Dataset;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QVBoxLayout;
class QWidget;

// "FİŞ DÜZENLE": one order in preparation shown the way the counter shows an order being taken
// in, over the counter's own lines as its workspace. Lines can be added and deleted; nothing is
// written back to the order. Closing clears the counter.
class TFormFISDUZENLE : public QWidget
{
    Q_OBJECT
public:
    // Copies the order's lines (the current row of `orders`, its lines as `lines` holds them) into
    // the counter's lines; `owner` is disabled while this window is open. Closing clears the
    // `counter`, or only its lines where there is none.
    TFormFISDUZENLE(QWidget* owner, CounterPanel* counter, DataModel& model, Dataset& lines);

    // Fills the window from the order and builds one button per operation.
    void fillFrom(Dataset& order);
    Money runningTotal() const { return m_total; }

public slots:
    void FormCreate();
    void ButtonGroup1ButtonClicked(int index);
    void Button26Click(); // SATIR SİL
    void Button24Click(); // VAZGEÇ
    void Edit1Change();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void showTotal(const Money& shown);

    QPointer<QWidget> m_owner;
    QPointer<CounterPanel> m_counter;
    DataModel& m_model;
    Dataset& m_orderLines;
    Dataset& m_lines; // the counter's lines
    Money m_total;
    QLabel* m_totalLabel = nullptr;
    QLineEdit* m_discount = nullptr;
    QWidget* m_operations = nullptr;
    QVBoxLayout* m_operationsLayout = nullptr;
    QButtonGroup* m_operationButtons = nullptr;
    QStringList m_operationNames;
};
