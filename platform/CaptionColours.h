#pragma once

#include <QColor>

// The colours of the lists and windows made after Windows' caption gradients (the pickers, the
// account windows, the receipt windows), the same in every skin.
namespace CaptionColours {

inline const QColor ActiveCaptionGradient{0xB9, 0xD1, 0xEA};
inline const QColor InactiveCaptionGradient{0xD7, 0xE4, 0xF2};
// The list blue: the current row and the column titles' ground.
inline const QColor Selected{0x51, 0xA8, 0xFF};
// Column titles on that blue, at about 5:1 (the light caption colour reads at about 2:1 on it).
inline const QColor TitleText{0x10, 0x30, 0x4A};
// A black-listed customer's row.
inline const QColor Marked{0x9E, 0x9E, 0x9E};

} // namespace CaptionColours
