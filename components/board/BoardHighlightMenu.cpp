// The category menus of the main menu, the entries the highlights list themselves in, and
// the popup's Previous, Next and Done buttons, which walk a category's entries.
#include "components/board/BoardHighlight.h"

#include "components/board/PopupForm.h"
#include "components/jumpers/TitleForms.h"
#include "platform/controls/Announcer.h"
#include "platform/controls/MainMenu.h"
#include "platform/controls/MenuItem.h"
#include "platform/core/WinControl.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

struct Category {
    QString caption;
    QString stem;
    // A new category goes before the first top-level item with one of these captions.
    QStringList insertBefore;
};

QString menuText(const char* text) {
    return QCoreApplication::translate("TBoardHighlight", text);
}

// The captions are in the user's language, as the main menu's own entries ("&Help") are.
Category category(THighlightType t) {
    const QString calibration = menuText(QT_TRANSLATE_NOOP("TBoardHighlight", "&Calibration"));
    const QString options = menuText(QT_TRANSLATE_NOOP("TBoardHighlight", "&Options"));
    const QString help = menuText(QT_TRANSLATE_NOOP("TBoardHighlight", "&Help"));
    switch (t) {
    case THighlightType::htSettings:
        return {menuText(QT_TRANSLATE_NOOP("TBoardHighlight", "&Settings")),
                QStringLiteral("Settings"),
                {calibration, options, help}};
    case THighlightType::htCalibration:
        return {calibration, QStringLiteral("Calibration"), {options, help}};
    case THighlightType::htOptions:
        break;
    }
    return {options, QStringLiteral("Options"), {help}};
}

// The stem followed by the first number 1, 2, 3, ... that no component of owner is named
// (component names compare without regard to case).
QString freeName(const Component* owner, const QString& stem) {
    for (int n = 1;; ++n) {
        QString name = stem + QString::number(n);
        if (!owner->FindComponent(name))
            return name;
    }
}

// Where a highlight's own entry is: the first entry captioned title in any top-level item
// captioned as its category (several such items are searched in order).
struct EntryPlace {
    TMenuItem* category = nullptr;
    int index = -1;
};

EntryPlace findOwnEntry(TMainMenu* menu, const QString& categoryCaption, const QString& title) {
    if (!menu)
        return {};
    TMenuItem* bar = menu->Items();
    for (int i = 0; i < bar->Count(); ++i) {
        TMenuItem* item = bar->Items(i);
        if (item->Caption() != categoryCaption)
            continue;
        for (int j = 0; j < item->Count(); ++j)
            if (item->Items(j)->Caption() == title)
                return {item, j};
    }
    return {};
}

// A title without any identifier character would give a name of digits only.
QString entryStemFallback() {
    return QStringLiteral("Item");
}

} // namespace

void TBoardHighlight::AddToCategoryMenu() {
    if (!mainMenu_)
        return;
    const Category cat = category(highlightType_);
    TMenuItem* bar = mainMenu_->Items();
    for (int i = 0; i < bar->Count(); ++i) {
        TMenuItem* item = bar->Items(i);
        if (item->Caption() != cat.caption)
            continue;
        for (int j = 0; j < item->Count(); ++j)
            if (item->Items(j)->Caption() == shownTitle_)
                return;
        if (!title_.isEmpty())
            item->Add(CreateMenuEntry());
        return;
    }
    Component* owner = mainMenu_->Owner() ? mainMenu_->Owner() : mainMenu_;
    auto* item = Create<TMenuItem>(owner, freeName(owner, cat.stem));
    item->SetCaption(cat.caption);
    int index = bar->Count();
    for (int i = 0; i < bar->Count(); ++i) {
        if (cat.insertBefore.contains(bar->Items(i)->Caption())) {
            index = i;
            break;
        }
    }
    bar->Insert(index, item);
    if (!title_.isEmpty())
        item->Add(CreateMenuEntry());
}

TMenuItem* TBoardHighlight::CreateMenuEntry() {
    Component* owner = mainMenu_->Owner() ? mainMenu_->Owner() : mainMenu_;
    auto* entry =
        Create<TMenuItem>(owner, freeName(owner, titleIdent_.isEmpty() ? entryStemFallback() : titleIdent_));
    entry->SetCaption(shownTitle_);
    entry->setCheckable(true); // screen readers hear "checked" or "not checked": whether the popup is pinned
    entry->OnClick = Bind(this, &TBoardHighlight::MenuEntryClick);
    return entry;
}

QString TBoardHighlight::PositionInCategory() const {
    const Category cat = category(highlightType_);
    const EntryPlace place = findOwnEntry(mainMenu_, cat.caption, shownTitle_);
    if (!place.category)
        return {};
    return QCoreApplication::translate("TBoardHighlight", "%1 %2 of %3",
                                       "a category menu, a position in it, its size")
        .arg(CaptionForm(cat.caption))
        .arg(place.index + 1)
        .arg(place.category->Count());
}

void TBoardHighlight::CheckMenuEntry(bool value) {
    if (const EntryPlace place = findOwnEntry(mainMenu_, category(highlightType_).caption, shownTitle_);
        place.category)
        place.category->Items(place.index)->SetChecked(value);
}

void TBoardHighlight::MenuEntryClick(Component* sender) {
    if (const auto* item = AsExactly<TMenuItem>(sender); item && item->Checked()) {
        // A checked entry closes the group's popup, wherever in the group it lives. Nothing
        // else tells a screen reader user that it closed: the menu says so.
        if (popup_) {
            ClosePopup();
            if (WinControl* board = Parent())
                announce(board->window(),
                         QCoreApplication::translate("TBoardHighlight", "%1 closed").arg(titleCaption_));
            return;
        }
        for (TBoardHighlight* member : GroupMembers())
            if (member->popup_)
                member->MenuEntryClick(sender);
        return;
    }
    // As if the user moved onto the highlight, clicked it and moved away.
    Perform(CM_MOUSEENTER, 0);
    PinGroup();
    Perform(CM_MOUSELEAVE, 0);
}

void TBoardHighlight::PreviousClick(Component*) {
    StepToEntry(-1);
}

void TBoardHighlight::NextClick(Component*) {
    StepToEntry(+1);
}

void TBoardHighlight::DoneClick(Component*) {
    ClosePopup();
}

void TBoardHighlight::StepToEntry(int direction) {
    const EntryPlace place = findOwnEntry(mainMenu_, category(highlightType_).caption, shownTitle_);
    if (!place.category)
        return;
    ClosePopup();
    // The neighbour with wrap-around; an entry without a click handler (one that came with the
    // menu's own definition) is stepped over.
    const int n = place.category->Count();
    for (int step = 1; step <= n; ++step) {
        const int k = ((place.index + direction * step) % n + n) % n;
        if (TMenuItem* target = place.category->Items(k); target->OnClick) {
            target->OnClick(this);
            return;
        }
    }
}
