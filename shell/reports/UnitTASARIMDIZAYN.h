#pragma once

#include <QWidget>

class DataModel;
class QPushButton;

// "Fiş Tasarım Dizayn": opens the designer on the service receipt, the till receipt or the
// label. Created once per main window, then only hidden and shown again.
class TFormTASARIMDIZAYN : public QWidget
{
    Q_OBJECT
public:
    TFormTASARIMDIZAYN(DataModel& model, QWidget* mainWindow);

    // The menu entry: shows the window (creating it the first time) and disables the main window.
    static TFormTASARIMDIZAYN* open(QWidget* mainWindow, DataModel& model);

public slots:
    void UretimHizmetFisiClick();
    void PosHizliSatisFisiClick();
    void BarkodClick();
    void KapatClick();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void design(const QString& component, const QString& text, const QString& file, const QString& caption);

    DataModel& m_model;
    QWidget* m_main;
};
