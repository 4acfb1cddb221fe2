#pragma once
// What the two-pin and three-pin jumpers share: orientation, colours, border style and
// the paint that draws the jumper lying along its pin row into a work bitmap, turns it
// to its orientation and copies it onto the parent's surface.
#include "components/jumpers/JumperTypes.h"
#include "platform/core/GraphicControl.h"

#include <QImage>
#include <QRect>

#include <algorithm>
#include <cstdint>
#include <optional>

class Canvas;

// Where the parts of a jumper lie in the bitmap it is drawn into: w and h its size in the layout
// along and across its pin row, W and H the bitmap's (the same at a scale of 1; on a scaled
// screen the device pixels it covers). On a scaled screen a layout position maps to the device
// pixel edge the panel's own layout position of it rounds to, as the jumper's own edges do
// (scaledRect): where two jumpers meet in the layout (a column of them overlaps by two pixels)
// their drawings meet in the same device pixels, so one covers of the other what it covers at
// a scale of 1. Each axis of the bitmap runs along a screen axis that starts at layout
// position `start`, forwards or backwards (the turned jumpers). Lengths and the outline's
// width scale with the screen. At a scale of 1 every mapping is the identity.
struct JumperGeometry {
    struct Axis {
        int length = 0;        // in the layout
        int drawn = 0;         // in the bitmap
        int start = 0;         // where the screen axis starts in the parent's layout
        bool reversed = false; // the bitmap's axis runs against the screen's
    };
    Axis along;
    Axis across;
    double scale = 1.0;

    int w() const { return along.length; }
    int h() const { return across.length; }
    int W() const { return along.drawn; }
    int H() const { return across.drawn; }
    bool unscaled() const { return scale == 1.0; }
    // The width of an outline: 1 in the layout, a whole number of device pixels on a scaled
    // screen (the scale rounded), the same on every side.
    int pen() const { return unscaled() ? 1 : std::max(1, qRound(scale)); }
    // The bitmap's pixel edge of the layout position c along and across the row.
    int x(int c) const { return map(along, c); }
    int y(int c) const { return map(across, c); }
    // A length such as a corner's size.
    int length(int l) const { return unscaled() ? l : qRound(l * scale); }
    // The body's box: in the layout (1, 1, w - 1, h - 1), its outline one pixel inside it. On a
    // scaled screen the outline's inner edges lie where the layout's do (2 and w - 2, 2 and
    // h - 2) and it is pen() wide outside them: where a neighbour drawn later covers the
    // layout's margin and outline of this one, it covers this outline's device pixels too.
    QRect body() const {
        const int n = pen();
        return QRect(QPoint(x(2) - n, y(2) - n), QPoint(x(w() - 2) + n - 1, y(h() - 2) + n - 1));
    }

  private:
    int map(const Axis& a, int c) const {
        if (unscaled())
            return c;
        const auto device = [&](int p) { return qRound((a.start + p) * scale) - qRound(a.start * scale); };
        return a.reversed ? a.drawn - device(a.length - c) : device(c);
    }
};

// Where a pin sits along the row: from the start, mirrored from the end, in the middle.
enum class PinAt : std::uint8_t { Start, Middle, End };

class TJumperBase : public GraphicControl {
  public:
    TOrientationType Orientation() const { return orientation_; }
    // Turning between the upright and the sideways pair makes the next paint exchange
    // Width and Height (once the jumper has been painted before).
    void SetOrientation(TOrientationType o);

    TColor BaseColor() const { return baseColor_; }
    void SetBaseColor(TColor c) { changeAndRepaint(baseColor_, c); }
    TColor JumperColor() const { return jumperColor_; }
    void SetJumperColor(TColor c) { changeAndRepaint(jumperColor_, c); }
    TColor PinColor() const { return pinColor_; }
    void SetPinColor(TColor c) { changeAndRepaint(pinColor_, c); }
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle s) { changeAndRepaint(borderStyle_, s); }

    // The jumper drawn as it appears on screen, from the last paint (in device pixels when that
    // was on a scaled screen's canvas).
    const QImage& RotatedBitmap() const { return rotatedBitmap_; }
    // The jumper drawn along its pin row, before the turn.
    const QImage& WorkBitmap() const { return workBitmap_; }
    bool SwapPending() const { return swapPending_; }
    bool Painted() const { return painted_; }

    void Paint(Canvas& canvas) override;

    // A jumper is a tab stop of its panel: the keyboard reaches it, Space clicks it.
    bool TabStop() const override { return true; }

    // What the jumper's setting means where it sits (the mode it is part of), said after its
    // state in the description; an owner sets it after every change.
    void SetAccessibleNote(const QString& note);
    QString accessibleDescription() const override;
    // The state in words, such as "cap on" or "no cap".
    virtual QString stateWords() const = 0;

  protected:
    explicit TJumperBase(Component* owner) : GraphicControl(owner) {}

    // Draws body, cap and pins onto the work canvas of g.W() x g.H() pixels; g.w() runs along the pin row.
    virtual void paintBody(Canvas& work, const JumperGeometry& g) const = 0;

    // One pin: a disc in PinColor without outline of radius r, centred across the body's box
    // (JumperGeometry::body); along it at cx from the start (PinAt::Start), as far from the end
    // (End) or in the middle (Middle). In the layout that is the box (cx - r, cy - r, cx + r,
    // cy + r) with cy = h / 2 (cx = w - cx for End, w / 2 for Middle). On a scaled screen the
    // disc is as wide as high.
    void paintPin(Canvas& work, const JumperGeometry& g, PinAt at, int cx, int r) const;

    // The derived jumper's own state that paintBody draws (where the cap sits), as a number.
    virtual int bodyState() const = 0;

    // Stores a changed value and repaints; an equal value changes nothing.
    template <class T> bool changeAndRepaint(T& field, T value) {
        if (field == value)
            return false;
        field = value;
        Invalidate();
        return true;
    }

  private:
    // Everything a paint draws the jumper from. A paint with the same inputs as the last one
    // shows the last paint's bitmap again: a popup's jumpers are painted on every show.
    struct PaintInputs {
        int width = 0;
        int height = 0;
        double scale = 1.0; // the canvas's: on a scaled screen the jumper is drawn in device pixels
        QSize drawn;        // the pixels it covers on the canvas
        QPoint at;          // on a scaled screen, where it stands in the parent (see JumperGeometry)
        TOrientationType orientation = TOrientationType::otUp;
        TColor background = 0;
        TColor base = 0;
        TColor jumper = 0;
        TColor pin = 0;
        TBorderStyle border = TBorderStyle::bsSingle;
        int body = 0;
        bool operator==(const PaintInputs&) const = default;
    };
    PaintInputs paintInputs(const Canvas& canvas) const;

    // The colour around the body: a radio panel's own colour, else the button face.
    TColor backgroundColor() const;
    // Where the work bitmap's positions lie for a paint from these inputs.
    JumperGeometry workGeometry(const PaintInputs& inputs) const;
    // Fills RotatedBitmap from WorkBitmap according to the orientation.
    void turnWorkBitmap();

    TOrientationType orientation_ = TOrientationType::otUp;
    QImage rotatedBitmap_;
    QImage workBitmap_;
    bool swapPending_ = false;
    bool painted_ = false;
    std::optional<PaintInputs> lastPainted_; // what the bitmaps were last drawn from
    TColor baseColor_ = clGray;
    TColor jumperColor_ = clMaroon;
    TColor pinColor_ = clYellow;
    TBorderStyle borderStyle_ = TBorderStyle::bsSingle;
    QString accessibleNote_;
};
