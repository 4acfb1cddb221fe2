#pragma once

#include <QImage>
#include <QString>

// Writes pictures as progressive JFIF files through libjpeg: YCbCr with 2x2
// chroma subsampling, 72 dpi.
class JpegWriter {
  public:
    explicit JpegWriter(int quality) : quality_(quality) {}

    // Returns an empty string on success, otherwise what went wrong.
    QString write(const QImage& image, const QString& path) const;

  private:
    int quality_;
};
