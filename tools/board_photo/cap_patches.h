#pragma once

#include <QImage>
#include <QString>

#include <vector>

// The patches the program lays over its photograph to show the caps its settings require: for
// each jumper header and each cap mask the program can need, the header's patch rectangle cut
// from the developed photograph of the board with those caps. The board develops the same
// everywhere else (a cap changes pixels within its header's rectangle only), so a patch drops
// into the photograph with the perspective, light and grain around it.
struct CapPatch {
    QString ref;
    unsigned mask = 0;
    QImage pixels;  // RGB32, the size of the header's patch rectangle (times detail)
    QPoint origin;  // where it goes in the photograph (of detail times the pixels)
    int detail = 1; // 2: cut from the photograph with twice the pixels each way

    // resources/caps/<ref>-<mask>.png, or for detail 2 <ref>-<mask>-2x.jpg
    QString fileName() const;
};

// The masks the program uses: each mode row's on JP1 and JP2, open and closed on each filter;
// with `detail` 2 cut from the photograph with twice the pixels.
std::vector<CapPatch> renderCapPatches(int detail = 1);
// Writes each patch as a PNG with its origin in the text key "origin" ("x,y"), a larger one as a
// JPEG (its origin is its photograph patch's times two); returns an error message, or an empty
// string.
QString writeCapPatches(const std::vector<CapPatch>& patches, const QString& folder);
