#pragma once
// A borderless panel that holds jumpers and, with RadioEnabled on, keeps at most one of
// its two-pin jumpers closed: clicking one closes it and opens the others. It also
// carries the text lines and memo height a popup shows for it, and the anchors it takes
// once it sits in a popup.
#include "platform/controls/CustomPanel.h"

#include <QStringList>

class TTwoJumper;

class TRadioPanel : public TCustomPanel {
    Q_OBJECT
  public:
    explicit TRadioPanel(Component* owner);

    bool RadioEnabled = false;
    // Fired by the radio step when it changed some jumper; Sender is the clicked jumper.
    TNotifyEvent OnRadioChange;

    const QStringList& Lines() const { return lines_; }
    // The lines are also the panel's description for assistive technology.
    void SetLines(const QStringList& lines);

    // A group of controls to assistive technology, named by the owner for what it holds.
    QAccessible::Role accessibleRole() const override { return QAccessible::Grouping; }

    int MemoHeight = 58;
    // Stored for the popup that shows this panel; the panel never fires them itself.
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;

    TAnchors FinalAnchors() const { return finalAnchors_; }
    // Always stored; applied to Anchors at once while the panel sits in a popup.
    void SetFinalAnchors(TAnchors a);

    bool InPopup() const { return inPopup_; }
    // Called by the popup code when it takes the panel over; there is no way back.
    void SetInPopup() { inPopup_ = true; }

    // The radio step: closes the given jumper, opens every other two-pin jumper of this
    // panel (exactly of that class, derived classes are left alone) through their Closed
    // setter, and fires OnRadioChange if any of them changed.
    void SelectJumper(TTwoJumper* jumper);

  private:
    QStringList lines_;
    TAnchors finalAnchors_ = akLeft | akTop;
    bool inPopup_ = false;
};
