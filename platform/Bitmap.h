#pragma once
// 32-bit bitmaps: QImage in Format_RGB32, whose bytes are blue, green, red, fourth byte.
#include <QImage>
#include <cstring>

inline void setBitmapSize(QImage& bitmap, int width, int height) {
    if (bitmap.width() == width && bitmap.height() == height && bitmap.format() == QImage::Format_RGB32)
        return;
    if (width <= 0 || height <= 0) {
        bitmap = QImage();
        return;
    }
    bitmap = QImage(width, height, QImage::Format_RGB32);
    std::memset(bitmap.bits(), 0, static_cast<size_t>(bitmap.sizeInBytes())); // all four bytes 0
}
