#pragma once

#include <QImage>

#include <vector>

// Soft shadow built from shapes painted in opaque black: their coverage is blurred and then darkens
// another picture of the same size.
class ShadowMap {
  public:
    explicit ShadowMap(const QImage& shapes);

    void blur(int radius);
    void darken(QImage& target, double strength) const;

  private:
    int width_;
    int height_;
    std::vector<float> coverage_;
};
