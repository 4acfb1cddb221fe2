#include "components/jpeg/JpegDecoder.h"

#include "platform/paint/Bitmap.h"

#include <algorithm>
#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <jpeglib.h>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// libjpeg's default error handler calls exit(); this one jumps back to the caller instead.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

void errorExit(j_common_ptr info) {
    auto* err = reinterpret_cast<ErrorManager*>(info->err);
    std::longjmp(err->jump, 1);
}

void silentMessage(j_common_ptr) {}

// Refuses pictures whose declared size would need an absurd amount of memory.
constexpr long long kMaxPixels = 64LL * 1024 * 1024;

// Widens a row of 24-bit pixels (red, green, blue) that libjpeg wrote into the last three
// quarters of a 32-bit row, in place, to pixels of value 0x00RRGGBB: the fourth byte 0, as a
// 24-bit picture on a 32-bit surface has it. Working from the left is safe: pixel x is read
// from bytes width + 3x .. width + 3x + 2 and written to bytes 4x .. 4x + 3, before any byte
// still to be read.
[[maybe_unused]] void widenRow(uchar* row, int width) {
    const uchar* packed = row + width;
    auto* pixels = reinterpret_cast<std::uint32_t*>(row);
    for (int x = 0; x < width; ++x) {
        const uchar* p = packed + 3 * std::ptrdiff_t(x);
        pixels[x] = (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
    }
}

// Where libjpeg can write 32-bit pixels in the surface's byte order (blue, green, red, then a
// fourth byte it sets to 0xFF), it writes them straight into the picture: the same colour
// conversion as 24-bit output, the bytes only placed differently; clearFourthBytes then gives
// the fourth byte the 0 a 24-bit picture on a 32-bit surface has, four pixels at a time while
// the rows are still in the cache. Elsewhere libjpeg writes 24-bit rows that widenRow spreads out.
#if defined(JCS_EXTENSIONS) && Q_BYTE_ORDER == Q_LITTLE_ENDIAN
constexpr bool kDirect32 = true;
constexpr J_COLOR_SPACE kOutputSpace = JCS_EXT_BGRX;
constexpr int kOutputComponents = 4;
#else
constexpr bool kDirect32 = false;
constexpr J_COLOR_SPACE kOutputSpace = JCS_RGB;
constexpr int kOutputComponents = 3;
#endif
[[maybe_unused]] void clearFourthBytes(uchar* row, int width) {
    auto* pixels = reinterpret_cast<std::uint32_t*>(row);
    int x = 0;
#ifdef __SSE2__
    const __m128i mask = _mm_set1_epi32(0x00FFFFFF);
    for (; x + 4 <= width; x += 4) {
        auto* p = reinterpret_cast<__m128i*>(pixels + x);
        _mm_storeu_si128(p, _mm_and_si128(_mm_loadu_si128(p), mask));
    }
#endif
    for (; x < width; ++x)
        pixels[x] &= 0x00FFFFFFu;
}

constexpr int kRowsPerCall = 16; // more than any sampling factor's row group (at most 4)

// All libjpeg work happens in plain C data so that a long jump skips no destructor.
bool decodeInto(const QByteArray& data, bool headerOnly, QSize& size, QImage* out) {
    if (data.isEmpty())
        return false;
    jpeg_decompress_struct info{};
    ErrorManager err{};
    info.err = jpeg_std_error(&err.base);
    err.base.error_exit = errorExit;
    err.base.output_message = silentMessage;
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    jpeg_read_header(&info, TRUE);
    size = QSize(static_cast<int>(info.image_width), static_cast<int>(info.image_height));
    if (headerOnly) {
        jpeg_destroy_decompress(&info);
        return true;
    }
    if (static_cast<long long>(size.width()) * size.height() > kMaxPixels) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    info.out_color_space = kOutputSpace; // everything else stays at the defaults
    jpeg_start_decompress(&info);
    if (info.output_components != kOutputComponents || !out->isNull() ||
        static_cast<int>(info.output_width) != size.width() ||
        static_cast<int>(info.output_height) != size.height()) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // Decoded straight into the final 32-bit picture: no second full-size buffer to fill and copy.
    *out = newBitmap(size.width(), size.height());
    if (out->isNull()) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // Rows go straight into the picture, several per call where the decoder makes them in
    // groups (each call hands back up to its whole group of upsampled rows).
    JSAMPROW rows[kRowsPerCall];
    while (info.output_scanline < info.output_height) {
        const int first = static_cast<int>(info.output_scanline);
        const int count = std::min(kRowsPerCall, size.height() - first);
        for (int i = 0; i < count; ++i)
            rows[i] = out->scanLine(first + i) + (kDirect32 ? 0 : size.width());
        const JDIMENSION got = jpeg_read_scanlines(&info, rows, static_cast<JDIMENSION>(count));
        if (got == 0)
            break;
        for (JDIMENSION i = 0; i < got; ++i) {
            if (kDirect32)
                clearFourthBytes(rows[i], size.width());
            else
                widenRow(rows[i] - size.width(), size.width());
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

} // namespace

QSize readJpegSize(const QByteArray& data) {
    QSize size;
    return decodeInto(data, true, size, nullptr) ? size : QSize();
}

QImage decodeJpeg(const QByteArray& data) {
    QSize size;
    QImage image;
    if (!decodeInto(data, false, size, &image))
        return QImage();
    return image;
}
