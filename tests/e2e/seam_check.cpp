// Looks at the photograph in a screenshot of the program on a scaled screen. Finds it (the rows
// and columns around the screen's centre that are not all the window's background) and checks what a scaled
// drawing must not show:
//   - a seam: a row or column of which most pixels are much darker or lighter than the rows (or
//     columns) on both sides of it while those two agree, such as an unpainted line between two
//     pieces of a picture drawn apart;
//   - repeated pixels: a row or column that equals the one before it, as a picture stretched by
//     duplicating pixels shows (a photograph with grain has no two equal neighbouring rows).
// Usage: seam-check SHOT.png FROM_X FROM_Y WIDTH HEIGHT
//   FROM_X, FROM_Y: a point above and left of the photograph (the client area's corner), which
//   bounds the search;
//   WIDTH, HEIGHT: the photograph's size in device pixels, which the found one must have (+-1).
// Prints where the photograph was found and every fault; exit status 1 on any fault, 2 when the
// photograph is not there.
#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

int luma(QRgb c) {
    return (qRed(c) * 299 + qGreen(c) * 587 + qBlue(c) * 114) / 1000;
}

// Whether the pixels from (x, y) stepping (dx, dy) `count` times are all the colour `background`.
bool plain(const QImage& shot, QRgb background, int x, int y, int dx, int dy, int count) {
    for (int i = 0; i < count; ++i)
        if (shot.pixel(x + i * dx, y + i * dy) != background)
            return false;
    return true;
}

// The line `index` of the photograph as luma values: a row (rows true) or a column.
std::vector<int> line(const QImage& shot, const QRect& photo, bool rows, int index) {
    std::vector<int> out;
    const int n = rows ? photo.width() : photo.height();
    out.reserve(std::size_t(n));
    for (int i = 0; i < n; ++i)
        out.push_back(rows ? luma(shot.pixel(photo.left() + i, photo.top() + index))
                           : luma(shot.pixel(photo.left() + index, photo.top() + i)));
    return out;
}

int checkLines(const QImage& shot, const QRect& photo, bool rows) {
    const int count = rows ? photo.height() : photo.width();
    const char* kind = rows ? "row" : "column";
    int faults = 0;
    std::vector<int> before = line(shot, photo, rows, 0), here = line(shot, photo, rows, 1);
    // The first and last lines meet the window's background and are left out.
    for (int i = 1; i + 1 < count; ++i) {
        const std::vector<int> after = line(shot, photo, rows, i + 1);
        int off = 0, same = 0;
        for (std::size_t k = 0; k < here.size(); ++k) {
            const int sides = (before[k] + after[k]) / 2;
            if (std::abs(before[k] - after[k]) < 24 && std::abs(here[k] - sides) > 40)
                ++off;
            if (here[k] == before[k])
                ++same;
        }
        if (off * 2 > int(here.size())) {
            std::printf("seam: %s %d of the photograph (%d of %zu pixels off both neighbours)\n", kind, i,
                        off, here.size());
            ++faults;
        }
        // Luma equal all along a line of grain happens only where pixels were repeated.
        if (same == int(here.size())) {
            std::printf("repeated: %s %d of the photograph equals the one before it\n", kind, i);
            ++faults;
        }
        before = std::move(here);
        here = after;
    }
    return faults;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: seam-check SHOT.png FROM_X FROM_Y WIDTH HEIGHT\n");
        return 2;
    }
    const QImage shot = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
    const int fromX = std::atoi(argv[2]), fromY = std::atoi(argv[3]);
    const int width = std::atoi(argv[4]), height = std::atoi(argv[5]);
    if (shot.isNull()) {
        std::fprintf(stderr, "seam-check: cannot read %s\n", argv[1]);
        return 2;
    }
    // The photograph lies about centred on the screen, so the screen's centre is in it: from there
    // a band of half its width (or height) is never all background inside it, and is outside.
    const int midX = shot.width() / 2, midY = shot.height() / 2;
    const int bandLeft = midX - width / 4, bandTop = midY - height / 4;
    // The window's background: its colour at the left edge of the client area, beside the middle.
    const QRgb background = shot.pixel(fromX + 2, midY);
    const auto rowPlain = [&](int y) { return plain(shot, background, bandLeft, y, 1, 0, width / 2); };
    const auto columnPlain = [&](int x) { return plain(shot, background, x, bandTop, 0, 1, height / 2); };
    if (rowPlain(midY) || columnPlain(midX)) {
        std::fprintf(stderr, "seam-check: no photograph at the screen's centre\n");
        return 2;
    }
    int top = midY, bottom = midY, left = midX, right = midX;
    while (top > fromY && !rowPlain(top - 1))
        --top;
    while (bottom + 1 < shot.height() && !rowPlain(bottom + 1))
        ++bottom;
    while (left > fromX && !columnPlain(left - 1))
        --left;
    while (right + 1 < shot.width() && !columnPlain(right + 1))
        ++right;
    const QRect photo(QPoint(left, top), QPoint(right, bottom));
    std::printf("photograph: %dx%d at (%d, %d)\n", photo.width(), photo.height(), photo.left(), photo.top());
    if (std::abs(photo.width() - width) > 1 || std::abs(photo.height() - height) > 1) {
        std::fprintf(stderr, "seam-check: the photograph is %dx%d, not %dx%d\n", photo.width(),
                     photo.height(), width, height);
        return 2;
    }
    const int faults = checkLines(shot, photo, true) + checkLines(shot, photo, false);
    return faults == 0 ? 0 : 1;
}
