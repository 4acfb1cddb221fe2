#pragma once
// A form's main menu: a root item whose sub-items are the top-level entries of the menu bar.
#include "platform/core/FormMenu.h"

class TMainMenu : public FormMenu {
  public:
    explicit TMainMenu(Component* owner);
    ~TMainMenu() override;

    // The root item; its sub-items are the menu bar's top-level items.
    TMenuItem* Items() const override { return items_; }
    // Shows the menu as the menu bar of a form.
    void attach(TForm* form) override;
    QMenuBar* bar() const override { return bar_; }

  private:
    TMenuItem* items_ = nullptr; // owned by this menu
    QMenuBar* bar_ = nullptr;    // a Qt child of the form
};
