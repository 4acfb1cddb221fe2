#pragma once
// Mouse tracking: which control the pointer is over, told to the controls as CM_MOUSELEAVE and
// CM_MOUSEENTER when it changes. It follows the pointer events every widget receives and, over
// a window manager's frame (where the program receives none), polls the pointer.
#include <QObject>
#include <QPoint>
#include <QPointer>

class Application;
class Control;
class QEvent;
class QTimer;
class QWidget;
class TForm;

class MouseTracking : public QObject {
    Q_OBJECT
  public:
    explicit MouseTracking(const Application& app) : app_(app) {}

    // Follows the pointer events of every widget from now on (an event filter on the
    // application object); the idle hook starts it once at start-up.
    void start();

    // Finds the control under the cursor and, when it changed, sends CM_MOUSELEAVE to the old
    // one and CM_MOUSEENTER to the new one.
    void trackMouse();
    void trackMouseAt(QPoint globalPos);
    // The control under a point: a form when the point lies on the frame the window manager
    // draws around it (its caption or border), else the deepest control of a client area.
    Control* controlAt(QPoint globalPos) const;
    // The form whose frame, not its client area, is the topmost window at the cursor.
    TForm* formFrameAt(QPoint globalPos) const;
    // The form drawn topmost at a point, frame or client area (frameOnly: its frame only).
    TForm* formWindowAt(QPoint globalPos, bool frameOnly) const;
    // Whether a point is over a form: within its outer bounds (the frame the window manager
    // reports included), or on the window manager's frame window around it where that window
    // is drawn topmost, also beyond the reported frame (invisible resize borders).
    bool pointerOverForm(const TForm* form, QPoint globalPos) const;
    // A control going away is no longer the one under the pointer.
    void controlDestroyed(Control* c);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void notePointerWindow(QWidget* widget, const QEvent* event);
    QWidget* widgetInPointerWindow(QPoint globalPos) const;

    const Application& app_; // the forms, the cursor and whether the program places its windows
    bool tracking_ = false;
    Control* mouseControl_ = nullptr;
    // Where the platform places the windows (Wayland), the toolkit's screen positions of the
    // program's windows are its own guesses, and only the window the pointer is in can say what
    // is under it: that window, from the last pointer event one of them received.
    QPointer<QWidget> pointerWindow_;
    QPoint pointerLocal_; // where in pointerWindow_
    // Set while the tracking follows a pointer event that a window received with no button held
    // and no grab or menu taking the moves: the window system delivered it to the window drawn
    // under the pointer, so that window says what is there without asking the X server.
    bool pointerEventInWindow_ = false;
    // Over a window manager's frame the program receives no mouse events; while the cursor is
    // on one, this timer follows it.
    QTimer* framePoll_ = nullptr;
};
