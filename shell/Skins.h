#pragma once

#include <QStringList>

// The built-in skins: Qt style sheets chosen by the TEMA setting. Sizes for touch come from one
// base sheet scaled by the screen width, so every skin, and no skin, stays large enough to use.
namespace Skins {

QString defaultName(); // "AÇIKYEŞİLBEYAZ (internal)"
QStringList names();   // the built-in skins, the default first
// "0" switches skinning off (the plain style); an unknown name falls back to the default skin.
void apply(const QString& tema);
bool active();     // false while skinning is off
QString current(); // the skin in use; empty while skinning is off
// Sets the application font to the base size; windows built after it take it up.
void prepareFont();
// The base type size in points for the primary screen (11 pt at 1024 pixels wide).
int baseFontSize();
int baseFontSize(int screenWidth);

} // namespace Skins
