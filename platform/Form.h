#pragma once
// A top-level form: caption, border and form style, outer bounds (frame included) and
// client size, minimum size, activation, close with a close action, a main menu bar,
// Esc and Enter for its cancel and default buttons.
#include "WinControl.h"

#include <QPointer>
#include <QWindow>

class TMainMenu;
class TButton;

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
    int ClientWidth() const override { return QWidget::width(); }
    int ClientHeight() const override { return QWidget::height() - clientOrigin().y(); }
    void SetClientWidth(int w);
    void SetClientHeight(int h);
    // Sets the client area to the bounding box of the visible child controls, moved to the origin.
    void AutoSizeToChildren();

    void SetBounds(int left, int top, int width, int height) override;
    void SetMinSize(int width, int height);
    QSize MinSize() const { return minSize_; }

    // The frame the window manager puts around the client area (learned once shown).
    QMargins frame() const;

    TMainMenu* Menu() const { return menu_; }
    void SetMenu(TMainMenu* m);

    bool Active() const { return isActiveWindow(); }
    // Visible and brought to the front.
    void ShowForm();
    void Close();
    void SetFocus();
    void FocusControl(Control* c);

    TButton* defaultButton = nullptr;
    TButton* cancelButton = nullptr;

    std::function<void(Component* sender, TCloseAction& action)> OnClose;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;

protected:
    void applyGeometry() override;
    void applyVisibility() override;
    bool event(QEvent* event) override;
    // Watches the form's native window for the events that make it paint (see PreparePaint).
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void updateWindowFlags();
    // Outside X11: makes this window transient for the main form before it is shown.
    void keepAboveMainForm();
    void syncBounds();

    TFormBorderStyle borderStyle_ = TFormBorderStyle::bsSizeable;
    TFormStyle formStyle_ = TFormStyle::fsNormal;
    TPosition position_ = TPosition::poDefault;
    TMainMenu* menu_ = nullptr;
    QSize minSize_;
    bool shownOnce_ = false;
    bool applying_ = false;
    QPointer<QWindow> watchedWindow_; // the native window eventFilter watches
};
