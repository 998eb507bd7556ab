#pragma once

#include <QPointer>
#include <QWidget>

class CounterPanel;
class DataModel;
class Database;
class Dataset;
class QCheckBox;
class QLineEdit;
class TouchGrid;

// "Yapilacak İşlem Ekle Sil": adds, changes and deletes the priced operations that the counter
// offers one button each; closing rebuilds the counter's buttons so the change shows at once.
class TFormYapilacakIslemler : public QWidget
{
    Q_OBJECT
public:
    // The counter, when there is one, rebuilds its buttons when the editor closes.
    TFormYapilacakIslemler(QWidget* mainWindow, DataModel& model, CounterPanel* counter);

    static TFormYapilacakIslemler* open(QWidget* mainWindow, DataModel& model, CounterPanel* counter);

public slots:
    void Button3Click(); // KAYDET
    void Button4Click(); // TEMİZLE
    void Button2Click(); // SİL
    void Button1Click(); // KAPAT

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void commitGridEdit();

    QPointer<QWidget> m_main;
    QPointer<CounterPanel> m_counter;
    Database& m_db;
    Dataset* m_operations = nullptr; // the window's own list, in position order
    QLineEdit* m_name = nullptr;
    QLineEdit* m_position = nullptr;
    QLineEdit* m_price = nullptr;
    QCheckBox* m_dusme = nullptr;
    TouchGrid* m_grid = nullptr;
    bool m_closed = false;
};
