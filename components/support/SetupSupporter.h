#pragma once
// The support component: the product-specific frame of the settings program. At the first idle
// moment it adds the header line to the main window (its owner) and builds the help window,
// the technical-support window and, when its owner asks for it, the installed-card list. One
// 100 ms timer shows the help window on its first tick and then drives the calibration cycle.
#include "components/support/ChannelControls.h"
#include "platform/core/Component.h"
#include "platform/core/Types.h"

#include <QPointer>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class Application;
class QTimer;
class TForm;
class THelpForm;
class TLabel;
class TPCIForm;
class TTechForm;

// Supplies the line of one installed card (counted from 0); an empty string adds no line.
using TPCIEvent = std::function<QString(Component* sender, std::int32_t cardIndex)>;
// Supplies the calibration text of one channel; clearing itsAllBad says the pass found a good channel.
using TCalibEvent = std::function<QString(Component* sender, std::uint8_t channel, bool& itsAllBad)>;

class TSetupSupporter : public Component {
  public:
    explicit TSetupSupporter(Component* owner);
    ~TSetupSupporter() override;

    // Properties.
    QString CompanyName() const { return companyName_; }
    void SetCompanyName(const QString& v) { companyName_ = v; }
    QString CardNameA() const { return cardNameA_; }
    void SetCardNameA(const QString& v) { cardNameA_ = v; }
    QString CardNameB() const { return cardNameB_; }
    void SetCardNameB(const QString& v) { cardNameB_ = v; }
    bool UseCardNameB() const { return useCardNameB_; }
    void SetUseCardNameB(bool v) { useCardNameB_ = v; }
    QString CallHow() const { return callHow_; }
    void SetCallHow(const QString& v) { callHow_ = v; }
    bool MultiPort() const { return multiPort_; }
    void SetMultiPort(bool v) { multiPort_ = v; }
    std::uint8_t Channels() const { return channels_; }
    void SetChannels(std::uint8_t v) { channels_ = v; }
    bool ChangeButtons() const { return changeButtons_; }
    void SetChangeButtons(bool v) { changeButtons_ = v; }
    bool bSeries() const { return bSeries_; }
    void SetbSeries(bool v) { bSeries_ = v; }

    // Called at the start of every calibration pass; assigning it re-evaluates the timer.
    const TNotifyEvent& OnBeginCalib() const { return onBeginCalib_; }
    void SetOnBeginCalib(TNotifyEvent e);
    TPCIEvent OnGetCardString;       // when assigned, start-up builds the installed-card list
    TCalibEvent OnGetCalibString;    // each channel's calibration text
    TNotifyEvent OnStopButtonClick;  // kept for the owner; the supporter never calls it
    TNotifyEvent OnStartButtonClick; // what the channel buttons get back when the cycle ends

    // CardNameB when UseCardNameB is set, else CardNameA.
    QString CardName() const;
    // " Series" when bSeries is set, else nothing.
    QString SeriesSuffix() const;
    // The header line: "<card><suffix> Settings Program", or "No <card>[ Series Card] Found".
    QString HeaderText(bool cardFound) const;
    // The help document (RTF) and the technical-support text for the current property values.
    QString HelpDocument() const;
    QString SupportText() const;

    // Run-time state.
    bool HelpPending() const { return helpPending_; }
    bool Calibrating() const { return calibrating_; }
    // Starts (true) or stops (false) the calibration cycle; the timer follows at once.
    void SetCalibrating(bool v);
    TLabel* HeaderLabel() const;
    THelpForm* HelpForm() const;
    TTechForm* TechForm() const;
    TPCIForm* PCIForm() const; // null when the installed-card list is off
    std::vector<TChannelControls>& ChannelControls() { return channelControls_; }

    // The one-shot idle handler: unhooks itself from the application's idle event, then
    // runs the start-up. Done is left as it is.
    void ApplicationIdle(Application* sender, bool& done);
    // The start-up: header line, help and technical-support windows, the installed-card list
    // when OnGetCardString is assigned, then the timer for the help window.
    void BuildSupportWindows();
    // Stops the timer and, when the help window is pending or the cycle runs, starts it anew
    // with a full 100 ms period. Throws EOutOfResources when no timer can be had.
    void UpdateTimer();
    // The timer's message handler: a WM_TIMER runs TimerTick; what the tick throws goes to
    // the application's standard exception report. Other messages are left unanswered (0).
    void TimerWndProc(TMessage& message);
    // Shows the pending help window, or else runs one calibration pass.
    void TimerTick();

    // Hides the window the sending button sits on (the technical-support and card windows).
    void CloseButtonClick(Component* sender);
    // Shows the installed-card window (the "DisplayPCI" File-menu entry).
    void DisplayPCIClick(Component* sender);
    // What the main window's Help menu entries do: make the window visible; a visible window
    // is left where it is in the stacking order. Before start-up built them, nothing happens.
    void ShowHelpWindow();
    void ShowTechWindow();

    // Writes "Channel <n>\t<text>" into item n of every entry's list control.
    void WriteChannelLine(int channel, const QString& text);
    // Gives the channel buttons back their start state (when ChangeButtons) and stops the cycle.
    void RestoreButtons();

    // The timer standing in for the hidden message window's timer 1.
    const QTimer& Timer() const { return *timer_; }

    // Whether the system grants the timer; tests replace it to see a refusal. Returns the previous one.
    using TimerAvailability = bool (*)();
    static TimerAvailability SetTimerAvailabilityForTests(TimerAvailability available);

  private:
    TForm& mainWindow() const;
    void buildHeaderLabel(TForm& main);
    void buildHelpForm(TForm& main);
    void buildTechForm(TForm& main);
    bool buildCardList(TForm& main);
    void addCardListMenuEntry(TForm& main);
    void calibrationPass();

    QString companyName_;
    QString cardNameA_;
    QString cardNameB_;
    bool useCardNameB_ = false;
    QString callHow_;
    bool multiPort_ = false;
    std::uint8_t channels_ = 8;
    bool changeButtons_ = true;
    bool bSeries_ = true;

    bool helpPending_ = false;
    bool calibrating_ = false;
    std::unique_ptr<QTimer> timer_;
    TNotifyEvent onBeginCalib_;
    // The main window owns these; the pointers clear themselves if it frees one.
    QPointer<TLabel> headerLabel_;
    QPointer<TPCIForm> pciForm_;
    QPointer<THelpForm> helpForm_;
    QPointer<TTechForm> techForm_;
    std::vector<TChannelControls> channelControls_;
};
