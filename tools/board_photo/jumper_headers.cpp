#include "jumper_headers.h"

#include "app/JumperCapMap.h"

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

// The caps of a mask on a header's sites.
std::vector<Jumper> capsOf(const std::vector<Jumper>& sites, unsigned mask) {
    std::vector<Jumper> out;
    for (std::size_t i = 0; i < sites.size(); ++i) {
        if (mask & (1u << i)) {
            out.push_back(sites[i]);
        }
    }
    return out;
}

// Pin headers stand 8.5 px high, 9 with a cap on. The heights stay those of the board's first
// photograph, whose blocks carried caps on JP1, JP2, JP3 and JP5: the shadows, which spread well
// beyond the headers, are then the same whatever caps a picture shows.
constexpr double kCappedHeight = 9.0, kOpenHeight = 8.5;

std::vector<JumperHeader> makeHeaders() {
    // The board leaves the factory as the program starts: both ports in "RS 232 Mode", no filter.
    const unsigned startMode = jumper_caps::modeMask(kModeTable[kRs232]);
    std::vector<JumperHeader> headers;
    const std::vector<Jumper> modeSites = columnSites(6);
    headers.push_back(
        {"JP1", QPointF(212.5, 167.5), 6, 2, true, capsOf(modeSites, startMode), modeSites, kCappedHeight});
    headers.push_back(
        {"JP2", QPointF(443.5, 171.5), 6, 2, true, capsOf(modeSites, startMode), modeSites, kCappedHeight});
    for (int i = 0; i < 4; ++i) {
        headers.push_back({QStringLiteral("JP%1").arg(3 + i),
                           QPointF(569.5, 471.5 + 17 * i),
                           2,
                           1,
                           false,
                           {},
                           {Jumper{{0, 0}, {1, 0}}},
                           i % 2 == 0 ? kCappedHeight : kOpenHeight});
    }
    return headers;
}

} // namespace

std::vector<Jumper> JumperHeader::caps(unsigned mask) const {
    return capsOf(sites, mask);
}

Part JumperHeader::part(const std::vector<Jumper>& capsOn) const {
    Part p = electromech_parts::pinHeader(ref, centre, cols, rows, capsOn, outline);
    p.height = height;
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
