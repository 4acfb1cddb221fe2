#pragma once
// A picture container: holds at most one graphic and tells its owner of every change.
#include "components/jpeg/Graphic.h"

#include <functional>
#include <memory>

class TPicture {
  public:
    TGraphic* Graphic() const { return graphic_.get(); }
    void SetGraphic(std::unique_ptr<TGraphic> g);
    int Width() const { return graphic_ ? graphic_->Width() : 0; }
    int Height() const { return graphic_ ? graphic_->Height() : 0; }
    // Loads JPEG data as this picture's graphic (TJPEGImage::LoadFromData).
    void LoadJpeg(const QByteArray& data, bool decodeAhead = true);
    void Clear() { SetGraphic(nullptr); }

    std::function<void()> OnChange;
    void Changed() {
        if (OnChange)
            OnChange();
    }

  private:
    std::unique_ptr<TGraphic> graphic_;
};
