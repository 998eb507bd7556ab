#pragma once

#include <QString>

#include <functional>

class DataModel;
class QWidget;

// The main window's toolbar keys and menu entries open windows of other parts of the program
// without knowing them: each part registers, at start-up, what a control (by its object name,
// "sSpeedButton34", "MenuItem5", …) opens. A control with nothing registered stays disabled.
namespace Openers {

using Opener = std::function<void(QWidget* mainWindow, DataModel& model)>;

void add(const QString& controlName, Opener opener);
bool has(const QString& controlName);
// Runs the opener registered for the control; false when there is none.
bool open(const QString& controlName, QWidget* mainWindow, DataModel& model);
// Windows that another part opens and then talks to (the customer picker the counter fills with
// the typed name, say) are made through a factory registered by the part that owns them.
using Factory = std::function<QWidget*(QWidget* owner, DataModel& model)>;
void addFactory(const QString& windowClass, Factory factory);
bool hasFactory(const QString& windowClass);
// A new window of that class, or null when no part registered one.
QWidget* create(const QString& windowClass, QWidget* owner, DataModel& model);

void clear(); // for tests

} // namespace Openers
