#include "platform/access/MenuAccessible.h"

#include "platform/controls/MenuItem.h"
#include "platform/core/Types.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>

namespace {

// The drop-down of an entry while it is open, else null.
QMenu* openMenuOf(const QAction* action) {
    QMenu* menu = action ? action->menu<QMenu*>() : nullptr;
    return menu && menu->isVisible() ? menu : nullptr;
}

// The entry of a bar or drop-down that is the one focused object, or null. A drop-down's active
// entry is it unless that entry's own drop-down is open with an entry highlighted; the bar's
// active item is it while its drop-down is open with nothing highlighted, or while the bar holds
// the keyboard with no drop-down open (an item the pointer merely passes over is only hot).
QAction* focusedEntry(const QWidget* owner) {
    QAction* active = nullptr;
    if (const auto* menu = qobject_cast<const QMenu*>(owner)) {
        if (!menu->isVisible())
            return nullptr;
        active = menu->activeAction();
    } else if (const auto* bar = qobject_cast<const QMenuBar*>(owner)) {
        active = bar->activeAction();
        if (active && !openMenuOf(active) && QApplication::focusWidget() != bar)
            return nullptr;
    }
    if (!active || active->isSeparator())
        return nullptr;
    // With File open on Recent, and Recent's own drop-down open with nothing highlighted, the bar
    // gives null because File's menu has an active entry, the File menu gives Recent, and the
    // inner menu gives null because it has no active entry.
    if (const QMenu* sub = openMenuOf(active); sub && sub->activeAction())
        return nullptr;
    return active;
}

} // namespace

bool menuHoldsKeyboard() {
    // Only a QMenu counts; a popup of another kind, such as a combo box's list, leaves the answer
    // false.
    return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr;
}

// ---- what the bar and a drop-down share

QAccessible::State MenuEntriesAccessible::state() const {
    QAccessible::State st = QAccessibleWidget::state();
    st.focused = false; // an entry, or the item that opened a drop-down, is the focused object
    return st;
}

// Hidden actions count too, since positions here, in child() and in indexOfChild() are all
// positions in actions().
int MenuEntriesAccessible::childCount() const {
    return static_cast<int>(widget()->actions().size());
}

QAccessibleInterface* MenuEntriesAccessible::child(int index) const {
    const QList<QAction*> actions = widget()->actions();
    if (index < 0 || index >= actions.size())
        return nullptr;
    return MenuItemAccessible::of(widget(), actions.at(index));
}

int MenuEntriesAccessible::indexOfChild(const QAccessibleInterface* child) const {
    if (!dynamic_cast<const MenuItemAccessible*>(child))
        return -1;
    return static_cast<int>(widget()->actions().indexOf(qobject_cast<QAction*>(child->object())));
}

QAccessibleInterface* MenuEntriesAccessible::focusChild() const {
    QAction* focused = focusedEntry(widget());
    return focused ? MenuItemAccessible::of(widget(), focused) : nullptr;
}

// ---- the bar

MenuBarAccessible::MenuBarAccessible(QMenuBar* bar) : MenuEntriesAccessible(bar, QAccessible::MenuBar) {}

QAccessibleInterface* MenuBarAccessible::childAt(int x, int y) const {
    auto* bar = static_cast<QMenuBar*>(widget());
    QAction* action = bar->actionAt(bar->mapFromGlobal(QPoint(x, y)));
    return action ? MenuItemAccessible::of(bar, action) : nullptr;
}

// ---- a drop-down

MenuAccessible::MenuAccessible(QMenu* menu) : MenuEntriesAccessible(menu, QAccessible::PopupMenu) {}

QString MenuAccessible::text(QAccessible::Text t) const {
    QString own = QAccessibleWidget::text(t);
    // The menu's title stands in only when the widget has no accessible name.
    if (own.isEmpty() && t == QAccessible::Name)
        return captionText(static_cast<QMenu*>(widget())->title());
    return own;
}

QAccessibleInterface* MenuAccessible::parent() const {
    auto* menu = static_cast<QMenu*>(widget());
    if (QAction* opener = menu->menuAction()) {
        // The parent widget is tried first, then the objects the action was added to. A candidate
        // counts only if it is a bar or menu that really lists the action; a null parent widget
        // fails the casts before actions() is reached.
        QList<QObject*> candidates{menu->parentWidget()};
        candidates += opener->associatedObjects();
        for (QObject* candidate : candidates) {
            auto* w = qobject_cast<QWidget*>(candidate);
            if ((qobject_cast<QMenu*>(w) || qobject_cast<QMenuBar*>(w)) && w->actions().contains(opener))
                return MenuItemAccessible::of(w, opener);
        }
    }
    // A menu that no bar or other menu opens, such as a context menu, ends up here.
    return QAccessibleWidget::parent();
}

QAccessibleInterface* MenuAccessible::childAt(int x, int y) const {
    auto* menu = static_cast<QMenu*>(widget());
    QAction* action = menu->actionAt(menu->mapFromGlobal(QPoint(x, y)));
    // A separator is not hit, though child() does list it.
    return action && !action->isSeparator() ? MenuItemAccessible::of(menu, action) : nullptr;
}

// ---- an entry

MenuItemAccessible::MenuItemAccessible(QWidget* owner, QAction* action) : owner_(owner), action_(action) {}

QAccessibleInterface* MenuItemAccessible::of(QWidget* owner, QAction* action) {
    // The registry finds the interface by the action that object() returns, so owner matters only
    // on the first call for an action.
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(action);
    if (!iface) {
        iface = new MenuItemAccessible(owner, action);
        QAccessible::registerAccessibleInterface(iface); // freed with the action
    }
    return iface;
}

// Both pointers clear themselves, so the entry turns invalid as soon as either the action or its
// bar or menu is destroyed.
bool MenuItemAccessible::isValid() const {
    return action_ && owner_;
}

QObject* MenuItemAccessible::object() const {
    return action_;
}

QMenu* MenuItemAccessible::subMenu() const {
    return action_ ? action_->menu<QMenu*>() : nullptr;
}

QAccessibleInterface* MenuItemAccessible::parent() const {
    return QAccessible::queryAccessibleInterface(owner_.data());
}

QAccessibleInterface* MenuItemAccessible::child(int index) const {
    QMenu* sub = subMenu();
    return index == 0 && sub ? QAccessible::queryAccessibleInterface(sub) : nullptr;
}

QAccessibleInterface* MenuItemAccessible::childAt(int x, int y) const {
    QAccessibleInterface* sub = child(0);
    return sub && sub->rect().contains(x, y) ? sub : nullptr;
}

// The drop-down counts as a child whether or not it is open.
int MenuItemAccessible::childCount() const {
    return subMenu() ? 1 : 0;
}

int MenuItemAccessible::indexOfChild(const QAccessibleInterface* child) const {
    return child && subMenu() && child->object() == subMenu() ? 0 : -1;
}

QString MenuItemAccessible::text(QAccessible::Text t) const {
    if (!action_)
        return {};
    switch (t) {
    case QAccessible::Name:
        return captionText(action_->text());
    case QAccessible::Accelerator: {
        if (!action_->shortcut().isEmpty())
            return action_->shortcut().toString(QKeySequence::NativeText);
        // Without a shortcut the mnemonic is given, where the platform has them: "E&xit" yields
        // Alt+X.
        return QKeySequence::mnemonic(action_->text()).toString(QKeySequence::NativeText);
    }
    default:
        return {};
    }
}

QRect MenuItemAccessible::rect() const {
    if (!isValid())
        return {};
    QRect r;
    if (auto* bar = qobject_cast<QMenuBar*>(owner_.data()))
        r = bar->actionGeometry(action_);
    else if (auto* menu = qobject_cast<QMenu*>(owner_.data()))
        r = menu->actionGeometry(action_);
    // actionGeometry() is relative to the owner: an entry at (4, 30) in a menu whose corner is at
    // (200, 100) on the screen ends up at (204, 130).
    return r.translated(owner_->mapToGlobal(QPoint(0, 0)));
}

QAccessible::Role MenuItemAccessible::role() const {
    if (!action_)
        return QAccessible::MenuItem;
    if (action_->isSeparator())
        return QAccessible::Separator;
    // A toggle is a check box: the bridge has no check menu item, and a menu item that can be
    // checked is read as a plain entry.
    if (action_->property(kCheckItemProperty).toBool())
        return QAccessible::CheckBox;
    return QAccessible::MenuItem;
}

QAccessible::State MenuItemAccessible::state() const {
    QAccessible::State st;
    if (!isValid()) {
        st.invalid = true;
        return st;
    }
    st.invisible = !owner_->isVisible() || !action_->isVisible();
    st.focusable = !action_->isSeparator();
    st.focused = focusedEntry(owner_) == action_;
    if (owner_->style()->styleHint(QStyle::SH_Menu_MouseTracking, nullptr, owner_))
        st.hotTracked = true;
    st.disabled = action_->isSeparator() || !action_->isEnabled();
    st.checkable = action_->isCheckable();
    st.checked = action_->isChecked();
    st.hasPopup = subMenu() != nullptr;
    return st;
}

void* MenuItemAccessible::interface_cast(QAccessible::InterfaceType type) {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
}

QStringList MenuItemAccessible::actionNames() const {
    if (!action_ || action_->isSeparator())
        return {};
    if (subMenu())
        return {showMenuAction()};
    if (action_->property(kCheckItemProperty).toBool())
        return {toggleAction(), pressAction()};
    return {pressAction()};
}

void MenuItemAccessible::doAction(const QString& actionName) {
    if (!isValid() || !action_->isEnabled())
        return;
    if (actionName == pressAction() || (actionName == toggleAction() && !subMenu())) {
        action_->trigger();
    } else if (actionName == showMenuAction()) {
        if (QMenu* sub = subMenu(); sub && sub->isVisible())
            sub->hide();
        else if (auto* bar = qobject_cast<QMenuBar*>(owner_.data()))
            bar->setActiveAction(action_);
        else if (auto* menu = qobject_cast<QMenu*>(owner_.data()))
            menu->setActiveAction(action_);
    }
}
