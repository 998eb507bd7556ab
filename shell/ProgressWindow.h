#pragma once

#include <QProgressDialog>

// The progress of long work (the backup, a spreadsheet export): a text, a bar and "VAZGEÇ", large
// enough for a finger, shown at once. Application modal for work that reads a window's rows, so
// that nothing changes them meanwhile; without it the program stays usable beside the work.
class ProgressWindow : public QProgressDialog
{
    Q_OBJECT
public:
    enum class Modality { Modal, Beside };
    ProgressWindow(const QString& objectName, const QString& text, Modality modality, QWidget* parent = nullptr);

    // Work whose length is not known (a check, the closing of a file): the bar runs back and forth.
    void setBusy(const QString& text);
    // `done` of `total` steps; a total of 0 keeps the bar busy.
    void setSteps(qint64 done, qint64 total);
};
