/*
 * Sets up the technical-support window on the shared memo layout; its text is not filled in here.
 */
#include "components/support/TechForm.h"

#include "platform/controls/Memo.h"

TTechForm::TTechForm(Component* owner) : TSupportForm(owner) {
    SetCaption(tr("Technical Support"));
    TechMemo = BuildMemoWindow(QStringLiteral("TechMemo"), 165, true);
    TechMemo->setAccessibleName(tr("How to reach technical support"));
}
