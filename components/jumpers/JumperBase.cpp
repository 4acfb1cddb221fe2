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

void TJumperBase::paintPin(Canvas& work, const JumperGeometry& g, PinAt at, int cx, int r) const {
    work.pen.style = TPenStyle::psClear;
    work.brush.color = pinColor_;
    // The body's box, in which the pins lie symmetrically.
    const QRect body = g.body();
    const int left = body.left(), right = body.right() + 1, top = body.top(), bottom = body.bottom() + 1;
    // The disc's diameter; on a scaled screen of the parity of the box's height, so that it
    // sits as far from the box's top as from its bottom.
    int d = 2 * r;
    if (!g.unscaled()) {
        const double exact = 2 * r * g.scale;
        d = std::max(1, qRound(exact));
        if ((bottom - top - d) % 2 != 0)
            d = std::max(1, d + (exact >= d ? 1 : -1));
    }
    const int y = (top + bottom - d) / 2;
    int x = g.x(cx - r);
    if (at == PinAt::End)
        x = left + right - x - d; // the mirror of a pin at cx from the start
    else if (at == PinAt::Middle)
        x = (left + right - d) / 2;
    work.ellipse(x, y, x + d, y + d);
}

TJumperBase::PaintInputs TJumperBase::paintInputs(const Canvas& canvas) const {
    const double scale = canvas.scale();
    // Colours as they resolve now: a system colour changes with the user's scheme.
    return {Width(),
            Height(),
            scale,
            scale == 1.0 ? QSize(Width(), Height()) : canvas.extent(),
            scale == 1.0 ? QPoint() : BoundsRect().topLeft(),
            orientation_,
            colorToRGB(backgroundColor()),
            colorToRGB(baseColor_),
            colorToRGB(jumperColor_),
            colorToRGB(pinColor_),
            borderStyle_,
            bodyState()};
}

void TJumperBase::Paint(Canvas& canvas) {
    const PaintInputs inputs = paintInputs(canvas);
    if (inputs != lastPainted_) {
        // The work bitmap holds the jumper lying along its pin row: W along the row, H across.
        // On a scaled screen it has the device pixels the jumper covers, and the body is drawn
        // there by the same rules, its outline a whole number of device pixels wide.
        const bool upright = isUpright(orientation_);
        const QSize drawn = inputs.drawn;
        setBitmapSize(workBitmap_, upright ? drawn.width() : drawn.height(),
                      upright ? drawn.height() : drawn.width());
        const JumperGeometry geometry = workGeometry(inputs);
        {
            // The work canvas lives for this paint only, so its pen and brush need no restoring.
            Canvas work(workBitmap_);
            work.pen = TPen{inputs.background, TPenStyle::psSolid, 1};
            work.brush.color = inputs.background;
            work.rectangle(0, 0, geometry.W(), geometry.H());
            if (geometry.unscaled() || (geometry.w() > 0 && geometry.h() > 0))
                paintBody(work, geometry);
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

    canvas.draw(0, 0, rotatedBitmap_, inputs.drawn.width(), inputs.drawn.height());
    painted_ = true;
}

JumperGeometry TJumperBase::workGeometry(const PaintInputs& inputs) const {
    // Where the jumper stands in its parent's layout, as scaledRect places its device rectangle.
    const QPoint at = BoundsRect().topLeft() + (Parent() ? Parent()->clientOrigin() : QPoint());
    const JumperGeometry::Axis x{Width(), inputs.drawn.width(), at.x(), false};
    const JumperGeometry::Axis y{Height(), inputs.drawn.height(), at.y(), false};
    const auto against = [](JumperGeometry::Axis a) {
        a.reversed = true;
        return a;
    };
    // How turnWorkBitmap lays the work bitmap's axes onto the screen's.
    JumperGeometry g;
    g.scale = inputs.scale;
    switch (orientation_) {
    case TOrientationType::otUp:
        g.along = x;
        g.across = y;
        break;
    case TOrientationType::otDown:
        g.along = against(x);
        g.across = against(y);
        break;
    case TOrientationType::otLeft:
        g.along = against(y);
        g.across = x;
        break;
    case TOrientationType::otRight:
        g.along = y;
        g.across = against(x);
        break;
    }
    return g;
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
