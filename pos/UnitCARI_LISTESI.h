#pragma once

#include "CustomerPicking.h"
#include "PickerFrame.h"

#include <QPointer>

class DataModel;
class Dataset;
class QCheckBox;
class QLineEdit;

// "Cari Listesi": the customer picker. The operator finds a customer by name or phone and hands
// the chosen one to the window that opened it; a black-listed customer is refused. With no mode
// ticked it serves the counter on the main window, through the target the counter hands it; with
// URUNSATIS (or COKLUODEME) the till that owns it, which hears the choice through customerChosen
// or nothingChosen.
class TFormCARI_LISTESI : public PickerFrame, public CustomerPicking
{
    Q_OBJECT
    Q_INTERFACES(CustomerPicking)
public:
    TFormCARI_LISTESI(QWidget* owner, DataModel& model);

    // The counter's mode: where the choice goes.
    void handChoiceTo(Target target) override;
    void searchName(const QString& text) override;
    void searchPhone(const QString& text) override;

    // URUNSATIS: the choice goes to the till that owns the picker.
    void serveTill();

    // COKLUODEME: the choice goes to the till that owns the picker, for the split keypad that
    // opened it. Only the keypad is disabled while the picker is open and enabled when it closes:
    // the till stays disabled under the keypad.
    void serveSplitKeypad(QWidget* keypad);

signals:
    // The till's modes: the chosen customer, kept by number (a name alone may belong to several).
    void customerChosen(qint64 number, const QString& name);
    // The till's modes: a choice in an empty list, which empties the till's name box.
    void nothingChosen();

public slots:
    // Key-down handlers of the search boxes (key: a Qt::Key). Callers that fill a box pass
    // Qt::Key_Return to search for its text.
    void Edit1KeyDown(int key);
    void Edit2KeyDown(int key);
    void DBGrid1DblClick() override; // also "SEÇ"
    void Label15Click();             // "TEMİZLE"
    void Label3Click();              // "KLAVYE"
    void Label1Click();              // "KAPAT"
    void FormClose();

protected:
    void searchKeyDown(int index, int key) override;
    void closing() override;

private:
    void search(const QString& column, const QString& text);
    void listNewestFirst();
    void handToCounter();
    void fillTill();

    QPointer<QWidget> m_owner;
    Dataset* m_customers = nullptr; // dsetMusteriler
    QLineEdit* m_name = nullptr;    // Edit1
    QLineEdit* m_phone = nullptr;   // Edit2
    QCheckBox* m_urunSatis = nullptr;
    QCheckBox* m_cokluOdeme = nullptr;
    QPointer<QWidget> m_keypad;
    Target m_counter;
};
