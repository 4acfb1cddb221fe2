#pragma once
// Decodes JPEG data with libjpeg's own API and its default decompression settings
// (full size, smooth upsampling, 24-bit output). Each decoded row is widened in place to
// 32 bits with the fourth byte 0, the layout the drawing code works in. Damaged or
// truncated data never ends the process: the decoder reports failure instead.
#include <QByteArray>
#include <QImage>
#include <QSize>

// Reads only the header; an invalid size on failure.
QSize readJpegSize(const QByteArray& data);
// The decoded picture (QImage::Format_RGB32, every pixel 0x00RRGGBB), or a null image on failure.
QImage decodeJpeg(const QByteArray& data);
