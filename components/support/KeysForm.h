#pragma once
// The "Keyboard and screen reader" window of the Help menu: the keys of the board, the circles,
// the popups, the jumpers, the mode list and the menus, in a read-only memo with a Close button
// (Esc presses it). A screen reader reads the list as the window opens.
#include "components/support/SupportForm.h"

class TMemo;

class TKeysForm : public TSupportForm {
    Q_OBJECT
  public:
    explicit TKeysForm(Component* owner);

    TMemo* KeysMemo = nullptr;
    // The keys, one line each.
    static QStringList Keys();
};
