#include "cap_patches.h"

#include "app/JumperCapMap.h"
#include "board_layout.h"
#include "jpeg_writer.h"
#include "jumper_headers.h"
#include "photograph.h"

#include <QDir>
#include <QImageWriter>

#include <map>
#include <set>

namespace {

void cutPatches(const std::map<QString, unsigned>& masks, int detail, std::vector<CapPatch>& out) {
    const QImage photo = photograph(board_layout::buildWithCaps(masks), detail);
    for (const auto& [ref, mask] : masks) {
        const QRect r = jumperHeader(ref).patchRect();
        const QRect cut(r.topLeft() * detail, r.size() * detail);
        out.push_back({ref, mask, photo.copy(cut), cut.topLeft(), detail});
    }
}

} // namespace

QString CapPatch::fileName() const {
    if (detail != 1)
        return QStringLiteral("%1-%2-%3x.jpg").arg(ref).arg(mask).arg(detail);
    return QStringLiteral("%1-%2.png").arg(ref).arg(mask);
}

std::vector<CapPatch> renderCapPatches(int detail) {
    std::vector<CapPatch> patches;
    std::set<unsigned> modeMasks;
    for (const ModeRow& row : kModeTable) {
        modeMasks.insert(jumper_caps::modeMask(row));
    }
    // Both mode blocks in one photograph: they lie far apart.
    for (const unsigned mask : modeMasks) {
        std::map<QString, unsigned> masks;
        for (const char* ref : jumper_caps::kModeHeaders) {
            masks[QString::fromLatin1(ref)] = mask;
        }
        cutPatches(masks, detail, patches);
    }
    // The four filters' rectangles meet but do not overlap: all four open, then all four closed.
    for (const bool closed : {false, true}) {
        std::map<QString, unsigned> masks;
        for (const char* ref : jumper_caps::kFilterHeaders) {
            masks[QString::fromLatin1(ref)] = jumper_caps::filterMask(closed);
        }
        cutPatches(masks, detail, patches);
    }
    return patches;
}

QString writeCapPatches(const std::vector<CapPatch>& patches, const QString& folder) {
    if (!QDir().mkpath(folder)) {
        return QStringLiteral("cannot create %1").arg(folder);
    }
    for (const CapPatch& patch : patches) {
        const QString path = QDir(folder).filePath(patch.fileName());
        if (patch.detail != 1) {
            // The larger patches lie over the larger photograph, itself a JPEG: a JPEG as well,
            // at a quality that keeps them close to the pixels they were cut from, at a tenth
            // of a PNG's size. They go where the photograph's patch goes, times the detail.
            if (const QString error = JpegWriter(95).write(patch.pixels, path); !error.isEmpty())
                return error;
            continue;
        }
        QImage image = patch.pixels.convertToFormat(QImage::Format_RGB888);
        image.setText(QStringLiteral("origin"),
                      QStringLiteral("%1,%2").arg(patch.origin.x()).arg(patch.origin.y()));
        QImageWriter writer(path, "png");
        writer.setCompression(9);
        if (!writer.write(image)) {
            return QStringLiteral("cannot write %1: %2").arg(path, writer.errorString());
        }
    }
    return {};
}
