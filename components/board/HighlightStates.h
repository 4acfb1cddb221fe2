#pragma once
// The three images a highlight circle shows, shaded from the pixels under it: idle, lit (hovered,
// or its popup active) and glowing (both). The idle image is shaded as the background is taken;
// the lit and glowing ones wait until first asked for (at an idle moment, or the hover that shows
// one), so that their shading stays out of the first frame. A value: copied, it shares the pixels.
#include "platform/paint/Color.h"

#include <QImage>

class HighlightStates {
  public:
    // Takes the background under the circle and the ring's colour and strengths; shades the idle
    // image now. A null background gives null images.
    void take(const QImage& background, TColor color, float idleAlpha, float litAlpha, float glowAlpha);

    const QImage& idle() const { return idle_; }
    // Shaded when first asked for.
    const QImage& lit() const { return shaded(lit_, litPending_, false); }
    const QImage& glow() const { return shaded(glow_, glowPending_, true); }
    // Whether the lit and glowing images are shaded (true before anything was taken).
    bool allShaded() const { return litPending_.shaded && glowPending_.shaded; }

  private:
    // What a state image is shaded from until it is; the background is dropped once both are.
    struct Pending {
        QImage base;
        TColor color = 0;
        float alpha = 0.0f;
        bool shaded = true;
    };
    const QImage& shaded(QImage& image, Pending& pending, bool glow) const;

    QImage idle_;
    mutable QImage lit_;
    mutable QImage glow_;
    mutable Pending litPending_;
    mutable Pending glowPending_;
};
