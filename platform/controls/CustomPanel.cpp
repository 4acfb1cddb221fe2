#include "platform/controls/CustomPanel.h"

#include "platform/paint/Canvas.h"

#include <algorithm>

TCustomPanel::TCustomPanel(Component* owner) : WinControl(owner) {
    SetBounds(0, 0, 185, 41);
}

void TCustomPanel::Paint(Canvas& canvas) {
    WinControl::Paint(canvas);
    if (bevelOuter_ == TBevelCut::bvNone)
        return;
    // On a canvas of device pixels the bevel is as many device pixels wide as the scale rounded,
    // on every side, drawn by the same rule: the rows first, then the columns over their ends.
    const bool device = canvas.scale() != 1.0;
    const int w = device ? canvas.extent().width() : QWidget::width();
    const int h = device ? canvas.extent().height() : QWidget::height();
    const int n = device ? std::max(1, qRound(canvas.scale())) : 1;
    const TColor light = bevelOuter_ == TBevelCut::bvRaised ? clWhite : clGray;
    const TColor dark = bevelOuter_ == TBevelCut::bvRaised ? clGray : clWhite;
    for (int i = 0; i < n; ++i)
        for (int x = 0; x < w; ++x) {
            canvas.setPixelColor(x, i, light);
            canvas.setPixelColor(x, h - 1 - i, dark);
        }
    for (int i = 0; i < n; ++i)
        for (int y = 0; y < h; ++y) {
            canvas.setPixelColor(i, y, light);
            canvas.setPixelColor(w - 1 - i, y, dark);
        }
}
