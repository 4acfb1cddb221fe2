#include "platform/controls/KeptPaint.h"

#include "platform/paint/Bitmap.h"

#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QString>
#include <QWidget>
#include <algorithm>
#include <cstring>

PaintInputs& PaintInputs::operator<<(qint64 value) {
    bytes_.append(reinterpret_cast<const char*>(&value), sizeof value);
    return *this;
}

PaintInputs& PaintInputs::operator<<(const QString& text) {
    // The length first, so that two texts never read as one.
    *this << qint64(text.size());
    bytes_.append(reinterpret_cast<const char*>(text.constData()), text.size() * qsizetype(sizeof(QChar)));
    return *this;
}

PaintInputs& PaintInputs::operator<<(const QPalette& palette) {
    const QPalette::ColorGroup group = palette.currentColorGroup();
    *this << qint64(group);
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const QBrush& brush = palette.brush(group, QPalette::ColorRole(role));
        *this << qint64(brush.style()) << qint64(brush.color().rgba64());
        if (brush.style() == Qt::TexturePattern)
            *this << brush.textureImage().cacheKey();
        else if (brush.gradient())
            *this << qint64(reinterpret_cast<quintptr>(brush.gradient()));
    }
    return *this;
}

namespace {

// Where a widget's painter puts it: the 32-bit image of the window's buffer, the widget's
// rectangle in it in device pixels, and the device pixels this paint may write.
struct Placement {
    QImage* buffer = nullptr;
    QRect device;
    QRegion area;
};

// Only where the painter maps the widget onto whole device pixels at a whole scale is a copy
// of its pixels the same as its paint; elsewhere (a fractional scale, a paint into a pixmap or
// a printer) there is nothing to copy.
bool place(QPainter& painter, const QWidget* widget, const QRegion& region, Placement& out) {
    QImage* buffer = paintedImage32(painter);
    if (!buffer)
        return false;
    const QTransform t = painter.deviceTransform();
    const int scale = qRound(t.m11());
    if (t.type() > QTransform::TxScale || scale < 1 || t.m11() != scale || t.m22() != scale)
        return false;
    const QPoint at(qRound(t.dx()), qRound(t.dy()));
    if (QPointF(at) != QPointF(t.dx(), t.dy()))
        return false;
    out.buffer = buffer;
    out.device = QRect(at, widget->size() * scale);
    if (!buffer->rect().contains(out.device))
        return false;
    QRegion area;
    for (const QRect& r : region & widget->rect())
        area += QRect(at + r.topLeft() * scale, r.size() * scale);
    // The toolkit's clip for this paint, in device pixels: nothing outside it may change.
    if (const QRegion system = painter.paintEngine()->systemClip(); !system.isEmpty())
        area &= system;
    out.area = area;
    return true;
}

// A row of `width` pixels of a 32-bit image at (x, y).
inline uchar* rowAt(QImage& image, int x, int y) {
    // constBits: the buffer's own memory, never detached, so writes land where Qt reads.
    return const_cast<uchar*>(image.constBits()) + qsizetype(y) * image.bytesPerLine() + qsizetype(x) * 4;
}
inline const uchar* rowAt(const QImage& image, int x, int y) {
    return image.constBits() + qsizetype(y) * image.bytesPerLine() + qsizetype(x) * 4;
}

// Whether the buffer holds `kept` (the widget's rectangle `device` as it was) throughout `area`.
bool sameIn(const QImage& buffer, const QImage& kept, const QRect& device, const QRegion& area) {
    for (const QRect& r : area)
        for (int y = r.top(); y <= r.bottom(); ++y)
            if (std::memcmp(rowAt(buffer, r.left(), y),
                            rowAt(kept, r.left() - device.left(), y - device.top()),
                            std::size_t(r.width()) * 4) != 0)
                return false;
    return true;
}

void copyInto(QImage& buffer, const QImage& kept, const QRect& device, const QRegion& area) {
    for (const QRect& r : area)
        for (int y = r.top(); y <= r.bottom(); ++y)
            std::memcpy(rowAt(buffer, r.left(), y), rowAt(kept, r.left() - device.left(), y - device.top()),
                        std::size_t(r.width()) * 4);
}

// Whether every pixel of a 32-bit image is `colour`'s value; `colour` is set to the first one.
bool oneColour(const QImage& image, quint32& colour) {
    if (image.isNull())
        return false;
    colour = *reinterpret_cast<const quint32*>(image.constBits());
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const quint32*>(rowAt(image, 0, y));
        for (int x = 0; x < image.width(); ++x)
            if (row[x] != colour)
                return false;
    }
    return true;
}

// The bounding box of the pixels of a 32-bit image other than `colour`; empty when there is none.
QRect boxOtherThan(const QImage& image, quint32 colour) {
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const quint32*>(rowAt(image, 0, y));
        for (int x = 0; x < image.width(); ++x)
            if (row[x] != colour) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// Whether the buffer holds `colour` throughout `area`.
bool colourIn(const QImage& buffer, quint32 colour, const QRegion& area) {
    for (const QRect& r : area)
        for (int y = r.top(); y <= r.bottom(); ++y) {
            const auto* row = reinterpret_cast<const quint32*>(rowAt(buffer, r.left(), y));
            for (int x = 0; x < r.width(); ++x)
                if (row[x] != colour)
                    return false;
        }
    return true;
}

bool coversWidget(const QWidget* widget, const QPaintEvent* event) {
    return (QRegion(widget->rect()) - event->region()).isEmpty();
}

} // namespace

bool KeptPaint::restore(QWidget* widget, QPaintEvent* event, const PaintInputs& inputs) {
    nextBeneath_ = QImage();
    QPainter painter(widget);
    Placement p;
    if (!place(painter, widget, event->region(), p))
        return false;
    const bool kept =
        kept_ && inputs == inputs_ && keptSize_ == p.device.size() && keptFormat_ == p.buffer->format();
    const bool overBackground = cover_ == Cover::OverBackground;
    if (kept && overOneColour_ && colourIn(*p.buffer, beneathColour_, p.area)) {
        // The buffer holds the colour throughout: only the pixels that differ from it are put back.
        if (!inkBox_.isEmpty()) {
            const QRect ink = inkBox_.translated(p.device.topLeft());
            copyInto(*p.buffer, pixels_, ink, p.area & ink);
        }
        return true;
    }
    if (kept && !overOneColour_ && (!overBackground || sameIn(*p.buffer, beneath_, p.device, p.area))) {
        copyInto(*p.buffer, pixels_, p.device, p.area);
        return true;
    }
    // What lies beneath now is what the paint about to run draws over.
    if (overBackground && coversWidget(widget, event))
        nextBeneath_ = p.buffer->copy(p.device);
    return false;
}

void KeptPaint::keep(QWidget* widget, QPaintEvent* event, const PaintInputs& inputs) {
    const bool overBackground = cover_ == Cover::OverBackground;
    // Only a paint of the whole widget leaves all of its pixels fresh.
    if (!coversWidget(widget, event) || (overBackground && nextBeneath_.isNull()))
        return;
    QPainter painter(widget);
    Placement p;
    if (!place(painter, widget, event->region(), p) || !(QRegion(p.device) - p.area).isEmpty())
        return;
    pixels_ = p.buffer->copy(p.device);
    kept_ = true;
    keptSize_ = p.device.size();
    keptFormat_ = p.buffer->format();
    inputs_ = inputs;
    beneath_ = std::move(nextBeneath_);
    nextBeneath_ = QImage();
    overOneColour_ = overBackground && oneColour(beneath_, beneathColour_);
    if (overOneColour_) {
        inkBox_ = boxOtherThan(pixels_, beneathColour_);
        pixels_ = inkBox_.isEmpty() ? QImage() : pixels_.copy(inkBox_);
        beneath_ = QImage();
    }
}

void KeptPaint::forget() {
    kept_ = false;
    overOneColour_ = false;
    inkBox_ = QRect();
    pixels_ = QImage();
    beneath_ = QImage();
    nextBeneath_ = QImage();
    inputs_ = PaintInputs();
}
