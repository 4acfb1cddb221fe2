/*
 * Hosts child controls and paints itself and its windowless children into one bitmap, surface_,
 * which is then copied to the screen. The order of controls_ is the stacking order: painting runs
 * forwards and hit tests run backwards, so the last child is in front. A left press stores its
 * target in pressed_, and the release turns it into a click if it lands on the same target.
 * Children live in client coordinates, which clientOrigin shifts into widget coordinates.
 */
#include "platform/WinControl.h"

#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/GraphicControl.h"
#include "platform/WinControlAccessible.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

WinControl::WinControl(Component* owner) : QWidget(nullptr), Control(owner) {
    setMouseTracking(true);
    // Qt no longer erases the background, so paintEvent must cover the whole area it is asked for.
    setAttribute(Qt::WA_OpaquePaintEvent);
    WinControlAccessible::install();
}

WinControl::~WinControl() {
    // A container frees its child controls, whoever owns them.
    while (!controls_.empty())
        delete controls_.back();
}

void WinControl::SetColor(TColor c) {
    if (c == color_)
        return;
    color_ = c;
    update();
}

void WinControl::invalidateRect(const QRect& r) {
    if (!r.isEmpty())
        update(r.translated(clientOrigin()));
}

void WinControl::insertControl(Control* c) {
    // The size at the first insertion is the baseline from which updateAnchors measures later
    // resizes.
    if (!anchorSize_.isValid())
        anchorSize_ = QSize(ClientWidth(), ClientHeight());
    controls_.push_back(c);
    if (c->HasTabOrder())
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
    // order is the final position: in A B C D, moving A to 2 erases it first and then inserts it,
    // giving B C A D.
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
    // The new size is stored before the children move, so a nested call at the same size returns
    // early. The list is copied because moving a child may reorder it.
    anchorSize_ = now;
    const std::vector<Control*> children = controls_;
    for (Control* c : children)
        c->parentResized(old.width(), old.height(), now.width(), now.height());
    alignControls();
}

void WinControl::removeControl(Control* c) {
    // A control that goes away between press and release must not be clicked afterwards.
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

// Visible alTop children are stacked in list order at full client width: heights of 20 and 30 put
// them at 0 and 20. A hidden one takes no room.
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
        // A disabled control is passed over, so the press reaches an enabled one beneath it.
        if (g && g->Visible() && g->Enabled() && g->BoundsRect().contains(p))
            return g;
    }
    return nullptr;
}

void WinControl::Paint(Canvas& canvas) {
    canvas.brush.color = color_;
    canvas.fillRect(QRect(0, 0, QWidget::width(), QWidget::height()));
}

void WinControl::paintEvent(QPaintEvent* event) {
    // The bitmap is kept between paints and replaced only when the size changes.
    if (surface_.size() != size()) {
        setBitmapSize(surface_, QWidget::width(), QWidget::height());
    }
    const QRect clip = event->rect() & rect();
    {
        Canvas canvas(surface_, {}, clip);
        // Unless opaque_ is set, the area is filled first, so a Paint that leaves gaps does not
        // show the previous picture.
        if (!opaque_) {
            canvas.brush.color = color_;
            canvas.fillRect(clip);
        }
        Paint(canvas);
    }
    const QPoint origin = clientOrigin();
    // Iterate over a copy: a child's first paint may reorder or add controls.
    const std::vector<Control*> children = controls_;
    for (Control* child : children) {
        auto* g = dynamic_cast<GraphicControl*>(child);
        if (!g || !g->Visible() || std::find(controls_.begin(), controls_.end(), child) == controls_.end())
            continue;
        // With a client origin of (0, 22), a child at (10, 5) is painted at (10, 27) on the
        // surface.
        const QRect r = g->BoundsRect().translated(origin);
        const QRect childClip = r & clip;
        if (childClip.isEmpty())
            continue;
        Canvas canvas(surface_, r.topLeft(), childClip);
        g->Paint(canvas);
    }
    QPainter painter(this);
    drawBitmapOpaque(painter, clip.topLeft(), surface_, clip);
    paintFocusMark(painter); // over the surface, never into it: children read the surface
}

void WinControl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Anchors go first and alignment last, so alTop children end up with the full width whatever
    // their anchors did.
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
    // With no enabled windowless child under the pointer, the press belongs to this control
    // itself.
    pressed_ = g ? static_cast<Control*>(g) : static_cast<Control*>(this);
    pressIsClick_ = isClick;
}

void WinControl::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    Control* pressed = pressed_;
    const bool isClick = pressIsClick_;
    // The press is cleared before Click, so a handler that runs from it finds none pending.
    pressed_ = nullptr;
    pressIsClick_ = false;
    if (!pressed || !isClick)
        return;
    const QPoint p = event->position().toPoint() - clientOrigin();
    if (pressed == this) {
        // This test uses widget coordinates, while the child's bounds below need client
        // coordinates. Releasing outside the target cancels the click.
        if (rect().contains(event->position().toPoint()))
            Click();
    } else if (pressed->BoundsRect().contains(p)) {
        pressed->Click();
    }
}

bool WinControl::event(QEvent* event) {
    // The message number doubles as a Qt event type; 1186 lies in the range Qt leaves to
    // applications, which starts at 1000.
    if (event->type() == static_cast<QEvent::Type>(WM_STARTTOUR)) {
        Perform(WM_STARTTOUR);
        return true;
    }
    return QWidget::event(event);
}
