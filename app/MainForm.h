#pragma once
// The main window: the board photograph with its highlight circles, the radio panels the
// circles show in popups, the main menu and the support component.
#include "app/JumperCaps.h"
#include "app/MainFormLayout.h"
#include "platform/core/Form.h"

#include <array>
#include <vector>

struct JumperSheet;
class QLabel;
class QTimer;
class TBoardHighlight;
class TCheckJumpersForm;
class TBoardImage;
class TComboBox;
class TJumperBase;
class TKeysForm;
class TLabel;
class TMainMenu;
class TMenuItem;
class TRadioPanel;
class TSetupSupporter;
class TThreeJumper;
class TTwoJumper;
class WorkAreaWatch;

class TMainForm : public TForm {
    Q_OBJECT
  public:
    // Creates every component of the layout, sets their properties, loads the photograph
    // and, last, runs FormCreate.
    explicit TMainForm(Component* owner = nullptr);

    TBoardImage* BoardImage1 = nullptr;
    std::vector<TBoardHighlight*> highlights; // in their layout order
    // The radio panels in their layout order; each is also reachable by name.
    std::vector<TRadioPanel*> radioPanels;
    TRadioPanel* ModePNL = nullptr;
    TRadioPanel* filterPanel = nullptr;
    TTwoJumper* ModeTx = nullptr;
    TThreeJumper* modeJMP = nullptr;
    TTwoJumper* ModeRx = nullptr;
    TTwoJumper* Term = nullptr;
    TTwoJumper* TxRxPlus = nullptr;
    TTwoJumper* TxRxMinus = nullptr;
    TComboBox* modeCOMBO = nullptr;
    TSetupSupporter* SetSup = nullptr;
    TMainMenu* MainMenu1 = nullptr;
    TMenuItem* File1 = nullptr;
    TMenuItem* ShowCaps1 = nullptr;
    TMenuItem* ExportSheet1 = nullptr;
    TMenuItem* PrintSheet1 = nullptr;
    // File → "Port 2 Mode": "Same as Port 1", then the seven modes.
    TMenuItem* Port2Mode1 = nullptr;
    std::array<TMenuItem*, 8> Port2ModeItems{};
    TMenuItem* CheckJumpers1 = nullptr;
    TMenuItem* Exit2 = nullptr;
    TMenuItem* Help1 = nullptr;
    TMenuItem* Howtousethisprogram1 = nullptr;
    TMenuItem* TechnicalSupport1 = nullptr;
    TMenuItem* KeyboardAndScreenReader1 = nullptr;

    void FormCreate(Component* sender);
    void Exit2Click(Component* sender);
    // Shows or hides, on the photograph, the caps the current settings require.
    void ShowCaps1Click(Component* sender);
    void ExportSheet1Click(Component* sender);
    void PrintSheet1Click(Component* sender);
    // Opens the window that reads the caps found on a board, made the first time.
    void CheckJumpers1Click(Component* sender);
    TCheckJumpersForm* CheckJumpersForm() const { return checkJumpersForm_; }

    // Port 2's mode on the photograph and the sheet: a mode list entry of its own, or -1 for
    // the same as port 1 (the mode the on-screen jumpers show for every channel).
    int Port2Mode() const { return port2Mode_; }
    void SetPort2Mode(int index);

    // The settings the on-screen jumpers show: the mode jumpers and the input filters.
    JumperSettings CurrentSettings() const;
    // The jumper sheet of the current settings.
    JumperSheet CurrentSheet();
    void Howtousethisprogram1Click(Component* sender);
    void TechnicalSupport1Click(Component* sender);
    // Shows the window that lists the keys, made the first time it is asked for.
    void KeyboardAndScreenReader1Click(Component* sender);

    // The serial mode selector.
    void modeCOMBOChange(Component* sender);
    void modeJMPClick(Component* sender);
    void ModeTxClick(Component* sender);
    void ModeRxClick(Component* sender);
    void TermClick(Component* sender);
    void TxRxPlusClick(Component* sender);
    void TxRxMinusClick(Component* sender);

    // Lays the window over the desktop's work area, maximized, and shows it.
    void showMaximizedOverWorkArea();
    // Lays the window over a new work area (the screen resized, a panel came or went).
    void followWorkArea(const QRect& workArea);
    // Gives a support component the settings of a layout row (the main window's own row, and
    // the test fixtures that build a window around a support component).
    static void applySupporterRow(TSetupSupporter& supporter, const layout::SupporterRow& row);

  private:
    void createBoardImage();
    void createMenu();
    void createRadioPanels();
    void createHighlights();
    void createSupporter();
    void createPanelChildren(TRadioPanel* panel, const layout::PanelChildRow* rows, size_t count);
    void bindModeSelector();
    void applyModeRow(int index);
    // After a change of the selector (and once at the start, not announced): the mode jumpers'
    // descriptions name the mode their caps show, and one announcement tells a screen reader
    // the mode and every jumper that changed, in words. `clicked` is the jumper the user
    // clicked (its own new state a screen reader already says when it is a check box), or none
    // for a change in the list; what the list now holds is said when it names no mode.
    void modeChanged(const Component* clicked, bool announceIt = true);
    // The mode jumpers in the order the keyboard reaches them (top to bottom on the panel).
    std::array<TJumperBase*, 6> modeJumpers() const;
    // The row of the mode table the jumpers show, or -1.
    int shownMode() const;
    void setTwoWire(bool twoWire);
    TMenuItem* newMenuItem(const char* name, const char* caption, TMenuItem* parent);
    void createSheetMenuItems();
    // The input filter jumpers: a change moves the caps on the photograph and tells the Check
    // Jumpers window; each is named for its input bit.
    void bindFilterJumpers();
    // After any change of the jumpers: the caps on the photograph follow while they are shown.
    void updateCaps();
    // The Check Jumpers window's button: a block's mode taken over for port 1 (the mode list)
    // or port 2 (its mode for the photograph and the sheet).
    void useCheckedMode(size_t block, int mode);
    TCheckJumpersForm* checkJumpersForm_ = nullptr;
    int port2Mode_ = -1;
    // Says a message in the status line at the window's bottom edge for a while, and to a
    // screen reader.
    void showStatus(const QString& message);
    QLabel* statusLine_ = nullptr;
    QTimer* statusHide_ = nullptr;
    static constexpr int kStatusShownMs = 10000;
    QString boardDescription_; // the board's accessible description while no caps are shown
    WorkAreaWatch* workAreaWatch_ = nullptr;
    TKeysForm* keysForm_ = nullptr;
    // What the last change left: each mode jumper's state in words, the list's entry and text.
    std::array<QString, 6> jumperWords_;
    int listedMode_ = -1;
    QString listedText_;
    // How long a typed change waits for the next key before it is said.
    static constexpr int kTypingPauseMs = 400;
    QTimer* typingPause_ = nullptr;
};
