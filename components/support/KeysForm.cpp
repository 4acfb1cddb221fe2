/*
 * Shows a fixed list of keyboard hints in a memo window with a Close button. Keys() is the single
 * source of the text: the constructor puts its entries in the memo as lines and joins the same
 * entries with spaces for the accessible description, so what is shown and what is spoken cannot
 * drift apart.
 */
#include "components/support/KeysForm.h"

#include "platform/controls/Button.h"
#include "platform/controls/Memo.h"

namespace {
// Room for the list without scrolling on the smallest screens the program is made for.
constexpr int kClientWidth = 460;
constexpr int kClientHeight = 300;
} // namespace

// The texts are translated on each call, so the list follows the translator installed at that
// moment. Neighbouring literals inside one tr() join into a single entry and a single translation
// key.
QStringList TKeysForm::Keys() {
    return {
        tr("The board: the arrow keys or Tab move from circle to circle; Enter or Space opens the circle's "
           "popup "
           "and keeps it open."),
        tr("A popup: Tab and Shift+Tab move between the jumpers, the mode list, the explanation and the "
           "buttons; "
           "on the jumpers the arrow keys move too."),
        tr("A jumper: Space puts its cap on or takes it off (the three-pin jumper moves its cap on); the "
           "mode and "
           "every jumper that changed with it are said."),
        tr("The mode list: Up and Down choose the previous or next mode, Alt+Down opens the list, or type a "
           "mode's name."),
        tr("Buttons: Return presses the focused button. Left and Right on a button open the previous or next "
           "popup of the same menu."),
        tr("Esc closes the popup, as Done does; the keyboard goes back to the circle it was opened from."),
        tr("Menus: Alt+F File, Alt+S Settings, Alt+O Options, Alt+H Help. A checked entry's popup is open; "
           "choosing it closes the popup."),
        tr("A screen reader hears each popup's place in its menu and the circle that opened it."),
        tr("File, Check Jumpers on the Board: Tab and the arrow keys move between a block's cap places, "
           "Space puts a cap on or takes it off; the mode the block then makes, or what to change, is said."),
    };
}

TKeysForm::TKeysForm(Component* owner) : TSupportForm(owner) {
    SetCaption(tr("Keyboard and screen reader"));
    KeysMemo = BuildMemoWindow(QStringLiteral("KeysMemo"), 165, true);
    KeysMemo->setAccessibleName(tr("Keys"));
    KeysMemo->SetLines(Keys());
    SetClientSizeAnchored(kClientWidth, kClientHeight);
    // ClientWidth() has to be read after the resize above, otherwise the button would be centred
    // for the width the window had before.
    CloseButton->SetLeft((ClientWidth() - kCloseWidth) / 2);
    CloseButton->OnClick = Bind(this, [this](Component*) { Hide(); });
    // Read as the window opens, as a popup's explanation is.
    setAccessibleDescription(Keys().join(QLatin1Char(' ')));
}
