#pragma once

#include "ReportRenderer.h"

#include <QDialog>

class DataModel;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class ReportPageView;

// The report designer: the design text of a component or a design file, checked as it is typed,
// with a live preview on the data model's real data, saved as a design file in the working
// folder (where the general settings and the product record find it). Modal: the window
// that opens it waits until the designer is closed.
class ReportDesignerWindow : public QDialog
{
    Q_OBJECT
public:
    ReportDesignerWindow(DataModel& model, QWidget* parent = nullptr);

    // The design to edit: its text, the file it came from (absolute, empty for a built-in
    // design) and what the title line says about it.
    void setDesign(const QString& text, const QString& file, const QString& caption);
    QString designText() const;
    QString fileName() const { return m_file; }
    bool isModified() const { return m_modified; }
    // The last check: empty when the design reads and renders, else the problem.
    QString problem() const { return m_problem; }
    const RenderedReport& previewReport() const { return m_report; }

public slots:
    bool openFile(const QString& path);
    void openBuiltIn(const QString& component);
    bool save();                      // to its file; a built-in design asks for a name first
    bool saveAs(const QString& name); // a file name in the working folder (".tzr" added)
    bool checkDesign();               // parses and renders now; shows the problem
    void chooseDesign();              // "AÇ": the built-in designs and the design files
    void askSaveName();               // "FARKLI KAYDET"
    void zoomIn();
    void zoomOut();
    void nextPage();
    void previousPage();

public:
    // "KAPAT": asks first when there are unsaved changes.
    void reject() override;

private:
    void showStatus(bool ok);
    void textEdited();
    QPushButton* button(const QString& name, const QString& text);

    DataModel& m_model;
    QString m_file;
    QString m_caption;
    bool m_crlf = false;
    bool m_modified = false;
    QString m_problem;
    RenderedReport m_report;
    QPlainTextEdit* m_text = nullptr;
    QLabel* m_status = nullptr;
    QLabel* m_fileLabel = nullptr;
    ReportPageView* m_view = nullptr;
    QTimer* m_timer = nullptr;
};
