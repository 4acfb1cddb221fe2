#include "components/jpeg/JPEGImage.h"

#include "components/jpeg/JpegDecoder.h"
#include "platform/paint/Canvas.h"

#include <system_error>

namespace {
// Smaller pictures decode in well under a millisecond: a thread would cost more than it saves.
constexpr long long kDecodeAheadFrom = 256LL * 256;
} // namespace

void TJPEGImage::LoadFromData(const QByteArray& data, bool decodeAhead) {
    if (ahead_.valid())
        ahead_.wait(); // the earlier picture's decode is no longer wanted
    ahead_ = {};
    if (largerAhead_.valid())
        largerAhead_.wait();
    largerAhead_ = {};
    largerData_.clear();
    larger_ = QImage();
    largerDecoded_ = false;
    resampled_ = QImage();
    resampledFrom_ = nullptr;
    data_ = data;
    size_ = readJpegSize(data);
    bitmap_ = QImage();
    decoded_ = false;
    bitmapDecoded_ = false;
    if (decodeAhead && static_cast<long long>(size_.width()) * size_.height() >= kDecodeAheadFrom) {
        try {
            ahead_ = std::async(std::launch::async, decodeJpeg, data_);
        } catch (const std::system_error&) {
            // No thread to be had: the first draw decodes, as for a small picture.
        }
    }
}

void TJPEGImage::LoadLargerFromData(const QByteArray& data, bool decodeAhead) {
    if (largerAhead_.valid())
        largerAhead_.wait();
    largerAhead_ = {};
    larger_ = QImage();
    largerDecoded_ = false;
    resampled_ = QImage();
    resampledFrom_ = nullptr;
    if (readJpegSize(data) != size_ * 2 || size_.isEmpty()) {
        largerData_.clear();
        return;
    }
    largerData_ = data;
    if (decodeAhead) {
        try {
            largerAhead_ = std::async(std::launch::async, decodeJpeg, largerData_);
        } catch (const std::system_error&) {
            // Decoded at the first draw that needs it.
        }
    }
}

const QImage* TJPEGImage::LargerBitmap() {
    if (!largerDecoded_) {
        if (largerData_.isEmpty())
            return nullptr;
        largerDecoded_ = true;
        larger_ = largerAhead_.valid() ? largerAhead_.get() : decodeJpeg(largerData_);
        largerData_.clear(); // decoded once, as the picture is: the data is no longer needed
    }
    return larger_.isNull() ? nullptr : &larger_;
}

bool TJPEGImage::Decode() {
    if (bitmapDecoded_)
        return !bitmap_.isNull();
    bitmapDecoded_ = true;
    bitmap_ = ahead_.valid() ? ahead_.get() : decodeJpeg(data_);
    markDecoded();
    return !bitmap_.isNull();
}

void TJPEGImage::markDecoded() {
    if (decoded_)
        return;
    decoded_ = true;
    if (OnChange)
        OnChange();
}

void TJPEGImage::Draw(Canvas& canvas, const QRect& dest) {
    // Where the screen has the pixels for the larger rendering, it is all the draw needs: the
    // picture itself is decoded only when something asks for it.
    if (canvas.scale() >= 1.5 && !dest.isEmpty() && !bitmapDecoded_ && LargerBitmap()) {
        markDecoded();
        DrawScaled(canvas, dest);
        return;
    }
    if (!Decode() || dest.isEmpty())
        return;
    if (canvas.scale() != 1.0) {
        DrawScaled(canvas, dest);
        return;
    }
    if (dest.size() == bitmap_.size()) {
        canvas.draw(dest.left(), dest.top(), bitmap_);
        return;
    }
    const QImage scaled = bitmap_.scaled(dest.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation)
                              .convertToFormat(QImage::Format_RGB32);
    canvas.draw(dest.left(), dest.top(), scaled);
}

void TJPEGImage::DrawScaled(Canvas& canvas, const QRect& dest) {
    const QRect device = canvas.deviceRect(dest);
    if (device.isEmpty())
        return;
    // Where a layout pixel gets one and a half device pixels or more, the larger rendering shows
    // what the screen can: resampled from it, the board keeps its detail.
    const QImage* larger = canvas.scale() >= 1.5 ? LargerBitmap() : nullptr;
    const QImage* source = larger ? larger : &bitmap_;
    if (source->size() == device.size()) {
        canvas.draw(device.left(), device.top(), *source);
        return;
    }
    // Resampled smoothly (area averaging down, bilinear up), never by repeating pixels; kept,
    // since every paint of the board at this scale draws the same.
    if (resampledFrom_ != source || resampled_.size() != device.size()) {
        resampled_ = source->scaled(device.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                         .convertToFormat(QImage::Format_RGB32);
        resampledFrom_ = source;
    }
    canvas.draw(device.left(), device.top(), resampled_);
}
