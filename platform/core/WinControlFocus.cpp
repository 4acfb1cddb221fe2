// The keyboard among a container's windowless children. Windowless controls have no widget
// and so no focus of their own: the container holds the focus and remembers which of its
// tab stops the keyboard is on. Tab and Shift+Tab walk the tab stops and then leave for the
// next widget; the arrow keys walk them round; Space (and Return, for a control that wants
// it) runs the focused control's keyActivate. A dotted mark is drawn around the focused
// control once the keyboard has been used here.
#include "platform/core/WinControl.h"

#include "platform/core/GraphicControl.h"
#include "platform/paint/Canvas.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

// How far the mark lies outside the control, and what a repaint must cover for it.
constexpr int kMarkGap = 2;
constexpr int kMarkReach = kMarkGap + 2;

} // namespace

std::vector<GraphicControl*> WinControl::tabStops() const {
    std::vector<GraphicControl*> stops;
    for (Control* c : controls_)
        if (auto* g = dynamic_cast<GraphicControl*>(c); g && g->Visible() && g->Enabled() && g->TabStop())
            stops.push_back(g);
    std::stable_sort(stops.begin(), stops.end(), [](const GraphicControl* a, const GraphicControl* b) {
        return a->Top() != b->Top() ? a->Top() < b->Top() : a->Left() < b->Left();
    });
    return stops;
}

void WinControl::setFocusedControl(GraphicControl* g) {
    if (g == focused_)
        return;
    invalidateFocusMark();
    focused_ = g;
    invalidateFocusMark();
    if (hasFocus())
        notifyFocusedControl();
}

void WinControl::invalidateFocusMark() {
    // Without the cues (no key used yet) no mark is drawn, and the cues never go off again.
    if (focused_ && focusCues_)
        invalidateRect(focused_->BoundsRect().adjusted(-kMarkReach, -kMarkReach, kMarkReach, kMarkReach));
}

void WinControl::paintFocusMark(QPainter& painter) {
    if (!focusCues_ || !focused_ || !hasFocus())
        return;
    const std::vector<GraphicControl*> stops = tabStops();
    if (std::find(stops.begin(), stops.end(), focused_) == stops.end())
        return;
    // Two one-pixel rectangles just outside the control, white under black dots, so the mark
    // shows on a light panel and on the photograph alike.
    const QRect r = focused_->BoundsRect().translated(clientOrigin());
    if (lastPaintScale_ != 1.0) {
        paintDeviceFocusMark(painter, r);
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    for (int gap : {kMarkGap, kMarkGap + 1}) {
        // QPainter's outline covers right + 1 and bottom + 1 of the rectangle it is given.
        const QRect mark = r.adjusted(-gap, -gap, gap - 1, gap - 1);
        painter.setPen(QPen(Qt::white, 1));
        painter.drawRect(mark);
        QPen dots(Qt::black, 1, Qt::CustomDashLine);
        dots.setDashPattern({1.0, 1.0});
        painter.setPen(dots);
        painter.drawRect(mark);
    }
}

void WinControl::paintDeviceFocusMark(QPainter& painter, const QRect& r) {
    // The control was painted in device pixels (PaintsAtDeviceResolution): the mark is drawn
    // there too, by the same rule with every layout pixel of it n device pixels (the scale
    // rounded) wide: ring `gap` is the band from (gap - 1) * n to gap * n device pixels outside
    // the control's device rectangle, white, with black n x n dots on every other place.
    const double scale = lastPaintScale_;
    const int n = std::max(1, qRound(scale));
    // Device pixels relative to where the surface was put: its origin rounded, as the surface's.
    const QTransform device = painter.deviceTransform();
    const QPointF origin = device.map(QPointF(0, 0));
    painter.save();
    painter.setWorldTransform(QTransform::fromTranslate(qRound(origin.x()), qRound(origin.y())) *
                              device.inverted());
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QRect d = scaledRect(r, scale);
    for (int gap : {kMarkGap, kMarkGap + 1}) {
        const QRect outer = d.adjusted(-gap * n, -gap * n, gap * n, gap * n);
        const QRect inner = outer.adjusted(n, n, -n, -n);
        painter.fillRect(QRect(outer.left(), outer.top(), outer.width(), n), Qt::white);
        painter.fillRect(QRect(outer.left(), inner.bottom() + 1, outer.width(), n), Qt::white);
        painter.fillRect(QRect(outer.left(), inner.top(), n, inner.height()), Qt::white);
        painter.fillRect(QRect(inner.right() + 1, inner.top(), n, inner.height()), Qt::white);
        // The dots: every other n x n square along the top and bottom rows and the side columns.
        for (int x = outer.left(), i = 0; x + n - 1 <= outer.right(); x += n, ++i)
            if (i % 2 == 0) {
                painter.fillRect(QRect(x, outer.top(), n, n), Qt::black);
                painter.fillRect(QRect(x, inner.bottom() + 1, n, n), Qt::black);
            }
        for (int y = inner.top(), i = 1; y + n - 1 <= inner.bottom(); y += n, ++i)
            if (i % 2 == 0) {
                painter.fillRect(QRect(outer.left(), y, n, n), Qt::black);
                painter.fillRect(QRect(inner.right() + 1, y, n, n), Qt::black);
            }
    }
    painter.restore();
}

void WinControl::notifyFocusedControl() {
    if (!QAccessible::isActive())
        return;
    // Qt reports this widget as focused after the focus-in handling; the child comes after it.
    QTimer::singleShot(0, this, [this] {
        if (!focused_ || !hasFocus())
            return;
        QAccessibleEvent event(focused_->accessibleObject(), QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    });
}

bool WinControl::stepFocus(int direction, bool wrap) {
    const std::vector<GraphicControl*> stops = tabStops();
    if (stops.empty())
        return false;
    const auto it = std::find(stops.begin(), stops.end(), focused_);
    const int count = static_cast<int>(stops.size());
    int index = 0;
    if (it == stops.end()) {
        index = direction > 0 ? 0 : count - 1;
    } else {
        index = static_cast<int>(it - stops.begin()) + direction;
        if (index < 0 || index >= count) {
            if (!wrap)
                return false;
            index = (index + count) % count;
        }
    }
    setFocusedControl(stops[static_cast<size_t>(index)]);
    return true;
}

bool WinControl::stepFocusToward(int dx, int dy) {
    const std::vector<GraphicControl*> stops = tabStops();
    if (stops.empty())
        return false;
    if (std::find(stops.begin(), stops.end(), focused_) == stops.end()) {
        setFocusedControl(stops.front());
        return true;
    }
    const QPoint from = focused_->BoundsRect().center();
    // Along the way: how far the stop's centre lies that way, and how far off to the side. A
    // stop within 45 degrees of the way comes before any other; among them, the nearest, the
    // side distance counting double (the one straight ahead before a nearer one off to the side).
    GraphicControl* best = nullptr;
    std::pair<bool, qint64> bestScore{false, 0};
    for (GraphicControl* g : stops) {
        if (g == focused_)
            continue;
        const QPoint d = g->BoundsRect().center() - from;
        const int ahead = d.x() * dx + d.y() * dy;
        const int side = std::abs(d.x() * dy - d.y() * dx);
        if (ahead <= 0)
            continue;
        const std::pair<bool, qint64> score{side > ahead, qint64(ahead) + 2 * qint64(side)};
        if (!best || score < bestScore) {
            best = g;
            bestScore = score;
        }
    }
    if (!best)
        return false;
    setFocusedControl(best);
    return true;
}

void WinControl::keyPressEvent(QKeyEvent* event) {
    const bool plain = (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == 0;
    const std::vector<GraphicControl*> stops = tabStops();
    if (!plain || stops.empty()) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (std::find(stops.begin(), stops.end(), focused_) == stops.end())
        focused_ = nullptr; // hidden or disabled meanwhile
    if (arrowsByDirection()) {
        static constexpr std::array<std::array<int, 3>, 4> kWays{
            {{Qt::Key_Left, -1, 0}, {Qt::Key_Right, 1, 0}, {Qt::Key_Up, 0, -1}, {Qt::Key_Down, 0, 1}}};
        for (const auto& [key, dx, dy] : kWays)
            if (event->key() == key) {
                focusCues_ = true;
                stepFocusToward(dx, dy);
                invalidateFocusMark();
                return;
            }
    }
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        focusCues_ = true;
        stepFocus(-1, true);
        invalidateFocusMark();
        return;
    case Qt::Key_Right:
    case Qt::Key_Down:
        focusCues_ = true;
        stepFocus(+1, true);
        invalidateFocusMark();
        return;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (event->key() != Qt::Key_Space && !(focused_ && focused_->wantsReturn()))
            break;
        focusCues_ = true;
        invalidateFocusMark();
        if (focused_ && !event->isAutoRepeat())
            focused_->keyActivate();
        return;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

bool WinControl::focusNextPrevChild(bool next) {
    // Tab walks this control's tab stops before it leaves for the next widget.
    if (!hasFocus() || tabStops().empty())
        return QWidget::focusNextPrevChild(next);
    focusCues_ = true;
    if (stepFocus(next ? +1 : -1, false))
        return true;
    const bool moved = QWidget::focusNextPrevChild(next);
    // No other widget takes the focus: the walk starts again from the other end.
    if (hasFocus()) {
        const std::vector<GraphicControl*> stops = tabStops();
        setFocusedControl(next ? stops.front() : stops.back());
    }
    return moved;
}

// QWidget's own focus handlers repaint the whole widget. What the focus changes here is the
// mark around the focused control, so only the mark's rectangle is repainted: on the board
// that spares a repaint of the whole photograph each time a popup takes the focus and gives
// it back.
void WinControl::focusInEvent(QFocusEvent* event) {
    const std::vector<GraphicControl*> stops = tabStops();
    if (stops.empty())
        return;
    GraphicControl* target = focused_;
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason) {
        focusCues_ = true;
        target = event->reason() == Qt::TabFocusReason ? stops.front() : stops.back();
    } else if (std::find(stops.begin(), stops.end(), focused_) == stops.end()) {
        target = stops.front();
    }
    invalidateFocusMark();
    focused_ = target;
    invalidateFocusMark();
    notifyFocusedControl();
}

void WinControl::focusOutEvent(QFocusEvent* /*event*/) {
    invalidateFocusMark();
}
