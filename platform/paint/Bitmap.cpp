#include "platform/paint/Bitmap.h"

#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif
#include <sys/mman.h>

// A fresh window-sized bitmap costs over a thousand page faults on first touch, which on a
// virtual machine was a large part of start-up. Bitmaps of a megabyte or more are therefore
// mapped on 2 MiB boundaries, rounded up to whole 2 MiB, and advised for transparent huge
// pages: a handful of faults instead. The kernel hands out zeroed memory, so no clearing pass
// is needed either. Where huge pages are off this is an ordinary anonymous mapping.
//
// Under AddressSanitizer every bitmap stays on the heap, where a write past its end is caught.
#if defined(__SANITIZE_ADDRESS__)
#define BITMAPS_ON_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BITMAPS_ON_HEAP 1
#endif
#endif

namespace {

#ifdef BITMAPS_ON_HEAP
constexpr bool kOnHeap = true;
#else
constexpr bool kOnHeap = false;
#endif
constexpr std::size_t kHugePage = std::size_t(2) << 20;
// Below this the rounding up to a whole huge page would waste more than it saves.
constexpr std::size_t kMappedFrom = std::size_t(1) << 20;

struct Mapping {
    void* base;
    std::size_t length;
};

void unmapBitmap(void* info) {
    auto* mapping = static_cast<Mapping*>(info);
    munmap(mapping->base, mapping->length);
    delete mapping;
}

QImage heapBitmap(int width, int height) {
    QImage bitmap(width, height, QImage::Format_RGB32);
    if (!bitmap.isNull())
        std::memset(bitmap.bits(), 0, static_cast<std::size_t>(bitmap.sizeInBytes())); // all four bytes 0
    return bitmap;
}

} // namespace

QImage newBitmap(int width, int height) {
    if (width <= 0 || height <= 0)
        return QImage();
    const qsizetype bytesPerLine = qsizetype(width) * 4;
    const std::size_t bytes = std::size_t(bytesPerLine) * std::size_t(height);
    if (kOnHeap || bytes < kMappedFrom)
        return heapBitmap(width, height);
    const std::size_t rounded = (bytes + kHugePage - 1) & ~(kHugePage - 1);
    const std::size_t length = rounded + kHugePage; // room to move the start to a boundary
    void* base = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (base == MAP_FAILED)
        return QImage();
    // The first huge-page boundary in the mapping, reached by pointer arithmetic from its start.
    const auto address = reinterpret_cast<std::uintptr_t>(base);
    const auto start = (address + kHugePage - 1) & ~std::uintptr_t(kHugePage - 1);
    auto* pixels = static_cast<uchar*>(base) + (start - address);
    madvise(pixels, rounded, MADV_HUGEPAGE); // advice only: a refusal changes nothing
    return QImage(pixels, width, height, bytesPerLine, QImage::Format_RGB32, unmapBitmap,
                  new Mapping{base, length});
}

namespace {
// A strip of about 256 KiB stays in the cache between writing it and Qt's copy of it.
constexpr qsizetype kStripBytes = qsizetype(256) << 10;

// One row with the fourth byte set. Format_RGB32 is defined on the native 32-bit word
// (0xffRRGGBB), so the fourth byte is the word's high byte. Four pixels at a time where SSE2
// is there (every x86-64): the compiler does not vectorize this loop at -O2. `into` may be
// `from` (each pixel is read before it is written): the row then changes in place.
void copyRowOpaque(quint32* into, const quint32* from, int width) {
    int x = 0;
#ifdef __SSE2__
    const __m128i opaque = _mm_set1_epi32(int(0xFF000000u));
    for (; x + 4 <= width; x += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(into + x),
                         _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x)), opaque));
#endif
    for (; x < width; ++x)
        into[x] = from[x] | 0xFF000000u;
}
} // namespace

namespace {
#if defined(__x86_64__) && defined(__GNUC__)
// Eight pixels at a time where the processor has AVX2: a repaint of the whole board sets the
// byte in some 370,000 pixels, which was the largest single cost of a hover.
__attribute__((target("avx2"))) void setRowOpaqueAvx2(quint32* pixels, int count) {
    int x = 0;
    const __m256i opaque = _mm256_set1_epi32(int(0xFF000000u));
    for (; x + 8 <= count; x += 8) {
        auto* at = reinterpret_cast<__m256i*>(pixels + x);
        _mm256_storeu_si256(at, _mm256_or_si256(_mm256_loadu_si256(at), opaque));
    }
    for (; x < count; ++x)
        pixels[x] |= 0xFF000000u;
}
#endif
} // namespace

void setRowOpaque(quint32* pixels, int count) {
#if defined(__x86_64__) && defined(__GNUC__)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2)
        return setRowOpaqueAvx2(pixels, count);
#endif
    copyRowOpaque(pixels, pixels, count);
}

QImage* paintedImage32(QPainter& painter) {
    QPaintEngine* engine = painter.paintEngine();
    QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image)
        return nullptr;
    auto* image = static_cast<QImage*>(device);
    const QImage::Format format = image->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
        format != QImage::Format_ARGB32_Premultiplied)
        return nullptr;
    return image;
}

namespace {

// One device row of a bitmap row drawn factor times its size: width device pixels from device
// column firstColumn (counted from the left edge of the bitmap's first pixel), each bitmap pixel
// made opaque once and written factor times.
void fillScaledRow(quint32* row, int width, const quint32* from, int firstColumn, int factor) {
    const quint32* source = from + firstColumn / factor;
    int x = 0;
    // A block cut by the left edge of the area.
    if (const int into = firstColumn % factor; into != 0) {
        const quint32 pixel = *source++ | 0xFF000000u;
        for (; x < std::min(factor - into, width); ++x)
            row[x] = pixel;
    }
    if (factor == 2) { // the usual high-density screen: a loop the compiler unrolls and vectorises
        for (; x + 2 <= width; x += 2) {
            const quint32 pixel = *source++ | 0xFF000000u;
            row[x] = pixel;
            row[x + 1] = pixel;
        }
    } else {
        for (; x + factor <= width; x += factor) {
            const quint32 pixel = *source++ | 0xFF000000u;
            std::fill_n(row + x, factor, pixel);
        }
    }
    // A block cut by the right edge.
    if (x < width)
        std::fill(row + x, row + width, *source | 0xFF000000u);
}

// On a screen scaled by a whole factor (200 %), the painter of a window's buffer scales every
// surface by that factor. Unsmoothed, the toolkit gives each pixel a factor x factor block;
// its general scaling routine was the largest single cost of a hover at 4K. Where the buffer
// is a 32-bit image and the painter does nothing but that scaling and a whole-pixel shift, the
// blocks are written into the buffer here, inside the clip the toolkit set for the paint.
// Returns false, with nothing drawn, wherever the painter does anything else.
bool drawScaledIntoImage(QPainter& painter, QPoint to, const QImage& bitmap, const QRect& r) {
    QImage* image = paintedImage32(painter);
    if (!image || painter.hasClipping() || painter.opacity() != 1.0 ||
        painter.testRenderHint(QPainter::SmoothPixmapTransform) ||
        (painter.compositionMode() != QPainter::CompositionMode_SourceOver &&
         painter.compositionMode() != QPainter::CompositionMode_Source))
        return false;
    QPaintEngine* engine = painter.paintEngine();
    const QTransform t = painter.deviceTransform();
    const int factor = qRound(t.m11());
    if (factor < 2 || t.type() != QTransform::TxScale || t.m11() != factor || t.m22() != factor)
        return false;
    const QPointF origin = t.map(QPointF(to));
    const QPoint at(qRound(origin.x()), qRound(origin.y()));
    if (QPointF(at) != origin)
        return false;
    QRegion area = QRegion(QRect(at, r.size() * factor)) & image->rect();
    const QRegion systemClip = engine->systemClip();
    if (!systemClip.isEmpty())
        area &= systemClip;
    // The image's own memory: constBits never detaches, so the writes land in the buffer.
    auto* bits = const_cast<uchar*>(image->constBits());
    const qsizetype stride = image->bytesPerLine();
    for (const QRect& d : area) {
        const int firstColumn = d.left() - at.x(); // device columns from the block's left edge
        const quint32* sourceRow = nullptr;
        quint32* previous = nullptr;
        for (int y = d.top(); y <= d.bottom(); ++y) {
            auto* row = reinterpret_cast<quint32*>(bits + qsizetype(y) * stride) + d.left();
            const auto* from =
                reinterpret_cast<const quint32*>(bitmap.constScanLine(r.top() + (y - at.y()) / factor)) +
                r.left();
            if (from == sourceRow) { // the next device row of the same bitmap row
                std::memcpy(row, previous, std::size_t(d.width()) * 4);
                continue;
            }
            sourceRow = from;
            previous = row;
            fillScaledRow(row, d.width(), from, firstColumn, factor);
        }
    }
    return true;
}

} // namespace

void drawBitmapOpaque(QPainter& painter, QPoint target, const QImage& bitmap, const QRect& source) {
    const QRect r = source & bitmap.rect();
    if (r.isEmpty())
        return;
    const QPoint to = target + (r.topLeft() - source.topLeft());
    if (drawScaledIntoImage(painter, to, bitmap, r))
        return;
    const int width = r.width();
    int stripRows = int(std::clamp<qsizetype>(kStripBytes / (qsizetype(width) * 4), 1, r.height()));
    // Scaled by a fraction, each strip's edges fall between device rows, and the toolkit rounds
    // the edges of each drawing on its own: a device row between two strips could stay unpainted
    // (a black line across the picture). There the rectangle goes to Qt in one piece.
    const QTransform t = painter.deviceTransform();
    if (t.type() > QTransform::TxTranslate && t.m22() != std::floor(t.m22()) && stripRows < r.height()) {
        QImage whole(width, r.height(), QImage::Format_RGB32);
        if (!whole.isNull()) {
            for (int y = 0; y < r.height(); ++y)
                copyRowOpaque(reinterpret_cast<quint32*>(whole.scanLine(y)),
                              reinterpret_cast<const quint32*>(bitmap.constScanLine(r.top() + y)) + r.left(),
                              width);
            painter.drawImage(to, whole);
            return;
        }
    }
    // One scratch buffer for the program's lifetime (painting happens on the GUI thread only),
    // shown to Qt through a QImage that does not own it, so nothing is ever copied to detach it.
    static std::vector<quint32> strip;
    if (strip.size() < std::size_t(width) * std::size_t(stripRows))
        strip.resize(std::size_t(width) * std::size_t(stripRows));
    for (int top = 0; top < r.height(); top += stripRows) {
        const int rows = std::min(stripRows, r.height() - top);
        for (int y = 0; y < rows; ++y)
            copyRowOpaque(
                strip.data() + std::size_t(y) * std::size_t(width),
                reinterpret_cast<const quint32*>(bitmap.constScanLine(r.top() + top + y)) + r.left(), width);
        const QImage view(reinterpret_cast<const uchar*>(strip.data()), width, rows, qsizetype(width) * 4,
                          QImage::Format_RGB32);
        painter.drawImage(to + QPoint(0, top), view);
    }
}

void drawDeviceBitmapOpaque(QPainter& painter, const QImage& bitmap, const QRect& source) {
    const QRect r = source & bitmap.rect();
    if (r.isEmpty())
        return;
    const QTransform t = painter.deviceTransform();
    const QPointF origin = t.map(QPointF(0, 0));
    // Where the painter's origin falls between device pixels, the toolkit's own drawing of the
    // window rounds it to the nearest one; so does this.
    const QPoint at(qRound(origin.x()), qRound(origin.y()));
    QImage* image = paintedImage32(painter);
    if (image && !painter.hasClipping() && painter.opacity() == 1.0 &&
        (painter.compositionMode() == QPainter::CompositionMode_SourceOver ||
         painter.compositionMode() == QPainter::CompositionMode_Source)) {
        QRegion area = QRegion(r.translated(at)) & image->rect();
        const QRegion systemClip = painter.paintEngine()->systemClip();
        if (!systemClip.isEmpty())
            area &= systemClip;
        auto* bits = const_cast<uchar*>(image->constBits()); // never detaches: writes land in the buffer
        const qsizetype stride = image->bytesPerLine();
        for (const QRect& d : area)
            for (int y = d.top(); y <= d.bottom(); ++y)
                copyRowOpaque(reinterpret_cast<quint32*>(bits + qsizetype(y) * stride) + d.left(),
                              reinterpret_cast<const quint32*>(bitmap.constScanLine(y - at.y())) +
                                  (d.left() - at.x()),
                              d.width());
        return;
    }
    QImage part(r.size(), QImage::Format_RGB32);
    for (int y = 0; y < r.height(); ++y)
        copyRowOpaque(reinterpret_cast<quint32*>(part.scanLine(y)),
                      reinterpret_cast<const quint32*>(bitmap.constScanLine(r.top() + y)) + r.left(),
                      r.width());
    const double scale = t.m11();
    part.setDevicePixelRatio(scale);
    painter.drawImage(QPointF(r.left() / scale, r.top() / scale), part);
}
