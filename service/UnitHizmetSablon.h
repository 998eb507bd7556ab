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
    void FormCreate();
    void FormClose();
    void DBGrid1DblClick();
    void DBGrid4DblClick();
    void DBGrid6DblClick();
    void DBGrid8DblClick();
    void DBGrid2DblClick();
    void DBGrid3DblClick();
    void DBGrid5DblClick();
    void DBGrid7DblClick();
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
