#pragma once
// The installed-card window: one line per installed card (or "No Card Found") and a Close button.
#include "components/support/SupportForm.h"

class TMemo;

class TPCIForm : public TSupportForm {
    Q_OBJECT
  public:
    // Builds the memo and the button and fits the window to them: client area 305 x 122.
    explicit TPCIForm(Component* owner);

    TMemo* PCIMemo = nullptr;
};
