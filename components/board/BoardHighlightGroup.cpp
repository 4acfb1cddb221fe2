// Hover, pinning, the group's popup and its activation: the mouse behaviour of a highlight.
#include "components/board/BoardHighlight.h"

#include "components/board/PopupForm.h"
#include "platform/core/Application.h"
#include "platform/core/WinControl.h"

#include <QCoreApplication>

bool TBoardHighlight::IsGroupMember(const Control* c) const {
    const auto* h = AsExactly<TBoardHighlight>(c);
    if (!h)
        return false;
    return h->title_ == title_ && h->highlightType_ == highlightType_;
}

std::vector<TBoardHighlight*> TBoardHighlight::GroupMembers() const {
    std::vector<TBoardHighlight*> members;
    if (!OnBoardImage())
        return members;
    // Collected first: what is done to a member may reorder the parent's children.
    for (int i = 0; i < Parent()->ControlCount(); ++i)
        if (Control* c = Parent()->Controls(i); IsGroupMember(c))
            members.push_back(static_cast<TBoardHighlight*>(c));
    return members;
}

namespace {
// The popup's outer rectangle (frame included; left and top edges inside, right and bottom
// outside), or the window manager's frame window around it where that reaches further.
bool cursorInside(const TPopupForm* popup) {
    return Application::instance().mouse().pointerOverForm(popup, Application::instance().cursorPos());
}
} // namespace

void TBoardHighlight::CMMouseEnter(TMessage& message) {
    if (hovered_)
        return;
    if (message.wParam == 0 && !Application::instance().placesWindows() && OnBoardImage())
        CloseLingeringPopups(Parent(), this);
    hovered_ = true;
    Invalidate();
    // The circle the mouse, the keyboard, the tour or a menu came to (not a forwarded member)
    // opens the popup, before it is shown.
    if (message.wParam != 1)
        BecomeOpener();
    if (CreatePopup)
        ShowPopup();
    if (message.wParam == 1)
        return;
    for (TBoardHighlight* member : GroupMembers())
        member->Perform(CM_MOUSEENTER, 1);
}

void TBoardHighlight::CMMouseLeave(TMessage& message) {
    if (!hovered_)
        return;
    if (popup_ && !pinned_ && Application::instance().placesWindows()) {
        if (cursorInside(popup_)) {
            popup_->CloseOnLeave = true;
            PinGroup();
        } else {
            ClosePopup();
        }
    }
    if (message.wParam == 1)
        return;
    for (TBoardHighlight* member : GroupMembers())
        member->Perform(CM_MOUSELEAVE, 1);
}

void TBoardHighlight::CloseLingeringPopups(WinControl* board, const TBoardHighlight* keep) {
    if (!board || Application::instance().placesWindows())
        return;
    std::vector<TBoardHighlight*> lingering;
    for (int i = 0; i < board->ControlCount(); ++i) {
        auto* h = dynamic_cast<TBoardHighlight*>(board->Controls(i));
        if (h && h->popup_ && h->popup_->Visible() && !h->pinned_ && !(keep && keep->IsGroupMember(h)))
            lingering.push_back(h);
    }
    // Collected first: closing a popup repaints and reorders the board's children.
    for (TBoardHighlight* h : lingering)
        h->ClosePopup();
}

void TBoardHighlight::Click() {
    GraphicControl::Click();
    PinGroup();
}

void TBoardHighlight::keyActivate() {
    // What the guided tour does: the mouse moving onto the circle, a click and the mouse
    // moving away; the popup stays open, pinned.
    if (!hovered_)
        Perform(CM_MOUSEENTER);
    else
        BecomeOpener(); // the group's popup is open already: this circle opens it now
    Click();
    Perform(CM_MOUSELEAVE);
}

QString TBoardHighlight::accessibleDescription() const {
    QString kind;
    switch (highlightType_) {
    case THighlightType::htSettings:
        kind = QCoreApplication::translate("TBoardHighlight", "settings");
        break;
    case THighlightType::htCalibration:
        kind = QCoreApplication::translate("TBoardHighlight", "calibration");
        break;
    case THighlightType::htOptions:
        kind = QCoreApplication::translate("TBoardHighlight", "information");
        break;
    }
    return Place.isEmpty()
               ? kind
               : QCoreApplication::translate("TBoardHighlight", "%1, %2", "a place of the board, its kind")
                     .arg(Place, kind);
}

void TBoardHighlight::PinGroup() {
    if (popup_) {
        pinned_ = true;
        CheckMenuEntry(true);
    }
    for (TBoardHighlight* member : GroupMembers())
        PinPopup(member);
}

void TBoardHighlight::PinPopup(TBoardHighlight* h) {
    if (!h->popup_)
        return;
    h->pinned_ = true;
    h->CheckMenuEntry(true);
    h->popup_->SetFocus();
}

void TBoardHighlight::ShowPopup() {
    if (popup_) {
        if (!popup_->Visible())
            pinned_ = false;
        popup_->showForm();
        return;
    }
    // A form with this caption and type already exists: normally the popup of another
    // member of the group, which shows it when the forwarded enter reaches it.
    for (const TForm* form : Application::instance().forms())
        if (form->Caption() == titleCaption_ && form->Tag() == static_cast<long>(highlightType_))
            return;
    BuildPopup();
}

void TBoardHighlight::ClosePopup() {
    if (popup_)
        popup_->Close();
}

void TBoardHighlight::PopupClose(Component*, TCloseAction&) {
    // The close action stays as it came: the popup is hidden, not freed.
    CheckMenuEntry(false);
    if (popup_)
        popup_->CloseOnLeave = false;
    ClearHover();
    for (TBoardHighlight* member : GroupMembers())
        member->ClearHover();
    // The keyboard goes back to the circle the popup was opened from (the board takes the
    // focus again when its window does). The opener is looked for among the board's children
    // before it is used: a circle freed meanwhile is no longer there.
    if (!popup_ || !popup_->Opener || !OnBoardImage())
        return;
    WinControl* board = Parent();
    for (int i = 0; i < board->ControlCount(); ++i)
        if (board->Controls(i) == popup_->Opener) {
            board->setFocusedControl(popup_->Opener);
            return;
        }
}

TPopupForm* TBoardHighlight::GroupPopup() const {
    if (popup_)
        return popup_;
    for (const TBoardHighlight* member : GroupMembers())
        if (member->popup_)
            return member->popup_;
    return nullptr;
}

void TBoardHighlight::ClearHover() {
    hovered_ = false;
    Invalidate();
}

void TBoardHighlight::MarkGroupActive(bool value) {
    MarkActive(value, true);
}

void TBoardHighlight::MarkActive(bool value, bool wholeGroup) {
    popupActive_ = value;
    BringToFront();
    Invalidate();
    if (!wholeGroup || !OnBoardImage())
        return;
    // Bringing a member to the front moves it to the end of the child list, so the next
    // child then sits at the same index, and the scan ends before the moved members.
    WinControl* parent = Parent();
    int n = parent->ControlCount();
    int i = 0;
    while (i < n) {
        Control* c = parent->Controls(i);
        if (c != this && IsGroupMember(c)) {
            static_cast<TBoardHighlight*>(c)->MarkActive(value, false);
            --n;
        } else {
            ++i;
        }
    }
}
