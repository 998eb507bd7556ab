#pragma once

#include <QString>

class CounterPanel;
class QWidget;

// What the windows opened over the main window read from it or tell it without including it:
// `mainWindow` is the window their opener handed them; for any other window these do nothing.
namespace HostWindow {

// The counter the main window hosts, for the windows that tell it of a change (or their openers
// to hand it to them); null when no part registered a counter.
CounterPanel* counter(QWidget* mainWindow);

// The banner's business name, as the settings saved it.
void showBusinessName(QWidget* mainWindow, const QString& name);
// The user the product record writes (kullaniciAdi); empty for any other window.
QString userName(QWidget* mainWindow);

} // namespace HostWindow
