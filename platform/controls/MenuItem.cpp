#include "platform/controls/MenuItem.h"

#include "platform/controls/Announcer.h"
#include "platform/core/Application.h"

#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QStyleOptionMenuItem>
#include <algorithm>

namespace {
// A drop-down menu that draws a check only where an item is checked: the style would draw an
// empty box beside every unchecked item that can be checked.
class CheckMarkMenu : public QMenu {
  protected:
    void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override {
        QMenu::initStyleOption(option, action);
        if (option->checkType == QStyleOptionMenuItem::NonExclusive && !option->checked)
            option->checkType = QStyleOptionMenuItem::NotCheckable;
    }
};
} // namespace

TMenuItem::TMenuItem(Component* owner) : Component(owner), action_(std::make_unique<QAction>()) {
    // The sender, owned by this item, is each connection's context: no lambda outlives it.
    QObject::connect(action_.get(), &QAction::triggered, action_.get(), [this](bool) {
        action_->setChecked(checked_); // the toolkit toggled it; only the program decides
        GuardEvent(this, [this] { Click(); });
    });
}

TMenuItem::~TMenuItem() {
    while (!items_.empty())
        Remove(items_.back());
    if (parent_)
        parent_->Remove(this);
}

void TMenuItem::SetCaption(const QString& c) {
    caption_ = c;
    action_->setText(c);
    if (menu_)
        menu_->setAccessibleName(captionText(c));
}

void TMenuItem::SetChecked(bool c) {
    checked_ = c;
    applyCheck();
}

void TMenuItem::setToggle(bool t) {
    toggle_ = t;
    action_->setProperty(kCheckItemProperty, t);
    setCheckable(t);
}

void TMenuItem::setCheckable(bool c) {
    checkable_ = c;
    applyCheck();
}

// The toolkit's action carries a check state only where there is one to report: on items
// marked checkable and on any item while it is checked. An item with sub-items has none.
void TMenuItem::applyCheck() {
    action_->setCheckable(!menu_ && (checkable_ || checked_));
    action_->setChecked(checked_);
}

QWidget* TMenuItem::container() {
    if (container_)
        return container_;
    if (!menu_) {
        menu_ = std::make_unique<CheckMarkMenu>();
        menu_->setTitle(caption_);
        menu_->setAccessibleName(captionText(caption_));
        // A screen reader hears only the first entry as a drop-down opens (the menu bar's item
        // loses the focus to it at once): the menu's name is said as it opens.
        QObject::connect(menu_.get(), &QMenu::aboutToShow, menu_.get(), [this] {
            const TMenuItem* root = this;
            while (root->parent_)
                root = root->parent_;
            if (root->container_)
                announce(root->container_->window(),
                         QCoreApplication::translate("TMenuItem", "%1 menu").arg(captionText(caption_)));
        });
        action_->setMenu(menu_.get());
        applyCheck();
    }
    return menu_.get();
}

void TMenuItem::setContainer(QWidget* c) {
    container_ = c;
    for (TMenuItem* item : items_)
        c->addAction(item->action());
}

void TMenuItem::Insert(int index, TMenuItem* item) {
    if (item->parent_)
        item->parent_->Remove(item);
    index = std::clamp(index, 0, Count());
    QWidget* c = container();
    QAction* before = index < Count() ? items_[static_cast<size_t>(index)]->action() : nullptr;
    items_.insert(items_.begin() + index, item);
    item->parent_ = this;
    c->insertAction(before, item->action());
}

void TMenuItem::Remove(TMenuItem* item) {
    auto it = std::find(items_.begin(), items_.end(), item);
    if (it == items_.end())
        return;
    items_.erase(it);
    item->parent_ = nullptr;
    if (QWidget* c = container_ ? container_ : menu_.get())
        c->removeAction(item->action());
}

void TMenuItem::Click() {
    if (OnClick)
        OnClick(this);
}
