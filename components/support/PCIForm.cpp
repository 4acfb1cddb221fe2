#include "components/support/PCIForm.h"

#include "platform/controls/Memo.h"
#include "platform/paint/Fonts.h"

TPCIForm::TPCIForm(Component* owner) : TSupportForm(owner) {
    // Close is centred in the new window's initial outer width; fitting moves it but does not re-centre it.
    PCIMemo = BuildMemoWindow(QStringLiteral("PCIMemo"), (Width() - kCloseWidth) / 2, false);
    PCIMemo->setFont(makeFont(QStringLiteral("Tahoma"), 10, true));
}
