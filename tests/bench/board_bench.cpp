// The real main window, driven from inside: the one-time shading of the highlight circles,
// the cost of one hover (the group lit, its popup shown again, everything repainted), the
// first hover of every circle, the 99th percentile over those and the hover cycles, and
// memory over many hover cycles. Run under a display (run.sh gives it Xvfb and openbox) or
// offscreen. Prints "key value" lines.
//
// Highlights are found as the board image's child controls whose class is "TBoardHighlight",
// so this program needs nothing of that class but its name; without any it says so.
#include "app/MainForm.h"
#include "components/board/BoardImage.h"
#include "platform/core/Application.h"
#include "platform/core/Form.h"
#include "platform/core/GuardedApplication.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <malloc.h>
#include <vector>

namespace {

// Notes which widgets received a paint event since the last reset.
class PaintWatch : public QObject {
  public:
    QSet<QObject*> painted;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            painted.insert(watched);
        return false;
    }
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0
                     : v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

long statusKiB(const char* key) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(static_cast<int>(qstrlen(key))).trimmed().split(' ').first().toLong();
    return -1;
}

// CPU time of this thread in milliseconds: the program's own work, which waiting for a busy
// machine or for the X server does not inflate.
double threadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

long heapInUseKiB() {
    return static_cast<long>(mallinfo2().uordblks / 1024);
}

TForm* visiblePopup(const TForm* mainForm) {
    for (TForm* f : Application::instance().forms())
        if (f != mainForm && f->isVisible())
            return f;
    return nullptr;
}

} // namespace

int main(int argc, char** argv) {
    const int cycles = argc > 1 ? std::atoi(argv[1]) : 1000;
    GuardedApplication app(argc, argv);
    Application& application = Application::instance();
    TMainForm form;
    TBoardImage* board = form.BoardImage1;

    std::vector<Control*> highlights;
    for (int i = 0; i < board->ControlCount(); ++i)
        if (board->Controls(i)->ClassName() == QLatin1String("TBoardHighlight"))
            highlights.push_back(board->Controls(i));
    std::printf("highlights %zu\n", highlights.size());

    // The window is shown and painted with the circles hidden, so that the first paint that
    // includes them measures their one-time shading and nothing else.
    for (Control* h : highlights)
        h->SetVisible(false);
    form.showMaximizedOverWorkArea();
    if (!QTest::qWaitForWindowExposed(&form, 10000)) {
        std::printf("error the main window was never exposed\n");
        return 1;
    }
    QTest::qWait(300);
    if (highlights.empty()) {
        std::printf(
            "note no highlight circles in this build: shading, hover and hover memory not measured\n");
        return 0;
    }

    QElapsedTimer timer;
    timer.start();
    double cpu0 = threadCpuMs();
    for (Control* h : highlights)
        h->SetVisible(true);
    board->repaint();
    const double firstPaint = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    const double firstPaintCpu = threadCpuMs() - cpu0;
    std::vector<double> plain;
    std::vector<double> plainCpu;
    for (int i = 0; i < 21; ++i) {
        timer.restart();
        cpu0 = threadCpuMs();
        board->repaint();
        plain.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        plainCpu.push_back(threadCpuMs() - cpu0);
    }
    std::printf("paint_with_first_shading_ms %.3f\n", firstPaint);
    std::printf("paint_later_median_ms %.3f\n", median(plain));
    std::printf("shading_ms %.3f\n", firstPaint - median(plain));
    std::printf("shading_cpu_ms %.3f\n", firstPaintCpu - median(plainCpu));

    PaintWatch watch;
    app.installEventFilter(&watch);
    const QPoint away = board->mapToGlobal(QPoint(300, 330)); // photograph, clear of every circle
    auto moveTo = [&](QPoint global) {
        application.setCursorPosOverride(global);
        application.mouse().trackMouseAt(global);
    };
    auto ringPixel = [&](Control* h) {
        const QPoint p(h->Left() + h->Width() / 2 + (h->Width() - 1) * 7 / 16, h->Top() + h->Height() / 2);
        return board->surface(QRect(p, QSize(1, 1))).pixel(0, 0);
    };
    // Between checks the bench sleeps until events arrive, as the program's own event loop
    // does. Spinning instead would keep one of this machine's two cores busy while the X
    // server and the window manager, which map and frame the popup, share the other. The
    // timer only bounds a wait that no event ends.
    QTimer wake;
    wake.start(20);
    auto waitForEvents = [] { QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents); };
    // One hover: onto the circle, until the popup and the board have painted; then away,
    // until the board has painted again. Returns false when nothing lit or no popup showed.
    bool ok = true;
    double enterCpuMs = 0;
    auto hover = [&](Control* h, double& enterMs, double& leaveMs) {
        const QRgb idle = ringPixel(h);
        watch.painted.clear();
        timer.restart();
        const double cpuStart = threadCpuMs();
        moveTo(board->mapToGlobal(QPoint(h->Left() + h->Width() / 2, h->Top() + h->Height() / 2)));
        TForm* popup = nullptr;
        while (timer.elapsed() < 2000) {
            waitForEvents();
            popup = popup ? popup : visiblePopup(&form);
            if (watch.painted.contains(board) && popup && watch.painted.contains(popup))
                break;
        }
        enterMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        enterCpuMs = threadCpuMs() - cpuStart;
        if (!popup || ringPixel(h) == idle) {
            if (ok)
                std::printf("failed_hover %s: %s\n", qPrintable(h->Name()),
                            !popup ? "no popup shown" : "its circle not lit");
            ok = false;
        }
        watch.painted.clear();
        timer.restart();
        moveTo(away);
        while (timer.elapsed() < 2000 && !(watch.painted.contains(board) && !visiblePopup(&form)))
            waitForEvents();
        leaveMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        if (visiblePopup(&form) || ringPixel(h) != idle) {
            if (ok)
                std::printf("failed_leave %s: %s\n", qPrintable(h->Name()),
                            visiblePopup(&form) ? "its popup still shown" : "its circle still lit");
            ok = false;
        }
    };

    // The first hover of every circle builds its group's popup and shades its glow and lit
    // images: these hovers count among the ones the 99th percentile is taken over.
    double enter = 0, leave = 0;
    std::vector<double> firsts;
    for (Control* h : highlights) {
        hover(h, enter, leave);
        firsts.push_back(enter);
    }
    Control* first = highlights.front();
    std::printf("hover_first_ms %.3f\n", firsts.front());
    std::printf("hover_first_max_ms %.3f\n", percentile(firsts, 1.0));
    std::vector<double> enters, leaves, enterCpus;
    for (int i = 0; i < 60; ++i) {
        hover(first, enter, leave);
        enters.push_back(enter);
        leaves.push_back(leave);
        enterCpus.push_back(enterCpuMs);
    }
    std::printf("hover_median_ms %.3f\n", median(enters));
    std::printf("hover_p90_ms %.3f\n", percentile(enters, 0.9));
    std::printf("hover_max_ms %.3f\n", percentile(enters, 1.0));
    std::printf("leave_median_ms %.3f\n", median(leaves));
    std::printf("hover_cpu_median_ms %.3f\n", median(enterCpus));

    // Memory over hover cycles: every circle once to build every popup, a warm-up round,
    // then the cycles, circle after circle.
    for (int round = 0; round < 3; ++round)
        for (Control* h : highlights)
            hover(h, enter, leave);
    std::vector<double> all = firsts;
    all.reserve(firsts.size() + static_cast<size_t>(std::max(cycles, 0)));
    malloc_trim(0);
    const long rssBefore = statusKiB("VmRSS:");
    const long heapBefore = heapInUseKiB();
    for (int i = 0; i < cycles; ++i) {
        hover(highlights[static_cast<size_t>(i) % highlights.size()], enter, leave);
        all.push_back(enter);
    }
    malloc_trim(0);
    std::printf("hover_all_count %zu\n", all.size());
    std::printf("hover_all_p99_ms %.3f\n", percentile(all, 0.99));
    std::printf("hover_all_max_ms %.3f\n", percentile(all, 1.0));
    std::printf("hover_cycles %d\n", cycles);
    std::printf("rss_before_kib %ld\n", rssBefore);
    std::printf("rss_after_kib %ld\n", statusKiB("VmRSS:"));
    std::printf("heap_before_kib %ld\n", heapBefore);
    std::printf("heap_after_kib %ld\n", heapInUseKiB());
    std::printf("peak_rss_kib %ld\n", statusKiB("VmHWM:"));
    std::printf("hover_checks %s\n",
                ok ? "ok" : "FAILED: a hover did not light its circle or show its popup");
    return ok ? 0 : 1;
}
