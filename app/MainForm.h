#pragma once
// The main window: the board photograph with its highlight circles, the radio panels the
// circles show in popups, the main menu and the support component.
#include "Form.h"

class TBoardImage;
class TMainMenu;
class TMenuItem;

class TMainForm : public TForm {
    Q_OBJECT
public:
    // Creates every component of the layout, sets their properties, loads the photograph
    // and, last, runs FormCreate.
    explicit TMainForm(Component* owner = nullptr);

    TBoardImage* BoardImage1 = nullptr;
    TMainMenu* MainMenu1 = nullptr;
    TMenuItem* File1 = nullptr;
    TMenuItem* Exit2 = nullptr;
    TMenuItem* Help1 = nullptr;
    TMenuItem* Howtousethisprogram1 = nullptr;
    TMenuItem* TechnicalSupport1 = nullptr;

    void FormCreate(Component* sender);
    void Exit2Click(Component* sender);
    void Howtousethisprogram1Click(Component* sender);
    void TechnicalSupport1Click(Component* sender);

    // Lays the window over the desktop's work area, maximized, and shows it.
    void showMaximizedOverWorkArea();

private:
    void createBoardImage();
    void createMenu();
    TMenuItem* newMenuItem(const char* name, const char* caption, TMenuItem* parent);
};
