#include "PopupForm.h"

#include "Application.h"
#include "BoardHighlight.h"

#include <algorithm>

TPopupForm::TPopupForm(Component* owner) : TForm(owner) {}

void TPopupForm::WndProc(TMessage& message) {
    if (message.msg != WM_ACTIVATE) {
        TForm::WndProc(message);
        return;
    }
    // Only the group's glow follows activation; the form's own activation handling is not
    // run (its activation events come from the platform's focus handling).
    const auto state = static_cast<int>(message.wParam & 0xFFFF);
    if (Highlight)
        Highlight->MarkGroupActive(state == WA_ACTIVE || state == WA_CLICKACTIVE);
    message.result = 0;
}

void TPopupForm::CMMouseLeave(TMessage& message) {
    if (CloseOnLeave && !BoundsRect().contains(Application::instance().cursorPos())) {
        Close();
        return;
    }
    TForm::CMMouseLeave(message);
}

int TPopupForm::KeepOnScreen(int pos, int size, int limit) {
    if (pos < 0)
        return 0;
    if (pos + size > limit)
        return std::max(0, limit - size);
    return pos;
}

void TPopupForm::FrameChanged() {
    TForm::FrameChanged();
    if (!placedAt_)
        return; // still being built: the sizes that follow use the frame now known
    // The client area stayed; the outer size changed with the frame. The minimum outer size
    // and the screen edges are rules on the outer size: apply them again.
    const int w = std::max(kMinOuterWidth, Width());
    const int h = std::max(kMinOuterHeight, Height());
    const QSize screen = Application::instance().screenSize();
    SetMinSize(0, 0);
    SetBounds(KeepOnScreen(placedAt_->x(), w, screen.width()), KeepOnScreen(placedAt_->y(), h, screen.height()), w,
              h);
    SetMinSize(w, h);
}
