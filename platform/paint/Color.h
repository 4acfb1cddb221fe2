#pragma once
// Colours as the layouts and controls give them: 0x00BBGGRR values, and system colours, which
// the canvas and every control resolve the same way: from the user's colour scheme (the
// application palette), or, where the toolkit runs on its own plain palette and the user chose
// no scheme, from the classic desktop scheme the layout was drawn in.
#include <QColor>
#include <cstdint>

class QPalette;

using TColor = std::int32_t; // 0x00BBGGRR, low byte red; negative values are system colours

constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clGray = 0x808080;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clRed = 0x0000FF;

// System colours: 0x80000000 and the index of the colour in the desktop's scheme.
constexpr TColor systemColor(int index) {
    return static_cast<TColor>(0x80000000U | static_cast<unsigned>(index));
}
constexpr TColor clScrollBar = systemColor(0);
constexpr TColor clBackground = systemColor(1);
constexpr TColor clActiveCaption = systemColor(2);
constexpr TColor clInactiveCaption = systemColor(3);
constexpr TColor clMenu = systemColor(4);
constexpr TColor clWindow = systemColor(5);
constexpr TColor clWindowFrame = systemColor(6);
constexpr TColor clMenuText = systemColor(7);
constexpr TColor clWindowText = systemColor(8);
constexpr TColor clCaptionText = systemColor(9);
constexpr TColor clActiveBorder = systemColor(10);
constexpr TColor clInactiveBorder = systemColor(11);
constexpr TColor clAppWorkSpace = systemColor(12);
constexpr TColor clHighlight = systemColor(13);
constexpr TColor clHighlightText = systemColor(14);
constexpr TColor clBtnFace = systemColor(15);
constexpr TColor clBtnShadow = systemColor(16);
constexpr TColor clGrayText = systemColor(17);
constexpr TColor clBtnText = systemColor(18);
constexpr TColor clInactiveCaptionText = systemColor(19);
constexpr TColor clBtnHighlight = systemColor(20);
constexpr TColor cl3DDkShadow = systemColor(21);
constexpr TColor cl3DLight = systemColor(22);
constexpr TColor clInfoText = systemColor(23);
constexpr TColor clInfoBk = systemColor(24);
constexpr TColor clHotLight = systemColor(26);
constexpr TColor clGradientActiveCaption = systemColor(27);
constexpr TColor clGradientInactiveCaption = systemColor(28);
constexpr TColor clMenuHighlight = systemColor(29);
constexpr TColor clMenuBar = systemColor(30);

// A colour as red, green and blue (0x00BBGGRR): explicit colours as they are, system colours
// from the current scheme (see above). System colours are resolved on the GUI thread.
TColor colorToRGB(TColor c);
// The same, from the classic desktop scheme whatever the user chose.
TColor classicColorToRGB(TColor c);
// The same, from the given palette (its active colour group).
TColor paletteColorToRGB(TColor c, const QPalette& palette);

// The palette the toolkit runs on when neither a platform theme nor a style gives one of its
// own. While the application palette equals it, system colours take their classic values (the
// toolkit's plain greys differ from them by a shade; the layout was drawn in the classic ones).
// Not set, every application palette counts as the user's scheme.
void setPlainPalette(const QPalette& palette);

inline int colorRed(TColor c) {
    return colorToRGB(c) & 0xFF;
}
inline int colorGreen(TColor c) {
    return (colorToRGB(c) >> 8) & 0xFF;
}
inline int colorBlue(TColor c) {
    return (colorToRGB(c) >> 16) & 0xFF;
}
inline QColor toQColor(TColor c) {
    return QColor(colorRed(c), colorGreen(c), colorBlue(c));
}
inline TColor rgbColor(int r, int g, int b) {
    return (b << 16) | (g << 8) | r;
}
