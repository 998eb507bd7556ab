#pragma once

#include <QList>

class Dataset;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class TouchGrid;
class QTimeEdit;
class QTimer;
class QVBoxLayout;
class QWidget;

// The counter's controls, each under the name the other windows and the tests find it by.
struct CounterControls
{
    // Operations column.
    QWidget* Panel9 = nullptr;
    QWidget* ButtonGroup1 = nullptr;
    QVBoxLayout* operationsLayout = nullptr;
    QButtonGroup* operationButtons = nullptr;
    QPushButton* Button35 = nullptr; // the four template keys
    QPushButton* Button33 = nullptr;
    QPushButton* Button34 = nullptr;
    QPushButton* Button32 = nullptr;

    // Customer, quantities, discount, delivery and note.
    QComboBox* comboMusteriAdi = nullptr;
    QPushButton* Button25 = nullptr;
    QWidget* Panel21 = nullptr;
    QLineEdit* Edit5 = nullptr; // the customer's phone ("TELEFON")
    QWidget* Panel22 = nullptr;
    QLineEdit* Edit6 = nullptr; // the crop in kg ("ZELVAK MİKTARI")
    QWidget* Panel20 = nullptr;
    QLineEdit* Edit26 = nullptr; // the next operation's quantity ("İŞLEM MİKTARI")
    QWidget* Panel23 = nullptr;
    QLineEdit* Edit1 = nullptr; // the discount ("İNDİRİM")
    QDateEdit* DateTimePicker1 = nullptr;
    QTimeEdit* sTimePicker1 = nullptr;
    QCheckBox* torpilli = nullptr;
    QWidget* Panel27 = nullptr;
    QLineEdit* SiparisNotu = nullptr;

    // Lines, remaining quantity, total, SMS and money received.
    TouchGrid* DBGrid1 = nullptr;
    QLabel* kalanMiktar = nullptr;
    QLabel* olanMiktar = nullptr;
    QLabel* labelToplamTutar = nullptr;
    QCheckBox* sSlider2 = nullptr; // the intake SMS on or off ("SMS")
    QPlainTextEdit* Memo1 = nullptr;
    QLineEdit* Edit2 = nullptr;    // the money received, while sSlider1 is on
    QCheckBox* sSlider1 = nullptr; // "PARA ALINDI MI?": money received with the order

    // Payment, line and opener keys.
    QWidget* Panel3 = nullptr;
    QPushButton* Button24 = nullptr;    // NAKİT
    QPushButton* Button23 = nullptr;    // KART
    QPushButton* Button22 = nullptr;    // VERESİYE
    QPushButton* Button36 = nullptr;    // ÇOKLU ÖDEME
    QPushButton* Button30 = nullptr;    // ÜRÜNÜ TESLİM AL
    QList<QWidget*> payKeysAndDividers; // shown while the paid switch is on
    QPushButton* Button26 = nullptr;
    QPushButton* Button27 = nullptr;
    QPushButton* Button28 = nullptr;
    QPushButton* Button31 = nullptr;
    QPushButton* Button29 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button37 = nullptr;
    QPushButton* Button4 = nullptr;
    QPushButton* Button38 = nullptr;
    QPushButton* Button1 = nullptr;

    // Quantity keys 1X … 30X (Button301 … Button318).
    QList<QPushButton*> quantityKeys;

    // Delivery board: twelve dates (Label201 …) and amounts (Label101 …).
    QList<QLabel*> boardDays;
    QList<QLabel*> boardAmounts;

    // Mailboxes of the hand-overs, hidden.
    QLabel* MusteriNoGizli = nullptr;
    QLabel* HizmetNoGizli = nullptr;
    QLabel* SatisFiyatiGizli = nullptr;
    QLabel* SatirMiktariGizli = nullptr;
    QLabel* COKLUODEMEnakit = nullptr;
    QLabel* COKLUODEMEkart = nullptr;
    QLabel* COKLUODEMEborc = nullptr;
    QPushButton* CokluOdemeButon = nullptr;
    QPushButton* beklemeyeAl = nullptr;
    QPushButton* SatisMiktar = nullptr;
    QPushButton* SatisFiyat = nullptr;
    QTimer* Timer2 = nullptr; // blinks the customer's warning
};

// Builds the counter's controls into `counter` (the group GroupBox1); the blink timer belongs to
// the main window.
void buildCounterLayout(QWidget* counter, QWidget* mainWindow, Dataset& lines, CounterControls& c);

// The line grid: its columns, the selected row drawn as the counter draws it, the selection kept
// with the lines dataset's current row.
void setUpLineGrid(TouchGrid* grid, Dataset& lines);

// The operation buttons, one per name, and the group's height from the screen's.
void buildOperationKeys(CounterControls& c, const QStringList& names);

// Widths of the payment and line keys, the extra widths of a 1024-pixel screen, the grid's columns.
void sizeCounterForScreen(CounterControls& c, int screenWidth);

// The main window's controls that the counter writes (its warning, today's amount, the customer
// detail, the user's mailboxes). They are the main window's own, so they are found by name, once.
struct MainWindowControls
{
    QLabel* cariUyari = nullptr;
    QLabel* cariUyariResim = nullptr;
    QLabel* Label14 = nullptr;  // today's delivered crop
    QWidget* Panel28 = nullptr; // customer detail
    QLabel* Label17 = nullptr;
    QLabel* Label18 = nullptr;
    QLabel* kullaniciAdi = nullptr;
    QLabel* kullaniciTipi = nullptr;
};
// Throws DataError naming a control the main window lacks: a renamed control must not be a null
// pointer at run time.
MainWindowControls findMainWindowControls(QWidget* mainWindow);
