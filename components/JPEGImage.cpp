/*
 * Keeps JPEG bytes and puts off the costly decode: loading reads only the header for the size, and
 * the first Decode or Draw makes the bitmap that later draws reuse.
 */
#include "JPEGImage.h"

#include "Canvas.h"
#include "JpegDecoder.h"

void TJPEGImage::LoadFromData(const QByteArray& data) {
    data_ = data;
    size_ = readJpegSize(data);
    bitmap_ = QImage();
    decoded_ = false;
}

bool TJPEGImage::Decode() {
    if (decoded_)
        return !bitmap_.isNull();
    // Set before decoding, so damaged data is tried once per load and an OnChange handler that
    // draws does not decode again.
    decoded_ = true;
    bitmap_ = decodeJpeg(data_);
    if (OnChange)
        OnChange();
    return !bitmap_.isNull();
}

void TJPEGImage::Draw(Canvas& canvas, const QRect& dest) {
    if (!Decode() || dest.isEmpty())
        return;
    if (dest.size() == bitmap_.size()) {
        canvas.draw(dest.left(), dest.top(), bitmap_);
        return;
    }
    // Stretched anew on each such draw, without keeping proportions.
    const QImage scaled = bitmap_.scaled(dest.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation)
                              .convertToFormat(QImage::Format_RGB32);
    canvas.draw(dest.left(), dest.top(), scaled);
}
