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
//
// The program gets stdout on /dev/null; it is ended with SIGTERM once measured, and the probe
// waits until its pixels are gone so that the next run starts from an empty screen.
#include "components/jpeg/JpegDecoder.h"

#include <QFile>
#include <QImage>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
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

// Whether the photograph's clear strips are on the screen with its top-left corner at (x, y).
bool photoAt(RootGrabber& screen, const QImage& photo, int x, int y) {
    for (int row : kRows) {
        ImagePtr img = screen.grab(x, y + row, photo.width(), 1);
        if (!img)
            return false;
        for (int i = 0; i < photo.width(); ++i)
            if ((XGetPixel(img.get(), i, 0) & 0xFFFFFF) != rgbOf(photo, i, row))
                return false;
    }
    for (int column : kColumns) {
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
bool locate(RootGrabber& screen, const QImage& photo, int& foundX, int& foundY) {
    ImagePtr img = screen.grab(0, 0, screen.width(), screen.height());
    if (!img)
        return false;
    const int row = kRows[0];
    for (int y = 0; y + photo.height() <= screen.height(); ++y) {
        for (int x = 0; x + photo.width() <= screen.width(); ++x) {
            bool match = true;
            for (int i = 0; i < photo.width() && match; i += 7)
                match = (XGetPixel(img.get(), x + i, y + row) & 0xFFFFFF) == rgbOf(photo, i, row);
            if (match && photoAt(screen, photo, x, y)) {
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
    double elapsed = -1;
    while (msSince(t0) < 30000) {
        if (shown()) {
            elapsed = msSince(t0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    endChild(pid);
    return elapsed;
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

int waitGone(RootGrabber& screen, const QImage& photo, int x, int y) {
    const auto t0 = Clock::now();
    while (photoAt(screen, photo, x, y)) {
        if (msSince(t0) > 10000) {
            std::fprintf(stderr,
                         "bench_screen_probe: the photograph stays on screen after the program ended\n");
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return 0;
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
        const QImage photo = loadPhoto(argv[2]);
        const pid_t pid = spawn(argv + 3);
        const auto t0 = Clock::now();
        int x = 0, y = 0;
        bool found = false;
        while (!found && msSince(t0) < 30000) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10)); // before any later window covers it
            found = locate(screen, photo, x, y);
        }
        endChild(pid);
        if (!found) {
            std::fprintf(stderr, "bench_screen_probe: the photograph never appeared\n");
            return 1;
        }
        std::printf("%d %d\n", x, y);
        return waitGone(screen, photo, x, y);
    }
    if (mode == "time" && argc > 5) {
        const int x = std::atoi(argv[2]);
        const int y = std::atoi(argv[3]);
        const QImage photo = loadPhoto(argv[4]);
        if (photoAt(screen, photo, x, y)) {
            std::fprintf(stderr, "bench_screen_probe: the photograph is on screen before the start\n");
            return 1;
        }
        const double elapsed = timeUntil(argv + 5, [&] { return photoAt(screen, photo, x, y); });
        if (elapsed < 0) {
            std::fprintf(stderr, "bench_screen_probe: the photograph did not appear within 30 s\n");
            return 1;
        }
        std::printf("%.1f\n", elapsed);
        return waitGone(screen, photo, x, y);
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
        const auto gone = Clock::now();
        while (imageAt(screen, ref, x, y) && msSince(gone) < 10000)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return 0;
    }
    std::fprintf(stderr,
                 "usage: bench_screen_probe locate PHOTO PROGRAM... | time X Y PHOTO PROGRAM... | "
                 "exec N PROGRAM... | capture FILE TITLE PROGRAM... | time-image X Y FILE PROGRAM...\n");
    return 2;
}
