// What the end-to-end tests of colour schemes read, independently of the program:
//
//   look-probe palette
//       The application palette Qt builds in this environment (a platform theme's colour scheme,
//       a style's palette): one "role #rrggbb" line per role of the active group.
//   look-probe text IMAGE X Y W H COLOUR[,COLOUR...]
//       Text drawn in one of the colours inside the rectangle of a screenshot: the ground of a
//       pixel is the most frequent colour around it, and its ink every pixel nearer such a colour
//       than its ground; ink no more than four pixels apart across and two down makes a run of
//       text, which reads as its strongest pixel against its ground. Prints "ink N runs G
//       contrast C at X,Y ink #rrggbb ground #rrggbb": the number of ink pixels and of runs, and
//       the lowest contrast ratio (as the accessibility guidelines define it) of a run, with its
//       strongest pixel.
//       N, G and C are 0 where no text of those colours is drawn.
//   look-probe gap IMAGE X Y W H GROUND LEFT
//       A caption and the control to its right, in one strip of a screenshot: the columns of the
//       strip holding a pixel other than the ground colour are drawn on. Prints "text-end E
//       control-start S gap G": S, the first drawn column at or right of LEFT (where the control
//       is laid out); E, the last drawn column left of LEFT (the caption's ink); G the ground
//       columns between them. -1 where there is none.
#include <QApplication>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPalette>
#include <QStringList>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string_view>
#include <vector>

namespace {

double luminance(QRgb c) {
    const auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

double contrast(QRgb a, QRgb b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double distance(QRgb a, QRgb b) {
    const double dr = qRed(a) - qRed(b), dg = qGreen(a) - qGreen(b), db = qBlue(a) - qBlue(b);
    return std::sqrt(dr * dr + dg * dg + db * db);
}

constexpr int kAround = 6; // the ground of a pixel: the most frequent colour up to this far away

int printPalette(int argc, char** argv) {
    QApplication app(argc, argv);
    const QPalette p = QApplication::palette();
    const std::pair<const char*, QPalette::ColorRole> roles[] = {
        {"window", QPalette::Window},       {"windowtext", QPalette::WindowText},
        {"base", QPalette::Base},           {"text", QPalette::Text},
        {"button", QPalette::Button},       {"buttontext", QPalette::ButtonText},
        {"highlight", QPalette::Highlight}, {"highlightedtext", QPalette::HighlightedText},
    };
    for (const auto& [name, role] : roles)
        std::printf("%s %s\n", name, qPrintable(p.color(QPalette::Active, role).name()));
    // The application font once the platform theme has set its own (it does so after start-up).
    QMetaObject::invokeMethod(
        &app,
        [] {
            std::printf("font-points %d\n", QApplication::font().pointSize());
            QApplication::quit();
        },
        Qt::QueuedConnection);
    return QApplication::exec();
}

int measureText(char** argv) {
    QImage image(QString::fromLocal8Bit(argv[2]));
    if (image.isNull()) {
        std::fprintf(stderr, "look-probe: cannot read %s\n", argv[2]);
        return 2;
    }
    image = image.convertToFormat(QImage::Format_RGB32);
    const QRect area = QRect(std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6]))
                           .intersected(image.rect());
    std::vector<QRgb> colours;
    for (const QString& name : QString::fromLatin1(argv[7]).split(QLatin1Char(','))) {
        const QColor c = QColor::fromString(name);
        if (!c.isValid()) {
            std::fprintf(stderr, "look-probe: no colour %s\n", qPrintable(name));
            return 2;
        }
        colours.push_back(c.rgb() | 0xFF000000U);
    }
    const auto nearest = [&](QRgb c) {
        double best = 1e9;
        for (QRgb t : colours)
            best = std::min(best, distance(c, t));
        return best;
    };
    const auto mostFrequent = [&](const QRect& r) {
        std::map<QRgb, int> count;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                ++count[image.pixel(x, y) | 0xFF000000U];
        QRgb colour = 0;
        int most = 0;
        for (const auto& [c, n] : count)
            if (n > most) {
                most = n;
                colour = c;
            }
        return colour;
    };
    // Glyphs are thin: around any pixel of text, the ground it is drawn on is the most frequent
    // colour. A pixel is ink of the text when it lies nearer a text colour than that ground;
    // anti-aliased edges nearer the ground are left out. The area's
    // own most frequent colour is ground everywhere, and is not looked at further.
    const QRgb areaGround = mostFrequent(area);
    const int w = area.width(), h = area.height();
    std::vector<QRgb> groundOf(std::size_t(w) * h, 0);
    std::vector<char> isInk(std::size_t(w) * h, 0);
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb ink = image.pixel(x, y) | 0xFF000000U;
            if (ink == areaGround)
                continue;
            const QRgb ground = mostFrequent(
                QRect(QPoint(x - kAround, y - kAround), QPoint(x + kAround, y + kAround)).intersected(area));
            if (ink == ground || nearest(ink) >= distance(ink, ground))
                continue;
            const std::size_t i = std::size_t(y - area.top()) * w + (x - area.left());
            isInk[i] = 1;
            groundOf[i] = ground;
        }
    // The ink falls into runs of text: pieces of ink no more than four pixels apart across and
    // two down (the runs of a word and the words of a line in a small font, a stroke and the
    // dot or the stop beside it). A run reads as its strongest pixel against its ground, which
    // is the colour it is drawn in: anti-aliased edges, and a lone one-pixel stem that falls
    // between two columns (an "i" or an "l" of an 11-pixel font, at half strength in each), read
    // lower by nature. Specks of one or two pixels are no text.
    constexpr int kJoinAcross = 4;
    constexpr int kJoinDown = 2;
    constexpr int kSpeck = 2;
    long inkCount = 0, runs = 0;
    double worst = 0;
    QPoint worstAt;
    QRgb worstInk = 0, worstGround = 0;
    std::vector<char> seen(isInk.size(), 0);
    for (std::size_t start = 0; start < isInk.size(); ++start) {
        if (!isInk[start] || seen[start])
            continue;
        std::vector<std::size_t> stack{start}, piece;
        seen[start] = 1;
        while (!stack.empty()) {
            const std::size_t i = stack.back();
            stack.pop_back();
            piece.push_back(i);
            const int px = int(i % w), py = int(i / w);
            for (int dy = -kJoinDown; dy <= kJoinDown; ++dy)
                for (int dx = -kJoinAcross; dx <= kJoinAcross; ++dx) {
                    const int nx = px + dx, ny = py + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h)
                        continue;
                    const std::size_t n = std::size_t(ny) * w + nx;
                    if (isInk[n] && !seen[n]) {
                        seen[n] = 1;
                        stack.push_back(n);
                    }
                }
        }
        inkCount += long(piece.size());
        if (int(piece.size()) <= kSpeck)
            continue;
        double best = 0;
        std::size_t bestAt = piece.front();
        for (std::size_t i : piece) {
            const QPoint at(area.left() + int(i % w), area.top() + int(i / w));
            if (const double r = contrast(image.pixel(at) | 0xFF000000U, groundOf[i]); r > best) {
                best = r;
                bestAt = i;
            }
        }
        ++runs;
        if (runs == 1 || best < worst) {
            worst = best;
            worstAt = QPoint(area.left() + int(bestAt % w), area.top() + int(bestAt / w));
            worstInk = image.pixel(worstAt) | 0xFF000000U;
            worstGround = groundOf[bestAt];
        }
    }
    std::printf("ink %ld runs %ld contrast %.2f at %d,%d ink %s ground %s\n", inkCount, runs, worst,
                worstAt.x(), worstAt.y(), qPrintable(QColor(worstInk).name()),
                qPrintable(QColor(worstGround).name()));
    return 0;
}

int measureGap(char** argv) {
    QImage image(QString::fromLocal8Bit(argv[2]));
    if (image.isNull()) {
        std::fprintf(stderr, "look-probe: cannot read %s\n", argv[2]);
        return 2;
    }
    image = image.convertToFormat(QImage::Format_RGB32);
    const QRect area = QRect(std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6]))
                           .intersected(image.rect());
    const QRgb ground = QColor::fromString(QString::fromLatin1(argv[7])).rgb() | 0xFF000000U;
    const int left = std::atoi(argv[8]);
    // Anti-aliased ink fades into the ground: only a clear difference counts as drawn.
    constexpr double kDrawn = 30;
    const auto drawn = [&](int x) {
        for (int y = area.top(); y <= area.bottom(); ++y)
            if (distance(image.pixel(x, y) | 0xFF000000U, ground) > kDrawn)
                return true;
        return false;
    };
    int textEnd = -1, controlStart = -1;
    for (int x = area.left(); x <= area.right(); ++x) {
        if (!drawn(x))
            continue;
        if (x < left)
            textEnd = x;
        else if (controlStart < 0)
            controlStart = x;
    }
    const int gap = textEnd >= 0 && controlStart >= 0 ? controlStart - textEnd - 1 : -1;
    std::printf("text-end %d control-start %d gap %d\n", textEnd, controlStart, gap);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::string_view(argv[1]) == "palette")
        return printPalette(argc, argv);
    if (argc == 8 && std::string_view(argv[1]) == "text")
        return measureText(argv);
    if (argc == 9 && std::string_view(argv[1]) == "gap")
        return measureGap(argv);
    std::fprintf(stderr, "usage: look-probe palette | text IMAGE X Y W H COLOUR[,COLOUR...] | "
                         "gap IMAGE X Y W H GROUND LEFT\n");
    return 2;
}
