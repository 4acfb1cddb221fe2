#include "platform/core/WinControl.h"

#include "platform/core/ColorScheme.h"
#include "platform/core/GraphicControl.h"
#include "platform/paint/Bitmap.h"
#include "platform/paint/Canvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

WinControl::WinControl(Component* owner) : QWidget(nullptr), Control(owner) {
    learnPlainPalette();
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

WinControl::~WinControl() {
    // A container frees its child controls, whoever owns them.
    while (!controls_.empty())
        delete controls_.back();
}

void WinControl::SetColor(TColor c) {
    SetProperty(color_, c, [this] { update(); });
}

void WinControl::invalidateRect(const QRect& r) {
    if (!r.isEmpty())
        update(r.translated(clientOrigin()));
}

void WinControl::insertControl(Control* c) {
    if (!anchorSize_.isValid())
        anchorSize_ = QSize(ClientWidth(), ClientHeight());
    controls_.push_back(c);
    if (c->hasTabOrder())
        tabList_.push_back(c);
}

int WinControl::tabOrderOf(const Control* c) const {
    auto it = std::find(tabList_.begin(), tabList_.end(), c);
    return it == tabList_.end() ? -1 : static_cast<int>(it - tabList_.begin());
}

void WinControl::setTabOrderOf(Control* c, int order) {
    const int current = tabOrderOf(c);
    if (current < 0)
        return;
    order = std::clamp(order, 0, static_cast<int>(tabList_.size()) - 1);
    if (order == current)
        return;
    tabList_.erase(tabList_.begin() + current);
    tabList_.insert(tabList_.begin() + order, c);
    applyTabOrder();
}

void WinControl::applyTabOrder() {
    for (size_t i = 1; i < tabList_.size(); ++i)
        QWidget::setTabOrder(tabList_[i - 1]->widget(), tabList_[i]->widget());
}

void WinControl::updateAnchors() {
    const QSize now(ClientWidth(), ClientHeight());
    if (!anchorSize_.isValid() || now == anchorSize_) {
        anchorSize_ = now;
        return;
    }
    const QSize old = anchorSize_;
    anchorSize_ = now;
    const std::vector<Control*> children = controls_;
    for (Control* c : children)
        c->parentResized(old.width(), old.height(), now.width(), now.height());
    alignControls();
}

void WinControl::removeControl(Control* c) {
    if (pressed_ == c)
        pressed_ = nullptr;
    if (focused_ == c)
        focused_ = nullptr;
    auto it = std::find(controls_.begin(), controls_.end(), c);
    if (it != controls_.end())
        controls_.erase(it);
    tabList_.erase(std::remove(tabList_.begin(), tabList_.end(), c), tabList_.end());
}

void WinControl::moveControlToEnd(Control* c) {
    auto it = std::find(controls_.begin(), controls_.end(), c);
    if (it == controls_.end())
        return;
    controls_.erase(it);
    controls_.push_back(c);
}

void WinControl::alignControls() {
    int top = 0;
    for (Control* c : controls_) {
        if (c->Align() != TAlign::alTop || !c->Visible())
            continue;
        c->SetBounds(0, top, ClientWidth(), c->Height());
        top += c->Height();
    }
}

GraphicControl* WinControl::graphicControlAt(QPoint p) const {
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        auto* g = dynamic_cast<GraphicControl*>(*it);
        if (g && g->Visible() && g->BoundsRect().contains(p))
            return g;
    }
    return nullptr;
}

GraphicControl* WinControl::enabledGraphicControlAt(QPoint p) const {
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        auto* g = dynamic_cast<GraphicControl*>(*it);
        if (g && g->Visible() && g->Enabled() && g->BoundsRect().contains(p))
            return g;
    }
    return nullptr;
}

void WinControl::Paint(Canvas& canvas) {
    canvas.brush.color = color_;
    // On a canvas of device pixels the control covers its extent.
    canvas.fillRect(canvas.scale() == 1.0 ? QRect(0, 0, QWidget::width(), QWidget::height())
                                          : QRect(QPoint(0, 0), canvas.extent()));
}

void WinControl::setPaintsDirect(bool d) {
    paintsDirect_ = d;
    if (d)
        surface_ = QImage(); // made again only if a paint cannot go straight into the window
}

QImage WinControl::surface(const QRect& part) const {
    const QRect r = part.isNull() ? rect() : part & rect();
    if (!paintsDirect_)
        return part.isNull() ? surface_ : surface_.copy(r);
    QImage image(r.size(), QImage::Format_RGB32);
    image.fill(0);
    const_cast<WinControl*>(this)->render(&image, QPoint(), QRegion(r), QWidget::RenderFlags());
    return image;
}

void WinControl::paintOnto(QImage& canvasImage, QPoint origin, const std::vector<QRect>& clips) {
    for (const QRect& clip : clips) {
        Canvas canvas(canvasImage, origin, clip);
        if (!opaque_) {
            canvas.brush.color = color_;
            canvas.fillRect(clip.translated(-origin));
        }
        Paint(canvas);
    }
    const QPoint clientAt = origin + clientOrigin();
    // Iterate over a copy: a child's first paint may reorder or add controls.
    const std::vector<Control*> children = controls_;
    for (Control* child : children) {
        auto* g = dynamic_cast<GraphicControl*>(child);
        if (!g || !g->Visible() || std::find(controls_.begin(), controls_.end(), child) == controls_.end())
            continue;
        const QRect r = g->BoundsRect().translated(clientAt);
        for (const QRect& clip : clips) {
            const QRect childClip = r & clip;
            if (childClip.isEmpty())
                continue;
            Canvas canvas(canvasImage, r.topLeft(), childClip);
            g->Paint(canvas);
        }
    }
}

bool WinControl::paintDirect(QPainter& painter, const QRegion& region) {
    QImage* target = paintedImage32(painter);
    if (!target || target->devicePixelRatio() != 1.0)
        return false;
    // The painter maps widget coordinates into the window's buffer: only a whole-pixel shift
    // keeps the pixels one for one.
    const QTransform t = painter.deviceTransform();
    if (t.type() > QTransform::TxTranslate)
        return false;
    const QPoint offset(qRound(t.dx()), qRound(t.dy()));
    if (QPointF(offset) != QPointF(t.dx(), t.dy()))
        return false;
    // Reads outside the widget must find nothing, as on a surface of its own: the widget lies
    // wholly inside the buffer, and the canvas sees no more than the widget's rectangle of it.
    const QRect placed(offset, size());
    if (!target->rect().contains(placed))
        return false;
    // The buffer's own memory, shown as Format_RGB32 without a copy: constBits never detaches,
    // so every write lands in the buffer Qt puts on screen.
    auto* first = const_cast<uchar*>(target->constBits()) + qsizetype(placed.top()) * target->bytesPerLine() +
                  qsizetype(placed.left()) * 4;
    QImage view(first, placed.width(), placed.height(), target->bytesPerLine(), QImage::Format_RGB32);
    // Only the region Qt asked for: its rectangles may leave out opaque child widgets and
    // widgets stacked above this one, whose pixels in the buffer must stay as they are.
    std::vector<QRect> clips;
    for (const QRect& r : region& rect())
        clips.push_back(r);
    paintOnto(view, QPoint(), clips);
    // The canvas writes the fourth byte as the drawing gives it (often 0); the buffer wants
    // opaque pixels, the same bytes the surface path hands Qt.
    for (const QRect& r : clips)
        for (int y = r.top(); y <= r.bottom(); ++y)
            setRowOpaque(reinterpret_cast<quint32*>(first + qsizetype(y) * target->bytesPerLine()) + r.left(),
                         r.width());
    return true;
}

void WinControl::paintOntoDevice(QImage& canvasImage, double scale, const QRect& clip) {
    {
        Canvas canvas(canvasImage, QPoint(), clip);
        canvas.setDeviceScale(scale, canvasImage.size());
        if (!opaque_) {
            canvas.brush.color = color_;
            canvas.fillRect(clip);
        }
        Paint(canvas);
    }
    const QPoint clientAt = clientOrigin();
    const std::vector<Control*> children = controls_;
    for (Control* child : children) {
        auto* g = dynamic_cast<GraphicControl*>(child);
        if (!g || !g->Visible() || std::find(controls_.begin(), controls_.end(), child) == controls_.end())
            continue;
        const QRect r = scaledRect(g->BoundsRect().translated(clientAt), scale);
        const QRect childClip = r & clip;
        if (childClip.isEmpty())
            continue;
        Canvas canvas(canvasImage, r.topLeft(), childClip);
        canvas.setDeviceScale(scale, r.size());
        g->Paint(canvas);
    }
}

bool WinControl::paintAtDeviceResolution(QPainter& painter, const QRegion& region) {
    if (!paintsAtDeviceResolution_)
        return false;
    const QTransform t = painter.deviceTransform();
    const double scale = t.m11();
    if (t.type() != QTransform::TxScale || scale != t.m22() || scale <= 0 || scale == 1.0)
        return false;
    if (deviceResolutionOnlyDirect_) {
        if (scale != std::floor(scale) || !paintsDirect_)
            return false;
        for (const Control* child : controls_) {
            const auto* g = dynamic_cast<const GraphicControl*>(child);
            if (g && g->Visible() && !g->drawsAtDeviceResolution())
                return false;
        }
    }
    const QSize deviceSize(qRound(QWidget::width() * scale), qRound(QWidget::height() * scale));
    if (deviceSize.isEmpty())
        return false;
    const auto deviceClip = [scale](const QRect& r) {
        return QRectF(QPointF(r.topLeft()) * scale, QSizeF(r.size()) * scale).toAlignedRect();
    };
    // Where the control starts on a whole device pixel of a 32-bit window buffer and lies wholly
    // inside it (at 200 % always), it paints straight into that buffer, as at a scale of 1: no
    // surface of the control's device size beside the buffer (at 4K some 6 MB for the board).
    QImage* target = paintsDirect_ ? paintedImage32(painter) : nullptr;
    const QPointF origin = t.map(QPointF(0, 0));
    const QPoint at(qRound(origin.x()), qRound(origin.y()));
    if (target && QPointF(at) == origin && target->rect().contains(QRect(at, deviceSize))) {
        deviceSurface_ = QImage();
        auto* first = const_cast<uchar*>(target->constBits()) + qsizetype(at.y()) * target->bytesPerLine() +
                      qsizetype(at.x()) * 4;
        QImage view(first, deviceSize.width(), deviceSize.height(), target->bytesPerLine(),
                    QImage::Format_RGB32);
        for (const QRect& r : region& rect()) {
            const QRect clip = deviceClip(r) & view.rect();
            if (clip.isEmpty())
                continue;
            paintOntoDevice(view, scale, clip);
            for (int y = clip.top(); y <= clip.bottom(); ++y)
                setRowOpaque(reinterpret_cast<quint32*>(first + qsizetype(y) * target->bytesPerLine()) +
                                 clip.left(),
                             clip.width());
        }
        lastPaintScale_ = scale;
        return true;
    }
    if (deviceResolutionOnlyDirect_)
        return false;
    setBitmapSize(deviceSurface_, deviceSize.width(), deviceSize.height());
    if (deviceSurface_.isNull())
        return false;
    const QRect clip = deviceClip(region.boundingRect() & rect()) & deviceSurface_.rect();
    lastPaintScale_ = scale;
    if (clip.isEmpty())
        return true;
    paintOntoDevice(deviceSurface_, scale, clip);
    drawDeviceBitmapOpaque(painter, deviceSurface_, clip);
    lastPaintScale_ = scale;
    return true;
}

void WinControl::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    lastPaintScale_ = 1.0;
    if (paintAtDeviceResolution(painter, event->region())) {
        lastPaintDirect_ = false;
        paintFocusMark(painter);
        return;
    }
    lastPaintDirect_ = paintsDirect_ && paintDirect(painter, event->region());
    if (lastPaintDirect_) {
        paintFocusMark(painter);
        return;
    }
    if (surface_.size() != size()) {
        setBitmapSize(surface_, QWidget::width(), QWidget::height());
    }
    const QRect clip = event->rect() & rect();
    paintOnto(surface_, QPoint(), {clip});
    drawBitmapOpaque(painter, clip.topLeft(), surface_, clip);
    paintFocusMark(painter); // over the surface, never into it: children read the surface
}

void WinControl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    updateAnchors(); // a resize by the user or the window manager
    alignControls();
}

void WinControl::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    leftPress(event, true);
}

void WinControl::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseDoubleClickEvent(event);
    leftPress(event, false); // the second press of a double click is no click
}

void WinControl::leftPress(QMouseEvent* event, bool isClick) {
    GraphicControl* g = enabledGraphicControlAt(event->position().toPoint() - clientOrigin());
    pressed_ = g ? static_cast<Control*>(g) : static_cast<Control*>(this);
    pressIsClick_ = isClick;
}

void WinControl::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    Control* pressed = pressed_;
    const bool isClick = pressIsClick_;
    pressed_ = nullptr;
    pressIsClick_ = false;
    if (!pressed || !isClick)
        return;
    const QPoint p = event->position().toPoint() - clientOrigin();
    if (pressed == this) {
        if (rect().contains(event->position().toPoint()))
            Click();
    } else if (pressed->BoundsRect().contains(p)) {
        pressed->Click();
    }
}

bool WinControl::event(QEvent* event) {
    if (event->type() == static_cast<QEvent::Type>(WM_STARTTOUR)) {
        Perform(WM_STARTTOUR);
        return true;
    }
    // System colours follow the application palette: a new scheme repaints the control and
    // its windowless children, whose paints resolve them anew.
    if (event->type() == QEvent::ApplicationPaletteChange || event->type() == QEvent::PaletteChange)
        update();
    return QWidget::event(event);
}
