/*
 * Finds the label text around a control by comparing its bounds with those of its parent's
 * visible, captioned labels. One search picks the single label to the left or right whose centre
 * is nearest in height; the other gathers the labels on one given side, from top to bottom. The
 * text functions run either result through CaptionForm.
 */
#include "components/jumpers/JumperLabels.h"

#include "components/jumpers/TitleForms.h"
#include "platform/controls/Label.h"
#include "platform/core/WinControl.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

std::vector<const TLabel*> siblingLabels(const Control& control) {
    std::vector<const TLabel*> labels;
    const WinControl* parent = control.Parent();
    // A control without a parent has no siblings, so both searches come back empty.
    if (!parent)
        return labels;
    for (int i = 0; i < parent->ControlCount(); ++i)
        if (const auto* label = dynamic_cast<const TLabel*>(parent->Controls(i));
            label && label->Visible() && !label->Caption().isEmpty())
            labels.push_back(label);
    return labels;
}

bool overlapsVertically(const QRect& a, const QRect& b) {
    return a.top() <= b.bottom() && b.top() <= a.bottom();
}

bool overlapsHorizontally(const QRect& a, const QRect& b) {
    return a.left() <= b.right() && b.left() <= a.right();
}

// Edges are inclusive: for a control whose left is 50, a label ending at column 49 is on its left,
// one ending at 50 is not. Sharing a single row or column is overlap enough.
bool onSide(const QRect& label, const QRect& c, TScreenSide side) {
    switch (side) {
    case TScreenSide::Left:
        return label.right() < c.left() && overlapsVertically(label, c);
    case TScreenSide::Right:
        return label.left() > c.right() && overlapsVertically(label, c);
    case TScreenSide::Top:
        return label.bottom() < c.top() && overlapsHorizontally(label, c);
    case TScreenSide::Bottom:
        return label.top() > c.bottom() && overlapsHorizontally(label, c);
    }
    return false;
}

} // namespace

QString labelBeside(const Control& control) {
    const TLabel* best = labelControlBeside(control);
    return best ? CaptionForm(best->Caption()) : QString();
}

const TLabel* labelControlBeside(const Control& control) {
    const QRect c = control.BoundsRect();
    const TLabel* best = nullptr;
    int bestDistance = 0;
    for (const TLabel* label : siblingLabels(control)) {
        const QRect r = label->BoundsRect();
        if (!onSide(r, c, TScreenSide::Left) && !onSide(r, c, TScreenSide::Right))
            continue;
        // Twice the distance between the centres, to stay in whole numbers.
        const int distance = std::abs((r.top() + r.bottom()) - (c.top() + c.bottom()));
        // Strictly less, so of two equally near labels the one earlier in the parent's order wins,
        // whichever side it is on.
        if (!best || distance < bestDistance) {
            best = label;
            bestDistance = distance;
        }
    }
    return best;
}

std::vector<const TLabel*> labelControlsOnSide(const Control& control, TScreenSide side) {
    const QRect c = control.BoundsRect();
    std::vector<const TLabel*> labels;
    for (const TLabel* label : siblingLabels(control))
        if (onSide(label->BoundsRect(), c, side))
            labels.push_back(label);
    // Left decides only between labels with exactly equal tops; a label one pixel higher comes
    // first even if it lies further right.
    std::stable_sort(labels.begin(), labels.end(), [](const TLabel* a, const TLabel* b) {
        return a->Top() != b->Top() ? a->Top() < b->Top() : a->Left() < b->Left();
    });
    return labels;
}

QString labelsOnSide(const Control& control, TScreenSide side) {
    QString text;
    for (const TLabel* label : labelControlsOnSide(control, side)) {
        // A text ending in a slash takes the next one without a space: "A/" and "B" give "A/B",
        // while "A" and "B" give "A B".
        if (!text.isEmpty() && !text.endsWith(QLatin1Char('/')))
            text += QLatin1Char(' ');
        text += CaptionForm(label->Caption());
    }
    return text;
}
