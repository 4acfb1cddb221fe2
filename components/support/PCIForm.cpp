#include "components/support/PCIForm.h"

#include "platform/Button.h"
#include "platform/Fonts.h"
#include "platform/Memo.h"

namespace {
constexpr int kCloseWidth = 73;
}

TPCIForm::TPCIForm(Component* owner) : TSupportForm(owner) {
    PCIMemo = new TMemo(this);
    PCIMemo->SetName(QStringLiteral("PCIMemo"));
    PCIMemo->SetParent(this);
    PCIMemo->SetBounds(8, 8, 305, 89);
    PCIMemo->setFont(makeFont(QStringLiteral("Tahoma"), 10, true));
    PCIMemo->SetReadOnly(true);
    PCIMemo->SetVerticalScrollBar(true);

    CloseButton = new TButton(this);
    CloseButton->SetName(QStringLiteral("CloseButton"));
    CloseButton->SetParent(this);
    CloseButton->SetCaption(QStringLiteral("Close"));
    // Centred in the new window's initial outer width; fitting below moves it but does not re-centre it.
    CloseButton->SetBounds((Width() - kCloseWidth) / 2, 105, kCloseWidth, 25);
    cancelButton = CloseButton;
    QWidget::setTabOrder(CloseButton, PCIMemo);
    setFocusProxy(CloseButton);

    AutoSizeToChildren();
    PCIMemo->SetAnchors(akLeft | akTop | akRight | akBottom);
    CloseButton->SetAnchors(akBottom);
}
