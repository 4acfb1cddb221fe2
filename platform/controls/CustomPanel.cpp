/*
 * Draws a one-pixel bevel over what WinControl::Paint leaves; lowered swaps raised's white and
 * gray edges.
 */
#include "platform/controls/CustomPanel.h"

#include "platform/paint/Canvas.h"

TCustomPanel::TCustomPanel(Component* owner) : WinControl(owner) {
    SetBounds(0, 0, 185, 41);
}

void TCustomPanel::Paint(Canvas& canvas) {
    WinControl::Paint(canvas);
    if (bevelOuter_ == TBevelCut::bvNone)
        return;
    const int w = QWidget::width(), h = QWidget::height();
    const TColor light = bevelOuter_ == TBevelCut::bvRaised ? clWhite : clGray;
    const TColor dark = bevelOuter_ == TBevelCut::bvRaised ? clGray : clWhite;
    for (int x = 0; x < w; ++x) {
        canvas.setPixelColor(x, 0, light);
        canvas.setPixelColor(x, h - 1, dark);
    }
    // The columns come after the rows and so decide the shared corners: top right takes dark,
    // bottom left light.
    for (int y = 0; y < h; ++y) {
        canvas.setPixelColor(0, y, light);
        canvas.setPixelColor(w - 1, y, dark);
    }
}
