#pragma once
// A windowless control: it has no widget of its own and paints onto its parent's surface.
// Assistive technology sees it as an accessible child of its parent container; the
// accessible* functions describe it there.
#include "platform/core/Control.h"

#include <QAccessible>
#include <QObject>
#include <memory>
#include <vector>

class Canvas;

class GraphicControl : public Control {
  public:
    explicit GraphicControl(Component* owner);
    ~GraphicControl() override;

    // Paints with a canvas whose origin is the control's top-left corner on the parent's surface.
    virtual void Paint(Canvas& canvas) = 0;
    // Whether Paint draws on a canvas of device pixels (Canvas::scale() other than 1) by itself;
    // a parent whose children do not all do so keeps painting in layout pixels.
    virtual bool drawsAtDeviceResolution() const { return false; }

    // What assistive technology reads: by default a graphic named by the component name.
    virtual QString accessibleName() const { return Name(); }
    virtual QString accessibleDescription() const { return {}; }
    virtual QAccessible::Role accessibleRole() const { return QAccessible::Graphic; }
    // Whether the control has a checked state at all, and that state.
    virtual bool accessibleCheckable() const { return false; }
    virtual bool accessibleChecked() const { return false; }
    // The labels beside the control that its name is read from (sibling windowed controls).
    virtual std::vector<const Control*> accessibleLabels() const { return {}; }
    // The press (or toggle) action of assistive technology; by default the control's click.
    virtual void accessiblePress() { Click(); }

    // The keyboard. A tab stop takes the focus inside its container when the container has
    // the focus (Tab and the arrow keys move it from one tab stop to the next); Space, and
    // Return where the control wants it, then run keyActivate, by default the control's click.
    virtual bool TabStop() const { return false; }
    virtual bool wantsReturn() const { return false; }
    virtual void keyActivate() { Click(); }
    // Whether this control holds the keyboard focus of its container right now.
    bool Focused() const;

    // The object standing for this control in Qt's accessibility registry; created on first
    // use and freed with the control, which also frees its accessible interface.
    QObject* accessibleObject();

  protected:
    // Tell assistive technology (if any is listening) that states or the description changed.
    void notifyAccessibleState(QAccessible::State changed);
    // The description is sent once the current event is done, so that it tells the state
    // after every handler of that event has run (a click changes other controls too).
    void notifyAccessibleDescription();

  private:
    std::unique_ptr<QObject> accessibleObject_;
    bool descriptionPending_ = false;
};
