#pragma once

#include "part.h"

#include <QPolygonF>
#include <QSizeF>

#include <vector>

// A copper trace under the solder mask.
struct Trace {
    QPolygonF path;
    double width = 2.2;
};

// A plated via left open (tin ring around a small hole).
struct Via {
    QPointF at;
    double diameter = 6.0;
    double drill = 2.8;
};

// Silkscreen text.
struct SilkLabel {
    QPointF at; // centre of the text
    QString text;
    double size = 7.0; // font pixel size
    double angle = 0;
    bool bold = true;
};

// A plated mounting hole that goes through the board.
struct MountingHole {
    QPointF at;
    double drill = 18.0;
    double ring = 30.0;
};

// Everything drawn on the board, in picture coordinates.
struct Board {
    QSizeF size{600, 622};
    std::vector<Part> parts;
    std::vector<Trace> traces;
    std::vector<Via> vias;
    std::vector<SilkLabel> labels;
    std::vector<QPainterPath> silkLines; // stroked with the silkscreen pen
    std::vector<QPainterPath> silkFills; // filled with silkscreen ink
    std::vector<MountingHole> holes;
    QPainterPath pour; // area with copper under the mask

    const Part& part(const QString& ref) const;
};
