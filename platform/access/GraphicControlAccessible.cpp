/*
 * Answers accessibility queries for a control without a window of its own by reading the control
 * through its proxy on each call. Only the proxy pointer is stored, so control() is the gate: once
 * it gives null, the object is invalid and its texts, rectangle, relations and actions are empty.
 * Position and parent come from the container the control sits in, and the action names on offer
 * decide what doAction() will carry out.
 */
#include "platform/access/GraphicControlAccessible.h"

#include "platform/access/MenuAccessible.h"
#include "platform/core/GraphicControl.h"
#include "platform/core/GraphicControlProxy.h"
#include "platform/core/WinControl.h"

GraphicControlAccessible::GraphicControlAccessible(GraphicControlProxy* proxy) : proxy_(proxy) {}

// Null once the proxy is destroyed, since a QPointer clears itself, or when the proxy has no
// control, so callers must check.
GraphicControl* GraphicControlAccessible::control() const {
    return proxy_ ? proxy_->control() : nullptr;
}

bool GraphicControlAccessible::isValid() const {
    return control() != nullptr;
}

QObject* GraphicControlAccessible::object() const {
    return proxy_;
}

QAccessibleInterface* GraphicControlAccessible::parent() const {
    GraphicControl* c = control();
    if (!c || !c->Parent())
        return nullptr;
    return QAccessible::queryAccessibleInterface(static_cast<QWidget*>(c->Parent()));
}

QString GraphicControlAccessible::text(QAccessible::Text t) const {
    const GraphicControl* c = control();
    if (!c)
        return {};
    switch (t) {
    case QAccessible::Name:
        return c->accessibleName();
    case QAccessible::Description:
        return c->accessibleDescription();
    default:
        return {};
    }
}

QRect GraphicControlAccessible::rect() const {
    const GraphicControl* c = control();
    if (!c || !c->Parent())
        return {};
    WinControl* parent = c->Parent();
    // The bounds are relative to the container's client area, which may start inside the widget:
    // bounds at (10, 5) with a client origin of (0, 20) become (10, 25) in the widget, and only
    // then are mapped to the screen.
    const QRect r = c->BoundsRect().translated(parent->clientOrigin());
    return QRect(parent->mapToGlobal(r.topLeft()), r.size());
}

QAccessible::Role GraphicControlAccessible::role() const {
    const GraphicControl* c = control();
    return c ? c->accessibleRole() : QAccessible::NoRole;
}

QAccessible::State GraphicControlAccessible::state() const {
    QAccessible::State st;
    const GraphicControl* c = control();
    if (!c) {
        st.invalid = true;
        return st;
    }
    const WinControl* parent = c->Parent();
    st.invisible = !c->Showing() || !parent || !parent->isVisible();
    st.disabled = !c->Enabled();
    st.checkable = c->accessibleCheckable();
    // Not set without checkable, whatever the control answers.
    st.checked = st.checkable && c->accessibleChecked();
    st.focusable = c->TabStop() && c->Enabled();
    st.focused = c->Focused() && !menuHoldsKeyboard(); // an open drop-down menu has the keyboard
    return st;
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
GraphicControlAccessible::relations(QAccessible::Relation match) const {
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> result;
    const GraphicControl* c = control();
    if (!c || !(match & QAccessible::Label))
        return result;
    // A control named by one label has that label; a name put together from several labels
    // stands on its own (a screen reader would read the first label and the name).
    const std::vector<const Control*> labels = c->accessibleLabels();
    if (labels.size() != 1)
        return result;
    // A label without a widget or an interface is passed over, which leaves the result empty.
    for (const Control* label : labels)
        if (QWidget* w = const_cast<Control*>(label)->widget())
            if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w))
                result.append({iface, QAccessible::Label});
    return result;
}

void* GraphicControlAccessible::interface_cast(QAccessible::InterfaceType type) {
    // The cast must come before the conversion to void*, because the action interface is a second
    // base with its own address within the object.
    if (type == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
}

QStringList GraphicControlAccessible::actionNames() const {
    const GraphicControl* c = control();
    if (!c || !c->Enabled())
        return {};
    return {c->accessibleCheckable() ? toggleAction() : pressAction()};
}

void GraphicControlAccessible::doAction(const QString& actionName) {
    GraphicControl* c = control();
    // A disabled control offers no names, so this test also keeps it from being pressed. Both
    // names lead to the same call.
    if (c && actionNames().contains(actionName))
        c->accessiblePress();
}
