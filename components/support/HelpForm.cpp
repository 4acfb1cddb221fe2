#include "components/support/HelpForm.h"

#include "components/board/BoardImage.h"
#include "components/support/RtfReader.h"
#include "platform/controls/Button.h"
#include "platform/controls/Label.h"
#include "platform/controls/RichEdit.h"
#include "platform/paint/Fonts.h"

#include <QKeyEvent>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <cmath>

namespace {
constexpr int kRichWidth = 305;
constexpr int kStartWidth = 173;
constexpr TColor kRichBackground = 14540253; // 0xDDDDDD: a light grey
} // namespace

THelpForm::THelpForm(Component* owner) : TSupportForm(owner) {
    SetCaption(tr("Instructions for Settings utility"));

    HelpLabel = Create<TLabel>(this, this, QStringLiteral("HelpLabel"));
    HelpLabel->SetAlign(TAlign::alTop);
    HelpLabel->SetCentered(true);
    HelpLabel->SetFont(makeFont(QStringLiteral("Verdana"), 12, true));
    HelpLabel->SetCaption(tr("How to use this program"));

    HelpRich = Create<TRichEdit>(this, this, QStringLiteral("HelpRich"), QRect(0, 24, kRichWidth, 73));
    HelpRich->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    HelpRich->SetBackground(kRichBackground);
    HelpRich->setAccessibleName(tr("Instructions"));
    // The title names the instructions. A screen reader speaks a window's loose labels in place of
    // its description, and the description is what reads the instructions as the window opens.
    HelpLabel->setBuddy(HelpRich);

    StartButton = Create<TButton>(this, this, QStringLiteral("StartButton"));
    StartButton->SetCaption(tr("Start"));
    StartButton->SetBounds(StartButton->Left(), 105, kStartWidth, 25);
    StartButton->OnClick = Bind(this, &THelpForm::StartButtonClick);
    defaultButton = StartButton;
    cancelButton = StartButton;
    QWidget::setTabOrder(StartButton, HelpRich);
    setFocusProxy(StartButton);
    // Start is first in tab order: it holds the focus when the window is shown, so Enter presses it.
    StartButton->setFocus(Qt::OtherFocusReason);

    // Geometry: as wide as the text view, fitted to the children, 8 pixels below the button.
    SetClientWidth(HelpRich->Width());
    autoSizeToChildren();
    SetClientHeight(ClientHeight() + 8);
    HelpRich->SetAnchors(akLeft | akTop | akRight | akBottom);
    StartButton->SetLeft((ClientWidth() - kStartWidth) / 2);
    StartButton->SetAnchors(akBottom);
    alignControls(); // the title spans the new width now, not only once the window is shown
}

void THelpForm::LoadDocument(const QString& rtf) {
    loadRtf(*HelpRich->document(), rtf);
    HelpRich->moveCursor(QTextCursor::Start); // the view opens at the top of the document
    // The instructions are read as the window opens, as a popup's explanation is: the focus is on
    // Start, and a screen reader reads only what it says of the focused button and its window
    // (the window's name and description), also when asked to read everything.
    setAccessibleDescription(HelpRich->document()->toPlainText().simplified());
}

double THelpForm::ScaleFactor(QSize screen) {
    const double s =
        std::min(static_cast<double>(screen.height()) / 450.0, static_cast<double>(screen.width()) / 800.0);
    return s < 1.0 ? 1.0 : s;
}

void THelpForm::ScaleForScreen(QSize screen) {
    const double s = ScaleFactor(screen);
    // nearbyint rounds in the default mode: to the nearest, halves to even.
    const int width = static_cast<int>(std::nearbyint(ClientWidth() * s));
    SetClientSizeAnchored(width, ClientHeight());
    const int height = static_cast<int>(std::nearbyint(ClientHeight() * s));
    SetClientSizeAnchored(ClientWidth(), height);
}

void THelpForm::StartButtonClick(Component*) {
    Hide();
    auto* mainWindow = dynamic_cast<WinControl*>(Owner());
    if (!mainWindow)
        return;
    for (int i = 0; i < mainWindow->ControlCount(); ++i) {
        if (dynamic_cast<TBoardImage*>(mainWindow->Controls(i))) {
            mainWindow->Controls(i)->Perform(WM_STARTTOUR, 0, 0);
            return;
        }
    }
}

void THelpForm::placeFirstTime() {
    if (!dynamic_cast<Control*>(Owner()))
        return TSupportForm::placeFirstTime();
    // Centred frame on frame: this window's outer size needs its own frame, known before it maps
    // where the window manager answers the request.
    learnFrame();
    centredWithFrame_ = frameKnown();
    centreOnMainWindow();
}

void THelpForm::centreOnMainWindow() {
    auto* mainWindow = dynamic_cast<Control*>(Owner());
    if (!mainWindow)
        return;
    const int left = std::max(0, mainWindow->Left() + (mainWindow->Width() - Width()) / 2);
    const int top = std::max(0, mainWindow->Top() + (mainWindow->Height() - Height()) / 2);
    SetBounds(left, top, Width(), Height());
}

void THelpForm::frameChanged() {
    TSupportForm::frameChanged();
    if (centredWithFrame_ || !isVisible())
        return;
    centredWithFrame_ = true;
    centreOnMainWindow();
}

void THelpForm::keyPressEvent(QKeyEvent* event) {
    const bool isReturn = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (isReturn && focusWidget() == HelpRich) {
        event->accept();
        return;
    }
    TSupportForm::keyPressEvent(event);
}
