#pragma once
// The application object: idle event, standard exception report, message boxes that
// tests can answer, the list of top-level forms, screen facts, the cursor position, and the
// mouse tracking (MouseTracking) that tells controls when the mouse moves onto or off them.
#include "platform/core/MouseTracking.h"
#include "platform/core/Types.h"

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <qwindowdefs.h>
#include <vector>

class QEvent;
class QTimer;
class TForm;

// Message box flags and answers, with the values of the classic desktop API.
constexpr unsigned MB_OK = 0x0;
constexpr unsigned MB_RETRYCANCEL = 0x5;
constexpr unsigned MB_ICONWARNING = 0x30;
constexpr unsigned MB_DEFBUTTON2 = 0x100;
constexpr unsigned MB_SETFOREGROUND = 0x10000;
constexpr unsigned MB_TOPMOST = 0x40000;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDRETRY = 4;

class Application : public QObject {
    Q_OBJECT
  public:
    static Application& instance();

    using TIdleEvent = std::function<void(Application* sender, bool& done)>;
    // Raised each time the event queue runs empty.
    TIdleEvent OnIdle;
    // Connects OnIdle to the event loop's idle moments; the program calls it once at start.
    void installIdleHook();
    // Every dialog of the program (its own message boxes, the file and print dialogs, the
    // toolkit's own questions) is kept above the program's other windows: the help window and
    // the popups stay on top of the desktop, and a dialog the user must answer under them
    // would leave the program seemingly frozen. The program calls it once at start.
    void keepDialogsAbove();
    void runIdle();
    // Work that may wait for the event queue to run empty (and for every window shown to have
    // painted its first frame): one piece per idle moment, in the order queued, each before
    // OnIdle. Without the idle hook it never runs.
    void queueIdleWork(std::function<void()> work);

    // The standard exception report: a message box owned by the active form (else the main
    // form), after which the program goes on.
    void HandleException(const void* sender, const std::exception& error);
    void handleUnknownException(const void* sender);
    // The window the report box belongs to: the active form, else the main form.
    TForm* reportOwner() const;
    using ExceptionReporter = std::function<void(const QString& message)>;
    void setExceptionReporter(ExceptionReporter reporter) { exceptionReporter_ = std::move(reporter); }

    using MessageBoxHandler = std::function<int(const QString& text, const QString& caption, unsigned flags)>;
    int MessageBox(const QString& text, const QString& caption, unsigned flags);
    void setMessageBoxHandler(MessageBoxHandler h) { messageBoxHandler_ = std::move(h); }

    // Top-level forms in creation order; the first created is the main form.
    const std::vector<TForm*>& forms() const { return forms_; }
    // The form whose native window this is; none for 0 or a window of no form.
    TForm* formOf(WId window) const;
    TForm* MainForm() const { return forms_.empty() ? nullptr : forms_.front(); }
    void registerForm(TForm* f);
    void unregisterForm(TForm* f);

    QSize screenSize() const;
    QRect workArea() const;
    // The work area (the screen less its panels) of the screen that holds a point, else of the
    // primary screen: where a window is wholly visible.
    QRect workAreaAt(QPoint globalPos) const;
    void setScreenSizeOverride(std::optional<QSize> s) { screenOverride_ = s; }
    // With a screen size override, the work area tests give it (by default the whole screen).
    void setWorkAreaOverride(std::optional<QRect> r) { workAreaOverride_ = r; }

    // Whether the program runs on a Wayland compositor, which places every window itself and
    // decorates only what it chooses to; an X window manager does as it is asked.
    static bool onWayland();
    // Whether the program puts its windows where it wants and knows where they are. Not so
    // on Wayland, where the compositor places every window and tells a client nothing of it.
    bool placesWindows() const;
    void setPlacesWindowsOverride(std::optional<bool> v) { placesWindowsOverride_ = v; }
    // Whether the window system frames a tool window with a caption that fits it: a title and a
    // close box. Not on Wayland, where the compositor's decoration (or the toolkit's own) gives
    // every window minimize and maximize buttons too, which cut a small window's title.
    bool framesToolWindows() const;
    void setFramesToolWindowsOverride(std::optional<bool> v) { framesToolWindowsOverride_ = v; }

    QPoint cursorPos() const;
    void setCursorPosOverride(std::optional<QPoint> p) { cursorOverride_ = p; }

    // Frame sizes the window manager gave windows of one kind, learned when one was shown.
    QMargins frameMargins(int borderKind) const;
    void learnFrameMargins(int borderKind, QMargins m);
    // The frame learned for windows of that kind; none until one was shown or asked about.
    std::optional<QMargins> learnedFrameMargins(int borderKind) const;

    // Which control the pointer is over (CM_MOUSEENTER and CM_MOUSELEAVE when that changes);
    // the idle hook starts it.
    MouseTracking& mouse() { return mouse_; }
    const MouseTracking& mouse() const { return mouse_; }
    // Whether tests set the cursor position (setCursorPosOverride): then no window system is asked
    // where the pointer is or what is under it.
    bool cursorOverridden() const { return cursorOverride_.has_value(); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    Application() = default;
    std::vector<TForm*> forms_;
    ExceptionReporter exceptionReporter_;
    MessageBoxHandler messageBoxHandler_;
    std::optional<QSize> screenOverride_;
    std::optional<QRect> workAreaOverride_;
    std::optional<bool> placesWindowsOverride_;
    std::optional<bool> framesToolWindowsOverride_;
    std::optional<QPoint> cursorOverride_;
    std::map<int, QMargins> frameMargins_;
    bool idleHooked_ = false;
    QTimer* idleRetry_ = nullptr; // wakes the loop when a window's first paint is overdue
    std::deque<std::function<void()>> idleWork_;
    bool inIdle_ = false;
    MouseTracking mouse_{*this};
    bool dialogsAbove_ = false;
};

// Runs an event handler so that no exception leaves it: a std::exception and any other thrown
// value each reach the standard exception report once, and the toolkit's code that called
// the handler goes on. Every place the toolkit calls into the program's handlers uses it.
template <typename Handler> void GuardEvent(const void* sender, Handler&& handler) {
    try {
        std::forward<Handler>(handler)();
    } catch (const std::exception& e) {
        Application::instance().HandleException(sender, e);
    } catch (...) {
        Application::instance().handleUnknownException(sender);
    }
}
