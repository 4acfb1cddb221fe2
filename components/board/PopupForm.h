#pragma once
// The small stay-on-top window a highlight opens for its group: the radio panel, the
// explanation memo, Previous/Next/Done and a status bar. While it is the active window
// the group glows; once the mouse came into it from the highlight, leaving it closes it.
#include "platform/core/Form.h"

class TBoardHighlight;
class TButton;
class TMemo;
class TStatusBar;

class TPopupForm : public TForm {
    Q_OBJECT
  public:
    explicit TPopupForm(Component* owner);

    // The controls the highlight builds in it (BoardHighlightPopup.cpp), by their component names.
    TStatusBar* PopupStatus = nullptr;
    TButton* PreviousButton = nullptr;
    TButton* NextButton = nullptr;
    TButton* DoneButton = nullptr;
    TMemo* StatusMemo = nullptr;
    // The highlight that created this popup and owns it.
    TBoardHighlight* Highlight = nullptr;
    // Set when the mouse moved from the highlight into the popup; cleared when it closes.
    bool CloseOnLeave = false;
    // The circle of the group the user came to last (by the mouse, the keyboard, the tour or a
    // menu): the popup's description names it, and the keyboard goes back to it on closing.
    TBoardHighlight* Opener = nullptr;

    void WndProc(TMessage& message) override;

    // The smallest outer size a popup opens with, frame included.
    static constexpr int kMinOuterWidth = 194;
    static constexpr int kMinOuterHeight = 122;
    // Keeps [pos, pos + size) on [low, high): a position before low becomes low, otherwise a
    // far edge beyond high is pulled back to it, but never so far that the near edge (with
    // the caption bar) leaves the range.
    static int keepWithin(int pos, int size, int low, int high);
    // Keeps the outer rectangle within the work area of the screen its placement point lies on:
    // a popup under a panel could not be used, so the panels' edges count as the screen's.
    static QPoint keepInWorkArea(QPoint placed, QSize outer);
    // Records where the placement rule put the popup before it was kept on the screen; from
    // then on a frame that turns out other than expected makes the popup apply the outer
    // minimum and the screen edges again.
    void setPlacedAt(QPoint p) { placedAt_ = p; }

  protected:
    // Left and Right step to the previous and next popup (Previous and Next) when the focus
    // is on a button or on a panel without jumpers; the list and the memo keep their arrows.
    void keyPressEvent(QKeyEvent* event) override;
    void childEvent(QChildEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Children pass their leave notifications on to the popup, so this also runs when the
    // mouse leaves a control inside it; only a cursor outside the window counts.
    void CMMouseLeave(TMessage& message) override;
    void frameChanged() override;
    // A popup opens where the rule placed it, kept within the work area as it is now, every
    // time: whatever the window manager did to the hidden window, and wherever it was moved
    // while it was shown.
    void beforeShowAgain() override;

  private:
    bool stepKey(QKeyEvent* event);
    std::optional<QPoint> placedAt_;
};
