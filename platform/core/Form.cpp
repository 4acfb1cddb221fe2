#include "platform/core/Form.h"

#include "platform/core/Application.h"
#include "platform/paint/Fonts.h"
#include "platform/window/ToolCaption.h"
#include "platform/window/X11WindowManager.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QScopedValueRollback>
#include <QWindow>
#include <algorithm>

TForm::TForm(Component* owner) : WinControl(owner) {
    setAttribute(Qt::WA_QuitOnClose, false);
    setPaintsDirect(true); // a window-sized surface beside the window's own buffer is not needed
    setPaintsAtDeviceResolutionWhereDirect(true); // so too at 200 %
    SetColor(clBtnFace);
    // The layout's window font, set on the form itself: a form built without one (a popup)
    // otherwise takes the application font, which a platform theme may replace after start-up.
    setFont(windowFont());
    keepColoursWhenInactive();
    Control::SetVisible(false);
    Application::instance().registerForm(this);
    SetBounds(0, 0, 320, 240);
    watchWindowManager();
}

TForm::~TForm() {
    // Free the owned components while this form is still whole.
    DestroyComponents();
    Application::instance().unregisterForm(this);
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

void TForm::learnFrame() {
    // Scaled by the toolkit, a frame of an odd number of device pixels has no exact offset in
    // logical pixels: such a window is placed frame first by the window manager, as the toolkit
    // does for a window it maps the first time, and learns its frame once mapped.
    if (frame_ || !X11WindowManager::available() || devicePixelRatioF() != 1.0)
        return;
    nativeBeforeShow_ = nativeBeforeShow_ || !testAttribute(Qt::WA_WState_Created);
    const WId id = winId(); // the native window exists from here on; it is not mapped
    // A tool window about to be shown takes the frame the window manager gave (or told the
    // scout it gives) tool windows of its kind: no question and no wait before its first frame.
    // The watch on its extents corrects a frame that comes out otherwise once it is mapped.
    std::optional<QMargins> m;
    if (isVisible())
        m = X11WindowManager::read(id);
    else if (isToolWindow())
        m = Application::instance().learnedFrameMargins(static_cast<int>(borderStyle_));
    if (!m && !isVisible())
        m = X11WindowManager::request(id, 500);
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
            frameChanged();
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
    frameChanged();
}

void TForm::frameChanged() {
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

void TForm::autoSizeToChildren() {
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

void TForm::setMinSize(int w, int h) {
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

void TForm::showForm() {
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
    showForm();
    requestActivation();
    raise();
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
