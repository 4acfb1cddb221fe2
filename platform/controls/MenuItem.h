#pragma once
// A menu item: caption (with "&" mnemonics), check mark, click event and sub-items.
// A checked entry never toggles by itself: only the program sets Checked. An item shows a
// mark only while it is checked and nothing otherwise. An item marked checkable also tells
// assistive technology its state while unchecked ("not checked"); others have no state then.
// An item marked toggle (choosing it turns something on or off) is a check item to assistive
// technology, and checkable.
#include "platform/core/Component.h"
#include "platform/core/Types.h"

#include <QAction>
#include <memory>
#include <vector>

class QMenu;
class QWidget;

// The action property that marks an item as a toggle for assistive technology.
inline constexpr const char* kCheckItemProperty = "morvexCheckItem";

class TMenuItem : public Component {
  public:
    explicit TMenuItem(Component* owner);
    ~TMenuItem() override;

    QString Caption() const { return caption_; }
    void SetCaption(const QString& c);
    bool Checked() const { return checked_; }
    void SetChecked(bool c);
    bool checkable() const { return checkable_; }
    void setCheckable(bool c);
    bool toggle() const { return toggle_; }
    void setToggle(bool t);

    int Count() const { return static_cast<int>(items_.size()); }
    TMenuItem* Items(int i) const { return items_.at(static_cast<size_t>(i)); }
    void Insert(int index, TMenuItem* item);
    void Add(TMenuItem* item) { Insert(Count(), item); }
    void Remove(TMenuItem* item);

    // Fires OnClick with this item as Sender.
    void Click();
    TNotifyEvent OnClick;

    QAction* action() const { return action_.get(); }
    QMenu* menu() const { return menu_.get(); }
    // The widget that shows the sub-items: the menu bar for a root item, else the item's menu.
    void setContainer(QWidget* container);

  private:
    QWidget* container();
    void applyCheck();

    QString caption_;
    bool checked_ = false;
    bool checkable_ = false;
    bool toggle_ = false;
    std::unique_ptr<QAction> action_;
    std::unique_ptr<QMenu> menu_;
    QWidget* container_ = nullptr;
    TMenuItem* parent_ = nullptr;
    std::vector<TMenuItem*> items_;
};
