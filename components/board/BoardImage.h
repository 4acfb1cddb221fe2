#pragma once
// The board photograph: a container whose children are the highlight circles. It draws
// its picture (stretched, centred or at the corner), centres itself in its parent at
// every paint (and just before its window paints), remembers where it was laid out, and
// opens its first highlight when it receives WM_STARTTOUR.
#include "components/board/BoardOverlay.h"
#include "components/jpeg/Picture.h"
#include "platform/controls/CustomPanel.h"

class TMainMenu;

class TBoardImage : public TCustomPanel {
    Q_OBJECT
  public:
    explicit TBoardImage(Component* owner);
    ~TBoardImage() override;

    TPicture& Picture() { return picture_; }
    bool Stretch() const { return stretch_; }
    void SetStretch(bool v);
    bool Center() const { return center_; }
    void SetCenter(bool v);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool v);
    bool Scale() const { return scale_; }
    void SetScale(bool v);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool v);

    // Patches drawn over the picture (picture coordinates, scaled with it). Setting them repaints
    // the board and has the circles take their images again from the changed picture; an empty
    // overlay leaves the photograph exactly as decoded.
    const BoardOverlay& Overlay() const { return overlay_; }
    void SetOverlay(BoardOverlay overlay);
    // The decoded picture with the overlay over it, at the picture's own size; empty while the
    // picture holds no decodable JPEG.
    QImage PictureWithOverlay() { return PictureWithOverlay(overlay_); }
    // The same with another overlay, whatever the board shows.
    QImage PictureWithOverlay(const BoardOverlay& overlay);

    double AspectRatio() const { return aspectRatio_; }
    bool Drawing() const { return drawing_; }

    // The menu that receives the highlights' category menus; the board image never uses it itself.
    TMainMenu* Menu = nullptr;
    bool CenterOnForm = true;
    // The highlight that WM_STARTTOUR opens.
    Control* First = nullptr;

    bool PositionCaptured() const { return positionCaptured_; }
    int DesignLeft() const { return designLeft_; }
    int DesignTop() const { return designTop_; }

    // The arrow keys go to the circle that lies the way they point on the photograph.
    bool arrowsByDirection() const override { return true; }

    // The rectangle the picture is drawn into, in control coordinates.
    QRect DestRect() const;
    // The auto-size hook: adjusts a proposed size to the picture's.
    bool CanAutoSize(int& newWidth, int& newHeight) const;
    using Control::SetBounds;
    void SetBounds(int left, int top, int width, int height) override;

    void PictureChanged();
    void WndProc(TMessage& message) override;
    // The window is about to paint: capture and centre now, so that the first frame already
    // shows the board where its own paint would move it.
    void preparePaint() override;

    // A group whose children are the circles; the board takes the keyboard focus and the
    // arrow keys and Tab move it from circle to circle.
    QAccessible::Role accessibleRole() const override { return QAccessible::Grouping; }

    // How many times the picture asked for a repaint; lets tests see the effect of setters.
    int repaintRequests() const { return repaintRequests_; }

    // A click on the photograph itself (not on a circle) also closes a popup that stays open
    // after its circle was left (see TBoardHighlight::CloseLingeringPopups).
    void Click() override;

  protected:
    void Paint(Canvas& canvas) override;

  private:
    void WMStartTour(TMessage& message);
    // The first steps of every paint: remember the laid-out position once, then keep centred.
    void CaptureAndCentre();

    void DrawOverlay(Canvas& canvas) const;

    TPicture picture_;
    BoardOverlay overlay_;
    bool stretch_ = false;
    bool center_ = false;
    bool transparent_ = false;
    bool drawing_ = false;
    double aspectRatio_ = 1.0;
    bool scale_ = true;
    bool autoSize_ = true;
    bool positionCaptured_ = false;
    int designLeft_ = 0;
    int designTop_ = 0;
    int repaintRequests_ = 0;
};
