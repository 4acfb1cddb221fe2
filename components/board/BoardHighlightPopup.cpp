// Building a highlight's popup window the first time it is needed: window settings, the
// radio panel moved in, sizes, placement on the screen, and the child controls.
#include "components/board/BoardHighlight.h"

#include "components/board/BoardImage.h"
#include "components/board/PopupForm.h"
#include "components/jumpers/RadioPanel.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Memo.h"
#include "platform/StatusBar.h"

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

} // namespace

void TBoardHighlight::BuildPopup() {
    auto* popup = new TPopupForm(this);
    popup_ = popup;
    popup->Highlight = this;
    popup->SetBorderStyle(TFormBorderStyle::bsSizeToolWin);
    popup->SetFormStyle(TFormStyle::fsStayOnTop);
    // Every size rule below is on the outer size: ask the window manager for this window's
    // frame before anything is sized.
    popup->LearnFrame();
    pinned_ = false;

    TRadioPanel* panel = radioPanel_;
    int memoHeight = kDefaultMemoHeight;
    int panelLeft = 0;
    int panelTop = 0;
    if (panel) {
        memoHeight = panel->MemoHeight;
        // Copied once: later changes of the panel's events do not reach this popup.
        popup->OnActivate = panel->OnActivate;
        popup->OnDeactivate = panel->OnDeactivate;
        panelLeft = panel->Left(); // where it lies hidden in the main window's layout
        panelTop = panel->Top();
        panel->SetBounds(0, 0, panel->Width(), panel->Height());
        panel->SetVisible(true);
        popup->SetClientWidth(panel->Width());
        popup->SetClientHeight(panel->Height() + memoHeight + kBelowPanel);
        panel->SetParent(popup);
        panel->SetAnchors(panel->FinalAnchors());
        panel->SetInPopup();
    } else {
        popup->SetBounds(popup->Left(), popup->Top(), kMinOuterWidth,
                         kDefaultMemoHeight + 64 + kStatusHeight);
    }
    popup->SetCaption(titleCaption_);
    popup->SetBounds(popup->Left(), popup->Top(), std::max(kMinOuterWidth, popup->Width()),
                     std::max(kMinOuterHeight, popup->Height()));
    // The user may enlarge the popup but not make it smaller than it opened.
    popup->SetMinSize(popup->Width(), popup->Height());
    popup->SetTag(static_cast<long>(highlightType_));
    popup->SetPosition(TPosition::poDesigned);

    // Over a board image, the popup opens where its panel was laid out, shifted by as much
    // as the board image moved when it centred itself; without a panel it opens 38 pixels
    // below the board image. Client coordinates of the main window serve as screen ones.
    const Control* board = Parent();
    const int boardLeft = board ? board->Left() : 0;
    const int boardTop = board ? board->Top() : 0;
    int a = 0;
    int b = 0;
    if (OnBoardImage()) {
        const auto* image = static_cast<const TBoardImage*>(board);
        a = image->DesignLeft() - panelLeft;
        b = image->DesignTop() - panelTop;
    }
    if (!panel) {
        a = 0;
        b = -((board ? board->Height() : 0) + 38);
    }
    popup->SetBounds(boardLeft - a, boardTop - b, popup->Width(), popup->Height());

    popup->OnClose = Bind(this, &TBoardHighlight::PopupClose);

    // Each control is laid out for the popup's client size at the moment it is created.
    const auto cw = [popup] { return popup->ClientWidth(); };
    const auto ch = [popup] { return popup->ClientHeight(); };
    auto* status = Create<TStatusBar>(popup, popup, QStringLiteral("PopupStatus"));
    status->SetAlign(TAlign::alNone);
    status->AddPanel(TStatusPanelBevel::pbNone); // one flat panel, its text never set
    status->setAccessibleName(QCoreApplication::translate("TBoardHighlight", "Status"));
    status->SetBounds(0, ch() - kStatusHeight, cw(), kStatusHeight);
    status->SetAnchors(akLeft | akRight | akBottom);
    popup->PopupStatus = status;

    TButton* previous = addButton(popup, "PreviousButton", QT_TRANSLATE_NOOP("TBoardHighlight", "Previous"),
                                  QRect(6, ch() - 44, kButtonWidth, kButtonHeight), akLeft | akBottom);
    previous->OnClick = Bind(this, &TBoardHighlight::PreviousClick);
    TButton* next =
        addButton(popup, "NextButton", QT_TRANSLATE_NOOP("TBoardHighlight", "Next"),
                  QRect((cw() - kButtonWidth) / 2, ch() - 44, kButtonWidth, kButtonHeight), akBottom);
    next->OnClick = Bind(this, &TBoardHighlight::NextClick);
    TButton* done = addButton(popup, "DoneButton", QT_TRANSLATE_NOOP("TBoardHighlight", "Done"),
                              QRect(cw() - 64, ch() - 44, kButtonWidth, kButtonHeight), akRight | akBottom);
    done->OnClick = Bind(this, &TBoardHighlight::DoneClick);
    popup->cancelButton = done; // Esc does what Done does

    auto* memo = Create<TMemo>(popup, popup, QStringLiteral("StatusMemo"),
                               QRect(6, done->Top() - 6 - memoHeight, cw() - 12, memoHeight));
    memo->SetAnchors(akLeft | akTop | akRight | akBottom);
    memo->SetReadOnly(true);
    memo->setAccessibleName(QCoreApplication::translate("TBoardHighlight", "Explanation"));
    memo->SetVerticalScrollBar(true);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff); // a vertical scroll bar only; lines wrap
    if (panel)
        memo->SetLines(panel->Lines());
    BecomeOpener();

    popup->SetPlacedAt(QPoint(popup->Left(), popup->Top()));
    const QPoint kept = TPopupForm::KeepInWorkArea(popup->BoundsRect().topLeft(), popup->BoundsRect().size());
    popup->SetBounds(kept.x(), kept.y(), popup->Width(), popup->Height());

    popup->ShowForm();
    if (panel)
        popup->FocusControl(panel);
    else
        popup->FocusControl(done);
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
    const auto* memo = dynamic_cast<const TMemo*>(popup->FindComponent(QStringLiteral("StatusMemo")));
    if (memo && !(panel && panel->TabStops().empty()))
        description +=
            (description.isEmpty() ? QString() : QStringLiteral(". ")) + memo->toPlainText().simplified();
    popup->setAccessibleDescription(description);
}
