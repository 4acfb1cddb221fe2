/*
 * Gives a control without a widget a QObject that can stand for it in Qt's accessibility events.
 * The proxy is made on first request and belongs to the control.
 */
#include "GraphicControl.h"

#include "GraphicControlProxy.h"

GraphicControl::GraphicControl(Component* owner) : Control(owner) {}

// Freeing the proxy makes the registry free the interface that points at this control.
GraphicControl::~GraphicControl() = default;

QObject* GraphicControl::accessibleObject() {
    if (!accessibleObject_)
        accessibleObject_ = std::make_unique<GraphicControlProxy>(this);
    return accessibleObject_.get();
}

void GraphicControl::notifyAccessibleState(QAccessible::State changed) {
    // Leaving early avoids creating a proxy that nobody would query.
    if (!QAccessible::isActive())
        return;
    // The set bits name the states that changed, not their new values.
    QAccessibleStateChangeEvent event(accessibleObject(), changed);
    QAccessible::updateAccessibility(&event);
}

void GraphicControl::notifyAccessibleDescription() {
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent event(accessibleObject(), QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}
