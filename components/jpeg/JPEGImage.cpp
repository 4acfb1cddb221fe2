#include "components/jpeg/JPEGImage.h"

#include "components/jpeg/JpegDecoder.h"
#include "platform/paint/Canvas.h"

#include <system_error>

namespace {
// Smaller pictures decode in well under a millisecond: a thread would cost more than it saves.
constexpr long long kDecodeAheadFrom = 256LL * 256;
} // namespace

void TJPEGImage::LoadFromData(const QByteArray& data) {
    if (ahead_.valid())
        ahead_.wait(); // the earlier picture's decode is no longer wanted
    ahead_ = {};
    data_ = data;
    size_ = readJpegSize(data);
    bitmap_ = QImage();
    decoded_ = false;
    if (static_cast<long long>(size_.width()) * size_.height() >= kDecodeAheadFrom) {
        try {
            ahead_ = std::async(std::launch::async, decodeJpeg, data_);
        } catch (const std::system_error&) {
            // No thread to be had: the first draw decodes, as for a small picture.
        }
    }
}

bool TJPEGImage::Decode() {
    if (decoded_)
        return !bitmap_.isNull();
    decoded_ = true;
    bitmap_ = ahead_.valid() ? ahead_.get() : decodeJpeg(data_);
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
