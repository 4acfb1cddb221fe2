#pragma once
// What an X11 window manager tells about the frames it draws around top-level windows
// (_NET_FRAME_EXTENTS): asked for before a window is mapped (_NET_REQUEST_FRAME_EXTENTS),
// read once it is known, and watched for changes. Elsewhere (offscreen, Wayland) every
// call answers "unknown" and the toolkit's own frame margins are used.
#include <QMargins>
#include <QWindow>

#include <functional>
#include <optional>

namespace WindowFrames {

// True when the program talks to an X server.
bool available();

// The window's _NET_FRAME_EXTENTS when the window manager has set it.
std::optional<QMargins> read(WId window);

// Asks the window manager to estimate the frame of a window that is not mapped yet and waits
// (at most timeoutMs) for the answer. Unknown when the manager does not offer the request.
std::optional<QMargins> request(WId window, int timeoutMs);

// Calls onChange with the window whenever the _NET_FRAME_EXTENTS of one of the program's
// windows changes (the window manager sets it when it frames, maximizes or re-decorates).
void watch(std::function<void(WId)> onChange);

// The top-level window of the screen (normally the window manager's frame) under the
// pointer, and the top-level window that holds a given window; 0 when unknown.
WId topLevelUnderPointer();
WId topLevelOf(WId window);

} // namespace WindowFrames
