#pragma once
// The accessible interface of an editable list's drop-down: a list whose entries are list
// items, in place of Qt's table interface. Qt's says the list is focused while it is open and
// its current entry is focused as well, and keeps saying so of that entry after the drop-down
// closed: a screen reader saw two or three focused objects at once. Here the current entry is
// the one focused object while the drop-down holds the focus, and nothing in it afterwards.
#include <QAccessibleWidget>
#include <QPointer>
#include <vector>

class QListView;

class ComboListAccessible : public QAccessibleWidget {
  public:
    explicit ComboListAccessible(QListView* view);
    ~ComboListAccessible() override;

    // The list the drop-down belongs to (Qt would name the drop-down's own window), so that
    // leaving the drop-down is no move into another window and back for a screen reader.
    QAccessibleInterface* parent() const override;
    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

  private:
    QListView* view() const;
    // The entries' interfaces, made when first asked for and freed with the list.
    mutable std::vector<QAccessible::Id> items_;
};
