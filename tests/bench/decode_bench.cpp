// The photograph's decode, timed.
//   bench_decode FILE RUNS     decodes FILE's bytes RUNS times in-process with decodeJpeg and
//                              prints the median and the minimum in microseconds, of wall
//                              time and of the thread's CPU time
//   bench_decode FILE --ppm    decodes once and writes a binary PPM to stdout, as djpeg does,
//                              so that both can be timed as whole processes
#include "JpegDecoder.h"

#include <QFile>
#include <QImage>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace {
double threadCpuUs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e6 + static_cast<double>(ts.tv_nsec) / 1e3;
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_decode FILE RUNS | FILE --ppm\n");
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "bench_decode: cannot read %s\n", argv[1]);
        return 2;
    }
    const QByteArray data = file.readAll();
    if (std::strcmp(argv[2], "--ppm") == 0) {
        const QImage image = decodeJpeg(data);
        if (image.isNull())
            return 1;
        std::printf("P6\n%d %d\n255\n", image.width(), image.height());
        for (int y = 0; y < image.height(); ++y)
            std::fwrite(image.constScanLine(y), 3, static_cast<size_t>(image.width()), stdout);
        return 0;
    }
    const int runs = std::max(1, std::atoi(argv[2]));
    std::vector<double> wall;
    std::vector<double> cpu;
    for (int i = 0; i < runs; ++i) {
        const double c0 = threadCpuUs();
        const auto t0 = std::chrono::steady_clock::now();
        const QImage image = decodeJpeg(data);
        const auto t1 = std::chrono::steady_clock::now();
        const double c1 = threadCpuUs();
        if (image.isNull())
            return 1;
        wall.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        cpu.push_back(c1 - c0);
    }
    std::sort(wall.begin(), wall.end());
    std::sort(cpu.begin(), cpu.end());
    std::printf("wall_median_us %.1f wall_min_us %.1f cpu_median_us %.1f cpu_min_us %.1f runs %d\n",
                wall[wall.size() / 2], wall.front(), cpu[cpu.size() / 2], cpu.front(), runs);
    return 0;
}
