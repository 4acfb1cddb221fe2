#include "components/support/SupportForm.h"

#include "platform/controls/Button.h"
#include "platform/controls/Memo.h"

TSupportForm::TSupportForm(Component* owner) : TForm(owner) {
    SetFormStyle(TFormStyle::fsStayOnTop);
}

TMemo* TSupportForm::BuildMemoWindow(const QString& memoName, int closeLeft, bool centreClose) {
    auto* memo = Create<TMemo>(this, this, memoName, QRect(8, 8, 305, 89));
    memo->SetReadOnly(true);
    memo->SetVerticalScrollBar(true);

    CloseButton = Create<TButton>(this, this, QStringLiteral("CloseButton"));
    CloseButton->SetCaption(tr("Close"));
    CloseButton->SetBounds(closeLeft, 105, kCloseWidth, 25);
    cancelButton = CloseButton;
    QWidget::setTabOrder(CloseButton, memo);
    setFocusProxy(CloseButton);

    autoSizeToChildren();
    memo->SetAnchors(akLeft | akTop | akRight | akBottom);
    if (centreClose)
        CloseButton->SetLeft((ClientWidth() - kCloseWidth) / 2);
    CloseButton->SetAnchors(akBottom);
    return memo;
}

void TSupportForm::placeFirstTime() {
    // Forget the position the constructor gave the widget, so the window manager places it.
    setAttribute(Qt::WA_Moved, false);
}

void TSupportForm::applyVisibility() {
    if (Visible() && !isVisible() && !placed_) {
        placed_ = true;
        placeFirstTime();
    }
    TForm::applyVisibility();
}

void TSupportForm::SetClientSizeAnchored(int width, int height) {
    auto resizeClient = [this](auto setSize) {
        const QSize oldClient(ClientWidth(), ClientHeight());
        std::vector<QRect> before;
        before.reserve(ControlCount());
        for (int i = 0; i < ControlCount(); ++i)
            before.push_back(Controls(i)->BoundsRect());
        setSize();
        relayoutAnchoredChildren(oldClient, QSize(ClientWidth(), ClientHeight()), before);
    };
    resizeClient([&] { SetClientWidth(width); });
    resizeClient([&] { SetClientHeight(height); });
}

void TSupportForm::relayoutAnchoredChildren(QSize oldClient, QSize newClient,
                                            const std::vector<QRect>& before) {
    // A visible window was told of the change by the toolkit and its children followed already.
    if (isVisible())
        return;
    for (int i = 0; i < ControlCount() && i < static_cast<int>(before.size()); ++i) {
        Control* c = Controls(i);
        // A child that moved already was laid out by someone else; applying the rule again would
        // move it twice. One that did not move is unchanged by a second application either.
        if (c->BoundsRect() == before[static_cast<size_t>(i)])
            c->parentResized(oldClient.width(), oldClient.height(), newClient.width(), newClient.height());
    }
    alignControls();
}
