#pragma once
// Colours as the layouts and controls give them: 0x00BBGGRR values, and the system colours of the
// classic desktop scheme, which the canvas and every control resolve the same way.
#include <QColor>
#include <cstdint>

using TColor = std::int32_t; // 0x00BBGGRR, low byte red; negative values are system colours

constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clGray = 0x808080;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clBtnFace = static_cast<TColor>(0x8000000F);
constexpr TColor clWindowText = static_cast<TColor>(0x80000008);
constexpr TColor clWindow = static_cast<TColor>(0x80000005);

// Resolves system colours to the values of the classic desktop scheme.
TColor colorToRGB(TColor c);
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
