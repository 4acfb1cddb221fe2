// Building a highlight's popup window the first time it is needed: window settings, the
// radio panel moved in, sizes, placement on the screen, and the child controls.
#include "components/board/BoardHighlight.h"

#include "components/board/BoardImage.h"
#include "components/board/PopupForm.h"
#include "components/jumpers/RadioPanel.h"
#include "platform/controls/Button.h"
#include "platform/controls/Memo.h"
#include "platform/controls/StatusBar.h"
#include "platform/core/Application.h"

#include <QCoreApplication>
#include <algorithm>

namespace {

constexpr int kMinOuterWidth = TPopupForm::kMinOuterWidth;
constexpr int kMinOuterHeight = TPopupForm::kMinOuterHeight;
constexpr int kDefaultMemoHeight = 58;
// Below the memo: a gap, the buttons and the status bar; above it one pixel under the panel.
constexpr int kBelowPanel = 1 + 6 + 25 + 19;
constexpr int kButtonWidth = 58;
constexpr int kButtonHeight = 25;
constexpr int kStatusHeight = 19;

TButton* addButton(TPopupForm* popup, const char* name, const char* caption, QRect bounds, TAnchors anchors) {
    auto* button = Create<TButton>(popup, popup, QString::fromLatin1(name), bounds);
    button->SetCaption(QCoreApplication::translate("TBoardHighlight", caption));
    button->SetAnchors(anchors);
    return button;
}

// The window itself: a sizeable tool window that stays on top and, since every size rule
// below is on the outer size, knows its frame before anything is sized.
void setUpWindow(TPopupForm* popup) {
    popup->SetBorderStyle(TFormBorderStyle::bsSizeToolWin);
    popup->SetFormStyle(TFormStyle::fsStayOnTop);
    popup->learnFrame();
}

// The radio panel leaves the main window's layout for the popup's client area, at its
// top-left corner; the client area takes the panel's width and, below the panel, room for
// the memo, the buttons and the status bar. Returns where the panel lay in the main window.
QPoint movePanelIn(TPopupForm* popup, TRadioPanel* panel) {
    const QPoint laidOutAt(panel->Left(), panel->Top());
    // Copied once: later changes of the panel's events do not reach this popup.
    popup->OnActivate = panel->OnActivate;
    popup->OnDeactivate = panel->OnDeactivate;
    panel->SetBounds(0, 0, panel->Width(), panel->Height());
    panel->SetVisible(true);
    popup->SetClientWidth(panel->Width());
    popup->SetClientHeight(panel->Height() + panel->MemoHeight + kBelowPanel);
    panel->SetParent(popup);
    panel->SetAnchors(panel->FinalAnchors());
    panel->SetInPopup();
    return laidOutAt;
}

// At least the minimum outer size; the user may enlarge the popup but not make it smaller
// than it opened.
void applyMinimumSize(TPopupForm* popup) {
    popup->SetBounds(popup->Left(), popup->Top(), std::max(kMinOuterWidth, popup->Width()),
                     std::max(kMinOuterHeight, popup->Height()));
    popup->setMinSize(popup->Width(), popup->Height());
}

// Where the popup opens, in the main window's client coordinates, which serve as screen
// ones: over a board image where its panel was laid out, shifted by as much as the board
// image moved when it centred itself; without a panel 38 pixels below the board image.
QPoint openingPlace(const Control* board, const TBoardImage* boardImage, const TRadioPanel* panel,
                    QPoint panelLaidOutAt) {
    const QPoint boardAt = board ? QPoint(board->Left(), board->Top()) : QPoint();
    if (!panel)
        return boardAt + QPoint(0, (board ? board->Height() : 0) + 38);
    if (!boardImage)
        return boardAt;
    const QPoint boardMoved = boardAt - QPoint(boardImage->DesignLeft(), boardImage->DesignTop());
    return panelLaidOutAt + boardMoved;
}

// The status bar, Previous, Next and Done along the bottom, the memo above them. Each control
// is laid out for the popup's client size at the moment it is made.
void addControls(TBoardHighlight* highlight, TPopupForm* popup, const TRadioPanel* panel) {
    const int cw = popup->ClientWidth();
    const int ch = popup->ClientHeight();
    auto* status = Create<TStatusBar>(popup, popup, QStringLiteral("PopupStatus"));
    status->SetAlign(TAlign::alNone);
    status->AddPanel(TStatusPanelBevel::pbNone); // one flat panel, its text never set
    status->setAccessibleName(QCoreApplication::translate("TBoardHighlight", "Status"));
    status->SetBounds(0, ch - kStatusHeight, cw, kStatusHeight);
    status->SetAnchors(akLeft | akRight | akBottom);
    popup->PopupStatus = status;

    const int buttonTop = ch - 44;
    TButton* previous = addButton(popup, "PreviousButton", QT_TRANSLATE_NOOP("TBoardHighlight", "Previous"),
                                  QRect(6, buttonTop, kButtonWidth, kButtonHeight), akLeft | akBottom);
    previous->OnClick = Bind(highlight, &TBoardHighlight::PreviousClick);
    popup->PreviousButton = previous;
    TButton* next =
        addButton(popup, "NextButton", QT_TRANSLATE_NOOP("TBoardHighlight", "Next"),
                  QRect((cw - kButtonWidth) / 2, buttonTop, kButtonWidth, kButtonHeight), akBottom);
    next->OnClick = Bind(highlight, &TBoardHighlight::NextClick);
    popup->NextButton = next;
    TButton* done = addButton(popup, "DoneButton", QT_TRANSLATE_NOOP("TBoardHighlight", "Done"),
                              QRect(cw - 64, buttonTop, kButtonWidth, kButtonHeight), akRight | akBottom);
    done->OnClick = Bind(highlight, &TBoardHighlight::DoneClick);
    popup->DoneButton = done;
    popup->cancelButton = done; // Esc does what Done does

    const int memoHeight = panel ? panel->MemoHeight : kDefaultMemoHeight;
    auto* memo = Create<TMemo>(popup, popup, QStringLiteral("StatusMemo"),
                               QRect(6, done->Top() - 6 - memoHeight, cw - 12, memoHeight));
    memo->SetAnchors(akLeft | akTop | akRight | akBottom);
    memo->SetReadOnly(true);
    popup->StatusMemo = memo;
    memo->setAccessibleName(QCoreApplication::translate("TBoardHighlight", "Explanation"));
    memo->SetVerticalScrollBar(true);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff); // a vertical scroll bar only; lines wrap
    if (panel)
        memo->SetLines(panel->Lines());
}

} // namespace

void TBoardHighlight::BuildPopup() {
    auto* popup = new TPopupForm(this);
    popup_ = popup;
    popup->Highlight = this;
    pinned_ = false;
    setUpWindow(popup);

    TRadioPanel* panel = radioPanel_;
    QPoint panelLaidOutAt;
    if (panel)
        panelLaidOutAt = movePanelIn(popup, panel);
    else
        popup->SetBounds(popup->Left(), popup->Top(), kMinOuterWidth,
                         kDefaultMemoHeight + 64 + kStatusHeight);
    popup->SetCaption(titleCaption_);
    applyMinimumSize(popup);
    popup->SetTag(static_cast<long>(highlightType_));
    popup->SetPosition(TPosition::poDesigned);

    const auto* boardImage = OnBoardImage() ? static_cast<const TBoardImage*>(Parent()) : nullptr;
    const QPoint opensAt = openingPlace(Parent(), boardImage, panel, panelLaidOutAt);
    popup->SetBounds(opensAt.x(), opensAt.y(), popup->Width(), popup->Height());
    popup->OnClose = Bind(this, &TBoardHighlight::PopupClose);

    addControls(this, popup, panel);
    BecomeOpener();

    // Wholly visible: within the work area of the screen the opening place is on.
    popup->setPlacedAt(opensAt);
    const QPoint kept = TPopupForm::keepInWorkArea(opensAt, popup->BoundsRect().size());
    popup->SetBounds(kept.x(), kept.y(), popup->Width(), popup->Height());

    popup->showForm();
    if (panel)
        popup->FocusControl(panel);
    else
        popup->FocusControl(popup->cancelButton);
}

void TBoardHighlight::BecomeOpener() {
    TPopupForm* popup = GroupPopup();
    if (!popup)
        return;
    popup->Opener = this;
    // A screen reader reads the window's description when the window opens: first where the
    // popup stands and which circle opened it (both circles of a group share one popup), then
    // the explanation, unless the focus lands on a panel without jumpers, which says it itself.
    QStringList said;
    if (const QString position = PositionInCategory(); !position.isEmpty())
        said << position;
    if (!Place.isEmpty())
        said << QCoreApplication::translate("TBoardHighlight", "opened from the circle at %1").arg(Place);
    QString description = said.join(QStringLiteral(", "));
    const TRadioPanel* panel = popup->Highlight ? popup->Highlight->RadioPanel() : nullptr;
    const TMemo* memo = popup->StatusMemo;
    if (memo && !(panel && panel->tabStops().empty()))
        description +=
            (description.isEmpty() ? QString() : QStringLiteral(". ")) + memo->toPlainText().simplified();
    popup->setAccessibleDescription(description);
}
