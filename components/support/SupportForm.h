#pragma once
// Base of the support component's windows: stay-on-top forms that are created once and then
// only hidden and shown again. The first time one is shown it is placed by placeFirstTime
// (by default the window manager chooses); afterwards it keeps its position.
#include "platform/core/Form.h"

class TButton;
class TMemo;

class TSupportForm : public TForm {
    Q_OBJECT
  public:
    explicit TSupportForm(Component* owner);

    // The window's Close button; null where it has none (the help window).
    TButton* CloseButton = nullptr;
    static constexpr int kCloseWidth = 73;

    // Sets the client size and moves the anchored children with it, also while the window
    // is hidden (when the toolkit holds its resize notices back until the window is shown).
    void SetClientSizeAnchored(int width, int height);

  protected:
    // Builds the window the technical-support and card-list windows share: a read-only memo
    // with a vertical scroll bar at (8, 8), 305 x 89, and a Close button, 73 x 25 at
    // (closeLeft, 105), that Esc presses and that is first in the tab order. The window is
    // fitted to them (client area 305 x 122) with the memo growing and Close following the
    // bottom edge; centreClose then centres Close in the fitted width.
    TMemo* BuildMemoWindow(const QString& memoName, int closeLeft, bool centreClose);
    virtual void placeFirstTime();
    void applyVisibility() override;

  private:
    void relayoutAnchoredChildren(QSize oldClient, QSize newClient, const std::vector<QRect>& before);
    bool placed_ = false;
};
