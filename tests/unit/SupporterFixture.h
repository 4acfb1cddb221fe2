#pragma once
// A small owner window for the support component: a form with a main menu "&File" ("&Exit")
// and "&Help" (the two help commands), a child before the board image and a board image,
// both recording WM_STARTTOUR, and the supporter with the main window's property values. Exceptions
// and message boxes are recorded instead of shown.
#include "app/MainForm.h"
#include "app/MainFormLayout.h"
#include "components/board/BoardImage.h"
#include "components/support/SetupSupporter.h"
#include "platform/controls/Label.h"
#include "platform/controls/MainMenu.h"
#include "platform/controls/MenuItem.h"
#include "platform/core/Application.h"
#include "platform/core/Form.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTimer>
#include <QTimerEvent>
#include <memory>

// A control that counts the WM_STARTTOUR messages it gets.
template <class Base> class TourRecording : public Base {
  public:
    using Base::Base;
    int tourMessages = 0;
    void WndProc(TMessage& message) override {
        if (message.msg == WM_STARTTOUR)
            ++tourMessages;
        Base::WndProc(message);
    }
};

// A board image of a derived class: the Start button must find it all the same.
using RecordingBoardImage = TourRecording<TBoardImage>;
// A windowed child that is no board image.
using RecordingPanel = TourRecording<TCustomPanel>;

struct MessageBoxCall {
    QString text;
    QString caption;
    unsigned flags;
};

class SupporterFixture {
  public:
    explicit SupporterFixture(bool withMenu = true) : window(std::make_unique<TForm>(nullptr)) {
        window->SetName(QStringLiteral("OwnerWindow"));
        window->SetCaption(QStringLiteral("Owner"));
        window->SetBounds(100, 50, 800, 600);
        if (withMenu) {
            menu = new TMainMenu(window.get());
            file = addItem(QStringLiteral("File1"), QStringLiteral("&File"), menu->Items());
            exit = addItem(QStringLiteral("Exit2"), QStringLiteral("&Exit"), file);
            help = addItem(QStringLiteral("Help1"), QStringLiteral("&Help"), menu->Items());
            howTo = addItem(QStringLiteral("Howtousethisprogram1"),
                            QStringLiteral("H&ow to use this program"), help);
            howTo->OnClick = [this](Component*) { supporter->ShowHelpWindow(); };
            tech = addItem(QStringLiteral("TechnicalSupport1"), QStringLiteral("&Technical Support"), help);
            tech->OnClick = [this](Component*) { supporter->ShowTechWindow(); };
            window->SetMenu(menu);
        }
        before = new RecordingPanel(window.get());
        before->SetParent(window.get());
        board = new RecordingBoardImage(window.get());
        board->SetParent(window.get());
        supporter = new TSetupSupporter(window.get());
        TMainForm::applySupporterRow(*supporter, layout::kSupporter);

        Application& app = Application::instance();
        app.setExceptionReporter([this](const QString& message) { reports.append(message); });
        app.setMessageBoxHandler([this](const QString& text, const QString& caption, unsigned flags) {
            boxes.append({text, caption, flags});
            return answer ? answer() : IDCANCEL;
        });
    }

    ~SupporterFixture() {
        Application& app = Application::instance();
        app.OnIdle = nullptr;
        app.setExceptionReporter(nullptr);
        app.setMessageBoxHandler(nullptr);
        app.setScreenSizeOverride(std::nullopt);
    }

    // What FormCreate does: hook the supporter's one-shot start-up to the idle event.
    void hookIdle() {
        Application::instance().OnIdle = [s = supporter](Application* sender, bool& done) {
            s->ApplicationIdle(sender, done);
        };
    }

    // The start-up as the first idle moment runs it, errors going to the standard report.
    void startUp() {
        hookIdle();
        Application::instance().runIdle();
    }

    void tick() {
        TMessage message{WM_TIMER, 1, 0, 0};
        supporter->TimerWndProc(message);
    }

    // One period of the supporter's own timer elapsing, without waiting for it: the timer's
    // event, delivered now, runs the real connection from the timer to the tick. False when
    // the timer is not running.
    bool fireTimer() {
        auto& timer = const_cast<QTimer&>(supporter->Timer());
        if (!timer.isActive())
            return false;
        QTimerEvent event(timer.timerId());
        QCoreApplication::sendEvent(&timer, &event);
        return true;
    }

    std::unique_ptr<TForm> window;
    TMainMenu* menu = nullptr;
    TMenuItem* file = nullptr;
    TMenuItem* exit = nullptr;
    TMenuItem* help = nullptr;
    TMenuItem* howTo = nullptr;
    TMenuItem* tech = nullptr;
    RecordingPanel* before = nullptr;
    RecordingBoardImage* board = nullptr;
    TSetupSupporter* supporter = nullptr;

    QStringList reports;
    QList<MessageBoxCall> boxes;
    std::function<int()> answer;

  private:
    TMenuItem* addItem(const QString& name, const QString& caption, TMenuItem* parent) {
        auto* item = new TMenuItem(window.get());
        item->SetName(name);
        item->SetCaption(caption);
        parent->Add(item);
        return item;
    }
};
