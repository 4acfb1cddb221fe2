#pragma once
// A control: a component with a parent container, bounds in the parent's client area,
// visibility, anchors, messages (Perform) and a click. Windowed controls are QWidgets;
// windowless ones (GraphicControl) are painted by their parent.
#include "platform/core/Component.h"
#include "platform/core/Types.h"

#include <optional>

class WinControl;
class QWidget;

class Control : public Component {
  public:
    explicit Control(Component* owner);
    ~Control() override;

    WinControl* Parent() const { return parent_; }
    virtual void SetParent(WinControl* parent);

    int Left() const { return bounds_.x(); }
    int Top() const { return bounds_.y(); }
    int Width() const { return bounds_.width(); }
    int Height() const { return bounds_.height(); }
    QRect BoundsRect() const { return bounds_; }
    void SetLeft(int v) { SetBounds(v, Top(), Width(), Height()); }
    void SetTop(int v) { SetBounds(Left(), v, Width(), Height()); }
    void SetWidth(int v) { SetBounds(Left(), Top(), v, Height()); }
    void SetHeight(int v) { SetBounds(Left(), Top(), Width(), v); }
    virtual void SetBounds(int left, int top, int width, int height);
    void SetBounds(const QRect& r) { SetBounds(r.left(), r.top(), r.width(), r.height()); }

    bool Visible() const { return visible_; }
    virtual void SetVisible(bool v);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Visible itself and all its parents.
    bool Showing() const;

    bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool v);

    TAnchors Anchors() const { return anchors_; }
    void SetAnchors(TAnchors a) {
        anchors_ = a;
        anchorRule_.reset();
    }
    TAlign Align() const { return align_; }
    void SetAlign(TAlign a);

    // Position among the parent's windowed controls in the order Tab moves the focus
    // (from 0); -1 for a windowless control or one without a parent. Setting it moves the
    // control to that place (clamped to the list), shifting the others.
    int TabOrder() const;
    void SetTabOrder(int order);

    virtual void Invalidate();
    // Moves the control to the end of its parent's child list and to the top of the z-order.
    void BringToFront();

    std::intptr_t Perform(unsigned msg, std::intptr_t wParam = 0, std::intptr_t lParam = 0);
    virtual void WndProc(TMessage& message);

    // The platform's click: fires OnClick.
    virtual void Click();
    TNotifyEvent OnClick;

    // The QWidget of a windowed control, or nullptr for a windowless one.
    virtual QWidget* widget() { return nullptr; }
    // Whether the control has a place in its parent's tab order: windowed controls do; a
    // label, though a widget here, is windowless in the classic library and has none.
    virtual bool hasTabOrder() { return widget() != nullptr; }

    // Re-applies the anchor rules after the parent's client area changed size.
    void parentResized(int oldWidth, int oldHeight, int newWidth, int newHeight);

  protected:
    // Mouse enter and leave pass on to the parent by default.
    virtual void CMMouseEnter(TMessage& message);
    virtual void CMMouseLeave(TMessage& message);
    // Puts bounds and visibility onto the widget (windowed controls).
    virtual void applyGeometry();
    virtual void applyVisibility();
    friend class WinControl;

  private:
    WinControl* parent_ = nullptr;
    QRect bounds_{0, 0, 0, 0};
    bool visible_ = true;
    bool enabled_ = true;
    TAnchors anchors_ = kDefaultAnchors;
    TAlign align_ = TAlign::alNone;
    // The bounds the program last gave the control and the parent's client size they were
    // given for. Anchored bounds are always worked out from these, never from the previous
    // anchored bounds, so a parent that shrinks below its children (a size clamped at 0) and
    // grows back lays them out exactly as before.
    struct AnchorRule {
        QRect bounds;
        QSize parentSize;
    };
    std::optional<AnchorRule> anchorRule_;
    bool anchoring_ = false; // SetBounds called by parentResized keeps the rule
};

// Makes a control owned by owner, names it and shows it in parent (at its default bounds).
template <typename T> T* Create(Component* owner, WinControl* parent, const QString& name) {
    T* control = Create<T>(owner, name);
    control->SetParent(parent);
    return control;
}

// The same, placed at bounds in the parent's client area.
template <typename T>
T* Create(Component* owner, WinControl* parent, const QString& name, const QRect& bounds) {
    T* control = Create<T>(owner, parent, name);
    control->SetBounds(bounds);
    return control;
}
