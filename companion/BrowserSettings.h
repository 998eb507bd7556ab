#pragma once

#include <QString>

// NOVARDA's settings: the values under DOVRIK/PAVINTA (on Windows the registry key
// Software\DOVRIK\PAVINTA of the current user). Every call opens the settings afresh, so a value
// written by another program in the meantime is seen.
namespace BrowserSettings {

inline constexpr char organisation[] = "DOVRIK";
inline constexpr char application[] = "PAVINTA";

inline constexpr char addressKey[] = "TarayiciUrl";
inline constexpr char homePageKey[] = "VarsayilanSayfa";

// A blank page needs neither a network nor a file; a shop that wants a home page sets
// VarsayilanSayfa.
inline constexpr char builtInHomePage[] = "about:blank";

// The address left for the next start; "" when it is absent or not text.
QString storedAddress();
// Leaves TarayiciUrl present and empty. False when the settings could not be written.
bool clearStoredAddress();
// VarsayilanSayfa, or the built-in page when that is empty or absent.
QString homePage();

} // namespace BrowserSettings
