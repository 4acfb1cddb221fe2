#pragma once
// The "How to use this program" window: a title, the help document in a rich-text view and
// a Start button that hides the window and starts the guided tour of the board image.
#include "components/support/SupportForm.h"

class TButton;
class TLabel;
class TRichEdit;
class QSize;

class THelpForm : public TSupportForm {
    Q_OBJECT
  public:
    // Builds the window's children and its unscaled geometry: client area 305 x 138.
    explicit THelpForm(Component* owner);

    TRichEdit* HelpRich = nullptr;
    TLabel* HelpLabel = nullptr;
    TButton* StartButton = nullptr;

    // Loads the RTF help document into the rich-text view.
    void LoadDocument(const QString& rtf);

    // The factor the window grows by on a screen: min(H / 450, W / 800), never below 1.
    static double ScaleFactor(QSize screen);
    // Scales the client area by ScaleFactor(screen), rounding halves to even; fonts keep their size.
    void ScaleForScreen(QSize screen);

    // Hides the window, then sends WM_STARTTOUR to the first child of the main window that is
    // a board image (or derives from one).
    void StartButtonClick(Component* sender);

  protected:
    // Centres the window on its owner, the main window, the first time it is shown.
    void placeFirstTime() override;
    // A window manager that tells the frame only once the window is mapped (KWin) leaves the
    // first centring short of the frame: the first frame reported after the first show centres
    // the window again with it, before the user could have moved it.
    void frameChanged() override;
    // Return in the text view stays there (it is a multi-line view); elsewhere it presses Start.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void centreOnMainWindow();
    bool centredWithFrame_ = false;
};
