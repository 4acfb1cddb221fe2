#pragma once
// The "Check Jumpers" window of the File menu: the board's two serial mode blocks (JP1 for
// port 1, JP2 for port 2) and its four input-filter headers drawn as on the board, each cap
// site a toggle the technician sets as they find the caps on their board. Beside each block it
// says which mode the caps make, or the nearest mode and the caps to change for it, and whether
// that is what the program is set to; a button takes a block's mode over into the program.
// Made once, then hidden and shown again; the toggles keep what was set.
#include "app/JumperCaps.h"
#include "components/support/SupportForm.h"

#include <array>
#include <functional>

class TButton;
class TLabel;
class TRadioPanel;
class TTwoJumper;

class TCheckJumpersForm : public TSupportForm {
    Q_OBJECT
  public:
    // `programSettings` reads what the program is set to; `useMode` takes a mode (an entry of
    // the mode list) over for a block (0: port 1, 1: port 2).
    TCheckJumpersForm(Component* owner, std::function<JumperSettings()> programSettings,
                      std::function<void(size_t block, int mode)> useMode);

    // The toggles of each mode block, column 1 to 6, and of the input filters, bit 0 to 3.
    std::array<std::array<TTwoJumper*, 6>, 2> BlockCaps{};
    std::array<TTwoJumper*, 4> FilterCaps{};
    std::array<TLabel*, 2> BlockVerdicts{};
    TLabel* FilterVerdict = nullptr;
    std::array<TButton*, 2> UseButtons{};

    // The caps set on a mode block: bit i is column i + 1.
    unsigned BlockMask(size_t block) const;
    // What is said beside a block: the mode its caps make (or the advice), and how that stands
    // to the program's mode for the port.
    QString BlockVerdict(size_t block) const;
    QString FilterVerdictText() const;

    // The program's settings changed: the comparisons follow (nothing is announced).
    void ProgramChanged();

  private:
    // Builds a mode block's panel of cap sites, its verdict and its button; returns the panel.
    TRadioPanel* buildBlock(size_t block, int top);
    void buildFilters(int top);
    // After a toggle of a block (or of the filters, block 2): the texts follow and the block's
    // new verdict is announced once.
    void capsChanged(size_t block);
    void refresh();

    std::function<JumperSettings()> programSettings_;
    std::function<void(size_t, int)> useMode_;
};
