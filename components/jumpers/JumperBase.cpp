#include "components/jumpers/JumperBase.h"

#include "components/jumpers/RadioPanel.h"

#include "platform/core/WinControl.h"
#include "platform/paint/Bitmap.h"
#include "platform/paint/Canvas.h"

#include <cstdint>

void TJumperBase::SetOrientation(TOrientationType o) {
    if (o == orientation_)
        return;
    // Only a paint clears the flag: turning away and back before a paint leaves it set.
    if (isUpright(o) != isUpright(orientation_))
        swapPending_ = true;
    orientation_ = o;
    Invalidate();
}

void TJumperBase::SetAccessibleNote(const QString& note) {
    SetProperty(accessibleNote_, note, [this] { notifyAccessibleDescription(); });
}

QString TJumperBase::accessibleDescription() const {
    const QString state = stateWords();
    return accessibleNote_.isEmpty() ? state : state + QStringLiteral(", ") + accessibleNote_;
}

TColor TJumperBase::backgroundColor() const {
    // Only the radio panel itself lends its colour; a class derived from it does not.
    if (const auto* panel = AsExactly<TRadioPanel>(Parent()))
        return panel->Color();
    return clBtnFace;
}

void TJumperBase::paintPin(Canvas& work, int cx, int cy, int r) const {
    work.pen.style = TPenStyle::psClear;
    work.brush.color = pinColor_;
    work.ellipse(cx - r, cy - r, cx + r, cy + r);
}

TJumperBase::PaintInputs TJumperBase::paintInputs() const {
    // Colours as they resolve now: a system colour changes with the user's scheme.
    return {Width(),
            Height(),
            orientation_,
            colorToRGB(backgroundColor()),
            colorToRGB(baseColor_),
            colorToRGB(jumperColor_),
            colorToRGB(pinColor_),
            borderStyle_,
            bodyState()};
}

void TJumperBase::Paint(Canvas& canvas) {
    if (const PaintInputs inputs = paintInputs(); inputs != lastPainted_) {
        // The work bitmap holds the jumper lying along its pin row: W along the row, H across.
        const bool upright = isUpright(orientation_);
        setBitmapSize(workBitmap_, upright ? Width() : Height(), upright ? Height() : Width());
        const int w = workBitmap_.width();
        const int h = workBitmap_.height();
        {
            // The work canvas lives for this paint only, so its pen and brush need no restoring.
            Canvas work(workBitmap_);
            work.pen = TPen{inputs.background, TPenStyle::psSolid, 1};
            work.brush.color = inputs.background;
            work.rectangle(0, 0, w, h);
            paintBody(work, w, h);
        }
        turnWorkBitmap();
        lastPainted_ = inputs;
    }

    if (swapPending_) {
        swapPending_ = false;
        // A jumper first painted sideways was created with its sideways size already.
        if (painted_) {
            const int oldWidth = Width();
            const int oldHeight = Height();
            SetWidth(oldHeight); // each size change asks the parent for a further paint
            SetHeight(oldWidth);
        }
    }

    canvas.draw(0, 0, rotatedBitmap_, Width(), Height());
    painted_ = true;
}

void TJumperBase::turnWorkBitmap() {
    const int w = workBitmap_.width();
    const int h = workBitmap_.height();
    if (orientation_ == TOrientationType::otUp) {
        setBitmapSize(rotatedBitmap_, w, h);
        Canvas(rotatedBitmap_).draw(0, 0, workBitmap_);
        return;
    }
    if (orientation_ == TOrientationType::otDown)
        setBitmapSize(rotatedBitmap_, w, h);
    else
        setBitmapSize(rotatedBitmap_, h, w);
    auto put = [this](int x, int y, std::uint32_t pixel) {
        reinterpret_cast<std::uint32_t*>(rotatedBitmap_.scanLine(y))[x] = pixel;
    };
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            const std::uint32_t pixel =
                reinterpret_cast<const std::uint32_t*>(workBitmap_.constScanLine(y))[x];
            switch (orientation_) {
            case TOrientationType::otDown:
                put(w - 1 - x, h - 1 - y, pixel);
                break;
            case TOrientationType::otLeft:
                put(y, w - 1 - x, pixel);
                break;
            case TOrientationType::otRight:
                put(h - 1 - y, x, pixel);
                break;
            case TOrientationType::otUp:
                break; // copied as a block above
            }
        }
    }
}
