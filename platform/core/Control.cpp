#include "platform/core/Control.h"

#include "platform/core/Application.h"
#include "platform/core/WinControl.h"

#include <QScopedValueRollback>
#include <QWidget>

Control::Control(Component* owner) : Component(owner) {}

Control::~Control() {
    Application::instance().mouse().controlDestroyed(this);
    if (parent_)
        parent_->removeControl(this);
}

void Control::SetParent(WinControl* parent) {
    if (parent == parent_)
        return;
    if (parent_) {
        // The vacated area is reported while parent_ still names the old parent.
        parent_->invalidateRect(bounds_);
        parent_->removeControl(this);
    }
    parent_ = parent;
    // The rule holds the old parent's client size, which means nothing in the new one.
    anchorRule_.reset();
    // Clearing the window type bits makes the widget a plain child. Qt hides a widget when its
    // parent changes, so applyVisibility below has to show it again.
    if (QWidget* w = widget())
        w->setParent(parent ? parent->clientWidget() : nullptr, w->windowFlags() & ~Qt::WindowType_Mask);
    if (parent_)
        parent_->insertControl(this);
    applyGeometry();
    applyVisibility();
    Invalidate();
}

void Control::SetBounds(int left, int top, int width, int height) {
    // Done before the equality test, so even setting the same bounds again makes them the new
    // starting point for the anchors.
    if (!anchoring_)
        anchorRule_.reset(); // the program placed the control: anchors start from here
    const QRect r(left, top, std::max(0, width), std::max(0, height));
    if (r == bounds_)
        return;
    const QRect old = bounds_;
    if (parent_ && !widget())
        parent_->invalidateRect(old);
    bounds_ = r;
    applyGeometry();
    if (auto* container = dynamic_cast<WinControl*>(this))
        container->updateAnchors();
    Invalidate();
    // Only a changed size makes the parent realign; a plain move of an aligned control does not.
    if (parent_ && r.size() != old.size() && align_ != TAlign::alNone)
        parent_->alignControls();
}

void Control::SetVisible(bool v) {
    if (v == visible_)
        return;
    visible_ = v;
    applyVisibility();
    if (parent_ && !widget())
        parent_->invalidateRect(bounds_);
}

bool Control::Showing() const {
    if (!visible_)
        return false;
    return parent_ ? parent_->Showing() : true;
}

void Control::SetEnabled(bool v) {
    if (v == enabled_)
        return;
    enabled_ = v;
    if (QWidget* w = widget())
        w->setEnabled(v);
}

void Control::SetAlign(TAlign a) {
    if (a == align_)
        return;
    align_ = a;
    if (parent_)
        parent_->alignControls();
}

int Control::TabOrder() const {
    return parent_ ? parent_->tabOrderOf(this) : -1;
}

void Control::SetTabOrder(int order) {
    if (parent_)
        parent_->setTabOrderOf(this, order);
}

void Control::Invalidate() {
    if (QWidget* w = widget())
        w->update();
    else if (parent_)
        parent_->invalidateRect(bounds_);
}

void Control::BringToFront() {
    if (parent_)
        parent_->moveControlToEnd(this);
    if (QWidget* w = widget())
        w->raise();
    Invalidate();
}

std::intptr_t Control::Perform(unsigned msg, std::intptr_t wParam, std::intptr_t lParam) {
    TMessage m{msg, wParam, lParam, 0};
    WndProc(m);
    return m.result;
}

void Control::WndProc(TMessage& message) {
    switch (message.msg) {
    case CM_MOUSEENTER:
        CMMouseEnter(message);
        break;
    case CM_MOUSELEAVE:
        CMMouseLeave(message);
        break;
    default:
        break;
    }
}

void Control::CMMouseEnter(TMessage& message) {
    // lParam carries the innermost control: a label sends its own address to its panel, and the
    // panel passes that address on unchanged.
    if (parent_)
        parent_->Perform(CM_MOUSEENTER, 0,
                         message.lParam ? message.lParam : reinterpret_cast<std::intptr_t>(this));
}

void Control::CMMouseLeave(TMessage& message) {
    if (parent_)
        parent_->Perform(CM_MOUSELEAVE, 0,
                         message.lParam ? message.lParam : reinterpret_cast<std::intptr_t>(this));
}

void Control::Click() {
    if (OnClick)
        OnClick(this);
}

void Control::applyGeometry() {
    QWidget* w = widget();
    if (!w)
        return;
    // Bounds count from the parent's client origin, the widget from its corner: with an origin of
    // (0, 20), top 10 becomes y 30.
    w->setGeometry(parent_ ? bounds_.translated(parent_->clientOrigin()) : bounds_);
}

void Control::applyVisibility() {
    if (QWidget* w = widget())
        w->setVisible(visible_);
}

void Control::parentResized(int oldW, int oldH, int newW, int newH) {
    if (align_ != TAlign::alNone || (oldW == newW && oldH == newH))
        return;
    // Taken at the first resize after a placement, with the size from before it. With left and
    // right anchors, a width of 150 in a parent of 200 goes to -20 (clamped to 0) at 30, and back
    // to 150 at 200.
    if (!anchorRule_)
        anchorRule_ = AnchorRule{bounds_, QSize(oldW, oldH)};
    const QRect b = anchorRule_->bounds;
    const QSize from = anchorRule_->parentSize;
    int l = b.left(), t = b.top(), w = b.width(), h = b.height();
    const int dx = newW - from.width(), dy = newH - from.height();
    // From 200 to 260, dx is 60: both anchors widen the control by 60, right alone moves it by 60.
    // With neither, left 80 and width 40 in 200 have their centre at 100; at 300 it is 150, so
    // left becomes 130. A starting width of 0 would divide by zero, so left then stays.
    if ((anchors_ & akRight) && (anchors_ & akLeft))
        w += dx;
    else if (anchors_ & akRight)
        l += dx;
    else if (!(anchors_ & akLeft) && from.width() > 0)
        l = static_cast<int>(static_cast<long long>(l + w / 2) * newW / from.width()) -
            w / 2; // keeps its relative centre
    if ((anchors_ & akBottom) && (anchors_ & akTop))
        h += dy;
    else if (anchors_ & akBottom)
        t += dy;
    else if (!(anchors_ & akTop) && from.height() > 0)
        t = static_cast<int>(static_cast<long long>(t + h / 2) * newH / from.height()) - h / 2;
    // The flag keeps SetBounds from dropping the rule just used, and is restored on every way out.
    const QScopedValueRollback anchoring(anchoring_, true);
    SetBounds(l, t, w, h);
}
