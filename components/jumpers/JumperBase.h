#pragma once
// What the two-pin and three-pin jumpers share: orientation, colours, border style and
// the paint that draws the jumper lying along its pin row into a work bitmap, turns it
// to its orientation and copies it onto the parent's surface.
#include "components/jumpers/JumperTypes.h"
#include "platform/core/GraphicControl.h"

#include <QImage>

#include <optional>

class Canvas;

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

    // The jumper drawn as it appears on screen, from the last paint.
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

    // Draws body, cap and pins onto the work canvas; w runs along the pin row.
    virtual void paintBody(Canvas& work, int w, int h) const = 0;

    // One pin: a disc in PinColor without outline, in the box (cx - r, cy - r, cx + r, cy + r).
    void paintPin(Canvas& work, int cx, int cy, int r) const;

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
        TOrientationType orientation = TOrientationType::otUp;
        TColor background = 0;
        TColor base = 0;
        TColor jumper = 0;
        TColor pin = 0;
        TBorderStyle border = TBorderStyle::bsSingle;
        int body = 0;
        bool operator==(const PaintInputs&) const = default;
    };
    PaintInputs paintInputs() const;

    // The colour around the body: a radio panel's own colour, else the button face.
    TColor backgroundColor() const;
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
