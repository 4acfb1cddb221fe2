/*
 * Presents the list view of a combo box's drop-down as a flat list with one child object per model
 * row. Entries are made on demand by child(), which the lookups by point and by focus also go
 * through, and each stands for a row number, not for a particular model item. Whether the list or
 * one of its entries is focused follows from two facts: whether the view itself holds the keyboard
 * focus, and whether it has a current index.
 */
#include "platform/access/ComboListAccessible.h"

#include "platform/access/TextAccessible.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QListView>

namespace {

// One entry of the drop-down, by its row.
class ComboListItem : public QAccessibleInterface {
  public:
    ComboListItem(QListView* view, int row) : view_(view), row_(row) {}

    int row() const { return row_; }
    // An entry can outlive its row. When the model shrinks from 5 rows to 3, the entry for row 4
    // turns invalid and its text and rectangle are empty; it is valid again if the row comes back.
    bool isValid() const override {
        return view_ && view_->model() && row_ < view_->model()->rowCount(root());
    }
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(view_.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        if (!isValid() || t != QAccessible::Name)
            return {};
        const QString special = index().data(Qt::AccessibleTextRole).toString();
        return special.isEmpty() ? index().data(Qt::DisplayRole).toString() : special;
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid())
            return {};
        // visualRect() is in viewport coordinates, so only the corner has to be mapped to the
        // screen.
        const QRect r = view_->visualRect(index());
        return {view_->viewport()->mapToGlobal(r.topLeft()), r.size()};
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State st;
        if (!isValid()) {
            st.invalid = true;
            return st;
        }
        const QModelIndex i = index();
        // An entry scrolled out of the viewport counts as invisible even while the list is shown.
        st.invisible = !view_->isVisible() || !view_->viewport()->rect().intersects(view_->visualRect(i));
        st.selectable = st.focusable = (i.flags() & Qt::ItemIsSelectable) != 0;
        st.selected = view_->selectionModel() && view_->selectionModel()->isSelected(i);
        st.focused = holdsFocusItself(view_) && view_->currentIndex() == i;
        st.disabled = (i.flags() & Qt::ItemIsEnabled) == 0;
        return st;
    }

  private:
    QModelIndex root() const { return view_->rootIndex(); }
    QModelIndex index() const { return view_->model()->index(row_, view_->modelColumn(), root()); }

    QPointer<QListView> view_;
    int row_;
};

} // namespace

ComboListAccessible::ComboListAccessible(QListView* view) : QAccessibleWidget(view, QAccessible::List) {}

ComboListAccessible::~ComboListAccessible() {
    // The entries have no QObject whose end would free them, so the list gives their ids back
    // itself.
    for (QAccessible::Id id : items_)
        QAccessible::deleteAccessibleInterface(id);
}

QListView* ComboListAccessible::view() const {
    return static_cast<QListView*>(widget());
}

QAccessibleInterface* ComboListAccessible::parent() const {
    for (QWidget* w = view()->parentWidget(); w; w = w->parentWidget())
        if (qobject_cast<QComboBox*>(w))
            return QAccessible::queryAccessibleInterface(w);
    // Without a combo box among the ancestors the toolkit's own parent is used.
    return QAccessibleWidget::parent();
}

QAccessible::State ComboListAccessible::state() const {
    QAccessible::State st = QAccessibleWidget::state();
    // While an entry is current it holds the focus, not the list.
    st.focused = holdsFocusItself(view()) && !view()->currentIndex().isValid();
    return st;
}

int ComboListAccessible::childCount() const {
    const QListView* v = view();
    return v->model() ? v->model()->rowCount(v->rootIndex()) : 0;
}

QAccessibleInterface* ComboListAccessible::child(int index) const {
    if (index < 0 || index >= childCount())
        return nullptr;
    // Fills the gaps up to index so that position and row stay equal in items_: asking an empty
    // cache for row 3 makes entries 0, 1, 2 and 3. Nothing is removed when the model shrinks.
    while (static_cast<int>(items_.size()) <= index)
        items_.push_back(QAccessible::registerAccessibleInterface(
            new ComboListItem(view(), static_cast<int>(items_.size()))));
    return QAccessible::accessibleInterface(items_[static_cast<size_t>(index)]);
}

// Only entries already made can match, and one whose row is gone gives -1.
int ComboListAccessible::indexOfChild(const QAccessibleInterface* child) const {
    for (size_t i = 0; i < items_.size(); ++i)
        if (QAccessible::accessibleInterface(items_[i]) == child)
            return static_cast<int>(i) < childCount() ? static_cast<int>(i) : -1;
    return -1;
}

QAccessibleInterface* ComboListAccessible::childAt(int x, int y) const {
    const QModelIndex i = view()->indexAt(view()->viewport()->mapFromGlobal(QPoint(x, y)));
    return i.isValid() ? child(i.row()) : nullptr;
}

// The counterpart of state(): with the focus and a current index the entry is reported, with the
// focus alone the list.
QAccessibleInterface* ComboListAccessible::focusChild() const {
    const QModelIndex current = view()->currentIndex();
    if (holdsFocusItself(view()) && current.isValid())
        return child(current.row());
    return nullptr;
}
