/*
 * Builds the support windows of a settings program once, at the first idle call, and then drives
 * calibration from a single repeating timer. The name, series and channel properties feed the
 * texts, so they must be set before the start-up reads them. Two flags, one for the pending help
 * window and one for a running calibration, decide whether the timer runs, and a change to either
 * has to be followed by UpdateTimer. Each tick passes through the message handler to either the
 * help window or one calibration pass, which asks the owner's handlers for text and writes it into
 * the channel lists.
 */
#include "components/support/SetupSupporter.h"

#include "components/support/HelpForm.h"
#include "components/support/PCIForm.h"
#include "components/support/SupportTexts.h"
#include "components/support/TechForm.h"
#include "driver/LLDrenlo.h"
#include "platform/controls/Button.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/Label.h"
#include "platform/controls/MainMenu.h"
#include "platform/controls/Memo.h"
#include "platform/controls/MenuItem.h"
#include "platform/core/Application.h"
#include "platform/core/Form.h"
#include "platform/core/OutOfResources.h"
#include "platform/paint/Fonts.h"

#include <QCoreApplication>
#include <QTimer>
#include <stdexcept>

namespace {

constexpr int kTimerPeriodMs = 100;

// Tests may stand in for a system that refuses the timer; by default the platform answers.
bool systemGrantsTimer() {
    return true;
}
// Shared by all supporters in the process, so replacing it affects each of them from its next
// UpdateTimer on.
TSetupSupporter::TimerAvailability timerAvailable = &systemGrantsTimer;

// Replaces item `index` of a control's item list, adding empty items up to it when the list is
// shorter, so a channel's line always lands at its own index.
void writeItem(Control* list, int index, const QString& text) {
    if (auto* memo = dynamic_cast<TMemo*>(list)) {
        QStringList lines = memo->Lines();
        // With two lines present and index 4, three empty lines are added, making the size 5, and
        // the last of them is then overwritten.
        while (lines.size() <= index)
            lines.append(QString());
        lines[index] = text;
        memo->SetLines(lines);
        return;
    }
    if (auto* combo = dynamic_cast<TComboBox*>(list)) {
        // Writing a channel's text must not look like a user's change to whoever listens to the
        // combo box, so its signals stay blocked until this branch returns.
        const QSignalBlocker block(combo);
        while (combo->count() <= index)
            combo->addItem(QString());
        combo->setItemText(index, text);
        return;
    }
    throw std::logic_error("The channel list control " + list->Name().toStdString() + " has no item list");
}

} // namespace

TSetupSupporter::TSetupSupporter(Component* owner) : Component(owner), timer_(std::make_unique<QTimer>()) {
    // Qt's default coarse timer may drift by about 5 percent of the interval; the precise type
    // aims for millisecond accuracy.
    timer_->setTimerType(Qt::PreciseTimer);
    // The timer is the connection's context: the lambda cannot run once the timer is gone.
    QObject::connect(timer_.get(), &QTimer::timeout, timer_.get(), [this] {
        // Ticks go through the message handler instead of straight to TimerTick, because its guard
        // catches what the tick throws before it can reach Qt's event loop.
        TMessage message{WM_TIMER, 1, 0, 0};
        TimerWndProc(message);
    });
}

TSetupSupporter::~TSetupSupporter() {
    // The timer goes with this object; nothing may tick into a half-destroyed supporter.
    calibrating_ = false;
    timer_->stop();
}

TLabel* TSetupSupporter::HeaderLabel() const {
    return headerLabel_;
}
THelpForm* TSetupSupporter::HelpForm() const {
    return helpForm_;
}
TTechForm* TSetupSupporter::TechForm() const {
    return techForm_;
}
TPCIForm* TSetupSupporter::PCIForm() const {
    return pciForm_;
}

// When a cycle is running or help is pending, the assignment also restarts the current 100 ms
// period.
void TSetupSupporter::SetOnBeginCalib(TNotifyEvent e) {
    onBeginCalib_ = std::move(e);
    UpdateTimer();
}

QString TSetupSupporter::CardName() const {
    return useCardNameB_ ? cardNameB_ : cardNameA_;
}

QString TSetupSupporter::SeriesSuffix() const {
    return bSeries_ ? QCoreApplication::translate("TSetupSupporter", " Series", "after the card's name")
                    : QString();
}

// The suffix brings its own leading space, so "%1%2" needs none: card "X" with the series flag
// gives "X Series Settings Program". The not-found texts spell out "Series" themselves and do not
// use the suffix.
QString TSetupSupporter::HeaderText(bool cardFound) const {
    if (cardFound)
        return QCoreApplication::translate("TSetupSupporter", "%1%2 Settings Program",
                                           "the card, the series suffix")
            .arg(CardName(), SeriesSuffix());
    return bSeries_
               ? QCoreApplication::translate("TSetupSupporter", "No %1 Series Card Found").arg(CardName())
               : QCoreApplication::translate("TSetupSupporter", "No %1 Found").arg(CardName());
}

QString TSetupSupporter::HelpDocument() const {
    // The last value tells the help text whether there is a card list. The cast is needed because
    // std::function converts to bool only explicitly.
    return supporttexts::helpDocument(
        {companyName_, CardName(), SeriesSuffix(), multiPort_, static_cast<bool>(OnGetCardString)});
}

QString TSetupSupporter::SupportText() const {
    return supporttexts::supportText(companyName_, callHow_);
}

void TSetupSupporter::SetCalibrating(bool v) {
    // Setting the same value again leaves the timer's current period undisturbed.
    if (v == calibrating_)
        return;
    calibrating_ = v;
    UpdateTimer();
}

// The owner's type is checked here and not in the constructor, so a wrong owner shows up only when
// the windows are built.
TForm& TSetupSupporter::mainWindow() const {
    auto* form = dynamic_cast<TForm*>(Owner());
    if (!form)
        throw std::logic_error("The support component must be owned by the main window");
    return *form;
}

void TSetupSupporter::ApplicationIdle(Application* sender, bool&) {
    // Unhooking comes before the build, so a build that throws is not repeated at every later idle
    // moment.
    if (sender)
        sender->OnIdle = nullptr;
    BuildSupportWindows();
}

void TSetupSupporter::BuildSupportWindows() {
    TForm& main = mainWindow();
    buildHeaderLabel(main);
    buildHelpForm(main);
    buildTechForm(main);
    // Without a card handler nobody can say that a card is missing, so the header shows the normal
    // title. The caption has to wait for this answer, which is why the label is created empty
    // first.
    const bool found = OnGetCardString ? buildCardList(main) : true;
    headerLabel_->SetCaption(HeaderText(found));
    helpPending_ = true;
    UpdateTimer();
}

void TSetupSupporter::buildHeaderLabel(TForm& main) {
    auto* label = Create<TLabel>(&main, &main, QStringLiteral("HeaderLabel"));
    headerLabel_ = label;
    label->SetAlign(TAlign::alTop);
    label->SetCentered(true);
    label->SetFont(makeFont(QStringLiteral("Tahoma"), 18, true));
    label->SetFontColor(clBlack);
}

void TSetupSupporter::buildHelpForm(TForm& main) {
    auto* form = Create<THelpForm>(&main, QStringLiteral("HelpForm"));
    helpForm_ = form;
    form->LoadDocument(HelpDocument());
    form->ScaleForScreen(Application::instance().screenSize());
}

void TSetupSupporter::buildTechForm(TForm& main) {
    auto* form = Create<TTechForm>(&main, QStringLiteral("TechForm"));
    techForm_ = form;
    form->TechMemo->SetLines(SupportText().split(QStringLiteral("\r\n")));
    form->CloseButton->OnClick = Bind(this, &TSetupSupporter::CloseButtonClick);
}

void TSetupSupporter::addCardListMenuEntry(TForm& main) {
    FormMenu* menu = main.Menu();
    if (!menu)
        return;
    TMenuItem* items = menu->Items();
    for (int i = 0; i < items->Count(); ++i) {
        TMenuItem* file = items->Items(i);
        // The caption is looked up in the main form's own translation context, so the File menu is
        // also found in a translated program. Only the first match gets the entry; with no match
        // the menu stays as it is.
        if (file->Caption() !=
            QCoreApplication::translate("TMainForm", QT_TRANSLATE_NOOP("TMainForm", "&File")))
            continue;
        auto* entry = Create<TMenuItem>(file, QStringLiteral("DisplayPCI"));
        entry->SetCaption(
            QCoreApplication::translate("TSetupSupporter", "Display %1 Cards Installed").arg(CardName()));
        entry->OnClick = Bind(this, &TSetupSupporter::DisplayPCIClick);
        file->Insert(0, entry);
        return;
    }
}

// Must be called only when OnGetCardString is assigned, since calling an empty std::function
// throws. The result is true when at least one card supplied a non-empty line.
bool TSetupSupporter::buildCardList(TForm& main) {
    addCardListMenuEntry(main);

    auto* form = Create<TPCIForm>(&main, QStringLiteral("PCIForm"));
    pciForm_ = form;
    form->SetCaption(QCoreApplication::translate("TSetupSupporter", "%1 Cards installed").arg(CardName()));
    form->CloseButton->OnClick = Bind(this, &TSetupSupporter::CloseButtonClick);
    form->Show();

    LLDrenlo::BindDriverLibrary();
    // Without the driver's entry point there is nothing to ask: no card is found.
    const std::int32_t cards = LLDrenlo::GetNumCards ? LLDrenlo::GetNumCards() : 0;
    bool found = false;
    if (cards > 0) {
        // Each line goes in as it comes: a handler failing part-way leaves the earlier ones.
        form->PCIMemo->SetLines({});
        for (std::int32_t i = 0; i < cards; ++i) {
            const QString line = OnGetCardString(this, i);
            // A card counted by the driver but given no text does not count as found: three cards
            // with texts "A", "" and "B" give two lines, while three empty texts give "No Card
            // Found".
            if (!line.isEmpty()) {
                form->PCIMemo->AddLine(line);
                found = true;
            }
        }
    }
    if (!found)
        form->PCIMemo->SetText(QCoreApplication::translate("TSetupSupporter", "No Card Found"));
    return found;
}

void TSetupSupporter::UpdateTimer() {
    // Stopping first clears the old timer id, so the id tested below can come only from this
    // request.
    timer_->stop();
    if (!calibrating_ && !helpPending_)
        return;
    if (timerAvailable())
        timer_->start(kTimerPeriodMs);
    // The platform's answer: a refused request leaves the timer without an id.
    if (timer_->timerId() <= 0) {
        timer_->stop();
        throw EOutOfResources("Not enough timers available");
    }
}

TSetupSupporter::TimerAvailability
TSetupSupporter::SetTimerAvailabilityForTests(TimerAvailability available) {
    const TimerAvailability previous = timerAvailable;
    timerAvailable = available ? available : &systemGrantsTimer;
    return previous;
}

void TSetupSupporter::TimerWndProc(TMessage& message) {
    if (message.msg != WM_TIMER) {
        message.result = 0;
        return;
    }
    GuardEvent(this, [this] { TimerTick(); });
}

void TSetupSupporter::TimerTick() {
    // Help takes precedence over calibration. If both are due, this tick shows the window and the
    // first pass runs one full period later; if only help was due, UpdateTimer leaves the timer
    // stopped.
    if (helpPending_) {
        if (THelpForm* help = helpForm_)
            help->showForm();
        helpPending_ = false;
        UpdateTimer();
        return;
    }
    calibrationPass();
}

void TSetupSupporter::calibrationPass() {
    if (onBeginCalib_)
        onBeginCalib_(this);
    Application& app = Application::instance();
    if (!OnGetCalibString) {
        // The cycle stops before the message box opens, because a modal box keeps processing
        // events and further ticks would start new passes behind it.
        SetCalibrating(false);
        app.MessageBox(
            QCoreApplication::translate("TSetupSupporter",
                                        "Error: calibration begun, but OnGetCalibString isn't assigned."),
            QCoreApplication::translate("TSetupSupporter", "OnGetCalibString Not Assigned"),
            MB_OK | MB_ICONWARNING | MB_SETFOREGROUND | MB_TOPMOST);
        RestoreButtons();
        return;
    }
    for (const TChannelControls& entry : channelControls_)
        if (Control* hidden = entry.HiddenControl ? entry.HiddenControl() : nullptr)
            hidden->Hide();
    // One flag is handed by reference to every channel's call, so a single handler call that
    // clears it marks the whole pass as good, provided no later call sets it again. With zero
    // channels nothing clears it and the pass counts as a total failure.
    bool itsAllBad = true;
    for (int channel = 0; channel < channels_; ++channel) {
        // The channel count is itself a std::uint8_t, so the highest index is 254 and the cast
        // loses nothing.
        const QString text = OnGetCalibString(this, static_cast<std::uint8_t>(channel), itsAllBad);
        WriteChannelLine(channel, text);
    }
    if (!itsAllBad)
        return;
    // Besides keeping ticks away while the box is open, this makes Retry work:
    // SetCalibrating(true) would return early if the flag were still set.
    SetCalibrating(false);
    const int answer =
        app.MessageBox(QCoreApplication::translate(
                           "TSetupSupporter",
                           "Total A/D failure. The card may not be installed, or it may be installed at a "
                           "different base address."),
                       QCoreApplication::translate("TSetupSupporter", "Total A/D failure"),
                       MB_RETRYCANCEL | MB_ICONWARNING | MB_DEFBUTTON2 | MB_SETFOREGROUND | MB_TOPMOST);
    // Retry runs the next pass one timer period later, not from within this call. Cancel is the
    // box's default button and ends the cycle.
    if (answer == IDRETRY)
        SetCalibrating(true);
    else
        RestoreButtons();
}

void TSetupSupporter::WriteChannelLine(int channel, const QString& text) {
    // Both arguments are replaced in one step, so a "%1" inside the calibration text stays as it
    // is. Channel 3 with text "ok" becomes "Channel 3", a tab and "ok".
    const QString line = QCoreApplication::translate("TSetupSupporter", "Channel %1\t%2",
                                                     "a channel's number, its calibration text")
                             .arg(QString::number(channel), text);
    for (const TChannelControls& entry : channelControls_)
        if (Control* list = entry.ListControl ? entry.ListControl() : nullptr)
            writeItem(list, channel, line);
}

void TSetupSupporter::RestoreButtons() {
    if (changeButtons_) {
        for (const TChannelControls& entry : channelControls_) {
            if (TButton* button = entry.ButtonControl ? entry.ButtonControl() : nullptr) {
                button->OnClick = OnStartButtonClick;
                button->SetCaption(QCoreApplication::translate("TSetupSupporter", "Start"));
            }
        }
    }
    // Has no effect when a calibration pass has already stopped the cycle; it matters when
    // RestoreButtons is called directly during one.
    SetCalibrating(false);
}

void TSetupSupporter::CloseButtonClick(Component* sender) {
    auto* control = dynamic_cast<Control*>(sender);
    // Works for any window whose button is its direct child, so one handler serves both Close
    // buttons. The window is hidden, not destroyed, and can be shown again.
    if (control && control->Parent())
        control->Parent()->Hide();
}

void TSetupSupporter::DisplayPCIClick(Component*) {
    if (TPCIForm* form = pciForm_)
        form->showForm();
}

void TSetupSupporter::ShowHelpWindow() {
    if (THelpForm* form = helpForm_)
        form->Show();
}

void TSetupSupporter::ShowTechWindow() {
    if (TTechForm* form = techForm_)
        form->Show();
}
