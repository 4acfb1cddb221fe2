#pragma once
// A picture's graphic: size, transparency flag, drawing into a rectangle of a canvas.
#include <QRect>

class Canvas;

class TGraphic {
  public:
    virtual ~TGraphic() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual bool Empty() const { return Width() <= 0 || Height() <= 0; }
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool t) { transparent_ = t; }
    // Metafiles and icons keep their own transparency.
    virtual bool OwnsTransparency() const { return false; }
    virtual void Draw(Canvas& canvas, const QRect& dest) = 0;

  private:
    bool transparent_ = false;
};
