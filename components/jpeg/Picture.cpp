/*
 * Holds a picture's graphic and passes on the changes a JPEG graphic reports as the picture's own.
 */
#include "components/jpeg/Picture.h"

#include "components/jpeg/JPEGImage.h"

void TPicture::SetGraphic(std::unique_ptr<TGraphic> g) {
    graphic_ = std::move(g);
    if (auto* jpeg = dynamic_cast<TJPEGImage*>(graphic_.get()))
        jpeg->OnChange = [this] { Changed(); };
    // Runs for null as well, so Clear notifies.
    Changed();
}

void TPicture::LoadJpeg(const QByteArray& data, bool decodeAhead) {
    auto jpeg = std::make_unique<TJPEGImage>();
    jpeg->LoadFromData(data, decodeAhead);
    SetGraphic(std::move(jpeg));
}
