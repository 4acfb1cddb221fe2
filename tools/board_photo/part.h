#pragma once

#include <QPainterPath>
#include <QString>
#include <QTransform>

#include <functional>
#include <vector>

class QPainter;

// One copper pad of a part, in the part's own coordinates.
struct Pad {
    QPainterPath shape;
    double drill = 0; // hole diameter for a through-hole pad, 0 for a surface pad
};

// A placed component. Everything but the placement is in the part's own coordinates (pixels of the
// final picture), so the same part can be put anywhere and turned.
// A part's placement: moved to its centre, then turned by angle degrees.
inline QTransform placed(QPointF centre, double angle) {
    QTransform t;
    t.translate(centre.x(), centre.y());
    t.rotate(angle);
    return t;
}

struct Part {
    QString ref;
    QTransform placement;
    std::vector<Pad> pads;
    QPainterPath silhouette; // the body as seen from above; it casts the shadow
    double height = 1.0;     // body height above the board in millimetres
    std::function<void(QPainter&)> silk;
    std::function<void(QPainter&)> body;

    // A part with nothing drawn yet: its reference, where it is placed and its body height.
    static Part at(const QString& ref, const QTransform& placement, double height) {
        Part part;
        part.ref = ref;
        part.placement = placement;
        part.height = height;
        return part;
    }

    QPointF pin(std::size_t index) const {
        return placement.map(pads.at(index).shape.boundingRect().center());
    }
};
