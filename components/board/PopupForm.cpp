#include "components/board/PopupForm.h"

#include "components/board/BoardHighlight.h"
#include "platform/Application.h"
#include "platform/Button.h"

#include <QChildEvent>
#include <QKeyEvent>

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
    SetBounds(KeepOnScreen(placedAt_->x(), w, screen.width()),
              KeepOnScreen(placedAt_->y(), h, screen.height()), w, h);
    SetMinSize(w, h);
}

bool TPopupForm::stepKey(QKeyEvent* event) {
    if (event->modifiers() != Qt::NoModifier ||
        (event->key() != Qt::Key_Left && event->key() != Qt::Key_Right))
        return false;
    auto* button = dynamic_cast<TButton*>(FindComponent(
        event->key() == Qt::Key_Left ? QStringLiteral("PreviousButton") : QStringLiteral("NextButton")));
    if (!button || !button->isEnabled())
        return false;
    button->Click();
    return true;
}

void TPopupForm::keyPressEvent(QKeyEvent* event) {
    if (!stepKey(event))
        TForm::keyPressEvent(event);
}

void TPopupForm::childEvent(QChildEvent* event) {
    TForm::childEvent(event);
    // A push button would move the focus with the arrows; in a popup they step instead.
    if (event->added())
        if (auto* button = qobject_cast<TButton*>(event->child()))
            button->installEventFilter(this);
}

bool TPopupForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && qobject_cast<TButton*>(watched) &&
        stepKey(static_cast<QKeyEvent*>(event)))
        return true;
    return TForm::eventFilter(watched, event);
}
