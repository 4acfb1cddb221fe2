#pragma once
// The accessible interfaces of the menu bar, its drop-down menus and their entries, in place of
// Qt's own. Qt's say the menu bar is focused while it holds the keyboard, a drop-down while it
// does, and every entry that is the active one of its bar or menu: with a drop-down open, the
// bar, the bar's item and the highlighted entry were focused objects at once, and a drop-down
// opened by the mouse left the board's circle focused beside them. Here exactly one object is:
// - the highlighted entry of the innermost open drop-down;
// - the item that opened that drop-down while none of its entries is highlighted;
// - the bar's highlighted item while the bar holds the keyboard and no drop-down is open.
// The bar and the drop-downs themselves are never the focused object.
#include <QAccessibleActionInterface>
#include <QAccessibleWidget>
#include <QPointer>

class QAction;
class QMenu;
class QMenuBar;

// What the bar and a drop-down have in common: their children are their entries (separators
// too, as Qt lists them), the focused one of which is their focus child; they themselves are
// never the focused object.
class MenuEntriesAccessible : public QAccessibleWidget {
  public:
    MenuEntriesAccessible(QWidget* owner, QAccessible::Role role) : QAccessibleWidget(owner, role) {}

    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* focusChild() const override;
};

// The menu bar: its children are its top-level items.
class MenuBarAccessible : public MenuEntriesAccessible {
  public:
    explicit MenuBarAccessible(QMenuBar* bar);

    QAccessibleInterface* childAt(int x, int y) const override;
};

// A drop-down menu: its children are its entries; its parent is the item that opens it.
class MenuAccessible : public MenuEntriesAccessible {
  public:
    explicit MenuAccessible(QMenu* menu);

    QString text(QAccessible::Text t) const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* childAt(int x, int y) const override;
};

// One entry of the bar or of a drop-down (owner), by its action; an entry with a drop-down of
// its own has that drop-down as its one child.
class MenuItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
  public:
    MenuItemAccessible(QWidget* owner, QAction* action);

    // The interface of an entry of owner, made and registered the first time it is asked for.
    static QAccessibleInterface* of(QWidget* owner, QAction* action);

    bool isValid() const override;
    QObject* object() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

  private:
    QMenu* subMenu() const;

    QPointer<QWidget> owner_;
    QPointer<QAction> action_;
};

// Whether an open drop-down menu holds the keyboard: then no object outside the menus is the
// focused one, though the toolkit's focus widget stays where it was.
bool menuHoldsKeyboard();
