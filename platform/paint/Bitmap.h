#pragma once
// 32-bit bitmaps: QImage in Format_RGB32, whose bytes are blue, green, red, fourth byte.
#include <QImage>

class QPainter;

// A bitmap of the given size with every byte 0; a null image for an empty size or when
// memory runs out. Large bitmaps come straight from the kernel in memory advised for
// transparent huge pages (see Bitmap.cpp); small ones from the heap.
QImage newBitmap(int width, int height);

inline void setBitmapSize(QImage& bitmap, int width, int height) {
    if (bitmap.width() == width && bitmap.height() == height && bitmap.format() == QImage::Format_RGB32)
        return;
    bitmap = newBitmap(width, height);
}

// Hands the rectangle `source` of a 32-bit bitmap to Qt, drawn at `target`, as opaque pixels.
// The bitmaps keep the fourth byte the program's drawing gives them (often 0), but
// Format_RGB32 promises Qt 0xFF there: the X11 platform ignores the byte, while a window
// buffer with an alpha channel (Wayland, a compositing X server) would show such pixels
// transparent. Every surface therefore reaches Qt through here, the fourth byte set on the
// way, a strip of rows at a time, without touching the bitmap itself.
void drawBitmapOpaque(QPainter& painter, QPoint target, const QImage& bitmap, const QRect& source);

// Hands the rectangle `source` of a bitmap of device pixels to Qt as opaque pixels, one for one,
// the bitmap's (0, 0) at the painter's origin: for a control painted at the device's resolution
// on a scaled screen. Written straight into the window's buffer where that is a 32-bit image,
// else drawn as an image of the painter's device pixel ratio.
void drawDeviceBitmapOpaque(QPainter& painter, const QImage& bitmap, const QRect& source);

// The image a painter draws into when it is a 32-bit one (RGB32, ARGB32, premultiplied ARGB32,
// as a window's buffer is), which the program may then write pixels into itself; else null.
QImage* paintedImage32(QPainter& painter);

// Sets the fourth byte of `count` pixels in place (Format_RGB32 wants 0xFF there).
void setRowOpaque(quint32* pixels, int count);
