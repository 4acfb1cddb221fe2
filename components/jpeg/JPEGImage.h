#pragma once
// A JPEG graphic: loading reads only the header for the size; the data is decoded once,
// at the first draw, and the decoded bitmap serves every later draw. A large picture is
// decoded ahead on another thread from the moment it is loaded, so that the first draw
// finds it ready (or waits only for the rest); nothing else about it changes: Decoded() and
// OnChange still come with the first draw or Decode() call.
#include "components/jpeg/Graphic.h"

#include <QByteArray>
#include <QImage>
#include <functional>
#include <future>

class TJPEGImage : public TGraphic {
  public:
    // Keeps the data; an unreadable header gives an empty graphic. A large picture is decoded
    // ahead unless `decodeAhead` is false (where it will be drawn from its larger rendering).
    void LoadFromData(const QByteArray& data, bool decodeAhead = true);
    int Width() const override { return size_.width() > 0 ? size_.width() : 0; }
    int Height() const override { return size_.height() > 0 ? size_.height() : 0; }
    void Draw(Canvas& canvas, const QRect& dest) override;

    // The same picture rendered with twice the pixels each way, for screens that have them: kept
    // and decoded the first time a draw at a device scale of 1.5 or more asks for it (ahead, on
    // another thread, when `decodeAhead`). Data of any other size is not used.
    void LoadLargerFromData(const QByteArray& data, bool decodeAhead);
    // The larger rendering decoded, or null when there is none.
    const QImage* LargerBitmap();

    // Whether the picture has been decoded for drawing: by the first draw or Decode(). A draw
    // from the larger rendering decodes only that one; bitmap() then stays null until
    // Decode() is called.
    bool Decoded() const { return decoded_; }
    const QImage& bitmap() const { return bitmap_; }
    // Decodes the picture itself now if not done yet; returns false when its data cannot be
    // decoded.
    bool Decode();
    // Called after decoding, as the picture changes then.
    std::function<void()> OnChange;

  private:
    QByteArray data_;
    QSize size_;
    QImage bitmap_;             // the decoded picture, 32-bit
    std::future<QImage> ahead_; // the decode started at loading, until Decode() takes it
    bool decoded_ = false;
    bool bitmapDecoded_ = false; // Decode() has run: bitmap_ is the picture (or null on failure)
    // Marks the picture decoded for drawing (OnChange the first time).
    void markDecoded();

    // Drawing on a canvas of device pixels (a scaled screen): the larger rendering where the
    // screen has the pixels, else the picture, resampled smoothly to the device size.
    void DrawScaled(Canvas& canvas, const QRect& dest);
    QByteArray largerData_;
    std::future<QImage> largerAhead_;
    QImage larger_;
    bool largerDecoded_ = false;
    QImage resampled_; // the last resampling, kept while the device size and source stay
    const QImage* resampledFrom_ = nullptr;
};
