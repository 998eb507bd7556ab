#pragma once

#include <QPointer>
#include <QWidget>

class DataModel;
class Database;
class Dataset;
class QLineEdit;
class QTabWidget;
class TouchGrid;

// "İşlem Şablon Ayarları": the four templates of the counter's template buttons, each a named
// list of operations. Closing writes the templates' names onto the counter's buttons.
class TFormHizmetSablon : public QWidget
{
    Q_OBJECT
public:
    TFormHizmetSablon(QWidget* mainWindow, DataModel& model);

    // A new editor each time; the one before, hidden since it closed, is let go.
    static TFormHizmetSablon* open(QWidget* mainWindow, DataModel& model);

public slots:
    void FormCreate(); // opening: the main window disabled, each template's name and page shown
    void FormClose();  // closing: the main window enabled again and its template keys relabelled
    // A double-click on an operation of "İŞLEMLER" adds it to template 1, 2, 3 or 4.
    void DBGrid1DblClick();
    void DBGrid4DblClick();
    void DBGrid6DblClick();
    void DBGrid8DblClick();
    // A double-click on an operation of template 1, 2, 3 or 4 ("ŞABLON İŞLEMİ") takes it out.
    void DBGrid2DblClick();
    void DBGrid3DblClick();
    void DBGrid5DblClick();
    void DBGrid7DblClick();
    // Enter in the name box of template 1, 2, 3 or 4 ("Şablon Buton Adı") stores its name.
    void Edit1KeyDown(int key);
    void Edit2KeyDown(int key);
    void Edit3KeyDown(int key);
    void Edit4KeyDown(int key);
    void Button1Click(); // KAPAT

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    struct Template
    {
        Dataset* rows = nullptr; // the window's own, of the template's table
        QLineEdit* name = nullptr;
        TouchGrid* operations = nullptr;
        TouchGrid* list = nullptr;
    };
    QWidget* buildPage(int number);
    void addOperation(int number);
    void removeOperation(int number);
    void nameTemplate(int number, int key);
    void showCurrentRow(int number);

    QPointer<QWidget> m_main;
    Database& m_db;
    Dataset* m_operations = nullptr; // the window's own list, in position order
    QTabWidget* m_pages = nullptr;
    Template m_templates[4];
    bool m_closed = false;
};
