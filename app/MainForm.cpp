#include "app/MainForm.h"

#include "app/MainFormLayout.h"
#include "app/ModeTable.h"
#include "app/Resources.h"
#include "components/board/BoardHighlight.h"
#include "components/board/BoardImage.h"
#include "components/jpeg/JPEGImage.h"
#include "components/jumpers/RadioPanel.h"
#include "components/jumpers/ThreeJumper.h"
#include "components/jumpers/TwoJumper.h"
#include "components/support/KeysForm.h"
#include "components/support/SetupSupporter.h"
#include "platform/controls/Announcer.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/Label.h"
#include "platform/controls/MainMenu.h"
#include "platform/controls/MenuItem.h"
#include "platform/core/Application.h"
#include "platform/core/WorkAreaWatch.h"
#include "platform/paint/Fonts.h"

using enum TJumperState;
using enum TOrientationType;

#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QResource>
#include <QTimer>

TMainForm::TMainForm(Component* owner) : TForm(owner) {
    SetName(QStringLiteral("MainForm"));
    SetCaption(layout::shown(layout::kMainForm.caption));
    SetColor(clWhite);
    setFont(windowFont());
    SetBounds(layout::kMainForm.bounds);
    SetAlign(TAlign::alClient);

    createBoardImage();
    createRadioPanels();
    bindModeSelector();
    createHighlights();
    createMenu();
    bindFilterJumpers();
    createSupporter();
    FormCreate(this);
}

void TMainForm::createBoardImage() {
    BoardImage1 = Create<TBoardImage>(this, this, QStringLiteral("BoardImage1"));
    BoardImage1->SetAutoSize(layout::kBoard.autoSize);
    BoardImage1->SetBounds(layout::kBoard.bounds);
    BoardImage1->SetStretch(layout::kBoard.stretch);
    BoardImage1->setAccessibleName(tr("Board photograph"));
    BoardImage1->setAccessibleDescription(
        tr("The marked places of the board: arrow keys move between them, Enter opens one"));
    initAppResources();
    // The same board with twice the pixels, for screens that have them: decoded ahead where the
    // screen already says it will be drawn from it, and the photograph itself then only when
    // something asks for it (the sheet, a move to a screen of a lower scale). Seen where it is
    // compiled in, not copied: at a scale of 1 its 300 KB are never read.
    const QResource larger(QStringLiteral(":/board-2x.jpg"));
    const bool decodeAhead = larger.isValid() && qGuiApp && qGuiApp->devicePixelRatio() >= 1.5;
    QFile photo(QStringLiteral(":/board.jpg"));
    if (photo.open(QIODevice::ReadOnly))
        BoardImage1->Picture().LoadJpeg(photo.readAll(), !decodeAhead);
    auto* jpeg = dynamic_cast<TJPEGImage*>(BoardImage1->Picture().Graphic());
    if (jpeg && larger.isValid()) {
        if (larger.compressionAlgorithm() == QResource::NoCompression) {
            jpeg->LoadLargerFromData(QByteArray::fromRawData(reinterpret_cast<const char*>(larger.data()),
                                                             qsizetype(larger.size())),
                                     decodeAhead);
        } else if (QFile file(larger.absoluteFilePath()); file.open(QIODevice::ReadOnly)) {
            jpeg->LoadLargerFromData(file.readAll(), decodeAhead);
        }
    }
}

TMenuItem* TMainForm::newMenuItem(const char* name, const char* caption, TMenuItem* parent) {
    auto* item = Create<TMenuItem>(this, QString::fromLatin1(name));
    item->SetCaption(layout::shown(caption));
    parent->Add(item);
    return item;
}

void TMainForm::createMenu() {
    MainMenu1 = Create<TMainMenu>(this, QStringLiteral("MainMenu1"));
    File1 = newMenuItem("File1", QT_TR_NOOP("&File"), MainMenu1->Items());
    createSheetMenuItems();
    Exit2 = newMenuItem("Exit2", QT_TR_NOOP("&Exit"), File1);
    Exit2->OnClick = Bind(this, &TMainForm::Exit2Click);
    Help1 = newMenuItem("Help1", QT_TR_NOOP("&Help"), MainMenu1->Items());
    Howtousethisprogram1 = newMenuItem("Howtousethisprogram1", QT_TR_NOOP("H&ow to use this program"), Help1);
    Howtousethisprogram1->OnClick = Bind(this, &TMainForm::Howtousethisprogram1Click);
    TechnicalSupport1 = newMenuItem("TechnicalSupport1", QT_TR_NOOP("&Technical Support"), Help1);
    TechnicalSupport1->OnClick = Bind(this, &TMainForm::TechnicalSupport1Click);
    KeyboardAndScreenReader1 = Create<TMenuItem>(this, QStringLiteral("KeyboardAndScreenReader1"));
    KeyboardAndScreenReader1->SetCaption(tr("&Keyboard and screen reader"));
    Help1->Add(KeyboardAndScreenReader1);
    KeyboardAndScreenReader1->OnClick = Bind(this, &TMainForm::KeyboardAndScreenReader1Click);
    SetMenu(MainMenu1);
    BoardImage1->Menu = MainMenu1;
}

void TMainForm::createRadioPanels() {
    for (const layout::RadioPanelRow& row : layout::kRadioPanels) {
        auto* panel = Create<TRadioPanel>(this, this, QString::fromLatin1(row.name), row.bounds);
        panel->SetBevelOuter(TBevelCut::bvNone);
        panel->SetLines(layout::lines(row.lines));
        panel->SetTabOrder(row.tabOrder);
        panel->setAccessibleName(layout::shown(row.accessibleName));
        radioPanels.push_back(panel);
    }
    const auto panelNamed = [this](const char* name) {
        return dynamic_cast<TRadioPanel*>(FindComponent(QString::fromLatin1(name)));
    };
    ModePNL = panelNamed("ModePNL");
    filterPanel = panelNamed("filterPanel");
    createPanelChildren(ModePNL, layout::kModePanelChildren.data(), layout::kModePanelChildren.size());
    createPanelChildren(filterPanel, layout::kFilterPanelChildren.data(),
                        layout::kFilterPanelChildren.size());
}

// The circles come after the panels here because each names its panel; they are still the
// board image's children in their layout order.
void TMainForm::createHighlights() {
    for (size_t i = 0; i < layout::kHighlights.size(); ++i) {
        const layout::HighlightRow& row = layout::kHighlights[i];
        auto* h = Create<TBoardHighlight>(this, BoardImage1, QString::fromLatin1(row.name), row.bounds);
        h->Place = layout::shown(layout::kHighlightPlaces[i]);
        h->SetHighlightType(row.type);
        h->SetTitle(QString::fromLatin1(row.title));
        h->SetRadioPanel(dynamic_cast<TRadioPanel*>(FindComponent(QString::fromLatin1(row.radioPanel))));
        highlights.push_back(h);
    }
    BoardImage1->First =
        dynamic_cast<TBoardHighlight*>(FindComponent(QString::fromLatin1(layout::kFirstHighlight)));
}

void TMainForm::createPanelChildren(TRadioPanel* panel, const layout::PanelChildRow* rows, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const layout::PanelChildRow& row = rows[i];
        const QString name = QString::fromLatin1(row.name);
        switch (row.kind) {
        case layout::ChildKind::TwoJumper:
            Create<TTwoJumper>(this, panel, name, row.bounds);
            break;
        case layout::ChildKind::ThreeJumper:
            Create<TThreeJumper>(this, panel, name, row.bounds);
            break;
        case layout::ChildKind::Label:
            Create<TLabel>(this, panel, name, row.bounds)->SetCaption(layout::shown(row.caption));
            break;
        case layout::ChildKind::ComboBox: {
            auto* combo = Create<TComboBox>(this, panel, name, row.bounds);
            combo->SetItems(layout::lines(layout::kModeItems));
            combo->SetItemHeight(layout::kModeItemHeight);
            combo->SetTabOrder(layout::kModeComboTabOrder);
            break;
        }
        }
    }
}

void TMainForm::bindModeSelector() {
    auto find = [this](const char* name) { return FindComponent(QString::fromLatin1(name)); };
    ModeTx = dynamic_cast<TTwoJumper*>(find("ModeTx"));
    modeJMP = dynamic_cast<TThreeJumper*>(find("modeJMP"));
    ModeRx = dynamic_cast<TTwoJumper*>(find("ModeRx"));
    Term = dynamic_cast<TTwoJumper*>(find("Term"));
    TxRxPlus = dynamic_cast<TTwoJumper*>(find("TxRxPlus"));
    TxRxMinus = dynamic_cast<TTwoJumper*>(find("TxRxMinus"));
    modeCOMBO = dynamic_cast<TComboBox*>(find("modeCOMBO"));
    modeJMP->SetJumperState(jsLeft);
    modeJMP->SetOrientation(otDown);
    // After each handler the jumpers' descriptions name the mode their caps show, and a screen
    // reader is told what changed.
    const std::pair<Control*, void (TMainForm::*)(Component*)> jumperHandlers[] = {
        {modeJMP, &TMainForm::modeJMPClick},   {ModeTx, &TMainForm::ModeTxClick},
        {ModeRx, &TMainForm::ModeRxClick},     {Term, &TMainForm::TermClick},
        {TxRxPlus, &TMainForm::TxRxPlusClick}, {TxRxMinus, &TMainForm::TxRxMinusClick}};
    for (const auto& entry : jumperHandlers) {
        // A plain variable: clang 14 (clang-tidy) cannot capture a structured binding.
        const auto handler = entry.second;
        entry.first->OnClick = Bind(this, [this, handler](Component* s) {
            (this->*handler)(s);
            modeChanged(s);
            updateCaps();
        });
    }
    modeCOMBO->OnChange = Bind(this, [this](Component* s) {
        modeCOMBOChange(s);
        modeChanged(nullptr);
        updateCaps();
    });
    // Screen readers on this desktop name a list by the label whose buddy it is; the label is
    // for them only, so it stays hidden.
    auto* modeLabel = new QLabel(tr("Serial mode"), ModePNL);
    modeLabel->setBuddy(modeCOMBO);
    modeLabel->hide();
}

void TMainForm::createSupporter() {
    SetSup = Create<TSetupSupporter>(this, QStringLiteral("SetSup"));
    applySupporterRow(*SetSup, layout::kSupporter);
}

void TMainForm::applySupporterRow(TSetupSupporter& supporter, const layout::SupporterRow& row) {
    supporter.SetCompanyName(QString::fromLatin1(row.companyName));
    supporter.SetCardNameA(QString::fromLatin1(row.cardNameA));
    supporter.SetCardNameB(QString::fromLatin1(row.cardNameB));
    supporter.SetCallHow(layout::shown(row.callHow));
    supporter.SetMultiPort(row.multiPort);
    supporter.SetChannels(static_cast<std::uint8_t>(row.channels));
    supporter.SetChangeButtons(row.changeButtons);
}

void TMainForm::FormCreate(Component*) {
    // The support component builds its windows at the first idle moment, once.
    Application::instance().OnIdle = Bind(SetSup, &TSetupSupporter::ApplicationIdle);
    modeCOMBO->SetItemIndex(kRs232);
    modeChanged(nullptr, false);
}

std::array<TJumperBase*, 6> TMainForm::modeJumpers() const {
    return {modeJMP, ModeTx, ModeRx, Term, TxRxPlus, TxRxMinus};
}

int TMainForm::shownMode() const {
    for (size_t i = 0; i < kModeTable.size(); ++i) {
        const ModeRow& row = kModeTable[i];
        if (modeJMP->JumperState() == row.modeJMP && ModeTx->Closed() == row.ModeTx &&
            ModeRx->Closed() == row.ModeRx && Term->Closed() == row.Term &&
            TxRxPlus->Closed() == row.TxRxPlus && TxRxMinus->Closed() == row.TxRxMinus)
            return static_cast<int>(i);
    }
    return -1;
}

void TMainForm::modeChanged(const Component* clicked, bool announceIt) {
    // The jumpers keep the last mode while typed text in the list names none: they say the
    // mode they show, not the list's.
    const int shown = shownMode();
    const QString shownName = shown >= 0 ? modeCOMBO->Items().at(shown) : tr("no mode");
    const QString note = tr("mode %1").arg(shownName);
    const std::array<TJumperBase*, 6> jumpers = modeJumpers();
    for (TJumperBase* jumper : jumpers)
        jumper->SetAccessibleNote(note);
    // What is typed is said once the typing pauses, as the text and the jumpers then stand
    // (every jumper that moved since the last message, not only at the last key).
    if (announceIt && modeCOMBO->typing()) {
        if (!typingPause_) {
            typingPause_ = new QTimer(this);
            typingPause_->setSingleShot(true);
            typingPause_->setInterval(kTypingPauseMs);
            connect(typingPause_, &QTimer::timeout, this, [this] { modeChanged(nullptr); });
        }
        typingPause_->start();
        return;
    }
    QStringList changes;
    for (size_t i = 0; i < jumpers.size(); ++i) {
        TJumperBase* jumper = jumpers[i];
        const QString words = jumper->stateWords();
        if (words == jumperWords_[i])
            continue;
        jumperWords_[i] = words;
        if (jumper != clicked || !jumper->accessibleCheckable())
            changes << tr("%1 %2", "a jumper and its new state").arg(jumper->accessibleName(), words);
    }
    const int listed = modeCOMBO->ItemIndex();
    // While the text names no mode, each change of it is news: the message says the text the
    // field shows.
    const bool listChanged = listed != listedMode_ || (listed < 0 && modeCOMBO->Text() != listedText_);
    listedMode_ = listed;
    listedText_ = modeCOMBO->Text();
    if (!announceIt || (changes.isEmpty() && !listChanged))
        return;
    QString message;
    if (listed < 0 && modeCOMBO->Text().isEmpty())
        message = tr("The mode list is empty; the jumpers stay as for %1").arg(shownName);
    else if (listed < 0)
        message = tr("%1 is no mode; the jumpers stay as for %2").arg(modeCOMBO->Text(), shownName);
    else if (changes.isEmpty())
        message = shownName;
    else
        message = tr("%1: %2", "the mode and the jumpers it changed")
                      .arg(shownName, changes.join(QStringLiteral(", ")));
    // Announced from the main window: a message said of an object in a dialog that Orca does
    // not hold for focused is not said at all.
    announce(this, message);
}

void TMainForm::Exit2Click(Component*) {
    Close();
}

void TMainForm::Howtousethisprogram1Click(Component*) {
    SetSup->ShowHelpWindow();
}

void TMainForm::TechnicalSupport1Click(Component*) {
    SetSup->ShowTechWindow();
}

void TMainForm::KeyboardAndScreenReader1Click(Component*) {
    if (!keysForm_)
        keysForm_ = Create<TKeysForm>(this, QStringLiteral("KeysForm"));
    keysForm_->Show();
}

void TMainForm::showMaximizedOverWorkArea() {
    SetBounds(Application::instance().workArea());
    // Maximized before the first show: the window is mapped once, already maximized, instead
    // of shown at its normal size and then resized (which painted the board several times).
    setWindowState(windowState() | Qt::WindowMaximized);
    SetVisible(true);
    // The window stays over the work area when the screen or the work area changes later.
    if (!workAreaWatch_)
        workAreaWatch_ = new WorkAreaWatch(this, [this](const QRect& area) { followWorkArea(area); });
}

void TMainForm::followWorkArea(const QRect& wa) {
    if (!(windowState() & Qt::WindowMaximized)) {
        SetBounds(wa);
        return;
    }
    // A maximized window is fitted to the new work area by the window manager; asking for a
    // geometry of its own meanwhile would race the manager's. Not every manager does it (one
    // that took over a window maximized before its panel appeared): once the manager has had
    // its turn, a window that does not lie within the work area is maximized anew.
    QTimer::singleShot(500, this, [this] {
        const QRect area = Application::instance().workArea();
        if (!(windowState() & Qt::WindowMaximized) || area.contains(geometry()))
            return;
        setWindowState(windowState() & ~Qt::WindowMaximized);
        setWindowState(windowState() | Qt::WindowMaximized);
    });
}
