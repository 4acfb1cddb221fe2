#pragma once
// 32-bit bitmaps: QImage in Format_RGB32, whose bytes are blue, green, red, fourth byte.
#include <QImage>

// A bitmap of the given size with every byte 0; a null image for an empty size or when
// memory runs out. Large bitmaps come straight from the kernel in memory advised for
// transparent huge pages (see Bitmap.cpp); small ones from the heap.
QImage newBitmap(int width, int height);

inline void setBitmapSize(QImage& bitmap, int width, int height) {
    if (bitmap.width() == width && bitmap.height() == height && bitmap.format() == QImage::Format_RGB32)
        return;
    bitmap = newBitmap(width, height);
}
