#pragma once
// Base of the support component's windows: stay-on-top forms that are created once and then
// only hidden and shown again. The first time one is shown it is placed by placeFirstTime
// (by default the window manager chooses); afterwards it keeps its position.
#include "platform/Form.h"

class TSupportForm : public TForm {
    Q_OBJECT
  public:
    explicit TSupportForm(Component* owner);

    bool PlacedOnce() const { return placed_; }

    // Sets the client size and moves the anchored children with it, also while the window
    // is hidden (when the toolkit holds its resize notices back until the window is shown).
    void SetClientSizeAnchored(int width, int height);

  protected:
    virtual void placeFirstTime();
    void applyVisibility() override;

  private:
    void relayoutAnchoredChildren(QSize oldClient, QSize newClient, const std::vector<QRect>& before);
    bool placed_ = false;
};
