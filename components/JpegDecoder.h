#pragma once
// Decodes JPEG data with libjpeg's own API and its default decompression settings
// (full size, smooth upsampling) into a 24-bit image. Damaged or truncated data never
// ends the process: the decoder reports failure instead.
#include <QByteArray>
#include <QImage>
#include <QSize>

// Reads only the header; an invalid size on failure.
QSize readJpegSize(const QByteArray& data);
// The decoded picture (QImage::Format_RGB888), or a null image on failure.
QImage decodeJpeg(const QByteArray& data);
