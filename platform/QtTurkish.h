#pragma once

// Qt's own texts in Turkish, whatever the machine's language: the context menus of the boxes, the
// file and print dialogs and the calendars' month and day names come from Qt's Turkish catalogue
// (qtbase_tr.qm, Debian's qt6-translations-l10n), and Turkish is the default locale. Call once,
// after the application object is made; false when the catalogue is not installed (Qt's texts
// then stay English, the program works on).
namespace QtTurkish {
bool install();
}
