// Looks at the on-screen jumpers in a screenshot of a popup on a scaled screen and checks that
// they are drawn in device pixels, the way a drawing of its own at that resolution shows them:
//   - every jumper's outline is as wide on its left, right, top and bottom side, the same width
//     for every jumper, a whole number of device pixels between floor(scale) and ceil(scale);
//   - every pin is round: as many device pixels wide as high;
//   - at a whole scale of 2 or more, the jumpers are not a picture of layout pixels blown up:
//     no grid of scale x scale blocks (at any phase) in which every block is of one colour.
// A jumper's body is a 4-connected area of the jumpers' own colours (the base grey 128,128,128,
// the cap's maroon 128,0,0, the pins' yellow 255,255,0); its outline is the run of black
// pixels (each channel below 64) met from the body's edge outwards, measured through the
// middle row and the middle column of the body. Where a body meets another body across the
// outline (a three-pin jumper's cap beside its base) the run ends at the other body. Jumpers in
// a column overlap: the one below paints its margin (the panel's colour) over the bottom of the
// one above (and one painted later over the top of the one below it), as at a scale of 1; a side with no
// outline where, within two layout pixels, the next jumper's outline and body follow is such a covered side
// and is not measured. Usage: jumper-check SHOT.png SCALE MIN_JUMPERS Prints what it measured; exit status 1
// on any fault, 2 when fewer than MIN_JUMPERS bodies are found (the popup is not on the screen, or not all of
// it).
#include <QImage>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

bool isBody(QRgb c) {
    const int r = qRed(c), g = qGreen(c), b = qBlue(c);
    return (r == 128 && g == 128 && b == 128) || (r == 128 && g == 0 && b == 0) ||
           (r == 255 && g == 255 && b == 0);
}

bool isPin(QRgb c) {
    return qRed(c) == 255 && qGreen(c) == 255 && qBlue(c) == 0;
}

bool isDark(QRgb c) {
    return qRed(c) < 64 && qGreen(c) < 64 && qBlue(c) < 64;
}

struct Area {
    QRect box;
    int pixels = 0;
};

// The 4-connected areas of pixels for which `member` holds; `label` gets each pixel's area + 1.
template <class Member> std::vector<Area> areas(const QImage& shot, Member member, std::vector<int>& label) {
    const int w = shot.width(), h = shot.height();
    label.assign(std::size_t(w) * std::size_t(h), 0);
    std::vector<Area> found;
    std::vector<QPoint> stack;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (label[std::size_t(y) * w + x] || !member(shot.pixel(x, y)))
                continue;
            Area a;
            a.box = QRect(x, y, 1, 1);
            const int id = int(found.size()) + 1;
            stack.push_back({x, y});
            label[std::size_t(y) * w + x] = id;
            while (!stack.empty()) {
                const QPoint p = stack.back();
                stack.pop_back();
                ++a.pixels;
                a.box |= QRect(p, QSize(1, 1));
                for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint q = p + d;
                    if (q.x() < 0 || q.y() < 0 || q.x() >= w || q.y() >= h)
                        continue;
                    int& l = label[std::size_t(q.y()) * w + q.x()];
                    if (!l && member(shot.pixel(q))) {
                        l = id;
                        stack.push_back(q);
                    }
                }
            }
            found.push_back(a);
        }
    return found;
}

// Dark pixels from `from` stepping `step`, up to the first pixel that is not dark.
int darkRun(const QImage& shot, QPoint from, QPoint step) {
    int n = 0;
    for (QPoint p = from; shot.rect().contains(p) && isDark(shot.pixel(p)); p += step)
        ++n;
    return n;
}

// Whether the pixels from `from` stepping `step` are, within two layout pixels, some of the
// panel's colour, then dark, then another body than `id`: a neighbour painted over this side.
bool coveredByNext(const QImage& shot, const std::vector<int>& label, int id, QPoint from, QPoint step,
                   double scale) {
    const int reach = int(std::ceil(2 * scale)) + 1;
    QPoint p = from;
    int i = 0;
    while (i < reach && shot.rect().contains(p) && !isDark(shot.pixel(p)) && !isBody(shot.pixel(p))) {
        p += step;
        ++i;
    }
    if (i == 0 || i >= reach)
        return false;
    const int dark = darkRun(shot, p, step);
    if (dark == 0)
        return false;
    p += step * dark;
    if (!shot.rect().contains(p))
        return false;
    const int other = label[std::size_t(p.y()) * shot.width() + p.x()];
    return other != 0 && other != id;
}

// Whether the rectangle r of the shot is made of uniform `block` x `block` squares laid from
// (phaseX, phaseY).
bool blownUp(const QImage& shot, const QRect& r, int block, int phaseX, int phaseY) {
    const int x0 = r.left() + ((phaseX - r.left()) % block + block) % block;
    const int y0 = r.top() + ((phaseY - r.top()) % block + block) % block;
    for (int by = y0; by + block - 1 <= r.bottom(); by += block)
        for (int bx = x0; bx + block - 1 <= r.right(); bx += block) {
            const QRgb c = shot.pixel(bx, by);
            for (int y = by; y < by + block; ++y)
                for (int x = bx; x < bx + block; ++x)
                    if (shot.pixel(x, y) != c)
                        return false;
        }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: jumper-check SHOT.png SCALE MIN_JUMPERS\n");
        return 2;
    }
    const QImage shot = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
    const double scale = std::atof(argv[2]);
    const int minJumpers = std::atoi(argv[3]);
    if (shot.isNull() || scale <= 0) {
        std::fprintf(stderr, "jumper-check: cannot read %s, or no scale\n", argv[1]);
        return 2;
    }
    std::vector<int> label;
    std::vector<Area> bodies = areas(shot, isBody, label);
    // Specks (a stray pixel of these colours in a text's edge) are no jumper, nor is a thin line
    // of grey such as a panel's bevel (a body fills most of its box).
    const int least = int(std::lround(40 * scale * scale));
    std::vector<int> kept;
    for (int i = 0; i < int(bodies.size()); ++i) {
        const Area& a = bodies[std::size_t(i)];
        if (a.pixels >= least && 2 * a.pixels >= a.box.width() * a.box.height())
            kept.push_back(i);
    }
    std::printf("%zu jumper bodies\n", kept.size());
    if (int(kept.size()) < minJumpers) {
        std::fprintf(stderr, "jumper-check: %zu jumper bodies, expected at least %d\n", kept.size(),
                     minJumpers);
        return 2;
    }
    const int low = int(std::floor(scale)), high = int(std::ceil(scale));
    int faults = 0, width = -1;
    for (const int i : kept) {
        const QRect box = bodies[std::size_t(i)].box;
        const int id = i + 1;
        const auto inBody = [&](QPoint p) {
            return shot.rect().contains(p) && label[std::size_t(p.y()) * shot.width() + p.x()] == id;
        };
        // The body's own first and last pixels on its middle row and middle column.
        const int my = box.center().y(), mx = box.center().x();
        int left = box.right(), right = box.left(), top = box.bottom(), bottom = box.top();
        for (int x = box.left(); x <= box.right(); ++x)
            if (inBody({x, my})) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        for (int y = box.top(); y <= box.bottom(); ++y)
            if (inBody({mx, y})) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        const QPoint starts[4] = {{left - 1, my}, {right + 1, my}, {mx, top - 1}, {mx, bottom + 1}};
        const QPoint steps[4] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
        int sides[4];
        std::vector<int> measured;
        for (int k = 0; k < 4; ++k) {
            sides[k] = darkRun(shot, starts[k], steps[k]);
            if (sides[k] == 0 && coveredByNext(shot, label, id, starts[k], steps[k], scale))
                sides[k] = -1;
            else
                measured.push_back(sides[k]);
        }
        std::printf("body %dx%d at (%d, %d): outline left %d, right %d, top %d, bottom %d (-1: covered)\n",
                    box.width(), box.height(), box.left(), box.top(), sides[0], sides[1], sides[2], sides[3]);
        // Jumpers stand in columns: their left and right sides are never covered.
        if (sides[0] < 0 || sides[1] < 0) {
            std::printf("fault: the body at (%d, %d) has no outline at its left or right\n", box.left(),
                        box.top());
            ++faults;
            continue;
        }
        sides[0] = measured[0];
        for (const int s : measured) {
            if (s != measured[0]) {
                std::printf("fault: the outline of the body at (%d, %d) is not as wide on every side\n",
                            box.left(), box.top());
                ++faults;
                break;
            }
        }
        if (sides[0] < low || sides[0] > high) {
            std::printf("fault: an outline of %d device pixels at a scale of %g\n", sides[0], scale);
            ++faults;
        }
        if (width < 0)
            width = sides[0];
        else if (sides[0] != width) {
            std::printf("fault: outlines of %d and %d device pixels in one popup\n", width, sides[0]);
            ++faults;
        }
        // A whole scale: the body with its outline must not be made of scale x scale blocks.
        const int block = int(std::lround(scale));
        if (block >= 2 && std::abs(scale - block) < 1e-9) {
            const QRect drawn = box.adjusted(-sides[0], -sides[0], sides[0], sides[0]) & shot.rect();
            for (int py = 0; py < block; ++py)
                for (int px = 0; px < block; ++px)
                    if (blownUp(shot, drawn, block, px, py)) {
                        std::printf(
                            "fault: the jumper at (%d, %d) is made of %dx%d blocks (pixel-multiplied)\n",
                            box.left(), box.top(), block, block);
                        ++faults;
                        py = block;
                        break;
                    }
        }
    }
    // The pins on their own: each yellow area as wide as high.
    std::vector<int> pinLabel;
    int pins = 0;
    for (const Area& pin : areas(shot, isPin, pinLabel)) {
        if (pin.pixels < int(std::lround(6 * scale * scale)))
            continue;
        ++pins;
        if (pin.box.width() != pin.box.height()) {
            std::printf("fault: a pin of %dx%d device pixels at (%d, %d) is not round\n", pin.box.width(),
                        pin.box.height(), pin.box.left(), pin.box.top());
            ++faults;
        }
    }
    std::printf("%d pins, outlines %d device pixels\n", pins, width);
    return faults == 0 ? 0 : 1;
}
