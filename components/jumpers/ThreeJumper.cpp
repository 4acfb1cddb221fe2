/*
 * Draws a three-pin jumper, steps its cap on with each click and puts its state into words for
 * assistive technology. Clicks, owners and the withdrawal of the open state all go through
 * SetJumperState, which repaints and announces only a real change. Drawing works in unturned
 * coordinates along the pin row, so left and right there mean ends of the row; the spoken state
 * converts those ends to screen sides through the orientation.
 */
#include "components/jumpers/ThreeJumper.h"

#include "components/jumpers/JumperLabels.h"
#include "components/jumpers/RoundHalfEven.h"
#include "platform/controls/Label.h"
#include "platform/paint/Canvas.h"

#include <QCoreApplication>
#include <algorithm>
#include <utility>

TThreeJumper::TThreeJumper(Component* owner) : TJumperBase(owner) {
    SetWidth(43);
    SetHeight(18);
}

void TThreeJumper::SetJumperState(TJumperState s) {
    // With allowOpen_ off the state is never jsOpen: this refuses it, and SetAllowOpen moves an
    // open cap away.
    if (s == TJumperState::jsOpen && !allowOpen_)
        return;
    if (changeAndRepaint(jumperState_, s))
        notifyAccessibleDescription();
}

namespace {

// The ends of the pin row on screen: the work bitmap's left end first.
std::pair<TScreenSide, TScreenSide> rowEnds(TOrientationType o) {
    // Must agree with turnWorkBitmap: under otLeft the work bitmap's column 0 lands on the bottom
    // row, so a jsLeft cap is described at the bottom.
    switch (o) {
    case TOrientationType::otUp:
        break;
    case TOrientationType::otDown:
        return {TScreenSide::Right, TScreenSide::Left};
    case TOrientationType::otLeft:
        return {TScreenSide::Bottom, TScreenSide::Top};
    case TOrientationType::otRight:
        return {TScreenSide::Top, TScreenSide::Bottom};
    }
    return {TScreenSide::Left, TScreenSide::Right};
}

QString sideWord(TScreenSide side) {
    switch (side) {
    case TScreenSide::Left:
        return QCoreApplication::translate("TThreeJumper", "left", "the side of a jumper");
    case TScreenSide::Right:
        return QCoreApplication::translate("TThreeJumper", "right", "the side of a jumper");
    case TScreenSide::Top:
        return QCoreApplication::translate("TThreeJumper", "top", "the side of a jumper");
    case TScreenSide::Bottom:
        break;
    }
    return QCoreApplication::translate("TThreeJumper", "bottom", "the side of a jumper");
}

} // namespace

QString TThreeJumper::accessibleName() const {
    // Labels are read in screen order, not pin order, so turning the jumper from otUp to otDown
    // leaves its name as it was.
    const bool upright = isUpright(Orientation());
    const QString first = labelsOnSide(*this, upright ? TScreenSide::Left : TScreenSide::Top);
    const QString second = labelsOnSide(*this, upright ? TScreenSide::Right : TScreenSide::Bottom);
    if (first.isEmpty() && second.isEmpty())
        return Name().isEmpty() ? QCoreApplication::translate("TThreeJumper", "Jumper") : Name();
    if (first.isEmpty() || second.isEmpty())
        return QCoreApplication::translate("TThreeJumper", "%1 jumper", "a jumper named by its one label")
            .arg(first + second);
    return QCoreApplication::translate("TThreeJumper", "%1 or %2 jumper",
                                       "a jumper named by the labels at its two ends")
        .arg(first, second);
}

QString TThreeJumper::stateWords() const {
    if (jumperState_ == TJumperState::jsOpen)
        return QCoreApplication::translate("TThreeJumper", "no cap");
    // Unlike the name, this follows the pin row: jsLeft under otDown looks for labels on the
    // right.
    const auto [leftEnd, rightEnd] = rowEnds(Orientation());
    const TScreenSide side = jumperState_ == TJumperState::jsLeft ? leftEnd : rightEnd;
    const QString labels = labelsOnSide(*this, side);
    return QCoreApplication::translate("TThreeJumper", "cap on %1 side",
                                       "the labels or the side where the cap is")
        .arg(labels.isEmpty() ? sideWord(side) : labels);
}

void TThreeJumper::SetAllowOpen(bool a) {
    if (a == allowOpen_)
        return;
    allowOpen_ = a;
    if (!a && jumperState_ == TJumperState::jsOpen)
        SetJumperState(TJumperState::jsLeft);
    Invalidate();
}

void TThreeJumper::Click() {
    switch (jumperState_) {
    case TJumperState::jsOpen:
        SetJumperState(TJumperState::jsLeft);
        break;
    case TJumperState::jsLeft:
        SetJumperState(TJumperState::jsRight);
        break;
    case TJumperState::jsRight:
        SetJumperState(allowOpen_ ? TJumperState::jsOpen : TJumperState::jsLeft);
        break;
    }
    // Comes last so that an OnClick handler already reads the new state.
    TJumperBase::Click();
}

void TThreeJumper::paintBody(Canvas& work, const JumperGeometry& g) const {
    const int w = g.w(), h = g.h();
    // The base with all three pins shows in every state.
    work.pen =
        TPen{BorderStyle() == TBorderStyle::bsSingle ? clBlack : BaseColor(), TPenStyle::psSolid, g.pen()};
    work.brush.color = BaseColor();
    const QRect body = g.body();
    work.roundRect(body.left(), body.top(), body.right() + 1, body.bottom() + 1, g.length(h / 2),
                   g.length(h / 2));

    // At the default 43 by 18, k is 82 / 9 rounded to 9, cx = 10, r = min(3, 4) = 3, mx = 21 and s
    // = 13; the pins are centred on 10, 21 and 33.
    const int k = roundHalfEven(2 * (w - 2), 9); // (w - 2) / 4.5
    const int cx = k + 1;
    const int r = std::min(k / 3, roundHalfEven(h - 2, 4));
    const int mx = w / 2;
    const int s = mx - cx + 2;

    // The cap keeps its black outline whatever the border style. It covers the whole height;
    // its inner side's outline lies, on a scaled screen, outside the inner edge of the layout's
    // outline pixel, as the body's does.
    const int n = g.pen();
    work.pen = TPen{clBlack, TPenStyle::psSolid, n};
    work.brush.color = JumperColor();
    // With those numbers the left cap spans 0 to 27 and the right one 15 to 43, each holding the
    // middle pin (18 to 24) and one end pin; jsOpen draws no cap.
    if (jumperState_ == TJumperState::jsLeft)
        work.rectangle(0, 0, g.x(mx + s / 2 - 1) + n, g.H());
    else if (jumperState_ == TJumperState::jsRight)
        work.rectangle(g.x(mx - s / 2 + 1) - n, 0, g.W(), g.H());

    // Drawn after the cap, which would otherwise hide the pins it covers.
    paintPin(work, g, PinAt::Start, cx, r);
    paintPin(work, g, PinAt::Middle, mx, r);
    paintPin(work, g, PinAt::End, cx, r);
}

std::vector<const Control*> TThreeJumper::accessibleLabels() const {
    // The same sides in the same order as in accessibleName, so these labels match the spoken
    // name.
    const bool upright = isUpright(Orientation());
    std::vector<const Control*> labels;
    for (TScreenSide side :
         {upright ? TScreenSide::Left : TScreenSide::Top, upright ? TScreenSide::Right : TScreenSide::Bottom})
        for (const TLabel* label : labelControlsOnSide(*this, side))
            labels.push_back(label);
    return labels;
}
