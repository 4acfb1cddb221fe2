#pragma once
// Plain value types shared by the whole component library: enumerations, messages and events,
// named as the board's settings program names them. Colours belong to the painting layer and
// are included here, as every control has them.
#include "platform/paint/Color.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <cstdint>
#include <functional>
#include <utility>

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

// A window message as controls receive it through Control::Perform, which hands it to WndProc.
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
