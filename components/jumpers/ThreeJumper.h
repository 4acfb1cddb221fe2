#pragma once
// A three-pin jumper whose cap sits off, over the left pair or over the right pair of
// pins. A click moves the cap on: open, left, right, and back to open or, when open is
// not allowed, to left.
#include "components/jumpers/JumperBase.h"

class TThreeJumper : public TJumperBase {
  public:
    explicit TThreeJumper(Component* owner);

    TJumperState JumperState() const { return jumperState_; }
    // jsOpen is refused silently while AllowOpen is off. Fires no OnClick.
    void SetJumperState(TJumperState s);

    bool AllowOpen() const { return allowOpen_; }
    // Turning it off moves an open cap to the left pair.
    void SetAllowOpen(bool a);

    // Moves the cap on, then fires OnClick. A three-pin jumper never starts a radio step.
    void Click() override;

    // A button named by the labels at its two ends; the description says where the cap is,
    // by the labels on the side it covers on screen (the orientation turns it).
    QString accessibleName() const override;
    std::vector<const Control*> accessibleLabels() const override;
    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }

    QString stateWords() const override;

  protected:
    void paintBody(Canvas& work, const JumperGeometry& g) const override;
    int bodyState() const override { return static_cast<int>(jumperState_); }

  private:
    TJumperState jumperState_ = TJumperState::jsOpen;
    bool allowOpen_ = true;
};
