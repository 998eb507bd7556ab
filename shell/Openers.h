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
void clear(); // for tests

} // namespace Openers
