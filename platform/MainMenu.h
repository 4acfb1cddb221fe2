#pragma once
// A form's main menu: a root item whose sub-items are the top-level entries of the menu bar.
#include "platform/Component.h"

class QMenuBar;
class TForm;
class TMenuItem;

class TMainMenu : public Component {
  public:
    explicit TMainMenu(Component* owner);
    ~TMainMenu() override;

    // The root item; its sub-items are the menu bar's top-level items.
    TMenuItem* Items() const { return items_; }
    // Shows the menu as the menu bar of a form.
    void attach(TForm* form);
    QMenuBar* bar() const { return bar_; }

  private:
    TMenuItem* items_ = nullptr; // owned by this menu
    QMenuBar* bar_ = nullptr;    // a Qt child of the form
};
