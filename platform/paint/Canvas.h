#pragma once
// A drawing surface over a 32-bit image (bytes blue, green, red, fourth byte in memory),
// with GDI-style primitives: a bounding box (left, top, right, bottom) covers its pixels
// from left to right - 1 and top to bottom - 1. Pixels are written byte-exactly; the
// fourth byte of every pixel written by a primitive is 0.
#include "platform/paint/Color.h"
#include <QImage>

enum class TPenStyle : std::uint8_t { psSolid, psClear };
enum class TBrushStyle : std::uint8_t { bsSolid, bsClear };

struct TPen {
    TColor color = clBlack;
    TPenStyle style = TPenStyle::psSolid;
    // The outline's width in pixels, the same on every side of a shape: the pixels of the shape
    // that lie within this many pixels of its outside along their row or their column.
    int width = 1;
};

struct TBrush {
    TColor color = clWhite;
    TBrushStyle style = TBrushStyle::bsSolid;
};

// The device pixels a rectangle of the layout covers at a scale: each edge rounded to the nearest
// device pixel, so that neighbouring rectangles share their edges and nothing falls between them.
QRect scaledRect(const QRect& r, double scale);

class Canvas {
  public:
    // Draws into image; (0, 0) of the canvas is origin in the image; nothing outside clip changes.
    explicit Canvas(QImage& image, QPoint origin = {}, QRect clip = {});

    TPen pen;
    TBrush brush;

    QImage& image() { return image_; }
    QPoint origin() const { return origin_; }

    // Device pixels per pixel of the layout. 1 for every canvas but one over a scaled screen's
    // pixels (WinControl::setPaintsAtDeviceResolution): there the image, the origin and the clip
    // are in device pixels, and a control that draws at the device's resolution finds its own
    // size in device pixels in extent().
    double scale() const { return scale_; }
    QSize extent() const { return extent_; }
    void setDeviceScale(double scale, QSize extent) {
        scale_ = scale;
        extent_ = extent;
    }
    // scaledRect at this canvas's scale.
    QRect deviceRect(const QRect& r) const { return scaledRect(r, scale_); }

    void fillRect(const QRect& r); // brush only, no outline
    void rectangle(int left, int top, int right, int bottom);
    void roundRect(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight);
    void ellipse(int left, int top, int right, int bottom);

    std::uint32_t pixel(int x, int y) const; // 0 outside the image
    void setPixel(int x, int y, std::uint32_t bgrx);
    TColor pixelColor(int x, int y) const;
    void setPixelColor(int x, int y, TColor c);

    // Copies the canvas rectangle src into dest (an image of at least src's size) at (0, 0).
    void copyRectTo(QImage& dest, const QRect& src) const;
    // Block copy (SRCCOPY) of the source's rectangle (0, 0, w, h) onto the canvas at (x, y).
    void draw(int x, int y, const QImage& source, int w = -1, int h = -1);

    static std::uint32_t toPixel(TColor c);

  private:
    // Coverage test for a pixel of a shape; shared by the filling and outlining code.
    template <class Inside> void paintShape(int left, int top, int right, int bottom, Inside inside);
    bool writable(int x, int y) const;

    QImage& image_;
    QPoint origin_;
    QRect clip_;
    double scale_ = 1.0;
    QSize extent_;
};
