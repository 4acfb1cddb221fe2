#include "platform/controls/KeptPaint.h"

#include "platform/paint/Bitmap.h"

#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QString>
#include <QWidget>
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
    const bool kept = !pixels_.isNull() && inputs == inputs_ && pixels_.size() == p.device.size() &&
                      pixels_.format() == p.buffer->format();
    const bool overBackground = cover_ == Cover::OverBackground;
    if (kept && (!overBackground || sameIn(*p.buffer, beneath_, p.device, p.area))) {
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
    inputs_ = inputs;
    beneath_ = std::move(nextBeneath_);
    nextBeneath_ = QImage();
}

void KeptPaint::forget() {
    pixels_ = QImage();
    beneath_ = QImage();
    nextBeneath_ = QImage();
    inputs_ = PaintInputs();
}
