/*
 * Holds the table of hand-set pin headers and derives drawings and pixel areas from it. A cap mask
 * is turned into a list of caps, and the list into a Part; the patch area depends on the sites
 * alone, not on the caps fitted. The table is built once, on first use, and shared by all callers.
 */
#include "jumper_headers.h"

#include <cmath>
#include <stdexcept>

using electromech_parts::Jumper;

namespace {

// A mode block's sites are its six columns, each cap standing across the two rows.
std::vector<Jumper> columnSites(int cols) {
    // Site index equals column number, so bit c of a mask is column c. Mask 25 (1 + 8 + 16)
    // selects columns 0, 3 and 4, the caps photographed on JP1.
    std::vector<Jumper> sites;
    for (int c = 0; c < cols; ++c) {
        sites.push_back(Jumper{{c, 0}, {c, 1}});
    }
    return sites;
}

std::vector<JumperHeader> makeHeaders() {
    std::vector<JumperHeader> headers;
    headers.push_back({"JP1",
                       QPointF(212.5, 167.5),
                       6,
                       2,
                       true,
                       {Jumper{{0, 0}, {0, 1}}, Jumper{{3, 0}, {3, 1}}, Jumper{{4, 0}, {4, 1}}},
                       columnSites(6)});
    headers.push_back({"JP2",
                       QPointF(443.5, 171.5),
                       6,
                       2,
                       true,
                       {Jumper{{1, 0}, {1, 1}}, Jumper{{2, 0}, {2, 1}}, Jumper{{5, 0}, {5, 1}}},
                       columnSites(6)});
    // One site each, so only bit 0 matters. The centres step down by 17, from 471.5 for JP3 to
    // 522.5 for JP6, and only JP3 and JP5 start with a cap.
    for (int i = 0; i < 4; ++i) {
        std::vector<Jumper> photographed;
        if (i == 0 || i == 2) {
            photographed.push_back(Jumper{{0, 0}, {1, 0}});
        }
        headers.push_back({QStringLiteral("JP%1").arg(3 + i),
                           QPointF(569.5, 471.5 + 17 * i),
                           2,
                           1,
                           false,
                           photographed,
                           {Jumper{{0, 0}, {1, 0}}}});
    }
    return headers;
}

} // namespace

std::vector<Jumper> JumperHeader::caps(unsigned mask) const {
    std::vector<Jumper> out;
    // Bits beyond the last site are ignored.
    for (std::size_t i = 0; i < sites.size(); ++i) {
        if (mask & (1u << i)) {
            out.push_back(sites[i]);
        }
    }
    return out;
}

Part JumperHeader::part(const std::vector<Jumper>& capsOn) const {
    Part p = electromech_parts::pinHeader(ref, centre, cols, rows, capsOn, outline);
    // Builds the header a second time with the photographed caps, just to take its height.
    p.height = electromech_parts::pinHeader(ref, centre, cols, rows, photographed, outline).height;
    return p;
}

Part JumperHeader::part(unsigned mask) const {
    return part(caps(mask));
}

QRect JumperHeader::patchRect() const {
    QRectF area;
    for (const Jumper& site : sites) {
        area = area.united(electromech_parts::capBox(site, cols, rows).translated(centre));
    }
    // Floor and ceil round outwards before the extra pixel is added. An area from 10.2 to 15.6
    // gives left 9 and exclusive right 17, so a width of 8.
    const int left = static_cast<int>(std::floor(area.left())) - 1;
    const int top = static_cast<int>(std::floor(area.top())) - 1;
    const int right = static_cast<int>(std::ceil(area.right())) + 1; // exclusive
    const int bottom = static_cast<int>(std::ceil(area.bottom())) + 1;
    return QRect(left, top, right - left, bottom - top);
}

const std::vector<JumperHeader>& jumperHeaders() {
    static const std::vector<JumperHeader> headers = makeHeaders();
    return headers;
}

const JumperHeader& jumperHeader(const QString& ref) {
    for (const JumperHeader& h : jumperHeaders()) {
        if (h.ref == ref) {
            return h;
        }
    }
    // An unknown name throws; the reference returned for a known one stays valid as long as the
    // static table.
    throw std::out_of_range("no jumper header " + ref.toStdString());
}
