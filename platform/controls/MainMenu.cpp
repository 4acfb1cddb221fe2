#include "platform/controls/MainMenu.h"

#include "platform/controls/MenuItem.h"
#include "platform/core/Form.h"

#include <QMenuBar>

TMainMenu::TMainMenu(Component* owner) : FormMenu(owner) {
    // The root item is owned by the menu, not by the form, so it never clashes with entry names.
    items_ = new TMenuItem(this);
}

TMainMenu::~TMainMenu() = default; // the root item is an owned component

void TMainMenu::attach(TForm* form) {
    if (!bar_) {
        bar_ = new QMenuBar(form);
        bar_->setNativeMenuBar(false);
        items_->setContainer(bar_);
    }
    bar_->setParent(form);
    bar_->setGeometry(0, 0, form->width(), bar_->sizeHint().height());
    bar_->show();
}
