#include "platform/paint/Canvas.h"

#include <algorithm>
#include <cstring>
#include <vector>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

QRect scaledRect(const QRect& r, double scale) {
    return QRect(QPoint(qRound(r.left() * scale), qRound(r.top() * scale)),
                 QPoint(qRound((r.right() + 1) * scale) - 1, qRound((r.bottom() + 1) * scale) - 1));
}

Canvas::Canvas(QImage& image, QPoint origin, QRect clip) : image_(image), origin_(origin) {
    clip_ = clip.isNull() ? image.rect() : clip.intersected(image.rect());
}

std::uint32_t Canvas::toPixel(TColor c) {
    const TColor rgb = colorToRGB(c);
    // In memory: blue, green, red, 0 - which reads as 0x00RRGGBB on a little-endian machine.
    return (static_cast<std::uint32_t>(rgb & 0xFF) << 16) | (static_cast<std::uint32_t>(rgb) & 0xFF00) |
           ((static_cast<std::uint32_t>(rgb) >> 16) & 0xFF);
}

bool Canvas::writable(int x, int y) const {
    return clip_.contains(x, y);
}

std::uint32_t Canvas::pixel(int x, int y) const {
    x += origin_.x();
    y += origin_.y();
    if (!image_.rect().contains(x, y))
        return 0;
    return reinterpret_cast<const std::uint32_t*>(image_.constScanLine(y))[x];
}

void Canvas::setPixel(int x, int y, std::uint32_t bgrx) {
    x += origin_.x();
    y += origin_.y();
    if (writable(x, y))
        reinterpret_cast<std::uint32_t*>(image_.scanLine(y))[x] = bgrx;
}

TColor Canvas::pixelColor(int x, int y) const {
    const std::uint32_t p = pixel(x, y);
    return rgbColor(int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF));
}

void Canvas::setPixelColor(int x, int y, TColor c) {
    setPixel(x, y, toPixel(c));
}

template <class Inside> void Canvas::paintShape(int left, int top, int right, int bottom, Inside inside) {
    if (right <= left || bottom <= top)
        return;
    const bool outline = pen.style != TPenStyle::psClear;
    const bool fill = brush.style != TBrushStyle::bsClear;
    if (!outline && !fill)
        return;
    // Only pixels inside the clip can change, so only those are visited. inside() depends on
    // the position alone: it is asked once per pixel and kept for the rows within the pen's
    // width above and below this one (three rows for a pen of 1), with as many extra columns
    // each side for the neighbours.
    const QRect area = QRect(left, top, right - left, bottom - top).intersected(clip_.translated(-origin_));
    if (area.isEmpty())
        return;
    const int reach = outline ? std::max(1, pen.width) : 1;
    const std::uint32_t penPixel = toPixel(pen.color);
    const std::uint32_t brushPixel = toPixel(brush.color);
    const int x0 = area.left() - reach, columns = area.width() + 2 * reach, kept = 2 * reach + 1;
    std::vector<char> rows(static_cast<std::size_t>(columns) * static_cast<std::size_t>(kept));
    // The answers of row y, in a ring of `kept` rows.
    auto rowOf = [&](int y) {
        const int slot = ((y - area.top()) % kept + kept) % kept;
        return rows.data() + static_cast<std::ptrdiff_t>(slot) * columns;
    };
    auto classify = [&](int y) {
        char* row = rowOf(y);
        for (int i = 0; i < columns; ++i)
            row[i] = inside(x0 + i, y) ? 1 : 0;
    };
    for (int y = area.top() - reach; y < area.top() + reach; ++y)
        classify(y);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        classify(y + reach);
        const char* here = rowOf(y);
        auto* out = reinterpret_cast<std::uint32_t*>(image_.scanLine(y + origin_.y())) + origin_.x() + x0;
        for (int i = reach; i < columns - reach; ++i) {
            if (!here[i])
                continue;
            // A pixel of the shape with a pixel outside it within the pen's width along its row
            // or its column lies on the outline: a pen of n draws n pixels on every side.
            bool edge = false;
            for (int k = 1; k <= reach && !edge; ++k)
                edge = !here[i - k] || !here[i + k] || !rowOf(y - k)[i] || !rowOf(y + k)[i];
            if (edge && outline)
                out[i] = penPixel;
            else if (fill)
                out[i] = brushPixel;
        }
    }
}

void Canvas::fillRect(const QRect& r) {
    // Row by row over the part of r that lies inside the clip: a window background is a
    // million pixels, too many to route through setPixel one at a time.
    const QRect target = r.translated(origin_).intersected(clip_);
    if (target.isEmpty())
        return;
    const std::uint32_t p = toPixel(brush.color);
#ifdef __SSE2__
    // Four pixels a store: at 200 % a 4K window's background is eight million pixels, which
    // the compiler fills one at a time at -O2.
    const __m128i four = _mm_set1_epi32(static_cast<int>(p));
#endif
    for (int y = target.top(); y <= target.bottom(); ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(image_.scanLine(y)) + target.left();
        int x = 0;
#ifdef __SSE2__
        for (; x + 4 <= target.width(); x += 4)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), four);
#endif
        std::fill_n(row + x, target.width() - x, p);
    }
}

void Canvas::rectangle(int left, int top, int right, int bottom) {
    paintShape(left, top, right, bottom,
               [&](int x, int y) { return x >= left && x < right && y >= top && y < bottom; });
}

namespace {
// Is the centre of pixel (x, y) inside the ellipse inscribed in the box [l, r) x [t, b)?
bool inEllipse(int x, int y, double l, double t, double r, double b) {
    const double rx = (r - l) / 2.0, ry = (b - t) / 2.0;
    if (rx <= 0 || ry <= 0)
        return false;
    const double dx = (x + 0.5 - (l + r) / 2.0) / rx;
    const double dy = (y + 0.5 - (t + b) / 2.0) / ry;
    return dx * dx + dy * dy < 1.0;
}
} // namespace

void Canvas::ellipse(int left, int top, int right, int bottom) {
    paintShape(left, top, right, bottom, [&](int x, int y) {
        return x >= left && x < right && y >= top && y < bottom && inEllipse(x, y, left, top, right, bottom);
    });
}

void Canvas::roundRect(int left, int top, int right, int bottom, int ew, int eh) {
    ew = std::min(ew, right - left);
    eh = std::min(eh, bottom - top);
    paintShape(left, top, right, bottom, [&](int x, int y) {
        if (x < left || x >= right || y < top || y >= bottom)
            return false;
        // In a corner square the pixel must lie inside that corner's quarter ellipse.
        const bool leftSide = x < left + ew / 2, rightSide = x >= right - ew / 2;
        const bool topSide = y < top + eh / 2, bottomSide = y >= bottom - eh / 2;
        if ((leftSide || rightSide) && (topSide || bottomSide)) {
            const int cl = leftSide ? left : right - ew;
            const int ct = topSide ? top : bottom - eh;
            return inEllipse(x, y, cl, ct, cl + ew, ct + eh);
        }
        return true;
    });
}

void Canvas::copyRectTo(QImage& dest, const QRect& src) const {
    // Pixels of src outside the image read as 0, as pixel() gives them; the rest go row by row.
    const int w = std::min(src.width(), dest.width()), h = std::min(src.height(), dest.height());
    const QRect placed(src.left() + origin_.x(), src.top() + origin_.y(), w, h);
    const QRect inside = placed.intersected(image_.rect());
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(dest.scanLine(y));
        const int iy = placed.top() + y;
        if (inside.isEmpty() || iy < inside.top() || iy > inside.bottom()) {
            std::fill_n(row, w, 0u);
            continue;
        }
        const int before = inside.left() - placed.left();
        std::fill_n(row, before, 0u);
        std::memcpy(row + before,
                    reinterpret_cast<const std::uint32_t*>(image_.constScanLine(iy)) + inside.left(),
                    static_cast<std::size_t>(inside.width()) * sizeof(std::uint32_t));
        std::fill_n(row + before + inside.width(), w - before - inside.width(), 0u);
    }
}

void Canvas::draw(int x, int y, const QImage& source, int w, int h) {
    if (w < 0)
        w = source.width();
    if (h < 0)
        h = source.height();
    w = std::min(w, source.width());
    h = std::min(h, source.height());
    // The source block in image coordinates, cut to the clip; whole rows are copied at once.
    const QRect placed(x + origin_.x(), y + origin_.y(), w, h);
    const QRect target = placed.intersected(clip_);
    if (target.isEmpty())
        return;
    const int sx = target.left() - placed.left();
    for (int ty = target.top(); ty <= target.bottom(); ++ty) {
        const auto* from =
            reinterpret_cast<const std::uint32_t*>(source.constScanLine(ty - placed.top())) + sx;
        auto* to = reinterpret_cast<std::uint32_t*>(image_.scanLine(ty)) + target.left();
        std::memmove(to, from, static_cast<std::size_t>(target.width()) * sizeof(std::uint32_t));
    }
}
