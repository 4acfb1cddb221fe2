#pragma once
// What the program asks of and learns from an X11 window manager, beyond what the toolkit does:
// the frames it draws around top-level windows (_NET_FRAME_EXTENTS: asked for before a window is
// mapped, read once known, watched for changes), which window is drawn where (stacking, the
// window at a point), the active window and the focus given back, window types and states
// (dialog, out of taskbars and pagers), transient-for, KWin's habit with utility windows, and
// windows kept withdrawn. Elsewhere (offscreen, Wayland) every call answers "unknown" or does
// nothing, and the toolkit's own frame margins are used.
#include <QMargins>
#include <QWindow>

#include <functional>
#include <optional>

namespace X11WindowManager {

// True when the program talks to an X server.
bool available();

// The window's _NET_FRAME_EXTENTS when the window manager has set it.
std::optional<QMargins> read(WId window);

// Asks the window manager to estimate the frame of a window that is not mapped yet and waits
// (at most timeoutMs) for the answer. Unknown when the manager does not offer the request.
std::optional<QMargins> request(WId window, int timeoutMs);
// The same question without waiting: the answer comes as a change of the window's extents (see
// watch). False when the manager does not offer the request.
bool ask(WId window);
// Whether the running window manager offers that question (_NET_REQUEST_FRAME_EXTENTS).
bool offersFrameRequest();

// Calls onChange with the window whenever the _NET_FRAME_EXTENTS of one of the program's
// windows changes (the window manager sets it when it frames, maximizes or re-decorates).
void watch(std::function<void(WId)> onChange);

// Keeps withdrawn each of the program's windows that the X server maps while hidden() says it
// is hidden (a window manager that ends gives back the windows it framed, mapped, also one just
// unmapped that it had not let go of yet): the map is withdrawn again and not passed on.
void keepWithdrawn(std::function<bool(WId)> hidden);

// The topmost top-level window of the screen (normally a window manager's frame) that is drawn
// at a point in root coordinates. Input-only windows are passed over: window managers put them
// around frames to widen the grip of the borders (KWin's resize margins), and the pointer over
// one is still over whatever is drawn there. 0 when nothing is, or when unknown.
WId topLevelAt(QPoint rootPos);
// The top-level window that holds a given window; 0 when unknown.
WId topLevelOf(WId window);

// Where a window's top-left corner is on the screen, as the X server has it now (not as the
// last configure event told); unknown off X11.
std::optional<QPoint> screenPosition(WId window);
// Asks for a window's top-left corner to be at a screen position (a window manager moves its
// frame so that the window lands there).
void moveTo(WId window, QPoint rootPos);

// Asks that a withdrawn window about to be mapped be left out of taskbars and pagers: its states
// become _NET_WM_STATE_SKIP_TASKBAR and _SKIP_PAGER. A window manager removes the states of a
// window it withdraws, and the toolkit adds its own to what it finds as it maps the window.
void skipTaskbarAndPager(WId window);

// Whether the running window manager keeps the utility windows of an application hidden while
// another application is active (KWin's default). Asked again once another manager takes over.
bool hidesUtilityWindowsOfInactiveApps();

// The window the window manager holds active (_NET_ACTIVE_WINDOW); 0 when none or unknown.
WId activeWindow();

// Asks the window manager to make another program's window the active one again (raised, with
// the keyboard focus), as a pager does at the user's request. The request carries the X server's
// time, learned from a property touched on `own`, one of the program's windows: it goes out once
// the server has told that time. A window manager that lets go of `own` afterwards may give the
// focus to `mainWindow` (mutter gives it to the window a closed one was transient for): if it
// does so within half a second, the request is made once more.
void activateAgain(WId own, WId window, WId mainWindow);

// With dialog true, puts _NET_WM_WINDOW_TYPE_DIALOG at the head of the window types of a window
// not yet mapped (the types the toolkit gave it follow); with dialog false, takes it out again.
void announceAsDialog(WId window, bool dialog);

// Makes a window transient for another (WM_TRANSIENT_FOR). The toolkit does so itself only for
// windows of the transient kinds (tool windows, dialogs), not for ordinary windows.
void setTransientFor(WId window, WId parent);

} // namespace X11WindowManager
