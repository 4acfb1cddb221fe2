#pragma once
// The small stay-on-top window a highlight opens for its group: the radio panel, the
// explanation memo, Previous/Next/Done and a status bar. While it is the active window
// the group glows; once the mouse came into it from the highlight, leaving it closes it.
#include "Form.h"

class TBoardHighlight;
class TStatusBar;

class TPopupForm : public TForm {
    Q_OBJECT
  public:
    explicit TPopupForm(Component* owner);

    TStatusBar* PopupStatus = nullptr;
    // The highlight that created this popup and owns it.
    TBoardHighlight* Highlight = nullptr;
    // Set when the mouse moved from the highlight into the popup; cleared when it closes.
    bool CloseOnLeave = false;

    void WndProc(TMessage& message) override;

  protected:
    // Left and Right step to the previous and next popup (Previous and Next) when the focus
    // is on a button or on a panel without jumpers; the list and the memo keep their arrows.
    void keyPressEvent(QKeyEvent* event) override;
    void childEvent(QChildEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Children pass their leave notifications on to the popup, so this also runs when the
    // mouse leaves a control inside it; only a cursor outside the window counts.
    void CMMouseLeave(TMessage& message) override;

  private:
    bool stepKey(QKeyEvent* event);
};
