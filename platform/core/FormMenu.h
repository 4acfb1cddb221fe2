#pragma once
// What a form needs of the main menu it shows: to put the menu's bar on the form, the bar itself
// (laid out below the caption and counted in the client origin) and the menu's top-level items.
// TMainMenu is the menu that does this; a form knows it only through this base, so the form
// needs nothing from the controls that are built on it.
#include "platform/core/Component.h"

class QMenuBar;
class TForm;
class TMenuItem;

class FormMenu : public Component {
  public:
    using Component::Component;
    // Shows the menu as the menu bar of a form.
    virtual void attach(TForm* form) = 0;
    virtual QMenuBar* bar() const = 0;
    // The root item; its sub-items are the menu bar's top-level items.
    virtual TMenuItem* Items() const = 0;
};
