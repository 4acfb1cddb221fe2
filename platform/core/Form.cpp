#include "platform/core/Form.h"

#include "platform/core/Application.h"
#include "platform/paint/Fonts.h"
#include "platform/window/ToolCaption.h"
#include "platform/window/WindowFrames.h"

#include <QApplication>
#include <QBackingStore>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QScopedValueRollback>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <algorithm>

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
    // pixel per pixel only (see LearnFrame). Everything is checked before the scout is made: a
    // window of the program that vanished moments after start-up broke other programs' walks
    // of the window tree (xdotool's search ended in BadWindow), so the scout, once made, stays
    // (a window never mapped, without a buffer).
    if (frameScout() || Application::instance().learnedFrameMargins(kind) ||
        !Application::instance().framesToolWindows() || QGuiApplication::instance() == nullptr ||
        qGuiApp->devicePixelRatio() != 1.0 || !WindowFrames::offersFrameRequest())
        return;
    frameScout() = new QWidget(
        nullptr, formWindowFlags(TFormBorderStyle::bsSizeToolWin, TFormStyle::fsStayOnTop, false));
    frameScout()->setAttribute(Qt::WA_QuitOnClose, false);
    frameScout()->resize(200, 150);
    WindowFrames::ask(frameScout()->winId());
}

// The window manager's answer to the scout: the frame of every tool window until one shown
// reports its own.
bool scoutAnswered(WId window) {
    if (!frameScout() || frameScout()->internalWinId() != window)
        return false;
    const int kind = static_cast<int>(TFormBorderStyle::bsSizeToolWin);
    if (auto m = WindowFrames::read(window); m && !Application::instance().learnedFrameMargins(kind))
        Application::instance().learnFrameMargins(kind, *m);
    return true;
}

} // namespace

TForm::TForm(Component* owner) : WinControl(owner) {
    setAttribute(Qt::WA_QuitOnClose, false);
    SetPaintsDirect(true); // a window-sized surface beside the window's own buffer is not needed
    SetColor(clBtnFace);
    // The layout's window font, set on the form itself: a form built without one (a popup)
    // otherwise takes the application font, which a platform theme may replace after start-up.
    setFont(windowFont());
    keepColoursWhenInactive();
    Control::SetVisible(false);
    Application::instance().registerForm(this);
    SetBounds(0, 0, 320, 240);
    static bool watching = false;
    if (!watching) {
        watching = true;
        WindowFrames::watch([](WId window) {
            if (scoutAnswered(window))
                return;
            // A window manager that lets go of a hidden window takes its frame away (openbox
            // sets the extents to nothing): that is no frame it will have when shown again. The
            // show reads the frame anew.
            TForm* form = Application::instance().formOf(window);
            if (!form || !form->isVisible())
                return;
            if (auto m = WindowFrames::read(window))
                form->frameReported(form->toLogical(*m));
        });
        // A hidden form keeps its native window. When the window manager goes away before it
        // has let go of a window just hidden, the X server maps that window again by itself:
        // a closed popup would stand on the screen, unmanaged, while the toolkit holds it hidden.
        WindowFrames::keepWithdrawn([](WId window) {
            const TForm* form = Application::instance().formOf(window);
            return form && !form->isVisible();
        });
    }
}

TForm::~TForm() {
    // Free the owned components while this form is still whole.
    DestroyComponents();
    Application::instance().unregisterForm(this);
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

void TForm::SetBorderStyle(TFormBorderStyle s) {
    SetProperty(borderStyle_, s, [this] { updateWindowFlags(); });
}

void TForm::SetFormStyle(TFormStyle s) {
    SetProperty(formStyle_, s, [this] { updateWindowFlags(); });
}

int TForm::captionHeight() const {
    return caption_ ? caption_->barHeight() : 0;
}

QPoint TForm::clientOrigin() const {
    const int menuHeight =
        menu_ && menu_->bar() && !menu_->bar()->isHidden() ? menu_->bar()->sizeHint().height() : 0;
    return QPoint(0, captionHeight() + menuHeight);
}

QMargins TForm::frame() const {
    // A window that draws its own caption has no frame: the caption is in its client area.
    if (caption_)
        return {};
    if (frame_)
        return *frame_;
    if (isVisible() && windowHandle()) {
        const QMargins m = windowHandle()->frameMargins();
        if (!m.isNull())
            return m;
    }
    return Application::instance().frameMargins(static_cast<int>(borderStyle_));
}

void TForm::LearnFrame() {
    // Scaled by the toolkit, a frame of an odd number of device pixels has no exact offset in
    // logical pixels: such a window is placed frame first by the window manager, as the toolkit
    // does for a window it maps the first time, and learns its frame once mapped.
    if (frame_ || !WindowFrames::available() || devicePixelRatioF() != 1.0)
        return;
    nativeBeforeShow_ = nativeBeforeShow_ || !testAttribute(Qt::WA_WState_Created);
    const WId id = winId(); // the native window exists from here on; it is not mapped
    // A tool window about to be shown takes the frame the window manager gave (or told the
    // scout it gives) tool windows of its kind: no question and no wait before its first frame.
    // The watch on its extents corrects a frame that comes out otherwise once it is mapped.
    std::optional<QMargins> m;
    if (isVisible())
        m = WindowFrames::read(id);
    else if (isToolWindow())
        m = Application::instance().learnedFrameMargins(static_cast<int>(borderStyle_));
    if (!m && !isVisible())
        m = WindowFrames::request(id, 500);
    if (m)
        frameReported(toLogical(*m));
    // The native window was made where the frame was meant to go: put its client area inside.
    applyGeometry();
}

void TForm::frameReported(QMargins m) {
    const QMargins used = frame();
    const bool firstReport = !frame_;
    frame_ = m;
    // A maximized window may lose its borders; what it was given says nothing of other windows.
    if (!(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        Application::instance().learnFrameMargins(static_cast<int>(borderStyle_), m);
    if (m == used) {
        // The toolkit reads the extents from the X server itself when a configure event of the
        // mapped window is handled first (it is, on a busy machine, when the manager has framed
        // the window before the program catches up): the frame is then no change to it, but it
        // is still the first the program is told, and forms that placed themselves without it
        // place themselves again.
        if (firstReport && isVisible()) {
            syncBounds();
            FrameChanged();
        }
        return;
    }
    if (isVisible() && !settling_) {
        syncBounds();
    } else {
        // The client size the program set stays; the outer bounds grow or shrink with the frame
        // (and a native window already made moves its client area inside them).
        Control::SetBounds(Left(), Top(), QWidget::width() + m.left() + m.right(),
                           QWidget::height() + m.top() + m.bottom());
    }
    FrameChanged();
}

void TForm::FrameChanged() {
    update();
}

QMargins TForm::toLogical(QMargins m) const {
    // The window manager counts device pixels; the toolkit scales (QT_SCALE_FACTOR and the like).
    const qreal s = devicePixelRatioF();
    if (s == 1.0)
        return m;
    return QMargins(qRound(m.left() / s), qRound(m.top() / s), qRound(m.right() / s), qRound(m.bottom() / s));
}

bool TForm::placesClientArea() const {
    return devicePixelRatioF() == 1.0 && testAttribute(Qt::WA_WState_Created) &&
           (frame_ || (nativeBeforeShow_ && !isVisible()));
}

void TForm::applyGeometry() {
    if (applying_)
        return;
    const QScopedValueRollback applying(applying_, true);
    const QMargins m = frame();
    const QRect b = BoundsRect();
    const QSize client(std::max(1, b.width() - m.left() - m.right()),
                       std::max(1, b.height() - m.top() - m.bottom()));
    if (placesClientArea()) {
        // The toolkit places this native window's client area, which the window manager keeps
        // where it is put and frames around it: put it inside the outer bounds.
        setGeometry(QRect(b.topLeft() + QPoint(m.left(), m.top()), client));
    } else {
        // Otherwise a move places the frame's top-left corner, as the toolkit knows the frame.
        move(b.left(), b.top());
        resize(client);
    }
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
    if (auto at = WindowFrames::screenPosition(internalWinId()); at && *at != wanted)
        WindowFrames::moveTo(internalWinId(), wanted);
}

void TForm::SetBounds(int left, int top, int width, int height) {
    Control::SetBounds(left, top, std::max(width, minSize_.width()), std::max(height, minSize_.height()));
}

void TForm::SetClientWidth(int w) {
    const QMargins m = frame();
    SetBounds(Left(), Top(), w + m.left() + m.right(), Height());
}

void TForm::SetClientHeight(int h) {
    const QMargins m = frame();
    SetBounds(Left(), Top(), Width(), h + clientOrigin().y() + m.top() + m.bottom());
}

void TForm::AutoSizeToChildren() {
    QRect box;
    for (int i = 0; i < ControlCount(); ++i)
        if (Controls(i)->Visible() && Controls(i)->Align() == TAlign::alNone)
            box |= Controls(i)->BoundsRect();
    for (int i = 0; i < ControlCount(); ++i)
        if (Controls(i)->Visible() && Controls(i)->Align() != TAlign::alNone)
            box |= QRect(0, 0, 0, Controls(i)->Top() + Controls(i)->Height());
    if (box.isNull())
        return;
    const int dx = box.left();
    const int dy = box.top();
    for (int i = 0; i < ControlCount(); ++i) {
        Control* c = Controls(i);
        if (c->Align() == TAlign::alNone)
            c->SetBounds(c->Left() - dx, c->Top() - dy, c->Width(), c->Height());
    }
    SetClientWidth(box.width());
    SetClientHeight(box.height());
}

void TForm::SetMinSize(int w, int h) {
    minSize_ = QSize(w, h);
    const QMargins m = frame();
    setMinimumSize(std::max(0, w - m.left() - m.right()), std::max(0, h - m.top() - m.bottom()));
}

void TForm::SetMenu(FormMenu* m) {
    if (m == menu_)
        return;
    menu_ = m;
    if (menu_)
        menu_->attach(this);
}

void TForm::applyVisibility() {
    if (Visible() == isVisible())
        return;
    if (Visible()) {
        // The first window shown is the start-up's: the frame of tool windows is asked for at
        // an idle moment after it.
        static bool scoutQueued = false;
        if (!scoutQueued && WindowFrames::available()) {
            scoutQueued = true;
            Application::instance().queueIdleWork(sendFrameScout);
        }
        // A window the program places learns its frame before it is mapped; one the window
        // manager places learns it once mapped.
        if (testAttribute(Qt::WA_Moved))
            LearnFrame();
        if (!shownOnce_ && position_ == TPosition::poScreenCenter) {
            const QRect wa = Application::instance().workArea();
            Control::SetBounds(wa.left() + (wa.width() - Width()) / 2,
                               wa.top() + (wa.height() - Height()) / 2, Width(), Height());
        }
        // Shown again, a window keeps the place it had (or the one BeforeShowAgain gives it):
        // its client area is put inside the outer bounds, with the frame it had, before the
        // toolkit asks for the map.
        if (shownOnce_ && placesClientArea()) {
            BeforeShowAgain();
            applyGeometry();
        }
        settling_ = shownOnce_ && placesClientArea() &&
                    !(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen));
        keepAboveMainForm();
        // On X11 the request to activate a window being mapped goes out when the window is
        // mapped, before its first frame, and the window manager's work for it (the focus moved,
        // both frames redrawn) then comes before that frame in the X server. A tool window (a
        // popup, shown on every hover) asks once its first frame is out (see eventFilter).
        const bool x11ToolWindow = WindowFrames::available() && isToolWindow();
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
            control->PreparePaint();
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
    WindowFrames::skipTaskbarAndPager(internalWinId());
    // KWin keeps the utility windows of an application hidden while another application is
    // active; a popup opened by a hover then never came. Shown while none of the program's
    // windows is the active one, it is announced there as a dialog and shows at once. Otherwise
    // it stays the utility window it is everywhere else, whose focus window managers handle
    // apart. The toolkit learns of a lost focus only after a delay: the window manager is asked.
    if (isToolWindow()) {
        const WId active = WindowFrames::activeWindow();
        const TForm* activeForm = Application::instance().formOf(active);
        // Another program's window active: it gets the focus back when this window closes. The
        // main window active: the user works in the program, and nothing is given back. One of
        // the program's popups active: whatever was there before that popup still holds.
        if (active && !activeForm)
            otherProgramWindow = active;
        else if (activeForm == main)
            otherProgramWindow = 0;
        bool dialog = false;
        if (WindowFrames::hidesUtilityWindowsOfInactiveApps())
            dialog = !activeForm;
        // Only a window announced as a dialog before has a type to take back: no read of the
        // window's types on the way to every other map.
        if (dialog || announcedAsDialog_)
            WindowFrames::announceAsDialog(internalWinId(), dialog);
        announcedAsDialog_ = dialog;
    }
}

void TForm::stateTransientForMainForm() {
    // On X11 the toolkit makes only windows of the transient kinds (tool windows, dialogs)
    // transient for their parent, and takes WM_TRANSIENT_FOR off an ordinary window as it maps
    // it: the relation is stated once the window is mapped; window managers follow the change.
    TForm* main = Application::instance().MainForm();
    if (main && main != this)
        WindowFrames::setTransientFor(internalWinId(), main->internalWinId());
}

void TForm::ShowForm() {
    SetVisible(true);
    keepAboveMainForm();
    QWidget::show();
    raise();
    requestActivation(); // also when it was visible already
}

void TForm::Close() {
    // The toolkit closes a top-level widget through its native window, which it then destroys;
    // the next show makes a new one, and the window manager meets a window it has never seen.
    // A secondary form is closed and shown again and again (a popup on every hover), so it is
    // closed as the toolkit closes a widget without a native window: the close event, then
    // hidden when the event was accepted. The main form closes the toolkit's way.
    if (!isWindow() || Application::instance().MainForm() == this) {
        QWidget::close();
        return;
    }
    QCloseEvent event;
    QCoreApplication::sendEvent(this, &event);
    if (event.isAccepted() && !isHidden())
        hide();
}

void TForm::SetFocus() {
    ShowForm();
    requestActivation();
    raise();
}

bool TForm::isToolWindow() const {
    return borderStyle_ == TFormBorderStyle::bsToolWindow || borderStyle_ == TFormBorderStyle::bsSizeToolWin;
}

void TForm::requestActivation() {
    if (!activateAfterFirstFrame_ || !isVisible())
        activateWindow();
}

void TForm::FocusControl(Control* c) {
    if (QWidget* w = c ? c->widget() : nullptr) {
        w->setFocusPolicy(w->focusPolicy() == Qt::NoFocus ? Qt::TabFocus : w->focusPolicy());
        w->setFocus(Qt::OtherFocusReason);
    }
    requestActivation();
}

void TForm::keepColoursWhenInactive() {
    // A colour scheme may dim the colours of windows that lack the keyboard (the high-contrast
    // styles grey their text to 3 : 1). System colours are the same for every window, active or
    // not: the face the form paints is the active one, and its texts stay readable on it.
    QPalette p = palette();
    bool same = true;
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto r = static_cast<QPalette::ColorRole>(role);
        if (p.brush(QPalette::Inactive, r) != p.brush(QPalette::Active, r)) {
            p.setBrush(QPalette::Inactive, r, p.brush(QPalette::Active, r));
            same = false;
        }
    }
    if (!same)
        setPalette(p); // the palette change this sends finds the groups the same
}

bool TForm::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::PaletteChange:
    case QEvent::ApplicationPaletteChange: {
        const bool handled = WinControl::event(event);
        keepColoursWhenInactive();
        return handled;
    }
    case QEvent::WindowActivate:
        Perform(WM_ACTIVATE, WA_ACTIVE);
        if (OnActivate)
            OnActivate(this);
        break;
    case QEvent::WindowDeactivate:
        Perform(WM_ACTIVATE, WA_INACTIVE);
        if (OnDeactivate)
            OnDeactivate(this);
        break;
    default:
        break;
    }
    return WinControl::event(event);
}

void TForm::closeEvent(QCloseEvent* event) {
    const bool isMain = Application::instance().MainForm() == this;
    TCloseAction action = isMain ? TCloseAction::caFree : TCloseAction::caHide;
    if (OnClose)
        OnClose(this, action);
    if (action == TCloseAction::caNone) {
        event->ignore();
        return;
    }
    event->accept();
    Control::SetVisible(false);
    if (isMain)
        QCoreApplication::quit();
}

namespace {

// A default or cancel button takes its key while it, and every window around it, is enabled.
bool takesKey(Control* button) {
    QWidget* w = button ? button->widget() : nullptr;
    return w && w->isEnabled();
}

} // namespace

void TForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && takesKey(cancelButton)) {
        cancelButton->Click();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && takesKey(defaultButton)) {
        defaultButton->Click();
        return;
    }
    WinControl::keyPressEvent(event);
}

void TForm::syncBounds() {
    if (applying_ || !isWindow())
        return;
    // A hidden window is not moved by the user: what the window system reports of it while
    // hidden (the window manager letting go of it, the toolkit's notices held back until the
    // show) is not where it is to be shown again.
    if ((shownOnce_ && !isVisible()) || settling_)
        return;
    // The outer rectangle: around the client area with the frame the window manager reported
    // (or, before it did, the one expected); otherwise as the toolkit knows it.
    const QMargins m = frame();
    QRect fg;
    if (placesClientArea())
        fg = QRect(geometry().topLeft() - QPoint(m.left(), m.top()), size().grownBy(m));
    else if (isVisible())
        fg = frameGeometry();
    else
        fg = QRect(pos(), size().grownBy(m));
    if (fg != BoundsRect()) {
        const QScopedValueRollback applying(applying_, true);
        Control::SetBounds(fg.left(), fg.top(), fg.width(), fg.height());
    }
}

void TForm::moveEvent(QMoveEvent* event) {
    WinControl::moveEvent(event);
    syncBounds();
}

void TForm::resizeEvent(QResizeEvent* event) {
    if (menu_ && menu_->bar())
        menu_->bar()->setGeometry(0, captionHeight(), QWidget::width(), menu_->bar()->sizeHint().height());
    WinControl::resizeEvent(event);
    syncBounds();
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
        if (auto m = WindowFrames::read(internalWinId())) {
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
    if (!isToolWindow() || !otherProgramWindow || !WindowFrames::available())
        return;
    TForm* main = Application::instance().MainForm();
    if (!main || QApplication::activeWindow() == main)
        otherProgramWindow = 0;
    else
        WindowFrames::activateAgain(internalWinId(), otherProgramWindow, main->internalWinId());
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
