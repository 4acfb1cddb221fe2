#include "components/support/TechForm.h"

#include "platform/Memo.h"

TTechForm::TTechForm(Component* owner) : TSupportForm(owner) {
    SetCaption(QStringLiteral("Technical Support"));
    TechMemo = BuildMemoWindow(QStringLiteral("TechMemo"), 165, true);
    TechMemo->setAccessibleName(QStringLiteral("How to reach technical support"));
}
