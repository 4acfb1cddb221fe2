#pragma once
// Plain value types shared by the whole component library: colours, enumerations,
// messages and events, named as the board's settings program names them.
#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>
#include <cstdint>
#include <functional>
#include <utility>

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

enum class TAlign : std::uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient };

enum TAnchorKind : std::uint8_t { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
using TAnchors = std::uint8_t;
constexpr TAnchors kDefaultAnchors = akLeft | akTop;

enum class TBorderStyle : std::uint8_t { bsNone = 0, bsSingle = 1 };
enum class TFormBorderStyle : std::uint8_t {
    bsNone,
    bsSingle,
    bsSizeable,
    bsDialog,
    bsToolWindow,
    bsSizeToolWin
};
enum class TFormStyle : std::uint8_t { fsNormal, fsStayOnTop };
enum class TPosition : std::uint8_t { poDesigned, poDefault, poScreenCenter, poOwnerFormCenter };
enum class TCloseAction : std::uint8_t { caNone, caHide, caFree, caMinimize };

// A window message as controls receive it through perform().
struct TMessage {
    unsigned msg = 0;
    std::intptr_t wParam = 0;
    std::intptr_t lParam = 0;
    std::intptr_t result = 0;
};

constexpr unsigned WM_ACTIVATE = 0x0006;
constexpr unsigned WM_TIMER = 0x0113;
constexpr unsigned WM_LBUTTONDOWN = 513;
constexpr unsigned WM_LBUTTONUP = 514;
constexpr unsigned WM_USER = 0x0400;
constexpr unsigned WM_STARTTOUR = 1186; // asks a board image to open its first highlight
constexpr unsigned CM_BASE = 0xB000;
constexpr unsigned CM_MOUSEENTER = CM_BASE + 19;
constexpr unsigned CM_MOUSELEAVE = CM_BASE + 20;

constexpr int WA_INACTIVE = 0;
constexpr int WA_ACTIVE = 1;
constexpr int WA_CLICKACTIVE = 2;

class Component;
// Events are assigned when they hold a target; components call them only then.
using TNotifyEvent = std::function<void(Component* sender)>;

// A caption as it is read and shown: without its mnemonic marks ("&&" is one "&").
QString captionText(const QString& caption);

// Stores a property's new value and runs what follows from it, only when the value changed:
// the shape every "set and update" property setter has.
template <typename T, typename Changed> void SetProperty(T& field, T value, Changed&& changed) {
    if (field == value)
        return;
    field = std::move(value);
    std::forward<Changed>(changed)();
}
