#include "platform/window/X11WindowManager.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QRect>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#if defined(MORVEX_HAVE_XCB) && QT_CONFIG(xcb)
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#define MORVEX_X11_FRAMES 1
#endif

namespace X11WindowManager {

#ifdef MORVEX_X11_FRAMES
namespace {

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeDeleter>;

xcb_connection_t* connection() {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app || QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t rootWindow(xcb_connection_t* c) {
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

xcb_atom_t internAtom(xcb_connection_t* c, const char* name) {
    Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(qstrlen(name)), name), nullptr));
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

xcb_atom_t frameExtentsAtom(xcb_connection_t* c) {
    static const xcb_atom_t atom = internAtom(c, "_NET_FRAME_EXTENTS");
    return atom;
}

// Whether the window manager lists the atom in the root window's _NET_SUPPORTED.
bool supported(xcb_connection_t* c, xcb_atom_t atom) {
    static const xcb_atom_t supportedAtom = internAtom(c, "_NET_SUPPORTED");
    Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        c, xcb_get_property(c, 0, rootWindow(c), supportedAtom, XCB_ATOM_ATOM, 0, 4096), nullptr));
    if (!reply || reply->type != XCB_ATOM_ATOM || reply->format != 32)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const int n = xcb_get_property_value_length(reply.get()) / 4;
    for (int i = 0; i < n; ++i)
        if (atoms[i] == atom)
            return true;
    return false;
}

// The atoms of a window's ATOM-list property (_NET_WM_STATE, _NET_WM_WINDOW_TYPE); empty when unset.
std::vector<xcb_atom_t> readAtoms(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property) {
    Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, XCB_ATOM_ATOM, 0, 1024), nullptr));
    std::vector<xcb_atom_t> atoms;
    if (reply && reply->type == XCB_ATOM_ATOM && reply->format == 32) {
        const auto* v = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
        atoms.assign(v, v + xcb_get_property_value_length(reply.get()) / 4);
    }
    return atoms;
}

// Unmaps a window and tells the window manager, which may have adopted it, that it is withdrawn
// (the synthetic UnmapNotify on the root window that a client sends to withdraw a window).
void withdraw(xcb_connection_t* c, xcb_window_t window) {
    xcb_unmap_window(c, window);
    xcb_unmap_notify_event_t event{};
    event.response_type = XCB_UNMAP_NOTIFY;
    event.event = rootWindow(c);
    event.window = window;
    xcb_send_event(c, 0, rootWindow(c),
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(c);
}

// Asks the window manager to activate a window, as a pager does (source indication 2), at a time
// the X server gave.
void requestActivation(xcb_connection_t* c, xcb_window_t window, xcb_timestamp_t time) {
    static const xcb_atom_t active = internAtom(c, "_NET_ACTIVE_WINDOW");
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = active;
    event.data.data32[0] = 2;
    event.data.data32[1] = time;
    event.data.data32[2] = XCB_WINDOW_NONE;
    xcb_send_event(c, 0, rootWindow(c),
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(c);
}

// The program's watch on the X events of its windows, ahead of the toolkit.
class WindowWatch : public QAbstractNativeEventFilter {
  public:
    std::function<void(WId)> onExtentsChange;
    std::function<bool(WId)> hidden;
    xcb_atom_t atom = XCB_ATOM_NONE;
    xcb_atom_t checkAtom = XCB_ATOM_NONE;
    std::optional<bool> managerHidesUtility; // unknown until asked, and again once the manager changes
    xcb_atom_t timeAtom = XCB_ATOM_NONE;     // touched to learn the X server's time
    xcb_window_t activateWhenTimed = XCB_WINDOW_NONE; // the window activateAgain asked for
    xcb_atom_t activeAtom = XCB_ATOM_NONE;            // _NET_ACTIVE_WINDOW, watched while returnTo is set
    xcb_window_t returnTo = XCB_WINDOW_NONE;          // asked for again if the focus goes to returnMain
    xcb_window_t returnMain = XCB_WINDOW_NONE;
    std::chrono::steady_clock::time_point returnUntil;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        switch (event->response_type & 0x7F) {
        case XCB_PROPERTY_NOTIFY: {
            const auto* property = static_cast<const xcb_property_notify_event_t*>(message);
            if (property->atom == activeAtom && returnTo != XCB_WINDOW_NONE) {
                focusMoved(property->time);
                return false;
            }
            if (property->atom == timeAtom && timeAtom != XCB_ATOM_NONE) {
                if (activateWhenTimed != XCB_WINDOW_NONE)
                    if (xcb_connection_t* c = connection())
                        requestActivation(c, std::exchange(activateWhenTimed, XCB_WINDOW_NONE),
                                          property->time);
                return true; // a property of the program's own, of no concern to the toolkit
            }
            if (onExtentsChange && property->atom == atom)
                onExtentsChange(property->window);
            else if (property->atom == checkAtom)
                managerHidesUtility.reset();
            return false;
        }
        case XCB_MAP_NOTIFY: {
            // Passed on, the map would make the toolkit take the window for mapped, and its next
            // show of the window would not be the show of an unmapped window.
            const auto* map = static_cast<const xcb_map_notify_event_t*>(message);
            if (map->event != map->window || !hidden || !hidden(map->window))
                return false;
            if (xcb_connection_t* c = connection())
                withdraw(c, map->window);
            return true;
        }
        default:
            return false;
        }
    }

    // The window manager changed the active window while a window activateAgain asked for may be
    // refused: the manager gave the focus to the main window after it.
    void focusMoved(xcb_timestamp_t time) {
        xcb_connection_t* c = connection();
        const xcb_window_t window = std::exchange(returnTo, XCB_WINDOW_NONE);
        if (!c || std::chrono::steady_clock::now() > returnUntil)
            return;
        // Until the main window gets it, or the time is up: the manager may first give the
        // focus to the window asked for, or to none, and only then to the main window.
        if (activeWindow() == returnMain)
            requestActivation(c, window, time);
        else
            returnTo = window;
    }
};

WindowWatch* windowWatch(xcb_connection_t* c) {
    static WindowWatch* filter = nullptr; // lives as long as the application
    if (!filter) {
        filter = new WindowWatch;
        filter->atom = frameExtentsAtom(c);
        filter->checkAtom = internAtom(c, "_NET_SUPPORTING_WM_CHECK");
        QCoreApplication::instance()->installNativeEventFilter(filter);
    }
    return filter;
}

} // namespace

bool available() {
    return connection() != nullptr;
}

std::optional<QMargins> read(WId window) {
    xcb_connection_t* c = connection();
    if (!c || !window)
        return std::nullopt;
    Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c,
                               xcb_get_property(c, 0, static_cast<xcb_window_t>(window), frameExtentsAtom(c),
                                                XCB_ATOM_CARDINAL, 0, 4),
                               nullptr));
    if (!reply || reply->type != XCB_ATOM_CARDINAL || reply->format != 32 ||
        xcb_get_property_value_length(reply.get()) != 16)
        return std::nullopt;
    // left, right, top, bottom
    const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    return QMargins(static_cast<int>(v[0]), static_cast<int>(v[2]), static_cast<int>(v[1]),
                    static_cast<int>(v[3]));
}

bool offersFrameRequest() {
    xcb_connection_t* c = connection();
    if (!c)
        return false;
    static const xcb_atom_t requestAtom = internAtom(c, "_NET_REQUEST_FRAME_EXTENTS");
    return requestAtom != XCB_ATOM_NONE && supported(c, requestAtom);
}

bool ask(WId window) {
    xcb_connection_t* c = connection();
    if (!c || !window || !offersFrameRequest())
        return false;
    static const xcb_atom_t requestAtom = internAtom(c, "_NET_REQUEST_FRAME_EXTENTS");
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = static_cast<xcb_window_t>(window);
    event.type = requestAtom;
    xcb_send_event(c, 0, rootWindow(c),
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(c);
    return true;
}

std::optional<QMargins> request(WId window, int timeoutMs) {
    if (!ask(window))
        return read(window);
    // The manager answers by setting the property; each read is a round trip to the server.
    // A new popup waits here before it is mapped, on the path from the pointer's arrival to
    // its first frame: reads a quarter of a millisecond apart see the answer soon after the
    // manager has set it, where reads 2 ms apart added up to 2 ms to every wait.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (auto m = read(window))
            return m;
        if (std::chrono::steady_clock::now() >= end)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::microseconds(250));
    }
}

void watch(std::function<void(WId)> onChange) {
    if (xcb_connection_t* c = connection())
        windowWatch(c)->onExtentsChange = std::move(onChange);
}

void keepWithdrawn(std::function<bool(WId)> hidden) {
    if (xcb_connection_t* c = connection())
        windowWatch(c)->hidden = std::move(hidden);
}

WId topLevelAt(QPoint rootPos) {
    xcb_connection_t* c = connection();
    if (!c)
        return 0;
    Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, rootWindow(c)), nullptr));
    if (!tree)
        return 0;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    const int n = xcb_query_tree_children_length(tree.get());
    // All questions are sent before the first answer is read: one round trip, not one per window.
    std::vector<xcb_get_window_attributes_cookie_t> attributes(static_cast<size_t>(n));
    std::vector<xcb_get_geometry_cookie_t> geometries(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        attributes[static_cast<size_t>(i)] = xcb_get_window_attributes(c, children[i]);
        geometries[static_cast<size_t>(i)] = xcb_get_geometry(c, children[i]);
    }
    WId found = 0;
    // The tree lists the children bottom to top; every reply is read, also after the answer.
    for (int i = n - 1; i >= 0; --i) {
        Reply<xcb_get_window_attributes_reply_t> a(
            xcb_get_window_attributes_reply(c, attributes[static_cast<size_t>(i)], nullptr));
        Reply<xcb_get_geometry_reply_t> g(
            xcb_get_geometry_reply(c, geometries[static_cast<size_t>(i)], nullptr));
        if (found || !a || !g || a->map_state != XCB_MAP_STATE_VIEWABLE ||
            a->_class == XCB_WINDOW_CLASS_INPUT_ONLY)
            continue;
        const int border = 2 * g->border_width;
        if (QRect(g->x, g->y, g->width + border, g->height + border).contains(rootPos))
            found = children[i];
    }
    return found;
}

WId topLevelOf(WId window) {
    xcb_connection_t* c = connection();
    if (!c || !window)
        return 0;
    const xcb_window_t root = rootWindow(c);
    auto w = static_cast<xcb_window_t>(window);
    for (int depth = 0; depth < 16; ++depth) {
        Reply<xcb_query_tree_reply_t> reply(xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr));
        if (!reply)
            return 0;
        if (reply->parent == root || reply->parent == XCB_WINDOW_NONE)
            return w;
        w = reply->parent;
    }
    return 0;
}

std::optional<QPoint> screenPosition(WId window) {
    xcb_connection_t* c = connection();
    if (!c || !window)
        return std::nullopt;
    Reply<xcb_translate_coordinates_reply_t> reply(xcb_translate_coordinates_reply(
        c, xcb_translate_coordinates(c, static_cast<xcb_window_t>(window), rootWindow(c), 0, 0), nullptr));
    if (!reply)
        return std::nullopt;
    return QPoint(reply->dst_x, reply->dst_y);
}

void moveTo(WId window, QPoint rootPos) {
    xcb_connection_t* c = connection();
    if (!c || !window)
        return;
    const uint32_t values[] = {static_cast<uint32_t>(rootPos.x()), static_cast<uint32_t>(rootPos.y())};
    xcb_configure_window(c, static_cast<xcb_window_t>(window), XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y,
                         values);
    xcb_flush(c);
}

void skipTaskbarAndPager(WId window) {
    xcb_connection_t* c = connection();
    if (!c || !window)
        return;
    static const xcb_atom_t state = internAtom(c, "_NET_WM_STATE");
    static const xcb_atom_t skip[] = {internAtom(c, "_NET_WM_STATE_SKIP_TASKBAR"),
                                      internAtom(c, "_NET_WM_STATE_SKIP_PAGER")};
    if (state == XCB_ATOM_NONE || skip[0] == XCB_ATOM_NONE || skip[1] == XCB_ATOM_NONE)
        return;
    // Written without reading what is there: a popup is shown on every hover, and a read is a
    // round trip to the X server before the window can be mapped.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window), state, XCB_ATOM_ATOM, 32,
                        2, skip);
    xcb_flush(c);
}

bool hidesUtilityWindowsOfInactiveApps() {
    xcb_connection_t* c = connection();
    if (!c)
        return false;
    WindowWatch* filter = windowWatch(c);
    if (filter->managerHidesUtility)
        return *filter->managerHidesUtility;
    // The manager names itself on its check window (_NET_SUPPORTING_WM_CHECK on the root).
    static const xcb_atom_t nameAtom = internAtom(c, "_NET_WM_NAME");
    static const xcb_atom_t utf8 = internAtom(c, "UTF8_STRING");
    bool hides = false;
    Reply<xcb_get_property_reply_t> check(xcb_get_property_reply(
        c, xcb_get_property(c, 0, rootWindow(c), filter->checkAtom, XCB_ATOM_WINDOW, 0, 1), nullptr));
    if (check && check->type == XCB_ATOM_WINDOW && xcb_get_property_value_length(check.get()) == 4) {
        const xcb_window_t wm = *static_cast<const xcb_window_t*>(xcb_get_property_value(check.get()));
        Reply<xcb_get_property_reply_t> name(
            xcb_get_property_reply(c, xcb_get_property(c, 0, wm, nameAtom, utf8, 0, 64), nullptr));
        if (name)
            hides = QByteArray(static_cast<const char*>(xcb_get_property_value(name.get())),
                               xcb_get_property_value_length(name.get())) == "KWin";
    }
    filter->managerHidesUtility = hides;
    return hides;
}

WId activeWindow() {
    xcb_connection_t* c = connection();
    if (!c)
        return 0;
    static const xcb_atom_t active = internAtom(c, "_NET_ACTIVE_WINDOW");
    Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        c, xcb_get_property(c, 0, rootWindow(c), active, XCB_ATOM_WINDOW, 0, 1), nullptr));
    if (!reply || reply->type != XCB_ATOM_WINDOW || xcb_get_property_value_length(reply.get()) != 4)
        return 0;
    return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
}

void activateAgain(WId own, WId window, WId mainWindow) {
    xcb_connection_t* c = connection();
    if (!c || !own || !window)
        return;
    WindowWatch* filter = windowWatch(c);
    if (filter->timeAtom == XCB_ATOM_NONE) {
        filter->timeAtom = internAtom(c, "_MORVEX_SERVER_TIME");
        filter->activeAtom = internAtom(c, "_NET_ACTIVE_WINDOW");
    }
    filter->activateWhenTimed = static_cast<xcb_window_t>(window);
    filter->returnTo = static_cast<xcb_window_t>(window);
    filter->returnMain = static_cast<xcb_window_t>(mainWindow);
    filter->returnUntil = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    // Appending nothing changes nothing, but the X server reports the change with its time.
    xcb_change_property(c, XCB_PROP_MODE_APPEND, static_cast<xcb_window_t>(own), filter->timeAtom,
                        XCB_ATOM_CARDINAL, 32, 0, nullptr);
    xcb_flush(c);
}

void announceAsDialog(WId window, bool dialog) {
    xcb_connection_t* c = connection();
    if (!c || !window)
        return;
    static const xcb_atom_t type = internAtom(c, "_NET_WM_WINDOW_TYPE");
    static const xcb_atom_t dialogType = internAtom(c, "_NET_WM_WINDOW_TYPE_DIALOG");
    if (type == XCB_ATOM_NONE || dialogType == XCB_ATOM_NONE)
        return;
    const auto w = static_cast<xcb_window_t>(window);
    std::vector<xcb_atom_t> atoms = readAtoms(c, w, type);
    const bool first = !atoms.empty() && atoms.front() == dialogType;
    if (dialog == first && (dialog || std::find(atoms.begin(), atoms.end(), dialogType) == atoms.end()))
        return;
    atoms.erase(std::remove(atoms.begin(), atoms.end(), dialogType), atoms.end());
    if (dialog)
        atoms.insert(atoms.begin(), dialogType);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, type, XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(atoms.size()), atoms.data());
    xcb_flush(c);
}

void setTransientFor(WId window, WId parent) {
    xcb_connection_t* c = connection();
    if (!c || !window || !parent)
        return;
    const auto p = static_cast<xcb_window_t>(parent);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window),
                        XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &p);
    xcb_flush(c);
}

#else

bool available() {
    return false;
}
std::optional<QMargins> read(WId) {
    return std::nullopt;
}
std::optional<QMargins> request(WId, int) {
    return std::nullopt;
}
bool ask(WId) {
    return false;
}
bool offersFrameRequest() {
    return false;
}
void watch(std::function<void(WId)>) {}
void keepWithdrawn(std::function<bool(WId)>) {}
WId topLevelAt(QPoint) {
    return 0;
}
WId topLevelOf(WId) {
    return 0;
}
std::optional<QPoint> screenPosition(WId) {
    return std::nullopt;
}
void moveTo(WId, QPoint) {}
void skipTaskbarAndPager(WId) {}
bool hidesUtilityWindowsOfInactiveApps() {
    return false;
}
WId activeWindow() {
    return 0;
}
void activateAgain(WId, WId, WId) {}
void announceAsDialog(WId, bool) {}
void setTransientFor(WId, WId) {}

#endif

} // namespace X11WindowManager
