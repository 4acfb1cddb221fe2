// The window-manager policy of a form, apart from its caption, geometry, menu and keys
// (Form.cpp): the native window's flags, showing and hiding (a secondary form kept above the main
// form, transient for it and out of taskbars; the frame asked for before the map; the paint while
// the window manager maps it; the activation after the first frame), the frame scout, the focus
// given back to another program's window, the buffer given back while hidden, and the watch on
// the window manager's frames.
#include "platform/core/Form.h"

#include "platform/core/Application.h"
#include "platform/window/ToolCaption.h"
#include "platform/window/X11WindowManager.h"

#include <QApplication>
#include <QBackingStore>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QThread>
#include <QTimer>
#include <QWindow>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// The window flags of a form's native window.
Qt::WindowFlags formWindowFlags(TFormBorderStyle border, TFormStyle style, bool ownCaption) {
    Qt::WindowFlags f = Qt::Window;
    // A tool window has a small caption with a close box and nothing else: no minimize or
    // maximize button, which also leaves the caption's width to the title. Where the window
    // system would frame it with buttons it does not have and cut its title, it goes without a
    // frame and draws its caption itself.
    if (border == TFormBorderStyle::bsToolWindow || border == TFormBorderStyle::bsSizeToolWin)
        f = ownCaption ? Qt::Tool | Qt::FramelessWindowHint
                       : Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    if (border == TFormBorderStyle::bsDialog)
        f = Qt::Dialog;
    if (style == TFormStyle::fsStayOnTop)
        f |= Qt::WindowStaysOnTopHint;
    return f;
}

// A stay-on-top, resizable tool window (a popup's kind) that is never shown, made at an idle
// moment after start-up to ask the window manager what frame it gives such windows. A popup is
// placed frame first; without this, the first popup would put that question to the window
// manager, and wait for the answer, on the way from the pointer's arrival to its first frame.
QPointer<QWidget>& frameScout() {
    static QPointer<QWidget> scout; // built at first use rather than before main()
    return scout;
}

// Another program's window that was the active one when a tool window (a popup) was shown, while
// the program's own windows are only popups shown over it: once the popup that took the focus
// closes, that window is made the active one again (see TForm::returnFocus).
WId otherProgramWindow = 0;

void sendFrameScout() {
    const int kind = static_cast<int>(TFormBorderStyle::bsSizeToolWin);
    // The frame is asked for in device pixels; the program's frames are learned at one device
    // pixel per pixel only (see learnFrame). Everything is checked before the scout is made: a
    // window of the program that vanished moments after start-up broke other programs' walks
    // of the window tree (xdotool's search ended in BadWindow), so the scout, once made, stays
    // (a window never mapped, without a buffer).
    if (frameScout() || Application::instance().learnedFrameMargins(kind) ||
        !Application::instance().framesToolWindows() || QGuiApplication::instance() == nullptr ||
        qGuiApp->devicePixelRatio() != 1.0 || !X11WindowManager::offersFrameRequest())
        return;
    frameScout() = new QWidget(
        nullptr, formWindowFlags(TFormBorderStyle::bsSizeToolWin, TFormStyle::fsStayOnTop, false));
    frameScout()->setAttribute(Qt::WA_QuitOnClose, false);
    frameScout()->resize(200, 150);
    X11WindowManager::ask(frameScout()->winId());
}

// The window manager's answer to the scout: the frame of every tool window until one shown
// reports its own.
bool scoutAnswered(WId window) {
    if (!frameScout() || frameScout()->internalWinId() != window)
        return false;
    const int kind = static_cast<int>(TFormBorderStyle::bsSizeToolWin);
    if (auto m = X11WindowManager::read(window); m && !Application::instance().learnedFrameMargins(kind))
        Application::instance().learnFrameMargins(kind, *m);
    return true;
}

} // namespace

void TForm::watchWindowManager() {
    static bool watching = false;
    if (!watching) {
        watching = true;
        X11WindowManager::watch([](WId window) {
            if (scoutAnswered(window))
                return;
            // A window manager that lets go of a hidden window takes its frame away (openbox
            // sets the extents to nothing): that is no frame it will have when shown again. The
            // show reads the frame anew.
            TForm* form = Application::instance().formOf(window);
            if (!form || !form->isVisible())
                return;
            if (auto m = X11WindowManager::read(window))
                form->frameReported(form->toLogical(*m));
        });
        // A hidden form keeps its native window. When the window manager goes away before it
        // has let go of a window just hidden, the X server maps that window again by itself:
        // a closed popup would stand on the screen, unmanaged, while the toolkit holds it hidden.
        X11WindowManager::keepWithdrawn([](WId window) {
            const TForm* form = Application::instance().formOf(window);
            return form && !form->isVisible();
        });
    }
}

void TForm::updateWindowFlags() {
    const bool ownCaption = isToolWindow() && !Application::instance().framesToolWindows();
    const Qt::WindowFlags f = formWindowFlags(borderStyle_, formStyle_, ownCaption);
    if (ownCaption) {
        if (!caption_)
            caption_ = new ToolCaption(this);
        caption_->setResizable(borderStyle_ == TFormBorderStyle::bsSizeToolWin);
    } else if (caption_) {
        delete caption_;
        caption_ = nullptr;
    }
    const bool wasVisible = isVisible();
    setWindowFlags(f);
    if (wasVisible)
        QWidget::show();
}

void TForm::putBackIfMoved() {
    // The window manager has framed the window shown again. If it does not stand where the form
    // was shown, the place is one left over from the manager letting the window go while hidden
    // (mutter moves a window it lets go of to where its frame stood, a title bar higher, and the
    // show's own move can reach the X server before that): the window is put back. The X server
    // is asked, since the toolkit's idea of the place follows configure events that may be stale.
    if (!placesClientArea())
        return;
    const QMargins m = frame();
    const QPoint wanted = BoundsRect().topLeft() + QPoint(m.left(), m.top());
    if (auto at = X11WindowManager::screenPosition(internalWinId()); at && *at != wanted)
        X11WindowManager::moveTo(internalWinId(), wanted);
}

void TForm::applyVisibility() {
    if (Visible() == isVisible())
        return;
    if (Visible()) {
        // The first window shown is the start-up's: the frame of tool windows is asked for at
        // an idle moment after it.
        static bool scoutQueued = false;
        if (!scoutQueued && X11WindowManager::available()) {
            scoutQueued = true;
            Application::instance().queueIdleWork(sendFrameScout);
        }
        // A window the program places learns its frame before it is mapped; one the window
        // manager places learns it once mapped.
        if (testAttribute(Qt::WA_Moved))
            learnFrame();
        if (!shownOnce_ && position_ == TPosition::poScreenCenter) {
            const QRect wa = Application::instance().workArea();
            Control::SetBounds(wa.left() + (wa.width() - Width()) / 2,
                               wa.top() + (wa.height() - Height()) / 2, Width(), Height());
        }
        // Shown again, a window keeps the place it had (or the one beforeShowAgain gives it):
        // its client area is put inside the outer bounds, with the frame it had, before the
        // toolkit asks for the map.
        if (shownOnce_ && placesClientArea()) {
            beforeShowAgain();
            applyGeometry();
        }
        settling_ = shownOnce_ && placesClientArea() &&
                    !(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen));
        keepAboveMainForm();
        // On X11 the request to activate a window being mapped goes out when the window is
        // mapped, before its first frame, and the window manager's work for it (the focus moved,
        // both frames redrawn) then comes before that frame in the X server. A tool window (a
        // popup, shown on every hover) asks once its first frame is out (see eventFilter).
        const bool x11ToolWindow = X11WindowManager::available() && isToolWindow();
        activateAfterFirstFrame_ = x11ToolWindow;
        QWidget::show();
        stateTransientForMainForm();
        // Showing a form makes it the active window (with the keyboard focus), every time.
        requestActivation();
        if (x11ToolWindow && QThread::idealThreadCount() > 1)
            paintWhileMapping();
    } else {
        QWidget::hide();
    }
}

void TForm::prepareControlsForPaint() {
    for (WinControl* control : findChildren<WinControl*>())
        if (control->isVisible())
            control->preparePaint();
}

void TForm::paintWhileMapping() {
    // The toolkit paints a window once the X server reports it exposed, which is after the
    // window manager has framed and mapped it (some milliseconds on every show of a popup).
    // The window is painted into its buffer now, while the window manager works; the expose
    // then only hands the buffer to the X server. On a single processor the two cannot run at
    // once and the early paint only delays the window manager (measured: slower than painting
    // after the expose), so the caller asks for this only where the program may use more than
    // one. The toolkit paints only a window it knows mapped: the window is marked so, as the
    // expose would. The updates the show posted for the window and each control are taken
    // first, so that none of them paints it again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
    setAttribute(Qt::WA_Mapped);
    prepareControlsForPaint();
    repaint();
}

void TForm::keepAboveMainForm() {
    // A secondary window belongs to the main window: transient for it (not for the toolkit's
    // hidden group leader), so that window managers and compositors keep it above the main
    // window and treat it as part of the program, and out of taskbars and pagers, as the
    // program's secondary windows are on the desktop it was made for.
    TForm* main = Application::instance().MainForm();
    if (!main || main == this || !main->windowHandle() || isVisible())
        return;
    if (!windowHandle())
        create();
    if (windowHandle() && windowHandle()->transientParent() != main->windowHandle())
        windowHandle()->setTransientParent(main->windowHandle());
    // Read by the window manager when the window is mapped; the toolkit adds its own states
    // to the list, and the window manager drops it when the window is withdrawn.
    X11WindowManager::skipTaskbarAndPager(internalWinId());
    // KWin keeps the utility windows of an application hidden while another application is
    // active; a popup opened by a hover then never came. Shown while none of the program's
    // windows is the active one, it is announced there as a dialog and shows at once. Otherwise
    // it stays the utility window it is everywhere else, whose focus window managers handle
    // apart. The toolkit learns of a lost focus only after a delay: the window manager is asked.
    if (isToolWindow()) {
        const WId active = X11WindowManager::activeWindow();
        const TForm* activeForm = Application::instance().formOf(active);
        // Another program's window active: it gets the focus back when this window closes. The
        // main window active: the user works in the program, and nothing is given back. One of
        // the program's popups active: whatever was there before that popup still holds.
        if (active && !activeForm)
            otherProgramWindow = active;
        else if (activeForm == main)
            otherProgramWindow = 0;
        bool dialog = false;
        if (X11WindowManager::hidesUtilityWindowsOfInactiveApps())
            dialog = !activeForm;
        // Only a window announced as a dialog before has a type to take back: no read of the
        // window's types on the way to every other map.
        if (dialog || announcedAsDialog_)
            X11WindowManager::announceAsDialog(internalWinId(), dialog);
        announcedAsDialog_ = dialog;
    }
}

void TForm::stateTransientForMainForm() {
    // On X11 the toolkit makes only windows of the transient kinds (tool windows, dialogs)
    // transient for their parent, and takes WM_TRANSIENT_FOR off an ordinary window as it maps
    // it: the relation is stated once the window is mapped; window managers follow the change.
    TForm* main = Application::instance().MainForm();
    if (main && main != this)
        X11WindowManager::setTransientFor(internalWinId(), main->internalWinId());
}

bool TForm::isToolWindow() const {
    return borderStyle_ == TFormBorderStyle::bsToolWindow || borderStyle_ == TFormBorderStyle::bsSizeToolWin;
}

void TForm::requestActivation() {
    if (!activateAfterFirstFrame_ || !isVisible())
        activateWindow();
}

bool TForm::eventFilter(QObject* watched, QEvent* event) {
    // An expose or an update request of the native window is followed at once by the paint
    // of the whole window tree, before any other event.
    if (watched == windowHandle() &&
        (event->type() == QEvent::Expose || event->type() == QEvent::UpdateRequest)) {
        prepareControlsForPaint();
        // The expose that shows the window paints it in full while it is delivered, so no
        // idle moment can come between the two.
        if (event->type() == QEvent::Expose && windowHandle()->isExposed()) {
#ifdef __GLIBC__
            // Building and first painting a window leave the heap with free pages between the
            // blocks still in use (text layouts, style options, the kept paints' first copies):
            // given back at the next idle moment, they do not stay resident for the session.
            if (firstPaintPending_)
                Application::instance().queueIdleWork([] { malloc_trim(0); });
#endif
            firstPaintPending_ = false;
            // Once this expose has handed the first frame over (a round trip to the X server
            // on the way would delay it): the window is where the form was shown.
            if (settling_) {
                settling_ = false;
                QTimer::singleShot(0, this, [this] {
                    if (isVisible())
                        putBackIfMoved();
                });
            }
            // The frame is painted and handed to the X server while this expose is delivered;
            // the activation asked for meanwhile is requested right after it.
            if (activateAfterFirstFrame_) {
                activateAfterFirstFrame_ = false;
                QTimer::singleShot(0, this, [this] {
                    if (isVisible())
                        activateWindow();
                });
            }
        }
    }
    return WinControl::eventFilter(watched, event);
}

void TForm::showEvent(QShowEvent* event) {
    WinControl::showEvent(event);
    if (QWindow* window = windowHandle(); window && window != watchedWindow_) {
        window->installEventFilter(this);
        watchedWindow_ = window;
    }
    if (!shownOnce_) {
        firstPaintPending_ = true;
        shownAt_.start();
    }
    shownOnce_ = true;
    // Once this window's frame is known, a change of it comes through the watch on the frame
    // property; reading the property here would cost every show a round trip to the X server
    // before the window is mapped.
    if (!frame_) {
        if (auto m = X11WindowManager::read(internalWinId())) {
            frameReported(toLogical(*m));
        } else if (windowHandle()) {
            const QMargins m2 = windowHandle()->frameMargins();
            if (!m2.isNull())
                Application::instance().learnFrameMargins(static_cast<int>(borderStyle_), m2);
        }
    }
    if (!Visible())
        Control::SetVisible(true);
}

void TForm::hideEvent(QHideEvent* event) {
    WinControl::hideEvent(event);
    if (!event->spontaneous() && Visible() && !isVisible())
        Control::SetVisible(false);
    if (!event->spontaneous())
        returnFocus();
    // Once the hide is done, not inside it: the window is off the screen before this work.
    if (!event->spontaneous())
        QTimer::singleShot(0, this, [this] { releaseWindowBuffer(); });
}

void TForm::returnFocus() {
    // A popup that opened over another program's active window took the focus, and window
    // managers raise the main window with it (KWin and mutter raise a transient window's group).
    // Closed, it would leave the main window active and above that program's window, which it
    // may hide: that window is made the active one again, raised over the main window. Also when
    // none of the program's windows is active yet: the window manager may not have handled this
    // window's activation, and does so after this moment. Not when the main window has the focus
    // (the user clicked into it). The toolkit's view of the focus is asked, not the window
    // manager's: the manager may already have let go of this window and given the focus to the
    // main window by the time its answer came.
    if (!isToolWindow() || !otherProgramWindow || !X11WindowManager::available())
        return;
    TForm* main = Application::instance().MainForm();
    if (!main || QApplication::activeWindow() == main)
        otherProgramWindow = 0;
    else
        X11WindowManager::activateAgain(internalWinId(), otherProgramWindow, main->internalWinId());
}

void TForm::releaseWindowBuffer() {
    // A hidden window keeps the buffer it was last painted into (on X11 a shared-memory
    // segment of the window's size) until it is shown again. The help window and the support
    // windows are hidden far longer than they are shown, so the buffer is given back; when the
    // window is shown again the toolkit finds the buffer's size wrong, makes one of the right
    // size and paints the whole window into it. A tool window (a popup) keeps its buffer: it is
    // shown on every hover, and a new buffer on that path costs the show a shared-memory
    // segment made and attached by the X server before the first frame. A window closed by the
    // window manager's close box has lost its native window with the close; on X11 a new buffer
    // needs one, so giving the buffer back makes it again (unmapped, so nothing shows).
    if (isVisible() || !isWindow() || isToolWindow())
        return;
    if (QBackingStore* store = backingStore(); store && store->size() != QSize(1, 1))
        store->resize(QSize(1, 1));
}
