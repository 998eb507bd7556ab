#pragma once

#include <QString>

#include <functional>

class QDateEdit;
class QLabel;
class QWidget;

// Controls the cash windows share: a date picker a finger can use, and figures that answer a tap.
namespace BackofficeControls {

// A "dd.MM.yyyy" date box with a month to pick from, set to today.
QDateEdit* datePicker(const QString& objectName, QWidget* parent);

// Runs `action` when the widget is tapped (released inside it with the left button).
void onTap(QWidget* widget, std::function<void()> action);

// A figure: bold, right-aligned, its type shrinking so that a long amount still fits.
QLabel* figure(const QString& objectName, QWidget* parent);

} // namespace BackofficeControls
