#pragma once
// A windowless control: it has no widget of its own and paints onto its parent's surface.
#include "Control.h"

class Canvas;

class GraphicControl : public Control {
public:
    explicit GraphicControl(Component* owner) : Control(owner) {}

    // Paints with a canvas whose origin is the control's top-left corner on the parent's surface.
    virtual void Paint(Canvas& canvas) = 0;
};
