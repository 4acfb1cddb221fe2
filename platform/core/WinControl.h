#pragma once
// A windowed control: a QWidget that holds child controls in an observable order,
// paints itself and its windowless children onto one 32-bit surface (so a child can
// read what lies under it), and dispatches the mouse to its windowless children.
#include "platform/core/Control.h"

#include <QAccessible>
#include <QImage>
#include <QWidget>
#include <vector>

class Canvas;
class QPainter;
class GraphicControl;

class WinControl : public QWidget, public Control {
    Q_OBJECT
  public:
    explicit WinControl(Component* owner);
    ~WinControl() override;

    QWidget* widget() override { return this; }
    // Where child widgets live and where client coordinates start inside this widget.
    virtual QWidget* clientWidget() { return this; }
    virtual QPoint clientOrigin() const { return {}; }
    virtual int ClientWidth() const { return QWidget::width(); }
    virtual int ClientHeight() const { return QWidget::height(); }

    int ControlCount() const { return static_cast<int>(controls_.size()); }
    Control* Controls(int i) const { return controls_.at(static_cast<size_t>(i)); }

    TColor Color() const { return color_; }
    void SetColor(TColor c);

    // Opaque controls cover their whole area when they paint; others get their background cleared first.
    bool opaque() const { return opaque_; }
    void setOpaque(bool o) { opaque_ = o; }

    // Requests a repaint of a rectangle given in client coordinates.
    void invalidateRect(const QRect& clientRect);
    // Lays out the children whose Align is set (top-aligned ones only, the kind this program uses).
    void alignControls();
    // The topmost visible windowless child at a client position, or nullptr.
    GraphicControl* graphicControlAt(QPoint clientPos) const;

    // Keyboard focus among the windowless children that are tab stops: the one that holds it
    // while this control has the focus (kept while it has not), or nullptr.
    GraphicControl* focusedControl() const { return focused_; }
    void setFocusedControl(GraphicControl* g);
    // The enabled, visible tab stops in reading order (top to bottom, then left to right).
    std::vector<GraphicControl*> tabStops() const;
    // What assistive technology calls this control when it is not a window.
    virtual QAccessible::Role accessibleRole() const { return QAccessible::Client; }

    // The pixels this control last painted, in widget coordinates: its own surface, or for a
    // control that paints straight into its window (paintsDirect) a fresh rendering of it
    // (without its child widgets). Only the rectangle `part` of it when one is given.
    QImage surface(const QRect& part = QRect()) const;

    // Paints straight into the window's buffer, through the painter Qt gives the paint event,
    // instead of onto a surface of its own and then into that buffer: a window-sized control
    // then costs no second window-sized bitmap. Only where the buffer takes this control's
    // pixels one for one (a 32-bit image, no scaling, the control wholly inside it); anywhere
    // else the control paints onto its own surface as before.
    bool paintsDirect() const { return paintsDirect_; }
    void setPaintsDirect(bool d);
    // Whether the last paint went straight into the painter's image.
    bool lastPaintWasDirect() const { return lastPaintDirect_; }

    // On a scaled screen (the painter maps a pixel of the layout onto more or fewer than one
    // device pixel), paints this control and its windowless children onto a surface of device
    // pixels instead of a surface of layout pixels that the toolkit then stretches: Paint and each
    // child's Paint get a canvas whose scale() says so, and draw at the device's resolution
    // (the photograph from its larger rendering, the circles' rings over it). At a scale of 1
    // nothing changes.
    bool paintsAtDeviceResolution() const { return paintsAtDeviceResolution_; }
    void setPaintsAtDeviceResolution(bool d) { paintsAtDeviceResolution_ = d; }
    // The same for a control whose own paint is a plain fill (a form): only where it changes
    // nothing that shows but what it costs. At a whole-number scale, straight into the window's
    // buffer (paintsDirect), and while every visible windowless child draws at the device's
    // resolution itself (GraphicControl::drawsAtDeviceResolution); anywhere else the control
    // paints onto its surface of layout pixels, which the toolkit stretches. A fill stretched
    // to whole multiples is the same fill at the device's resolution; at 200 % a window-sized
    // form then needs no window-sized surface of its own.
    void setPaintsAtDeviceResolutionWhereDirect(bool d) {
        paintsAtDeviceResolution_ = d;
        deviceResolutionOnlyDirect_ = d;
    }
    // The device scale of the last paint (1 when it was not painted at the device's resolution).
    double lastPaintScale() const { return lastPaintScale_; }

    // Moves and sizes the anchored children for the client size this container now has;
    // runs at once when the container's bounds change, shown or hidden.
    void updateAnchors();

    void insertControl(Control* c);
    void removeControl(Control* c);
    void moveControlToEnd(Control* c);

    // The windowed children in tab order: a child joins at the end when it gets this parent.
    int tabOrderOf(const Control* c) const;
    void setTabOrderOf(Control* c, int order);

    // Called on every visible windowed control of a window just before the window paints.
    // Work that belongs to painting but moves or resizes controls goes here as well as in
    // Paint: a move made during a paint only shows in a later frame, so the window's first
    // frame would show the control in the wrong place and a second frame would follow.
    virtual void preparePaint() {}

  protected:
    // The control's own painting, in widget coordinates; the default fills with Color.
    virtual void Paint(Canvas& canvas);
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;
    // Tab, the arrow keys, Space and Return among the tab stops (WinControlFocus.cpp).
    void keyPressEvent(QKeyEvent* event) override;
    // Whether the arrow keys move to the tab stop that lies that way (a picture of places);
    // otherwise they walk the tab stops round in reading order (a column of jumpers).
    virtual bool arrowsByDirection() const { return false; }
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;

  private:
    // Paints this control and its windowless children into the painter's 32-bit image;
    // false (and nothing painted) when that image cannot take the pixels one for one.
    bool paintDirect(QPainter& painter, const QRegion& region);
    // Paints this control and its windowless children onto `canvasImage`, where the control's
    // (0, 0) lies at `origin`, within the rectangles `clips` (image coordinates).
    void paintOnto(QImage& canvasImage, QPoint origin, const std::vector<QRect>& clips);
    // The same on a surface of device pixels at `scale`, within the device rectangle `clip`.
    void paintOntoDevice(QImage& canvasImage, double scale, const QRect& clip);
    // Paints at the device's resolution when the painter scales and this control asks for it;
    // false (nothing painted) otherwise.
    bool paintAtDeviceResolution(QPainter& painter, const QRegion& region);
    // Makes the toolkit's focus chain follow tabList_.
    void applyTabOrder();
    // The topmost visible and enabled windowless child at a client position: the one a mouse
    // press goes to. A press on a disabled child goes to this control itself.
    GraphicControl* enabledGraphicControlAt(QPoint clientPos) const;
    // Moves the focus among the tab stops by one step; false when there is none that way.
    bool stepFocus(int direction, bool wrap);
    // Moves the focus to the nearest tab stop that lies the way (dx, dy) points; false when
    // there is none that way.
    bool stepFocusToward(int dx, int dy);
    void invalidateFocusMark();
    void paintFocusMark(QPainter& painter);
    // The mark in device pixels, around the control's layout rectangle r, after a paint at the
    // device's resolution.
    void paintDeviceFocusMark(QPainter& painter, const QRect& r);
    // Tells assistive technology which windowless child has the focus, after Qt's own focus
    // event for this widget (which Qt sends once the focus-in handling is done).
    void notifyFocusedControl();

    std::vector<Control*> controls_;
    std::vector<Control*> tabList_;
    QImage surface_;
    TColor color_ = clBtnFace;
    bool opaque_ = true;
    bool paintsDirect_ = false;
    bool lastPaintDirect_ = false;
    bool paintsAtDeviceResolution_ = false;
    bool deviceResolutionOnlyDirect_ = false;
    double lastPaintScale_ = 1.0;
    QImage deviceSurface_; // the surface of device pixels, while painting at a scale
    QSize anchorSize_;     // the client size the children were last laid out for
    // A left press: remembers the control under it, and whether its release makes a click.
    void leftPress(QMouseEvent* event, bool isClick);
    Control* pressed_ = nullptr; // the control a left press started on, until the release
    bool pressIsClick_ = false;
    GraphicControl* focused_ = nullptr;
    // The focus mark shows once the keyboard has been used in this control (as focus cues do
    // on the classic desktop), so nothing changes for someone who only uses the mouse.
    bool focusCues_ = false;
};
