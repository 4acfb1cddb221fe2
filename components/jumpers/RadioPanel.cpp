#include "components/jumpers/RadioPanel.h"

#include "components/jumpers/TwoJumper.h"

TRadioPanel::TRadioPanel(Component* owner) : TCustomPanel(owner) {
    SetAnchors(akLeft | akTop);
    SetFinalAnchors(akLeft | akTop);
    inPopup_ = false;
    // No caption: the panel never shows its name.
    RadioEnabled = false;
    SetBevelOuter(TBevelCut::bvNone);
    SetHeight(100);
    SetWidth(194);
    lines_.clear();
    MemoHeight = 58;
    SetVisible(false);
    // The popup gives the panel the focus; the keyboard then reaches its jumpers (Tab, arrows).
    setFocusPolicy(Qt::TabFocus);
    // On a scaled screen the jumpers are drawn in device pixels, not stretched by the toolkit.
    setPaintsDirect(true); // no surface of its own beside the window's buffer where it can paint into that
    setPaintsAtDeviceResolution(true);
}

void TRadioPanel::SetLines(const QStringList& lines) {
    lines_ = lines;
    QStringList said;
    for (const QString& line : lines_)
        if (!line.trimmed().isEmpty())
            said << line.trimmed();
    setAccessibleDescription(said.join(QLatin1Char(' ')));
}

void TRadioPanel::SetFinalAnchors(TAnchors a) {
    if (inPopup_)
        SetAnchors(a);
    finalAnchors_ = a;
}

void TRadioPanel::SelectJumper(TTwoJumper* jumper) {
    bool differed = false;
    for (int i = 0; i < ControlCount(); ++i) {
        auto* twoPin = AsExactly<TTwoJumper>(Controls(i));
        if (!twoPin)
            continue;
        const bool target = twoPin == jumper;
        // Read before SetClosed, which would erase the difference. Click has already toggled its
        // jumper, so clicking the only closed one brings it here open, closes it again and counts
        // as a change; closing the first of several open jumpers alters nothing here and fires no
        // event.
        if (twoPin->Closed() != target)
            differed = true;
        twoPin->SetClosed(target);
    }
    if (differed && OnRadioChange)
        OnRadioChange(jumper);
}
