#pragma once
// A top-level form: caption, border and form style, outer bounds (frame included) and
// client size, minimum size, activation, close with a close action, a main menu bar,
// Esc and Enter for its cancel and default buttons.
#include "platform/core/FormMenu.h"
#include "platform/core/WinControl.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QWindow>
#include <optional>

class ToolCaption;

class TForm : public WinControl {
    Q_OBJECT
  public:
    explicit TForm(Component* owner);
    ~TForm() override;

    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString& c) { setWindowTitle(c); }

    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TFormBorderStyle s);
    TFormStyle FormStyle() const { return formStyle_; }
    void SetFormStyle(TFormStyle s);
    TPosition Position() const { return position_; }
    void SetPosition(TPosition p) { position_ = p; }

    QPoint clientOrigin() const override;
    // The caption bar the window draws itself at the top of its client area, where the window
    // system would not give it one that fits (see Application::framesToolWindows); else none.
    ToolCaption* captionBar() const { return caption_; }
    int captionHeight() const;
    int ClientWidth() const override { return QWidget::width(); }
    int ClientHeight() const override { return QWidget::height() - clientOrigin().y(); }
    void SetClientWidth(int w);
    void SetClientHeight(int h);
    // Sets the client area to the bounding box of the visible child controls, moved to the origin.
    void autoSizeToChildren();

    using Control::SetBounds;
    void SetBounds(int left, int top, int width, int height) override;
    void setMinSize(int width, int height);
    QSize minSize() const { return minSize_; }

    // The frame the window manager puts around the client area: this window's own once the
    // window manager told it, else what windows of the same border kind were given.
    QMargins frame() const;
    // Whether the window manager has told this window's own frame.
    bool frameKnown() const { return frame_.has_value(); }
    // Asks the window manager, before the window is mapped, which frame it will get, so that
    // outer sizes and positions are right from the first show. The client size stays; the
    // outer bounds follow the frame. Does nothing once this window's frame is known.
    void learnFrame();
    // The window manager reported this window's frame (on mapping, maximizing, re-decorating).
    void frameReported(QMargins m);
    // Device pixels of the window system to the toolkit's logical pixels.
    QMargins toLogical(QMargins m) const;

    FormMenu* Menu() const { return menu_; }
    void SetMenu(FormMenu* m);

    // Shown for the first time and not painted yet: the window system has still to expose it,
    // and its first paint follows at once when it does.
    bool firstPaintPending() const { return firstPaintPending_ && isVisible(); }
    // Milliseconds since the first show.
    qint64 sinceFirstShown() const { return shownAt_.isValid() ? shownAt_.elapsed() : 0; }

    bool Active() const { return isActiveWindow(); }
    // Visible, brought to the front and activated (it takes the keyboard focus).
    void showForm();
    void Close();
    void SetFocus();
    void FocusControl(Control* c);

    // The buttons Enter and Esc click while they are enabled.
    Control* defaultButton = nullptr;
    Control* cancelButton = nullptr;

    std::function<void(Component* sender, TCloseAction& action)> OnClose;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;

  protected:
    // Runs when the frame became known, or changed, after the outer bounds were computed with
    // another one; the client size was kept. Forms that place themselves by outer sizes apply
    // their rule again here. By default the form repaints (what centres on it moves).
    virtual void frameChanged();
    // Runs before a form the program places is shown again: the place to show it at may be
    // set here (by default it opens where it was when it was hidden).
    virtual void beforeShowAgain() {}

    void applyGeometry() override;
    void applyVisibility() override;
    bool event(QEvent* event) override;
    // Watches the form's native window for the events that make it paint (see preparePaint).
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    // Gives the palette's inactive group the active group's colours where they differ.
    void keepColoursWhenInactive();
    // Whether geometry goes through the client area with our own frame: once the window
    // manager reported the frame, or for a native window made early and not shown yet.
    bool placesClientArea() const;
    void syncBounds();

    // The window-manager policy (FormWindowPolicy.cpp).
    // Once per program: follows the frames the window manager reports for the forms' windows,
    // and keeps a hidden form's window withdrawn when the X server maps it by itself.
    static void watchWindowManager();
    void updateWindowFlags();
    void releaseWindowBuffer();
    // A tool window hidden while it had the focus taken from another program's window: that
    // window becomes the active one again.
    void returnFocus();
    // A secondary form, before it is mapped: transient for the main form, out of taskbars.
    void keepAboveMainForm();
    // A secondary form, once mapped: WM_TRANSIENT_FOR the main form on X11.
    void stateTransientForMainForm();
    // Once a form shown again is framed: moves its window back where the form is, if it is not.
    void putBackIfMoved();
    // Activates the form now, or, while a form just shown has not yet shown its first frame,
    // once it has (activateAfterFirstFrame_).
    void requestActivation();
    bool isToolWindow() const;
    // preparePaint on every visible windowed control, before the window paints.
    void prepareControlsForPaint();
    // Paints a window just asked to be mapped into its buffer before the X server exposes it.
    void paintWhileMapping();

    TFormBorderStyle borderStyle_ = TFormBorderStyle::bsSizeable;
    TFormStyle formStyle_ = TFormStyle::fsNormal;
    TPosition position_ = TPosition::poDefault;
    FormMenu* menu_ = nullptr;
    QSize minSize_;
    std::optional<QMargins> frame_; // this window's frame as the window manager reported it
    bool nativeBeforeShow_ = false; // learnFrame made the native window before its first show
    bool shownOnce_ = false;
    bool firstPaintPending_ = false;
    bool activateAfterFirstFrame_ = false; // a tool window shown on X11, activated after its first frame
    // From a show until the window's first expose after it, what the window system reports of
    // the window's place is not where the form is: a window manager letting go of the window
    // hidden just before (mutter moves it to where its frame stood, a title bar higher, and says
    // so as late as after the next show has begun), then framing it anew.
    bool settling_ = false;
    bool announcedAsDialog_ = false; // its native window carries the dialog type
    QElapsedTimer shownAt_;
    bool applying_ = false;
    QPointer<QWindow> watchedWindow_; // the native window eventFilter watches
    ToolCaption* caption_ = nullptr;
};
