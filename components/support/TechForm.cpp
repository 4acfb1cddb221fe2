#include "components/support/TechForm.h"

#include "platform/Button.h"
#include "platform/Memo.h"

namespace {
constexpr int kCloseWidth = 73;
}

TTechForm::TTechForm(Component* owner) : TSupportForm(owner) {
    SetCaption(QStringLiteral("Technical Support"));

    TechMemo = new TMemo(this);
    TechMemo->SetName(QStringLiteral("TechMemo"));
    TechMemo->SetParent(this);
    TechMemo->SetBounds(8, 8, 305, 89);
    TechMemo->SetReadOnly(true);
    TechMemo->SetVerticalScrollBar(true);
    TechMemo->setAccessibleName(QStringLiteral("How to reach technical support"));

    CloseButton = new TButton(this);
    CloseButton->SetName(QStringLiteral("CloseButton"));
    CloseButton->SetParent(this);
    CloseButton->SetCaption(QStringLiteral("Close"));
    CloseButton->SetBounds(165, 105, kCloseWidth, 25);
    cancelButton = CloseButton;
    QWidget::setTabOrder(CloseButton, TechMemo);
    setFocusProxy(CloseButton);

    AutoSizeToChildren();
    TechMemo->SetAnchors(akLeft | akTop | akRight | akBottom);
    CloseButton->SetLeft((ClientWidth() - kCloseWidth) / 2);
    CloseButton->SetAnchors(akBottom);
}
