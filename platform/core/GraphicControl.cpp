#include "platform/core/GraphicControl.h"

#include "platform/core/GraphicControlProxy.h"
#include "platform/core/WinControl.h"

#include <QTimer>

GraphicControl::GraphicControl(Component* owner) : Control(owner) {}

// Freeing the proxy makes the registry free the interface that points at this control.
GraphicControl::~GraphicControl() = default;

QObject* GraphicControl::accessibleObject() {
    if (!accessibleObject_)
        accessibleObject_ = std::make_unique<GraphicControlProxy>(this);
    return accessibleObject_.get();
}

void GraphicControl::notifyAccessibleState(QAccessible::State changed) {
    if (!QAccessible::isActive())
        return;
    QAccessibleStateChangeEvent event(accessibleObject(), changed);
    QAccessible::updateAccessibility(&event);
}

void GraphicControl::notifyAccessibleDescription() {
    if (!QAccessible::isActive() || descriptionPending_)
        return;
    descriptionPending_ = true;
    // The proxy is the timer's context: a control freed meanwhile sends nothing.
    QTimer::singleShot(0, accessibleObject(), [this] {
        descriptionPending_ = false;
        QAccessibleEvent event(accessibleObject(), QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    });
}

bool GraphicControl::Focused() const {
    const WinControl* parent = Parent();
    return parent && parent->hasFocus() && parent->focusedControl() == this;
}
