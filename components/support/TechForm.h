#pragma once
// The technical-support window: the support text in a read-only memo and a Close button.
#include "components/support/SupportForm.h"

class TMemo;

class TTechForm : public TSupportForm {
    Q_OBJECT
  public:
    // Builds the memo and the button and fits the window to them: client area 305 x 122.
    explicit TTechForm(Component* owner);

    TMemo* TechMemo = nullptr;
};
