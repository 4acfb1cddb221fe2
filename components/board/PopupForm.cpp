#include "components/board/PopupForm.h"

#include "components/board/BoardHighlight.h"
#include "platform/controls/Button.h"
#include "platform/core/Application.h"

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
    if (CloseOnLeave &&
        !Application::instance().mouse().pointerOverForm(this, Application::instance().cursorPos())) {
        Close();
        return;
    }
    TForm::CMMouseLeave(message);
}

int TPopupForm::keepWithin(int pos, int size, int low, int high) {
    if (pos < low)
        return low;
    if (pos + size > high)
        return std::max(low, high - size);
    return pos;
}

QPoint TPopupForm::keepInWorkArea(QPoint placed, QSize outer) {
    const QRect area = Application::instance().workAreaAt(placed);
    return QPoint(keepWithin(placed.x(), outer.width(), area.left(), area.left() + area.width()),
                  keepWithin(placed.y(), outer.height(), area.top(), area.top() + area.height()));
}

void TPopupForm::frameChanged() {
    TForm::frameChanged();
    if (!placedAt_)
        return; // still being built: the sizes that follow use the frame now known
    // The client area stayed; the outer size changed with the frame. The minimum outer size
    // and the work area's edges are rules on the outer size: apply them again.
    const int w = std::max(kMinOuterWidth, Width());
    const int h = std::max(kMinOuterHeight, Height());
    const QPoint kept = keepInWorkArea(*placedAt_, QSize(w, h));
    setMinSize(0, 0);
    SetBounds(kept.x(), kept.y(), w, h);
    setMinSize(w, h);
}

void TPopupForm::beforeShowAgain() {
    if (!placedAt_)
        return;
    const QPoint kept = keepInWorkArea(*placedAt_, BoundsRect().size());
    SetBounds(kept.x(), kept.y(), Width(), Height());
}

bool TPopupForm::stepKey(QKeyEvent* event) {
    if (event->modifiers() != Qt::NoModifier ||
        (event->key() != Qt::Key_Left && event->key() != Qt::Key_Right))
        return false;
    TButton* button = event->key() == Qt::Key_Left ? PreviousButton : NextButton;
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
    // A push button would move the focus with the arrows; in a popup they step instead. The
    // buttons are built without a parent and given one afterwards, so the child is whole here.
    if (event->added())
        if (auto* button = qobject_cast<TButton*>(event->child())) // clazy:exclude=child-event-qobject-cast
            button->installEventFilter(this);
}

bool TPopupForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && qobject_cast<TButton*>(watched) &&
        stepKey(static_cast<QKeyEvent*>(event)))
        return true;
    return TForm::eventFilter(watched, event);
}
