#include "MainForm.h"

#include "Application.h"
#include "BoardImage.h"
#include "Fonts.h"
#include "MainFormLayout.h"
#include "MainMenu.h"
#include "MenuItem.h"

#include <QFile>

// The photograph is compiled into this library; a static library's resources are
// registered only when something refers to them.
static void registerResources() { Q_INIT_RESOURCE(resources); }

TMainForm::TMainForm(Component* owner) : TForm(owner) {
    SetName(QStringLiteral("MainForm"));
    SetCaption(QString::fromLatin1(layout::kMainForm.caption));
    SetColor(clWhite);
    setFont(windowFont());
    const QRect b = layout::kMainForm.bounds;
    SetBounds(b.left(), b.top(), b.width(), b.height());
    SetAlign(TAlign::alClient);

    createBoardImage();
    createMenu();
    FormCreate(this);
}

void TMainForm::createBoardImage() {
    BoardImage1 = new TBoardImage(this);
    BoardImage1->SetName(QStringLiteral("BoardImage1"));
    BoardImage1->SetParent(this);
    BoardImage1->SetAutoSize(layout::kBoard.autoSize);
    const QRect b = layout::kBoard.bounds;
    BoardImage1->SetBounds(b.left(), b.top(), b.width(), b.height());
    BoardImage1->SetStretch(layout::kBoard.stretch);
    registerResources();
    QFile photo(QStringLiteral(":/board.jpg"));
    if (photo.open(QIODevice::ReadOnly))
        BoardImage1->Picture().LoadJpeg(photo.readAll());
}

TMenuItem* TMainForm::newMenuItem(const char* name, const char* caption, TMenuItem* parent) {
    auto* item = new TMenuItem(this);
    item->SetName(QString::fromLatin1(name));
    item->SetCaption(QString::fromLatin1(caption));
    parent->Add(item);
    return item;
}

void TMainForm::createMenu() {
    MainMenu1 = new TMainMenu(this);
    MainMenu1->SetName(QStringLiteral("MainMenu1"));
    File1 = newMenuItem("File1", "&File", MainMenu1->Items());
    Exit2 = newMenuItem("Exit2", "&Exit", File1);
    Exit2->OnClick = [this](Component* s) { Exit2Click(s); };
    Help1 = newMenuItem("Help1", "&Help", MainMenu1->Items());
    Howtousethisprogram1 = newMenuItem("Howtousethisprogram1", "H&ow to use this program", Help1);
    Howtousethisprogram1->OnClick = [this](Component* s) { Howtousethisprogram1Click(s); };
    TechnicalSupport1 = newMenuItem("TechnicalSupport1", "&Technical Support", Help1);
    TechnicalSupport1->OnClick = [this](Component* s) { TechnicalSupport1Click(s); };
    SetMenu(MainMenu1);
    BoardImage1->Menu = MainMenu1;
}

void TMainForm::FormCreate(Component*) {}

void TMainForm::Exit2Click(Component*) { Close(); }

void TMainForm::Howtousethisprogram1Click(Component*) {}

void TMainForm::TechnicalSupport1Click(Component*) {}

void TMainForm::showMaximizedOverWorkArea() {
    const QRect wa = Application::instance().workArea();
    SetBounds(wa.left(), wa.top(), wa.width(), wa.height());
    SetVisible(true);
    showMaximized();
}
