#include "Bitmap.h"

#include <QPainter>
#include <algorithm>
#include <cstdint>
#include <cstring>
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
    const auto start = (reinterpret_cast<std::uintptr_t>(base) + kHugePage - 1) & ~std::uintptr_t(kHugePage - 1);
    auto* pixels = reinterpret_cast<uchar*>(start);
    madvise(pixels, rounded, MADV_HUGEPAGE); // advice only: a refusal changes nothing
    return QImage(pixels, width, height, bytesPerLine, QImage::Format_RGB32, unmapBitmap, new Mapping{base, length});
}

namespace {
// A strip of about 256 KiB stays in the cache between writing it and Qt's copy of it.
constexpr qsizetype kStripBytes = qsizetype(256) << 10;
} // namespace

void drawBitmapOpaque(QPainter& painter, QPoint target, const QImage& bitmap, const QRect& source) {
    const QRect r = source & bitmap.rect();
    if (r.isEmpty())
        return;
    const QPoint to = target + (r.topLeft() - source.topLeft());
    const int width = r.width();
    const int stripRows = int(std::clamp<qsizetype>(kStripBytes / (qsizetype(width) * 4), 1, r.height()));
    // One scratch strip for the program's lifetime: painting happens on the GUI thread only.
    static QImage strip;
    if (strip.width() < width || strip.height() < stripRows)
        strip = QImage(std::max(width, strip.width()), std::max(stripRows, strip.height()), QImage::Format_RGB32);
    for (int top = 0; top < r.height(); top += stripRows) {
        const int rows = std::min(stripRows, r.height() - top);
        for (int y = 0; y < rows; ++y) {
            const auto* from = reinterpret_cast<const quint32*>(bitmap.constScanLine(r.top() + top + y)) + r.left();
            auto* into = reinterpret_cast<quint32*>(strip.scanLine(y));
            for (int x = 0; x < width; ++x)
                into[x] = from[x] | 0xFF000000u; // the fourth byte is the high byte of the little-endian word
        }
        painter.drawImage(to + QPoint(0, top), strip, QRect(0, 0, width, rows));
    }
}
