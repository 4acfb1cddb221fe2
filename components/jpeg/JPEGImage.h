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
    // Keeps the data; an unreadable header gives an empty graphic.
    void LoadFromData(const QByteArray& data);
    int Width() const override { return size_.width() > 0 ? size_.width() : 0; }
    int Height() const override { return size_.height() > 0 ? size_.height() : 0; }
    void Draw(Canvas& canvas, const QRect& dest) override;

    bool Decoded() const { return decoded_; }
    const QImage& bitmap() const { return bitmap_; }
    // Decodes now if not done yet; returns false when the data cannot be decoded.
    bool Decode();
    // Called after decoding, as the picture changes then.
    std::function<void()> OnChange;

  private:
    QByteArray data_;
    QSize size_;
    QImage bitmap_;             // the decoded picture, 32-bit
    std::future<QImage> ahead_; // the decode started at loading, until Decode() takes it
    bool decoded_ = false;
};
