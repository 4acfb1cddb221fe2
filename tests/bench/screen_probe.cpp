// Times a program from its start to the board photograph on the X screen, by polling the
// screen itself: the photograph counts as shown when strips of it that no highlight circle
// covers (three full rows and two full columns, also clear of the help window that opens over
// the board later) match the decoded JPEG pixel for pixel.
//
//   bench_screen_probe locate PHOTO PROGRAM...        prints "x y", where the photograph appears
//   bench_screen_probe time X Y PHOTO PROGRAM...      prints the milliseconds until it is at (x, y)
//   bench_screen_probe exec N PROGRAM...               prints "wall_ms cpu_ms" of N plain runs (cpu:
//                                                      the child's user and system time)
//   bench_screen_probe capture FILE TITLE PROGRAM...   waits for the program's window TITLE to be
//                                                      shown and to stay unchanged for a second,
//                                                      saves its client area to FILE (PNG) and
//                                                      prints "x y", where it is on the screen
//   bench_screen_probe time-image X Y FILE PROGRAM...  prints the milliseconds until the screen at
//                                                      (x, y) shows FILE pixel for pixel
//   bench_screen_probe find SCALE PHOTO                waits until the photograph, drawn SCALE times
//                                                      its size, is on screen; prints "x y"
// locate and time look for the photograph drawn PROBE_SCALE times its size (default 1); with
// PROBE_DRAWN=1 (find too) PHOTO is the picture as drawn, such as the larger rendering a
// program shows one for one at scale 2.
//   bench_screen_probe hover-calibrate DIR HX HY AX AY RX RY RW RH
//                                                      with a program already on screen: moves the
//                                                      pointer from (AX, AY) onto (HX, HY) and keeps
//                                                      in DIR what the ring's rectangle RX RY RW RH
//                                                      and the window that opened show before and
//                                                      after; prints that window's "x y w h"
//   bench_screen_probe hover DIR N                     N hovers as calibrated in DIR: prints, one a
//                                                      line, the milliseconds from the pointer's move
//                                                      until the ring and the window are on screen
//
// A hover counts as shown when the middle rows of the ring's rectangle have changed (at least
// half as many of their pixels as differ once settled) and three full rows of the window that
// opens (at a quarter, half and three quarters of its height) show what they showed once
// settled, pixel for pixel (at most two pixels away from where they were, all rows alike).
// The probe's own pointer moves are warps of the X server's pointer.
//
// The program gets stdout on /dev/null; it is ended with SIGTERM once measured, and the probe
// waits until its pixels are gone so that the next run starts from an empty screen.
#include "components/jpeg/JpegDecoder.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTextStream>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <set>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// Every wait of the probe: checks `done` every `period` (half a millisecond where the moment is
// measured) until it holds, at most `limitMs`; whether it held.
template <class Done>
bool pollUntil(double limitMs, Done done, std::chrono::microseconds period = std::chrono::microseconds(500)) {
    const auto t0 = Clock::now();
    while (!done()) {
        if (msSince(t0) > limitMs)
            return false;
        std::this_thread::sleep_for(period);
    }
    return true;
}

// Photograph rows and columns that stay clear of every highlight rectangle of the layout and
// of the help window, which opens by itself over the middle of the board shortly after start-up.
constexpr int kRows[] = {420, 435, 450};
constexpr int kColumns[] = {20, 598};

struct DisplayCloser {
    void operator()(Display* d) const { XCloseDisplay(d); }
};
struct ImageDestroyer {
    void operator()(XImage* i) const { XDestroyImage(i); }
};
using ImagePtr = std::unique_ptr<XImage, ImageDestroyer>;

class RootGrabber {
  public:
    RootGrabber() : display_(XOpenDisplay(nullptr)) {
        if (!display_) {
            std::fprintf(stderr, "bench_screen_probe: no X display\n");
            std::exit(2);
        }
        root_ = DefaultRootWindow(display_.get());
        width_ = DisplayWidth(display_.get(), DefaultScreen(display_.get()));
        height_ = DisplayHeight(display_.get(), DefaultScreen(display_.get()));
    }
    int width() const { return width_; }
    int height() const { return height_; }
    ImagePtr grab(int x, int y, int w, int h) {
        if (x < 0 || y < 0 || x + w > width_ || y + h > height_)
            return nullptr;
        return ImagePtr(XGetImage(display_.get(), root_, x, y, static_cast<unsigned>(w),
                                  static_cast<unsigned>(h), AllPlanes, ZPixmap));
    }

  private:
    std::unique_ptr<Display, DisplayCloser> display_;
    Window root_ = 0;

  public:
    Display* display() const { return display_.get(); }

  private:
    int width_ = 0;
    int height_ = 0;
};

unsigned long rgbOf(const QImage& photo, int x, int y) {
    return reinterpret_cast<const quint32*>(photo.constScanLine(y))[x] & 0xFFFFFFu;
}

// Whether the photograph's clear strips are on the screen with its top-left corner at (x, y);
// `photo` may be the photograph drawn `scale` times its size.
bool photoAt(RootGrabber& screen, const QImage& photo, int x, int y, int scale = 1) {
    for (int row : kRows) {
        row *= scale;
        ImagePtr img = screen.grab(x, y + row, photo.width(), 1);
        if (!img)
            return false;
        for (int i = 0; i < photo.width(); ++i)
            if ((XGetPixel(img.get(), i, 0) & 0xFFFFFF) != rgbOf(photo, i, row))
                return false;
    }
    for (int column : kColumns) {
        column *= scale;
        ImagePtr img = screen.grab(x + column, y, 1, photo.height());
        if (!img)
            return false;
        for (int j = 0; j < photo.height(); ++j)
            if ((XGetPixel(img.get(), 0, j) & 0xFFFFFF) != rgbOf(photo, column, j))
                return false;
    }
    return true;
}

// Searches the whole screen for the photograph: one full-screen grab, a match of the first
// clear row, then the full strip check.
bool locate(RootGrabber& screen, const QImage& photo, int& foundX, int& foundY, int scale = 1) {
    ImagePtr img = screen.grab(0, 0, screen.width(), screen.height());
    if (!img)
        return false;
    const int row = kRows[0] * scale;
    for (int y = 0; y + photo.height() <= screen.height(); ++y) {
        for (int x = 0; x + photo.width() <= screen.width(); ++x) {
            bool match = true;
            for (int i = 0; i < photo.width() && match; i += 7)
                match = (XGetPixel(img.get(), x + i, y + row) & 0xFFFFFF) == rgbOf(photo, i, row);
            if (match && photoAt(screen, photo, x, y, scale)) {
                foundX = x;
                foundY = y;
                return true;
            }
        }
    }
    return false;
}

// Every pixel of the screen rectangle at (x, y) equals the reference. A few rows and columns
// are compared first, so that a screen still far from the reference costs little to poll.
bool imageAt(RootGrabber& screen, const QImage& ref, int x, int y) {
    const int w = ref.width(), h = ref.height();
    for (int row : {h / 4, h / 2, 3 * h / 4}) {
        ImagePtr img = screen.grab(x, y + row, w, 1);
        if (!img)
            return false;
        for (int i = 0; i < w; ++i)
            if ((XGetPixel(img.get(), i, 0) & 0xFFFFFF) != rgbOf(ref, i, row))
                return false;
    }
    for (int column : {w / 4, w / 2, 3 * w / 4}) {
        ImagePtr img = screen.grab(x + column, y, 1, h);
        if (!img)
            return false;
        for (int j = 0; j < h; ++j)
            if ((XGetPixel(img.get(), 0, j) & 0xFFFFFF) != rgbOf(ref, column, j))
                return false;
    }
    ImagePtr img = screen.grab(x, y, w, h);
    if (!img)
        return false;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            if ((XGetPixel(img.get(), i, j) & 0xFFFFFF) != rgbOf(ref, i, j))
                return false;
    return true;
}

// The screen rectangle as an RGB32 image (fourth byte 0xFF).
QImage grabImage(RootGrabber& screen, const QRect& r) {
    ImagePtr img = screen.grab(r.x(), r.y(), r.width(), r.height());
    if (!img)
        return QImage();
    QImage out(r.width(), r.height(), QImage::Format_RGB32);
    for (int j = 0; j < r.height(); ++j) {
        auto* line = reinterpret_cast<quint32*>(out.scanLine(j));
        for (int i = 0; i < r.width(); ++i)
            line[i] = 0xFF000000u | (XGetPixel(img.get(), i, j) & 0xFFFFFF);
    }
    return out;
}

// The client area, in root coordinates, of a viewable window named `title` (searched through
// the whole tree: a window manager reparents the program's windows into its frames).
QRect findWindow(Display* display, Window w, const std::string& title) {
    char* name = nullptr;
    if (XFetchName(display, w, &name) && name) {
        const bool match = title == name;
        XFree(name);
        XWindowAttributes attributes{};
        if (match && XGetWindowAttributes(display, w, &attributes) && attributes.map_state == IsViewable) {
            int x = 0, y = 0;
            Window child = 0;
            XTranslateCoordinates(display, w, DefaultRootWindow(display), 0, 0, &x, &y, &child);
            return QRect(x, y, attributes.width, attributes.height);
        }
    }
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, w, &root, &parent, &children, &count))
        return QRect();
    QRect found;
    for (unsigned i = 0; i < count && found.isNull(); ++i)
        found = findWindow(display, children[i], title);
    if (children)
        XFree(children);
    return found;
}

pid_t spawn(char** argv) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        std::fprintf(stderr, "bench_screen_probe: cannot start %s: %s\n", argv[0], std::strerror(rc));
        std::exit(2);
    }
    return pid;
}

void endChild(pid_t pid) {
    kill(pid, SIGTERM);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
}

// Starts the program and polls every half millisecond until `shown` holds; ends the program and
// returns the milliseconds from the start, or -1 when it was not shown within 30 s.
template <class Shown> double timeUntil(char** program, Shown shown) {
    const auto t0 = Clock::now();
    const pid_t pid = spawn(program);
    const double elapsed = pollUntil(30000, shown) ? msSince(t0) : -1;
    endChild(pid);
    return elapsed;
}

QImage loadPhoto(const char* path);

// The photograph as it must appear on the screen, and the scale it is drawn at (PROBE_SCALE,
// default 1): the JPEG at PATH with each pixel repeated scale times each way, as the toolkit
// draws a picture on a screen scaled by a whole factor, or (PROBE_DRAWN=1) the JPEG itself,
// already of the drawn size: the larger rendering a program draws one for one at that scale.
QImage drawnPhoto(const char* path, int& scale) {
    scale = std::max(1, qEnvironmentVariableIntValue("PROBE_SCALE"));
    const QImage photo = loadPhoto(path);
    if (scale == 1 || qEnvironmentVariableIntValue("PROBE_DRAWN") == 1)
        return photo;
    return photo.scaled(photo.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

QImage loadPhoto(const char* path) {
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "bench_screen_probe: cannot read %s\n", path);
        std::exit(2);
    }
    QImage photo = decodeJpeg(file.readAll());
    if (photo.isNull()) {
        std::fprintf(stderr, "bench_screen_probe: cannot decode %s\n", path);
        std::exit(2);
    }
    return photo;
}

int waitGone(RootGrabber& screen, const QImage& photo, int x, int y, int scale = 1) {
    if (!pollUntil(
            10000, [&] { return !photoAt(screen, photo, x, y, scale); }, std::chrono::milliseconds(5))) {
        std::fprintf(stderr, "bench_screen_probe: the photograph stays on screen after the program ended\n");
        return 1;
    }
    return 0;
}

// --- hover ---------------------------------------------------------------------------------

void warpPointer(RootGrabber& screen, int x, int y) {
    XWarpPointer(screen.display(), None, DefaultRootWindow(screen.display()), 0, 0, 0, 0, x, y);
    XFlush(screen.display());
}

// Every viewable window with a name, through the whole tree, with its rectangle on the root.
void namedWindows(Display* display, Window w, std::vector<std::pair<Window, QRect>>& out) {
    char* name = nullptr;
    if (XFetchName(display, w, &name) && name) {
        XFree(name);
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display, w, &attributes) && attributes.map_state == IsViewable) {
            int x = 0, y = 0;
            Window child = 0;
            XTranslateCoordinates(display, w, DefaultRootWindow(display), 0, 0, &x, &y, &child);
            out.emplace_back(w, QRect(x, y, attributes.width, attributes.height));
        }
    }
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, w, &root, &parent, &children, &count))
        return;
    for (unsigned i = 0; i < count; ++i)
        namedWindows(display, children[i], out);
    if (children)
        XFree(children);
}

std::vector<std::pair<Window, QRect>> namedWindows(RootGrabber& screen) {
    std::vector<std::pair<Window, QRect>> out;
    namedWindows(screen.display(), DefaultRootWindow(screen.display()), out);
    return out;
}

// What one hover is compared against: the ring's middle rows and the opened window's rows, each
// as the screen showed them with the pointer away and once the hover had settled.
struct HoverReference {
    QPoint hover, away;
    QRect ring, popup;
    QImage ringAway, ringShown, popupAway, popupShown;

    QList<QRect> ringRows() const { return {QRect(ring.x(), ring.center().y() - 1, ring.width(), 3)}; }
    QList<QRect> popupRows() const {
        QList<QRect> rows;
        for (int y : {popup.height() / 4, popup.height() / 2, 3 * popup.height() / 4})
            rows.append(QRect(popup.x(), popup.y() + y, popup.width(), 1));
        return rows;
    }

    bool save(const QString& dir) const {
        QFile file(dir + QStringLiteral("/hover.txt"));
        if (!file.open(QIODevice::WriteOnly))
            return false;
        QTextStream(&file) << hover.x() << ' ' << hover.y() << ' ' << away.x() << ' ' << away.y() << ' '
                           << ring.x() << ' ' << ring.y() << ' ' << ring.width() << ' ' << ring.height()
                           << ' ' << popup.x() << ' ' << popup.y() << ' ' << popup.width() << ' '
                           << popup.height() << '\n';
        return ringAway.save(dir + QStringLiteral("/ring-away.png")) &&
               ringShown.save(dir + QStringLiteral("/ring-shown.png")) &&
               popupAway.save(dir + QStringLiteral("/popup-away.png")) &&
               popupShown.save(dir + QStringLiteral("/popup-shown.png"));
    }
    bool load(const QString& dir) {
        QFile file(dir + QStringLiteral("/hover.txt"));
        if (!file.open(QIODevice::ReadOnly))
            return false;
        QTextStream in(&file);
        int v[12] = {};
        for (int& i : v)
            in >> i;
        if (in.status() != QTextStream::Ok)
            return false;
        hover = QPoint(v[0], v[1]);
        away = QPoint(v[2], v[3]);
        ring = QRect(v[4], v[5], v[6], v[7]);
        popup = QRect(v[8], v[9], v[10], v[11]);
        const auto image = [&](const char* name) {
            return QImage(dir + QLatin1Char('/') + QLatin1String(name)).convertToFormat(QImage::Format_RGB32);
        };
        ringAway = image("ring-away.png");
        ringShown = image("ring-shown.png");
        popupAway = image("popup-away.png");
        popupShown = image("popup-shown.png");
        return !ringAway.isNull() && !ringShown.isNull() && !popupAway.isNull() && !popupShown.isNull();
    }
};

// How many pixels of the screen rows differ from the same rows of `ref`, which shows `whole`;
// -1 when the screen could not be read.
int differing(RootGrabber& screen, const QList<QRect>& rows, const QRect& whole, const QImage& ref) {
    int count = 0;
    for (const QRect& r : rows) {
        ImagePtr img = screen.grab(r.x(), r.y(), r.width(), r.height());
        if (!img)
            return -1;
        for (int j = 0; j < r.height(); ++j)
            for (int i = 0; i < r.width(); ++i)
                count += (XGetPixel(img.get(), i, j) & 0xFFFFFF) !=
                         (reinterpret_cast<const quint32*>(
                              ref.constScanLine(r.y() - whole.y() + j))[r.x() - whole.x() + i] &
                          0xFFFFFFu);
    }
    return count;
}

// Whether the screen shows `ref`'s rows somewhere within `slack` pixels of where `ref` was
// taken, all at the same offset: a window shown again may land a device pixel away from its
// first place (a scaled screen rounds the logical position).
bool shownNear(RootGrabber& screen, const QList<QRect>& rows, const QRect& whole, const QImage& ref,
               int slack) {
    std::vector<ImagePtr> grabbed;
    for (const QRect& r : rows) {
        grabbed.push_back(
            screen.grab(r.x() - slack, r.y() - slack, r.width() + 2 * slack, r.height() + 2 * slack));
        if (!grabbed.back())
            return false;
    }
    for (int dy = -slack; dy <= slack; ++dy)
        for (int dx = -slack; dx <= slack; ++dx) {
            bool match = true;
            for (qsizetype k = 0; k < rows.size() && match; ++k) {
                const QRect& r = rows[k];
                for (int j = 0; j < r.height() && match; ++j)
                    for (int i = 0; i < r.width() && match; ++i)
                        match = (XGetPixel(grabbed[k].get(), i + slack + dx, j + slack + dy) & 0xFFFFFF) ==
                                rgbOf(ref, r.x() - whole.x() + i, r.y() - whole.y() + j);
            }
            if (match)
                return true;
        }
    return false;
}

int differingInRef(const QList<QRect>& rows, const QRect& whole, const QImage& a, const QImage& b) {
    int count = 0;
    for (const QRect& r : rows)
        for (int j = r.top(); j <= r.bottom(); ++j)
            for (int i = r.left(); i <= r.right(); ++i)
                count += rgbOf(a, i - whole.x(), j - whole.y()) != rgbOf(b, i - whole.x(), j - whole.y());
    return count;
}

int calibrateHover(RootGrabber& screen, const QString& dir, HoverReference& ref) {
    warpPointer(screen, ref.away.x(), ref.away.y());
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    std::set<Window> before;
    for (const auto& [w, r] : namedWindows(screen))
        before.insert(w);
    ref.ringAway = grabImage(screen, ref.ring);
    warpPointer(screen, ref.hover.x(), ref.hover.y());
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    for (const auto& [w, r] : namedWindows(screen))
        if (!before.count(w) && r.width() * r.height() > ref.popup.width() * ref.popup.height())
            ref.popup = r;
    if (ref.popup.isEmpty()) {
        std::fprintf(stderr, "bench_screen_probe: no window opened on the hover\n");
        return 1;
    }
    if (ref.popup.contains(ref.away)) {
        std::fprintf(stderr, "bench_screen_probe: the window that opened covers the away point\n");
        return 1;
    }
    ref.ringShown = grabImage(screen, ref.ring);
    ref.popupShown = grabImage(screen, ref.popup);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    if (grabImage(screen, ref.popup) != ref.popupShown || grabImage(screen, ref.ring) != ref.ringShown) {
        std::fprintf(stderr, "bench_screen_probe: the hovered screen does not settle\n");
        return 1;
    }
    warpPointer(screen, ref.away.x(), ref.away.y());
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    ref.popupAway = grabImage(screen, ref.popup);
    if (grabImage(screen, ref.ring) != ref.ringAway) {
        std::fprintf(stderr, "bench_screen_probe: the ring does not go back when the pointer leaves\n");
        return 1;
    }
    if (differingInRef(ref.ringRows(), ref.ring, ref.ringAway, ref.ringShown) == 0 ||
        differingInRef(ref.popupRows(), ref.popup, ref.popupAway, ref.popupShown) == 0) {
        std::fprintf(stderr, "bench_screen_probe: the hover changes nothing the probe watches\n");
        return 1;
    }
    if (!ref.save(dir)) {
        std::fprintf(stderr, "bench_screen_probe: cannot write to %s\n", qPrintable(dir));
        return 2;
    }
    std::printf("%d %d %d %d\n", ref.popup.x(), ref.popup.y(), ref.popup.width(), ref.popup.height());
    return 0;
}

int timeHovers(RootGrabber& screen, const HoverReference& ref, int count) {
    const QList<QRect> ringRows = ref.ringRows();
    const QList<QRect> popupRows = ref.popupRows();
    const int ringChange = differingInRef(ringRows, ref.ring, ref.ringAway, ref.ringShown);
    const auto away = [&] {
        return differing(screen, ringRows, ref.ring, ref.ringAway) == 0 &&
               differing(screen, popupRows, ref.popup, ref.popupAway) == 0;
    };
    const auto shown = [&] {
        const int ring = differing(screen, ringRows, ref.ring, ref.ringAway);
        return 2 * ring >= ringChange && shownNear(screen, popupRows, ref.popup, ref.popupShown, 2);
    };
    for (int i = 0; i < count; ++i) {
        warpPointer(screen, ref.away.x(), ref.away.y());
        if (!pollUntil(10000, away)) {
            std::fprintf(stderr, "bench_screen_probe: the hover does not end when the pointer leaves\n");
            return 1;
        }
        // The program is idle with the pointer away before each hover, as between a user's hovers.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const auto t0 = Clock::now();
        warpPointer(screen, ref.hover.x(), ref.hover.y());
        if (!pollUntil(10000, shown)) {
            std::fprintf(stderr, "bench_screen_probe: hover %d did not show the ring and the window\n",
                         i + 1);
            return 1;
        }
        std::printf("%.1f\n", msSince(t0));
        std::fflush(stdout);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    warpPointer(screen, ref.away.x(), ref.away.y());
    return pollUntil(10000, away) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "exec" && argc > 3) {
        const int runs = std::atoi(argv[2]);
        for (int i = 0; i < runs; ++i) {
            const auto t0 = Clock::now();
            const pid_t pid = spawn(argv + 3);
            int status = 0;
            rusage usage{};
            while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {}
            const double wall = msSince(t0);
            const double cpu = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                               (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
            std::printf("%.3f %.3f\n", wall, cpu);
        }
        return 0;
    }
    RootGrabber screen;
    if (mode == "locate" && argc > 3) {
        int scale = 1;
        const QImage photo = drawnPhoto(argv[2], scale);
        const pid_t pid = spawn(argv + 3);
        int x = 0, y = 0;
        // Looked for every 10 ms, to find it before a later window (the help window) covers part of it.
        const bool found = pollUntil(
            30000, [&] { return locate(screen, photo, x, y, scale); }, std::chrono::milliseconds(10));
        endChild(pid);
        if (!found) {
            std::fprintf(stderr, "bench_screen_probe: the photograph never appeared\n");
            return 1;
        }
        std::printf("%d %d\n", x, y);
        return waitGone(screen, photo, x, y, scale);
    }
    if (mode == "time" && argc > 5) {
        const int x = std::atoi(argv[2]);
        const int y = std::atoi(argv[3]);
        int scale = 1;
        const QImage photo = drawnPhoto(argv[4], scale);
        if (photoAt(screen, photo, x, y, scale)) {
            std::fprintf(stderr, "bench_screen_probe: the photograph is on screen before the start\n");
            return 1;
        }
        const double elapsed = timeUntil(argv + 5, [&] { return photoAt(screen, photo, x, y, scale); });
        if (elapsed < 0) {
            std::fprintf(stderr, "bench_screen_probe: the photograph did not appear within 30 s\n");
            return 1;
        }
        std::printf("%.1f\n", elapsed);
        return waitGone(screen, photo, x, y, scale);
    }
    if (mode == "capture" && argc > 4) {
        const pid_t pid = spawn(argv + 4);
        const auto t0 = Clock::now();
        QRect where;
        QImage last;
        auto stableSince = Clock::now();
        while (msSince(t0) < 30000) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            const QRect r = findWindow(screen.display(), DefaultRootWindow(screen.display()), argv[3]);
            if (r.isEmpty()) {
                where = QRect();
                continue;
            }
            const QImage now = grabImage(screen, r);
            if (r != where || now != last) {
                where = r;
                last = now;
                stableSince = Clock::now();
            } else if (msSince(stableSince) > 1000) {
                break;
            }
        }
        endChild(pid);
        if (last.isNull() || msSince(stableSince) <= 1000 ||
            !last.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
            std::fprintf(stderr, "bench_screen_probe: the window \"%s\" did not appear and settle\n",
                         argv[3]);
            return 1;
        }
        std::printf("%d %d\n", where.x(), where.y());
        return 0;
    }
    if (mode == "time-image" && argc > 5) {
        const int x = std::atoi(argv[2]);
        const int y = std::atoi(argv[3]);
        const QImage ref = QImage(QString::fromLocal8Bit(argv[4])).convertToFormat(QImage::Format_RGB32);
        if (ref.isNull()) {
            std::fprintf(stderr, "bench_screen_probe: cannot read %s\n", argv[4]);
            return 2;
        }
        if (imageAt(screen, ref, x, y)) {
            std::fprintf(stderr, "bench_screen_probe: the window is on screen before the start\n");
            return 1;
        }
        const double elapsed = timeUntil(argv + 5, [&] { return imageAt(screen, ref, x, y); });
        if (elapsed < 0) {
            std::fprintf(stderr, "bench_screen_probe: the window did not appear within 30 s\n");
            return 1;
        }
        std::printf("%.1f\n", elapsed);
        pollUntil(
            10000, [&] { return !imageAt(screen, ref, x, y); }, std::chrono::milliseconds(5));
        return 0;
    }
    if (mode == "find" && argc > 3) {
        const int scale = std::max(1, std::atoi(argv[2]));
        const QImage photo = loadPhoto(argv[3]);
        const QImage drawn =
            qEnvironmentVariableIntValue("PROBE_DRAWN") == 1
                ? photo
                : photo.scaled(photo.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        int x = 0, y = 0;
        if (!pollUntil(30000, [&] { return locate(screen, drawn, x, y, scale); })) {
            std::fprintf(stderr, "bench_screen_probe: the photograph is not on screen\n");
            return 1;
        }
        std::printf("%d %d\n", x, y);
        return 0;
    }
    if (mode == "hover-calibrate" && argc > 10) {
        HoverReference ref;
        ref.hover = QPoint(std::atoi(argv[3]), std::atoi(argv[4]));
        ref.away = QPoint(std::atoi(argv[5]), std::atoi(argv[6]));
        ref.ring = QRect(std::atoi(argv[7]), std::atoi(argv[8]), std::atoi(argv[9]), std::atoi(argv[10]));
        QDir().mkpath(QString::fromLocal8Bit(argv[2]));
        return calibrateHover(screen, QString::fromLocal8Bit(argv[2]), ref);
    }
    if (mode == "hover" && argc > 3) {
        HoverReference ref;
        if (!ref.load(QString::fromLocal8Bit(argv[2]))) {
            std::fprintf(stderr, "bench_screen_probe: no hover calibration in %s\n", argv[2]);
            return 2;
        }
        return timeHovers(screen, ref, std::atoi(argv[3]));
    }
    std::fprintf(stderr,
                 "usage: bench_screen_probe locate PHOTO PROGRAM... | time X Y PHOTO PROGRAM... | "
                 "exec N PROGRAM... | capture FILE TITLE PROGRAM... | time-image X Y FILE PROGRAM... | "
                 "find SCALE PHOTO | hover-calibrate DIR HX HY AX AY RX RY RW RH | hover DIR N\n");
    return 2;
}
