#pragma once
// Pictures laid over the board's photograph in picture coordinates: the jumper caps the settings
// require, cut from renderings of the board with those caps. The photograph itself never changes.
#include <QImage>
#include <QPoint>
#include <QString>
#include <optional>
#include <vector>

struct OverlayPatch {
    QPoint origin; // top-left corner in the picture
    QImage pixels; // RGB32 with the fourth byte 0, as the decoded photograph keeps it
    // The same patch cut from the picture's rendering with twice the pixels (twice the size, at
    // twice the origin), drawn where the board is drawn from that rendering; null without one.
    QImage larger;
};
using BoardOverlay = std::vector<OverlayPatch>;

// The picture with the patches copied over it (1:1, clipped to the picture).
QImage composeOverlay(const QImage& picture, const BoardOverlay& overlay);

// A patch compiled into the program: a PNG resource whose text key "origin" ("x,y") says where it
// goes. Nothing when the resource is missing or has no origin. With `withLarger` (by default on
// a screen of a device pixel ratio of 1.5 or more) also its larger companion, the JPEG resource of
// the same name ending in "-2x.jpg" instead of ".png", where there is one of twice the size.
std::optional<OverlayPatch> loadOverlayPatch(const QString& resource, bool withLarger);
std::optional<OverlayPatch> loadOverlayPatch(const QString& resource);
