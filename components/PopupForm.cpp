#include "PopupForm.h"

#include "Application.h"
#include "BoardHighlight.h"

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
