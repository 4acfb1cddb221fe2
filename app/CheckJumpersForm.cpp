/*
 * Lays out toggles for the cap sites of two mode blocks and four input filters, and puts into
 * words what the toggled caps amount to. A click runs capsChanged, which has refresh rewrite the
 * texts and button states and then announces the verdict; a use button first hands the block's
 * mode to the program, then refreshes and announces in the same way. No reading is stored: each
 * verdict is worked out afresh from the toggles and from programSettings_. The build methods must
 * therefore have filled the pointer arrays before refresh first runs.
 */
#include "app/CheckJumpersForm.h"

#include "app/JumperCapMap.h"
#include "app/MainFormLayout.h"
#include "app/ModeCheck.h"
#include "components/jumpers/RadioPanel.h"
#include "components/jumpers/TwoJumper.h"
#include "platform/controls/Announcer.h"
#include "platform/controls/Button.h"
#include "platform/controls/Label.h"

#include <QCoreApplication>
#include <bit>

namespace {

// A cap site of the window: a two-pin jumper named for its header, column and purpose, as the
// jumper sheet lists them ("JP1 column 3, RS485 Mode TX"). The window's labels are captions of
// the drawing, not names: none of them names a toggle.
class TCapToggle : public TTwoJumper {
  public:
    explicit TCapToggle(Component* owner) : TTwoJumper(owner) {}
    QString Caption;
    QString accessibleName() const override { return Caption; }
    std::vector<const Control*> accessibleLabels() const override { return {}; }
};

constexpr int kMargin = 8;
constexpr int kColumnPitch = 26; // one column of two pins per cap site
constexpr int kCapWidth = 18;    // a two-pin jumper standing upright: 18 x 34
constexpr int kCapHeight = 34;
constexpr int kPanelWidth = 6 * kColumnPitch + 4;
constexpr int kBlockHeight = 100; // title, column numbers, caps, silkscreen, gap
constexpr int kTextLeft = kMargin + kPanelWidth + 12;
constexpr int kTextWidth = 430;
constexpr int kUseWidth = 170;

// "2", "2 and 3", "2, 3 and 4": the columns of a set of sites.
QString columnList(unsigned sites) {
    // Bit i is written as column i + 1, so sites 28 (bits 2, 3 and 4) gives "3, 4 and 5".
    QStringList columns;
    for (unsigned i = 0; i < jumper_caps::kModeSiteCount; ++i)
        if (sites & (1u << i))
            columns << QString::number(i + 1);
    // No column gives an empty string and a single one stands alone; takeLast below must not run
    // on an empty list.
    if (columns.size() < 2)
        return columns.join(QString());
    const QString last = columns.takeLast();
    return QCoreApplication::translate("TCheckJumpersForm", "%1 and %2", "a list of columns and its last one")
        .arg(columns.join(QStringLiteral(", ")), last);
}

// An index of -1 gives an empty text. Any other must be a valid place in kModeItems, as nothing
// here checks the upper end; that list and kModeTable share their numbering.
QString modeText(int index) {
    return index >= 0 ? layout::shown(layout::kModeItems[static_cast<size_t>(index)]) : QString();
}

} // namespace

TCheckJumpersForm::TCheckJumpersForm(Component* owner, std::function<JumperSettings()> programSettings,
                                     std::function<void(size_t, int)> useMode)
    : TSupportForm(owner), programSettings_(std::move(programSettings)), useMode_(std::move(useMode)) {
    // An ordinary window beside the main window (transient for it), not one that stays above
    // everything: the technician looks from the board to the photograph and back.
    SetFormStyle(TFormStyle::fsNormal);
    SetCaption(tr("Check Jumpers"));
    setAccessibleDescription(
        tr("Set each cap as you find it on the board. Beside each block the window says the mode the "
           "caps make, or what to change for the nearest mode, and whether that is what the program is "
           "set to."));
    auto* intro = Create<TLabel>(this, this, QStringLiteral("IntroLabel"));
    intro->SetAutoSize(false);
    intro->setWordWrap(true);
    intro->SetBounds(kMargin, kMargin, kTextLeft + kTextWidth - kMargin, 28);
    intro->SetCaption(tr("Put a cap on each place where your board has one (Space or a click)."));
    TRadioPanel* first = buildBlock(0, 40);
    buildBlock(1, 40 + kBlockHeight);
    buildFilters(40 + 2 * kBlockHeight);

    CloseButton = Create<TButton>(this, this, QStringLiteral("CloseButton"));
    CloseButton->SetCaption(tr("Close"));
    cancelButton = CloseButton;
    CloseButton->OnClick = Bind(this, [this](Component*) { Hide(); });
    // The children are measured first, so that ClientHeight gives the Close button its place below
    // them; the final size is then set by hand to take in the button and the text column, 180 +
    // 430 + 8 = 618 wide.
    autoSizeToChildren();
    const int width = kTextLeft + kTextWidth + kMargin;
    const int closeTop = ClientHeight() + kMargin;
    CloseButton->SetBounds((width - kCloseWidth) / 2, closeTop, kCloseWidth, 25);
    SetClientSizeAnchored(width, closeTop + 25 + kMargin);
    // The window opens with the keyboard on JP1's first cap site.
    setFocusProxy(first);
    // Last, since it reads the toggles and writes to the labels and buttons that the build methods
    // create.
    refresh();
}

// Takes block 0 or 1, the range of the arrays it fills. From top, the title takes 16 pixels and
// the panel 76, so a block ends at 92 and leaves 8 of kBlockHeight as the gap to the next.
TRadioPanel* TCheckJumpersForm::buildBlock(size_t block, int top) {
    const QString header = QString::fromLatin1(jumper_caps::kModeHeaders[block]);
    const QString port = QString::number(block + 1);
    auto* title = Create<TLabel>(this, this, QStringLiteral("BlockTitle%1").arg(block + 1));
    title->SetBounds(kMargin, top, kPanelWidth, 14);
    title->SetCaption(tr("%1, port %2", "a mode block and its port").arg(header, port));

    auto* panel = Create<TRadioPanel>(this, this, QStringLiteral("BlockPanel%1").arg(block + 1),
                                      QRect(kMargin, top + 16, kPanelWidth, 76));
    panel->SetBevelOuter(TBevelCut::bvLowered);
    panel->SetVisible(true); // a radio panel starts hidden (a popup shows it)
    panel->setAccessibleName(tr("Mode block %1, port %2").arg(header, port));
    // Only the names of the sites are wanted from modeSiteStates, and they are the same for any
    // settings; the cap states it returns for this row go unused.
    JumperSettings none;
    none.mode = kModeTable[kChannelDisabled];
    const std::vector<CapSiteState> sites = modeSiteStates(none);
    // The column is also the place in sites and, through BlockMask, the bit of the mask. These
    // orders must stay the same, or a toggle would be named for one site and counted as another.
    for (size_t column = 0; column < 6; ++column) {
        const int left = 2 + static_cast<int>(column) * kColumnPitch;
        auto* number =
            Create<TLabel>(this, panel, QStringLiteral("Column%1_%2").arg(block + 1).arg(column + 1));
        number->SetAutoSize(false);
        number->SetCentered(true);
        number->SetBounds(left, 2, kColumnPitch, 14);
        number->SetCaption(QString::number(column + 1));
        auto* cap =
            Create<TCapToggle>(this, panel, QStringLiteral("Cap%1_%2").arg(block + 1).arg(column + 1));
        cap->SetOrientation(TOrientationType::otLeft);
        cap->SetBounds(left + (kColumnPitch - kCapWidth) / 2, 18, kCapWidth, kCapHeight);
        cap->Caption = tr("%1 column %2, %3", "a cap site: header, column, what it is for")
                           .arg(header)
                           .arg(column + 1)
                           .arg(sites[column].what);
        cap->OnClick = Bind(this, [this, block](Component*) { capsChanged(block); });
        BlockCaps[block][column] = cap;
    }
    // The silkscreen under the columns, in pairs, as on the board.
    const char* silkscreen[] = {"232", "485", "TRM"};
    for (int pair = 0; pair < 3; ++pair) {
        auto* label = Create<TLabel>(this, panel, QStringLiteral("Silk%1_%2").arg(block + 1).arg(pair + 1));
        label->SetAutoSize(false);
        label->SetCentered(true);
        label->SetBounds(2 + pair * 2 * kColumnPitch, 56, 2 * kColumnPitch, 14);
        label->SetCaption(QString::fromLatin1(silkscreen[pair]));
    }

    auto* verdict = Create<TLabel>(this, this, QStringLiteral("BlockVerdict%1").arg(block + 1));
    verdict->SetAutoSize(false);
    verdict->setWordWrap(true);
    verdict->SetBounds(kTextLeft, top + 16, kTextWidth, 44);
    BlockVerdicts[block] = verdict;
    auto* use = Create<TButton>(this, this, QStringLiteral("UseButton%1").arg(block + 1));
    use->SetCaption(block == 0 ? tr("&Use for Port 1") : tr("U&se for Port 2"));
    use->SetBounds(kTextLeft, top + 64, kUseWidth, 25);
    use->OnClick = Bind(this, [this, block](Component*) {
        // Read again at the click rather than kept from the last refresh; with no mode or no
        // receiver, nothing is taken over.
        const jumper_caps::BlockReading reading = jumper_caps::readModeBlock(BlockMask(block));
        if (reading.mode >= 0 && useMode_)
            useMode_(block, reading.mode);
        // Runs after useMode_ because it asks the program for its settings again: once the program
        // holds the mode, the verdict turns to a match and the button is disabled.
        refresh();
        // What the block now stands for in the program, said once (the program says nothing).
        announce(this, BlockVerdict(block).replace(QLatin1Char('\n'), QStringLiteral("; ")));
    });
    UseButtons[block] = use;
    return panel;
}

void TCheckJumpersForm::buildFilters(int top) {
    auto* title = Create<TLabel>(this, this, QStringLiteral("FilterTitle"));
    title->SetBounds(kMargin, top, kPanelWidth, 14);
    title->SetCaption(tr("Input filters JP3 to JP6"));
    auto* panel = Create<TRadioPanel>(this, this, QStringLiteral("FilterPanel"),
                                      QRect(kMargin, top + 16, kPanelWidth, 4 * 24 + 4));
    panel->SetBevelOuter(TBevelCut::bvLowered);
    panel->SetVisible(true);
    panel->setAccessibleName(tr("Input filter headers"));
    for (size_t bit = 0; bit < FilterCaps.size(); ++bit) {
        const int y = 4 + static_cast<int>(bit) * 24;
        const QString header = QString::fromLatin1(jumper_caps::kFilterHeaders[bit]);
        auto* cap = Create<TCapToggle>(this, panel, QStringLiteral("FilterCap%1").arg(bit));
        cap->SetBounds(8, y, 34, 18);
        cap->Caption = tr("%1, input filter %2").arg(header).arg(bit);
        cap->OnClick = Bind(this, [this](Component*) { capsChanged(2); });
        auto* label = Create<TLabel>(this, panel, QStringLiteral("FilterLabel%1").arg(bit));
        label->SetBounds(50, y + 2, 100, 14);
        label->SetCaption(tr("%1 (input %2)").arg(header).arg(bit));
        FilterCaps[bit] = cap;
    }
    FilterVerdict = Create<TLabel>(this, this, QStringLiteral("FilterVerdict"));
    FilterVerdict->SetAutoSize(false);
    FilterVerdict->setWordWrap(true);
    FilterVerdict->SetBounds(kTextLeft, top + 16, kTextWidth, 44);
}

// Caps on columns 3 and 5 give 4 + 16 = 20. The bit order is that of jumper_caps::ModeSite, so the
// result can be held against a modeMask.
unsigned TCheckJumpersForm::BlockMask(size_t block) const {
    unsigned mask = 0;
    for (size_t column = 0; column < 6; ++column)
        if (BlockCaps[block][column]->Closed())
            mask |= 1u << column;
    return mask;
}

// Gives two lines, what the caps make and how that stands to the program, parted by a newline that
// the announcements turn into "; ".
QString TCheckJumpersForm::BlockVerdict(size_t block) const {
    const jumper_caps::BlockReading reading = jumper_caps::readModeBlock(BlockMask(block));
    const QString port = QString::number(block + 1);
    QString made;
    if (reading.mode >= 0) {
        made = tr("Port %1: %2").arg(port, modeText(reading.mode));
    } else {
        const bool severalToAdd = std::popcount(reading.add) > 1;
        const bool severalToClear = std::popcount(reading.remove) > 1;
        const QString toAdd = columnList(reading.add);
        const QString toClear = columnList(reading.remove);
        QString change;
        // With add 4 alone the advice is "also cap column 3"; with remove 16 as well it is "also
        // cap column 3 and take the cap off column 5". The last case relies on a reading without a
        // mode having at least one column to change.
        if (reading.add && reading.remove)
            change = tr("also cap %1 and take the cap off %2", "columns to cap, columns to clear")
                         .arg(severalToAdd ? tr("columns %1").arg(toAdd) : tr("column %1").arg(toAdd),
                              severalToClear ? tr("columns %1").arg(toClear) : tr("column %1").arg(toClear));
        else if (reading.add)
            change =
                severalToAdd ? tr("also cap columns %1").arg(toAdd) : tr("also cap column %1").arg(toAdd);
        else
            change = severalToClear ? tr("take the caps off columns %1").arg(toClear)
                                    : tr("take the cap off column %1").arg(toClear);
        made = tr("Port %1: no mode: for %2 %3", "port, nearest mode, what to change")
                   .arg(port, modeText(reading.nearest), change);
    }
    // Here -1 stands both for no programSettings_ and for program jumpers that match no mode.
    // blockMode returns a reference into the temporary settings, which live only to the end of
    // this expression; keeping that reference in a variable would leave it dangling.
    const int program = programSettings_ ? modeIndexOf(programSettings_().blockMode(block)) : -1;
    QString compared;
    // The first test matters when both are -1: a block with no mode and a program with none are
    // equal in number, but must not be reported as a match.
    if (reading.mode >= 0 && reading.mode == program)
        compared = tr("matches the program's mode for port %1").arg(port);
    else if (program >= 0)
        compared = tr("does not match: the program has %1 for port %2").arg(modeText(program), port);
    else
        compared = tr("does not match: the program shows no mode for port %1").arg(port);
    return made + QLatin1Char('\n') + compared;
}

// No nearest setting is advised here; the caps found are just held against the program's filters.
// With only JP4 capped, the first line lists "0 off, 1 on, 2 off, 3 off".
QString TCheckJumpersForm::FilterVerdictText() const {
    const auto words = [](const std::array<bool, 4>& filters) {
        QStringList states;
        for (size_t bit = 0; bit < filters.size(); ++bit)
            states << (filters[bit] ? tr("%1 on", "an input filter enabled").arg(bit)
                                    : tr("%1 off", "an input filter off").arg(bit));
        return states.join(QStringLiteral(", "));
    };
    std::array<bool, 4> found{};
    for (size_t bit = 0; bit < found.size(); ++bit)
        found[bit] = FilterCaps[bit]->Closed();
    // Without programSettings_ the caps are compared with four filters that are off, whereas a
    // mode block then says that the program shows no mode.
    const std::array<bool, 4> program = programSettings_ ? programSettings_().filters : std::array<bool, 4>{};
    const QString compared = found == program ? tr("matches the program's filters")
                                              : tr("does not match: the program has %1").arg(words(program));
    return tr("Input filters: %1").arg(words(found)) + QLatin1Char('\n') + compared;
}

// The one place that writes the verdict labels and the state of the use buttons. It announces
// nothing, so a caller that wants the result spoken does that itself afterwards.
void TCheckJumpersForm::refresh() {
    for (size_t block = 0; block < BlockVerdicts.size(); ++block) {
        BlockVerdicts[block]->SetCaption(BlockVerdict(block));
        const jumper_caps::BlockReading reading = jumper_caps::readModeBlock(BlockMask(block));
        const int program = programSettings_ ? modeIndexOf(programSettings_().blockMode(block)) : -1;
        // Only a mode the program is not set to yet can be taken over.
        UseButtons[block]->SetEnabled(reading.mode >= 0 && reading.mode != program);
    }
    FilterVerdict->SetCaption(FilterVerdictText());
}

// Nothing in this window watches the program, so after a change of settings its texts stay as they
// were until this is called or a toggle or use button is clicked.
void TCheckJumpersForm::ProgramChanged() {
    refresh();
}

void TCheckJumpersForm::capsChanged(size_t block) {
    refresh();
    // The toggle's own new state a screen reader says itself; what it makes of the block is
    // said once, from this window (where the keyboard is).
    const QString text = block < 2 ? BlockVerdict(block) : FilterVerdictText();
    announce(this, QString(text).replace(QLatin1Char('\n'), QStringLiteral("; ")));
}
