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
    decoded_ = true;
    const QImage rgb = decodeJpeg(data_);
    if (!rgb.isNull()) {
        // Stored with the fourth byte 0, as a 24-bit bitmap copied onto a 32-bit surface has it.
        bitmap_ = QImage(rgb.size(), QImage::Format_RGB32);
        for (int y = 0; y < rgb.height(); ++y) {
            const uchar* src = rgb.constScanLine(y);
            auto* dst = reinterpret_cast<quint32*>(bitmap_.scanLine(y));
            for (int x = 0; x < rgb.width(); ++x)
                dst[x] = (quint32(src[3 * x]) << 16) | (quint32(src[3 * x + 1]) << 8) | src[3 * x + 2];
        }
    }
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
    const QImage scaled = bitmap_.scaled(dest.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation)
                              .convertToFormat(QImage::Format_RGB32);
    canvas.draw(dest.left(), dest.top(), scaled);
}
