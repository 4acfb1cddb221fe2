// The serial mode selector: the mode list and the six on-screen mode jumpers keep each
// other consistent. Setting a jumper or the list's index from code raises no event, so no
// handler here triggers another.
#include "app/MainForm.h"

#include "app/ModeTable.h"
#include "components/jumpers/ThreeJumper.h"
#include "components/jumpers/TwoJumper.h"
#include "platform/controls/ComboBox.h"

using enum TJumperState;
using enum TOrientationType;

void TMainForm::applyModeRow(int index) {
    const ModeRow& row = kModeTable[static_cast<size_t>(index)];
    modeJMP->SetJumperState(row.modeJMP);
    ModeTx->SetClosed(row.ModeTx);
    ModeRx->SetClosed(row.ModeRx);
    Term->SetClosed(row.Term);
    TxRxPlus->SetClosed(row.TxRxPlus);
    TxRxMinus->SetClosed(row.TxRxMinus);
}

void TMainForm::modeCOMBOChange(Component*) {
    const int index = modeCOMBO->ItemIndex();
    if (index >= 0 && index < static_cast<int>(kModeTable.size()))
        applyModeRow(index);
}

void TMainForm::modeJMPClick(Component*) {
    for (TTwoJumper* j : {ModeTx, ModeRx, Term, TxRxPlus, TxRxMinus})
        j->SetClosed(false);
    switch (modeJMP->JumperState()) {
    case jsOpen:
        modeCOMBO->SetItemIndex(kChannelDisabled);
        break;
    case jsLeft:
        modeCOMBO->SetItemIndex(kRs232);
        break;
    case jsRight:
        modeCOMBO->SetItemIndex(kRs422);
        break;
    }
}

void TMainForm::ModeTxClick(Component*) {
    for (TTwoJumper* j : {ModeRx, Term, TxRxPlus, TxRxMinus})
        j->SetClosed(false);
    if (ModeTx->Closed()) {
        modeJMP->SetJumperState(jsRight);
        modeCOMBO->SetItemIndex(kRs485FourWire);
    } else {
        modeCOMBO->SetItemIndex(kRs422);
    }
}

// ModeRx, TxRxPlus and TxRxMinus move together: closed is two-wire, open four-wire;
// either way the termination comes off.
void TMainForm::setTwoWire(bool twoWire) {
    ModeTx->SetClosed(true);
    modeJMP->SetJumperState(jsRight);
    ModeRx->SetClosed(twoWire);
    TxRxPlus->SetClosed(twoWire);
    TxRxMinus->SetClosed(twoWire);
    Term->SetClosed(false);
    modeCOMBO->SetItemIndex(twoWire ? kRs485TwoWire : kRs485FourWire);
}

void TMainForm::ModeRxClick(Component*) {
    setTwoWire(ModeRx->Closed());
}

void TMainForm::TxRxPlusClick(Component*) {
    setTwoWire(TxRxPlus->Closed());
}

void TMainForm::TxRxMinusClick(Component*) {
    setTwoWire(TxRxMinus->Closed());
}

void TMainForm::TermClick(Component*) {
    modeJMP->SetJumperState(jsRight);
    ModeTx->SetClosed(true);
    const bool twoWire = TxRxMinus->Closed();
    if (Term->Closed())
        modeCOMBO->SetItemIndex(twoWire ? kRs485TwoWireTerm : kRs485FourWireTerm);
    else
        modeCOMBO->SetItemIndex(twoWire ? kRs485TwoWire : kRs485FourWire);
}
