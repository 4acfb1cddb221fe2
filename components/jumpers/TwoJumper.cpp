/*
 * Keeps the open or closed state of a two-pin jumper, paints it and reports it to accessibility
 * clients. SetClosed and Click both change closed_ and send the same notification, but only Click
 * goes on to the radio panel and to the base class's click. The spoken name is built from the
 * label beside the jumper, or from the control's own name where there is no label text.
 */
#include "components/jumpers/TwoJumper.h"

#include "components/jumpers/JumperLabels.h"
#include "components/jumpers/RadioPanel.h"
#include "components/jumpers/RoundHalfEven.h"
#include "platform/controls/Label.h"
#include "platform/paint/Canvas.h"

#include <QCoreApplication>
#include <algorithm>

TTwoJumper::TTwoJumper(Component* owner) : TJumperBase(owner) {
    SetWidth(34);
    SetHeight(18);
}

void TTwoJumper::SetClosed(bool c) {
    if (changeAndRepaint(closed_, c))
        notifyCheckedChanged();
}

void TTwoJumper::notifyCheckedChanged() {
    QAccessible::State changed;
    changed.checked = true;
    notifyAccessibleState(changed);
    notifyAccessibleDescription();
}

QString TTwoJumper::stateWords() const {
    return closed_ ? QCoreApplication::translate("TTwoJumper", "cap on")
                   : QCoreApplication::translate("TTwoJumper", "no cap");
}

QString TTwoJumper::accessibleName() const {
    const QString label = labelBeside(*this);
    const QString named = label.isEmpty() ? Name() : label;
    return nameFormat_.isEmpty() ? named : nameFormat_.arg(named);
}

void TTwoJumper::Click() {
    // The new state is set and announced before the panel step, so SelectJumper already finds this
    // jumper toggled.
    closed_ = !closed_;
    Invalidate();
    notifyCheckedChanged();
    // Only the radio panel itself runs the radio step; a class derived from it does not.
    if (auto* panel = AsExactly<TRadioPanel>(Parent())) {
        if (panel->RadioEnabled)
            panel->SelectJumper(this);
    }
    TJumperBase::Click();
}

void TTwoJumper::paintBody(Canvas& work, const JumperGeometry& g) const {
    const int w = g.w(), h = g.h();
    const TColor fill = closed_ ? JumperColor() : BaseColor();
    work.pen = TPen{BorderStyle() == TBorderStyle::bsSingle ? clBlack : fill, TPenStyle::psSolid, g.pen()};
    work.brush.color = fill;
    if (closed_) {
        work.rectangle(0, 0, g.W(), g.H());
    } else {
        const QRect body = g.body();
        work.roundRect(body.left(), body.top(), body.right() + 1, body.bottom() + 1, g.length(h / 2),
                       g.length(h / 2));
    }

    // With w = 34 and h = 18, 68 / 7 rounds to k = 10, so cx = 11. The radius is min(10 / 3, 4) =
    // 3, since 18 / 4 = 4.5 is a half and goes to the even 4.
    const int k = roundHalfEven(2 * w, 7); // w / 3.5
    const int cx = k + 1;
    const int r = std::min(k / 3, roundHalfEven(h, 4));
    paintPin(work, g, PinAt::Start, cx, r);
    paintPin(work, g, PinAt::End, cx, r);
}

std::vector<const Control*> TTwoJumper::accessibleLabels() const {
    if (!nameFormat_.isEmpty())
        return {};
    if (const TLabel* label = labelControlBeside(*this))
        return {label};
    return {};
}
