/*
 * take() leaves two pending records, and shaded() turns each into its image once, then returns
 * that image until the next take().
 */
#include "components/board/HighlightStates.h"

#include "components/board/ShadeRing.h"

void HighlightStates::take(const QImage& background, TColor color, float idleAlpha, float litAlpha,
                           float glowAlpha) {
    idle_ = background;
    // ShadeRing wants last indices, not sizes: 20 columns pass 19.
    if (!idle_.isNull())
        ShadeRing(idle_, idle_.width() - 1, idle_.height() - 1, idleAlpha, color, false);
    // Fresh records with shaded false make images from an earlier background stale.
    glowPending_ = Pending{background, color, glowAlpha, false};
    litPending_ = Pending{background, color, litAlpha, false};
}

const QImage& HighlightStates::shaded(QImage& image, Pending& pending, bool glow) const {
    if (pending.shaded)
        return image;
    image = pending.base; // shares the pixels until ShadeRing writes: then a copy of its own
    if (!image.isNull())
        ShadeRing(image, image.width() - 1, image.height() - 1, pending.alpha, pending.color, glow);
    pending.shaded = true;
    // Both bases share one pixel buffer, so dropping just one would free nothing.
    if (glowPending_.shaded && litPending_.shaded) {
        glowPending_.base = QImage();
        litPending_.base = QImage();
    }
    return image;
}
