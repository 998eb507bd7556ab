#pragma once

#include "CustomerPicking.h"

#include <QString>

class DataModel;
class Dataset;
class QWidget;
struct CounterControls;
struct MainWindowControls;

// The counter's customer look-up: by the name typed (Enter in comboMusteriAdi) or the phone
// (Enter in Edit5, or the operator leaving it), the black list, the picker for several matches,
// the blinking warning and the customer's detail on the main window.
class CounterCustomer
{
public:
    CounterCustomer(QWidget* mainWindow, DataModel& model, CounterControls& controls, MainWindowControls& mainControls);

    void nameEntered();
    void phoneEntered();
    void blink();
    void showWarning(const QString& note); // an empty note stops the warning
    void showDetail(qint64 number);
    void openPicker();

private:
    void show(qint64 number, const QString& name, const QString& phone, const QString& note);
    void take(qint64 number, const QString& name, const QString& phone, const QString& note);
    // What the picker hands back: the customer shown, or the counter emptied for none.
    void chosen(const std::optional<ChosenCustomer>& customer);
    CustomerPicking* newPicker();
    Dataset& wholeList();

    QWidget* m_mainWindow;
    DataModel& m_model;
    CounterControls& m_c;
    MainWindowControls& m_main;
};
