#pragma once
// A panel: a windowed container drawn as a plain area in its colour, with an optional raised bevel.
#include "platform/core/WinControl.h"

enum class TBevelCut : std::uint8_t { bvNone, bvLowered, bvRaised };

class TCustomPanel : public WinControl {
    Q_OBJECT
  public:
    explicit TCustomPanel(Component* owner);
    TBevelCut BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TBevelCut b) {
        bevelOuter_ = b;
        update();
    }

  protected:
    void Paint(Canvas& canvas) override;

  private:
    TBevelCut bevelOuter_ = TBevelCut::bvRaised;
};
