// The photograph's decode, timed.
//   bench_decode FILE RUNS     decodes FILE's bytes RUNS times in-process with decodeJpeg and
//                              prints the median and the minimum in microseconds, of wall
//                              time and of the thread's CPU time; then the same for libjpeg
//                              called the way djpeg calls it (same settings, each row into one
//                              reused row buffer instead of a whole picture)
//   bench_decode FILE --ppm    decodes once and writes a binary PPM to stdout, as djpeg does,
//                              so that both can be timed as whole processes
#include "components/jpeg/JpegDecoder.h"

#include <QFile>
#include <QImage>

#include <jpeglib.h>
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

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
// libjpeg with the decoder's settings, rows streamed through one buffer as djpeg streams
// them to its output: what the decode costs without keeping the picture.
bool decodeStreaming(const QByteArray& data) {
    jpeg_decompress_struct info{};
    jpeg_error_mgr err{};
    info.err = jpeg_std_error(&err); // a known-good file: libjpeg's own handler is enough here
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    std::vector<JSAMPLE> row(static_cast<size_t>(info.output_width) * 3);
    while (info.output_scanline < info.output_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_read_scanlines(&info, rows, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

// A row of pixels 0x00RRGGBB as the bytes red, green, blue, the way djpeg's PPM writer puts
// out the rows libjpeg gives it (which need no conversion). `out` has 4 spare bytes.
using RowToRgb = void (*)(const quint32* pixels, unsigned char* out, int width);

// One byte swap and one four-byte store per pixel, the fourth byte overwritten by the next pixel.
void rowToRgb(const quint32* pixels, unsigned char* out, int width) {
    for (int x = 0; x < width; ++x, out += 3) {
        const quint32 rgb = __builtin_bswap32(pixels[x]) >> 8; // little-endian: R, G, B, 0
        std::memcpy(out, &rgb, 4);
    }
}

#if defined(__x86_64__) || defined(__i386__)
// Four pixels per byte shuffle: bytes B G R 0 of each become R G B, twelve bytes of a 16-byte
// store whose last four the next store overwrites.
__attribute__((target("ssse3"))) void rowToRgbSsse3(const quint32* pixels, unsigned char* out, int width) {
    const __m128i order = _mm_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1);
    int x = 0;
    for (; x + 4 <= width; x += 4, out += 12)
        _mm_storeu_si128(
            reinterpret_cast<__m128i*>(out),
            _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + x)), order));
    rowToRgb(pixels + x, out, width - x);
}
#endif

RowToRgb pickRowToRgb() {
#if defined(__x86_64__) || defined(__i386__)
    if (__builtin_cpu_supports("ssse3"))
        return rowToRgbSsse3;
#endif
    return rowToRgb;
}

struct Timing {
    double wallMedian, wallMin, cpuMedian, cpuMin;
};

template <typename F> Timing timeRuns(int runs, F decode) {
    std::vector<double> wall;
    std::vector<double> cpu;
    for (int i = 0; i < runs; ++i) {
        const double c0 = threadCpuUs();
        const auto t0 = std::chrono::steady_clock::now();
        if (!decode())
            std::exit(1);
        const auto t1 = std::chrono::steady_clock::now();
        const double c1 = threadCpuUs();
        wall.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        cpu.push_back(c1 - c0);
    }
    std::sort(wall.begin(), wall.end());
    std::sort(cpu.begin(), cpu.end());
    return {wall[wall.size() / 2], wall.front(), cpu[cpu.size() / 2], cpu.front()};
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
        const int width = image.width();
        const size_t rowBytes = static_cast<size_t>(width) * 3;
        std::vector<unsigned char> row(rowBytes + 4); // room for the last store's spare bytes
        const auto toRgb = pickRowToRgb();
        for (int y = 0; y < image.height(); ++y) {
            toRgb(reinterpret_cast<const quint32*>(image.constScanLine(y)), row.data(), width);
            std::fwrite(row.data(), 1, rowBytes, stdout);
        }
        return 0;
    }
    const int runs = std::max(1, std::atoi(argv[2]));
    // Alternating, so that both see the same machine.
    Timing ours{}, streaming{};
    std::vector<Timing> a, b;
    for (int round = 0; round < 10; ++round) {
        a.push_back(timeRuns(std::max(1, runs / 10), [&] { return !decodeJpeg(data).isNull(); }));
        b.push_back(timeRuns(std::max(1, runs / 10), [&] { return decodeStreaming(data); }));
    }
    auto combine = [](std::vector<Timing> v) {
        auto pick = [&](auto member, bool minimum) {
            std::vector<double> x;
            for (const Timing& t : v)
                x.push_back(t.*member);
            std::sort(x.begin(), x.end());
            return minimum ? x.front() : x[x.size() / 2];
        };
        return Timing{pick(&Timing::wallMedian, false), pick(&Timing::wallMin, true),
                      pick(&Timing::cpuMedian, false), pick(&Timing::cpuMin, true)};
    };
    ours = combine(a);
    streaming = combine(b);
    std::printf("wall_median_us %.1f wall_min_us %.1f cpu_median_us %.1f cpu_min_us %.1f runs %d\n",
                ours.wallMedian, ours.wallMin, ours.cpuMedian, ours.cpuMin, runs);
    std::printf("streaming wall_median_us %.1f wall_min_us %.1f cpu_median_us %.1f cpu_min_us %.1f runs %d\n",
                streaming.wallMedian, streaming.wallMin, streaming.cpuMedian, streaming.cpuMin, runs);
    return 0;
}
