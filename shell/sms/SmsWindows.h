#pragma once

// The SMS windows the main window's menu opens: "SMS Ayarları" (MenuItem4) opens the SMS
// settings and bulk SMS window.
void registerSmsWindows();
