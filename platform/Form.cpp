/*
 * Keeps two records of a top-level window in step: the outer bounds held by Control, frame
 * included, and Qt's position and frameless size. applyGeometry carries the bounds to Qt,
 * syncBounds carries moves and resizes back, and applying_ stops one from answering the other. The
 * Visible flag and Qt's show and hide events follow each other in the same way. Frame margins are
 * learned from shown windows and looked up by border style until a form has its own.
 */
#include "Form.h"

#include "Application.h"
#include "MainMenu.h"
#include "Button.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QWindow>

TForm::TForm(Component* owner) : WinControl(owner) {
    // Closing the last window does not end the program by itself; closeEvent asks for that when
    // the main form closes.
    setAttribute(Qt::WA_QuitOnClose, false);
    SetColor(clBtnFace);
    Control::SetVisible(false);
    Application::instance().registerForm(this);
    SetBounds(0, 0, 320, 240);
}

TForm::~TForm() {
    // Free the owned components while this form is still whole.
    DestroyComponents();
    Application::instance().unregisterForm(this);
}

void TForm::updateWindowFlags() {
    Qt::WindowFlags f = Qt::Window;
    if (borderStyle_ == TFormBorderStyle::bsToolWindow || borderStyle_ == TFormBorderStyle::bsSizeToolWin)
        f = Qt::Tool;
    if (borderStyle_ == TFormBorderStyle::bsDialog)
        f = Qt::Dialog;
    if (formStyle_ == TFormStyle::fsStayOnTop)
        f |= Qt::WindowStaysOnTopHint;
    // setWindowFlags hides the window, so its visibility is read first and a shown form is shown
    // again.
    const bool wasVisible = isVisible();
    setWindowFlags(f);
    if (wasVisible)
        QWidget::show();
}

void TForm::SetBorderStyle(TFormBorderStyle s) {
    if (s == borderStyle_)
        return;
    borderStyle_ = s;
    updateWindowFlags();
}

void TForm::SetFormStyle(TFormStyle s) {
    if (s == formStyle_)
        return;
    formStyle_ = s;
    updateWindowFlags();
}

QPoint TForm::clientOrigin() const {
    // This asks isHidden rather than isVisible because the bar of a form not yet shown is not
    // visible either, though its height must already count.
    if (menu_ && menu_->bar() && !menu_->bar()->isHidden())
        return QPoint(0, menu_->bar()->sizeHint().height());
    return {};
}

QMargins TForm::frame() const {
    if (isVisible() && windowHandle()) {
        const QMargins m = windowHandle()->frameMargins();
        if (!m.isNull())
            return m;
    }
    return Application::instance().frameMargins(static_cast<int>(borderStyle_));
}

void TForm::applyGeometry() {
    if (applying_)
        return;
    // move and resize can deliver their events at once; without the flag, syncBounds would store
    // the new position with the old size.
    applying_ = true;
    const QMargins m = frame();
    const QRect b = BoundsRect();
    move(b.left(), b.top());
    // Qt's size leaves the frame out: an outer width of 320 with side margins of 4 gives 312.
    resize(std::max(1, b.width() - m.left() - m.right()), std::max(1, b.height() - m.top() - m.bottom()));
    applying_ = false;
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
    // The menu bar takes its height from the window: 200 of client, 22 of bar and margins of 30
    // and 5 give an outer height of 257.
    SetBounds(Left(), Top(), Width(), h + clientOrigin().y() + m.top() + m.bottom());
}

void TForm::AutoSizeToChildren() {
    QRect box;
    for (int i = 0; i < ControlCount(); ++i)
        if (Controls(i)->Visible() && Controls(i)->Align() == TAlign::alNone)
            box |= Controls(i)->BoundsRect();
    // An aligned child adds its bottom edge but no width. It also brings the origin into the box,
    // so positive offsets of the other children are kept.
    for (int i = 0; i < ControlCount(); ++i)
        if (Controls(i)->Visible() && Controls(i)->Align() != TAlign::alNone)
            box |= QRect(0, 0, 0, Controls(i)->Top() + Controls(i)->Height());
    if (box.isNull())
        return;
    // A single unaligned child of 100 by 30 at (10, 20) moves to (0, 0), and the client area
    // becomes 100 by 30.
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

void TForm::SetMenu(TMainMenu* m) {
    if (m == menu_)
        return;
    menu_ = m;
    if (menu_)
        menu_->attach(this);
}

void TForm::applyVisibility() {
    // This also ends the round trip when showEvent or hideEvent sets the flag to what Qt has
    // already done.
    if (Visible() == isVisible())
        return;
    if (Visible()) {
        // Centring happens before the first show only, so later shows keep the form's place. A
        // form 320 wide in a work area of 1920 starts 800 in.
        if (!shownOnce_ && position_ == TPosition::poScreenCenter) {
            const QRect wa = Application::instance().workArea();
            Control::SetBounds(wa.left() + (wa.width() - Width()) / 2, wa.top() + (wa.height() - Height()) / 2,
                               Width(), Height());
        }
        QWidget::show();
    } else {
        QWidget::hide();
    }
}

void TForm::ShowForm() {
    SetVisible(true);
    QWidget::show();
    raise();
}

void TForm::Close() { QWidget::close(); }

void TForm::SetFocus() {
    ShowForm();
    activateWindow();
    raise();
}

void TForm::FocusControl(Control* c) {
    if (QWidget* w = c ? c->widget() : nullptr) {
        w->setFocusPolicy(w->focusPolicy() == Qt::NoFocus ? Qt::TabFocus : w->focusPolicy());
        w->setFocus(Qt::OtherFocusReason);
    }
    activateWindow();
}

bool TForm::event(QEvent* event) {
    switch (event->type()) {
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
    default: break;
    }
    return WinControl::event(event);
}

void TForm::closeEvent(QCloseEvent* event) {
    const bool isMain = Application::instance().MainForm() == this;
    TCloseAction action = isMain ? TCloseAction::caFree : TCloseAction::caHide;
    // The handler can change action through the reference; caNone keeps the form open, and every
    // other value hides it.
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

void TForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && cancelButton && cancelButton->isEnabled()) {
        cancelButton->Click();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && defaultButton &&
        defaultButton->isEnabled()) {
        defaultButton->Click();
        return;
    }
    WinControl::keyPressEvent(event);
}

void TForm::syncBounds() {
    if (applying_ || !isWindow())
        return;
    QRect fg = frameGeometry();
    // A form that is not on screen may have no frame yet, so the expected margins are added to its
    // size.
    if (!isVisible()) {
        const QMargins m = frame();
        fg = QRect(pos(), size().grownBy(m));
    }
    if (fg != BoundsRect()) {
        // These values come from Qt, and the flag keeps applyGeometry from sending them back.
        applying_ = true;
        Control::SetBounds(fg.left(), fg.top(), fg.width(), fg.height());
        applying_ = false;
    }
}

void TForm::moveEvent(QMoveEvent* event) {
    WinControl::moveEvent(event);
    // The window manager's frame is known only once it has framed the window, which is after
    // the show: the move into the frame teaches it for windows of this kind shown later.
    if (isVisible() && windowHandle()) {
        const QMargins m = windowHandle()->frameMargins();
        if (!m.isNull())
            Application::instance().learnFrameMargins(static_cast<int>(borderStyle_), m);
    }
    syncBounds();
}

void TForm::resizeEvent(QResizeEvent* event) {
    if (menu_ && menu_->bar())
        menu_->bar()->setGeometry(0, 0, QWidget::width(), menu_->bar()->sizeHint().height());
    WinControl::resizeEvent(event);
    syncBounds();
}

bool TForm::eventFilter(QObject* watched, QEvent* event) {
    // An expose or an update request of the native window is followed at once by the paint
    // of the whole window tree, before any other event.
    if (watched == windowHandle() && (event->type() == QEvent::Expose || event->type() == QEvent::UpdateRequest)) {
        for (WinControl* control : findChildren<WinControl*>())
            if (control->isVisible())
                control->PreparePaint();
    }
    return WinControl::eventFilter(watched, event);
}

void TForm::showEvent(QShowEvent* event) {
    WinControl::showEvent(event);
    // The filter has to follow the form to a new native window. watchedWindow_ turns null when the
    // old one is destroyed, so a reused address is not mistaken for it.
    if (QWindow* window = windowHandle(); window && window != watchedWindow_) {
        window->installEventFilter(this);
        watchedWindow_ = window;
    }
    shownOnce_ = true;
    if (windowHandle()) {
        const QMargins m = windowHandle()->frameMargins();
        if (!m.isNull())
            Application::instance().learnFrameMargins(static_cast<int>(borderStyle_), m);
    }
    if (!Visible())
        Control::SetVisible(true);
}

void TForm::hideEvent(QHideEvent* event) {
    WinControl::hideEvent(event);
    // A spontaneous hide, such as minimizing, comes from the window system and leaves Visible
    // true.
    if (!event->spontaneous() && Visible() && !isVisible())
        Control::SetVisible(false);
}
