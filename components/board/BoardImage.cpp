#include "components/board/BoardImage.h"

#include "components/board/BoardHighlight.h"
#include "components/jpeg/JPEGImage.h"
#include "platform/paint/Canvas.h"

#include <QScopedValueRollback>
#include <cmath>

TBoardImage::TBoardImage(Component* owner) : TCustomPanel(owner) {
    SetBevelOuter(TBevelCut::bvNone);
    // The construction size, set as it is: AutoSize, already on, proposes the picture's size
    // only when the bounds change later.
    TCustomPanel::SetBounds(Left(), Top(), 105, 105);
    picture_.OnChange = [this] { PictureChanged(); };
    setFocusPolicy(Qt::TabFocus);
    // The photograph goes straight into the window's buffer; the circles read it there. On a
    // scaled screen it is drawn at the device's resolution, and so are the circles over it.
    setPaintsDirect(true);
    setPaintsAtDeviceResolution(true);
}

TBoardImage::~TBoardImage() {
    // The handler holds this, and picture_ outlives the destructor body, so it is detached before
    // the members go.
    picture_.OnChange = nullptr;
}

void TBoardImage::SetStretch(bool v) {
    SetProperty(stretch_, v, [this] { PictureChanged(); });
}

void TBoardImage::SetCenter(bool v) {
    SetProperty(center_, v, [this] { PictureChanged(); });
}

void TBoardImage::SetTransparent(bool v) {
    SetProperty(transparent_, v, [this] { PictureChanged(); });
}

void TBoardImage::SetScale(bool v) {
    SetProperty(scale_, v, [this] { PictureChanged(); });
}

void TBoardImage::SetAutoSize(bool v) {
    autoSize_ = v;
    // Handing in the current bounds is enough: SetBounds swaps in the picture's size. Turning the
    // property off leaves the size as it is.
    if (v)
        SetBounds(Left(), Top(), Width(), Height());
}

void TBoardImage::PictureChanged() {
    const int pw = picture_.Width(), ph = picture_.Height();
    if (pw > 0 && ph > 0) {
        const long double ratio = static_cast<long double>(ph) / static_cast<long double>(pw);
        aspectRatio_ = std::isfinite(static_cast<double>(ratio)) ? static_cast<double>(ratio) : 1.0;
        if (autoSize_)
            SetBounds(Left(), Top(), pw, ph);
    }
    if (TGraphic* g = picture_.Graphic()) {
        if (!g->OwnsTransparency())
            g->SetTransparent(transparent_);
        setOpaque(!g->Transparent() && (stretch_ || (pw >= Width() && ph >= Height())));
        // Palette realisation: graphics here never report a modified palette, so no request is made.
    } else {
        setOpaque(false);
    }
    if (!drawing_) {
        ++repaintRequests_;
        Invalidate();
    }
}

QRect TBoardImage::DestRect() const {
    if (stretch_)
        return QRect(0, 0, Width(), Height());
    const int pw = picture_.Width(), ph = picture_.Height();
    // A picture larger than the control gets a negative corner and is cut on both sides: width 110
    // in 105 starts at -2.
    if (center_)
        return QRect((Width() - pw) / 2, (Height() - ph) / 2, pw, ph); // '/' truncates toward zero
    return QRect(0, 0, pw, ph);
}

// Only the dimensions that the alignment leaves free follow the picture. With alLeft the width
// does and the proposed height stays; alignments not named here keep both.
bool TBoardImage::CanAutoSize(int& newWidth, int& newHeight) const {
    const TAlign a = Align();
    if (a == TAlign::alNone || a == TAlign::alLeft || a == TAlign::alRight)
        newWidth = picture_.Width();
    if (a == TAlign::alNone || a == TAlign::alTop || a == TAlign::alBottom)
        newHeight = picture_.Height();
    return true;
}

void TBoardImage::SetBounds(int left, int top, int width, int height) {
    if (autoSize_)
        CanAutoSize(width, height);
    TCustomPanel::SetBounds(left, top, width, height);
}

void TBoardImage::preparePaint() {
    CaptureAndCentre();
}

void TBoardImage::CaptureAndCentre() {
    // Runs once, before the move below; a later capture would record the centred place and popups
    // would lose their shift.
    if (!positionCaptured_) {
        designLeft_ = Left();
        designTop_ = Top();
        positionCaptured_ = true;
    }
    if (CenterOnForm && Parent()) {
        // The parent's outer size: for a form that includes its frame, caption and menu bar.
        const int left = (Parent()->Width() - Width()) / 2;
        const int top = (Parent()->Height() - Height()) / 2;
        // Bounds are set only when the place differs, so painting an already centred board moves
        // nothing.
        if (left != Left() || top != Top())
            SetBounds(left, top, Width(), Height());
    }
}

void TBoardImage::Paint(Canvas& canvas) {
    CaptureAndCentre();
    const QScopedValueRollback drawing(drawing_, true);
    if (TGraphic* g = picture_.Graphic())
        g->Draw(canvas, DestRect());
    DrawOverlay(canvas);
}

void TBoardImage::DrawOverlay(Canvas& canvas) const {
    const int pw = picture_.Width(), ph = picture_.Height();
    if (overlay_.empty() || pw <= 0 || ph <= 0)
        return;
    const QRect dest = DestRect();
    for (const OverlayPatch& patch : overlay_) {
        if (canvas.scale() != 1.0) {
            // At the device's resolution: the patch covers the part of the picture it covers at
            // a scale of 1, resampled smoothly as the picture is.
            const auto sx = [&](double x) { return dest.left() + x * dest.width() / pw; };
            const auto sy = [&](double y) { return dest.top() + y * dest.height() / ph; };
            const QRectF inDest(QPointF(sx(patch.origin.x()), sy(patch.origin.y())),
                                QPointF(sx(patch.origin.x() + patch.pixels.width()),
                                        sy(patch.origin.y() + patch.pixels.height())));
            const double s = canvas.scale();
            const QRect to(QPoint(qRound(inDest.left() * s), qRound(inDest.top() * s)),
                           QPoint(qRound(inDest.right() * s) - 1, qRound(inDest.bottom() * s) - 1));
            // Where the picture is drawn from its larger rendering, so is the patch, if it has one.
            const QImage& source = s >= 1.5 && !patch.larger.isNull() ? patch.larger : patch.pixels;
            if (to.isEmpty())
                continue;
            if (source.size() == to.size())
                canvas.draw(to.left(), to.top(), source);
            else
                canvas.draw(to.left(), to.top(),
                            source.scaled(to.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                .convertToFormat(QImage::Format_RGB32));
            continue;
        }
        if (dest.size() == QSize(pw, ph)) {
            canvas.draw(dest.left() + patch.origin.x(), dest.top() + patch.origin.y(), patch.pixels);
            continue;
        }
        // A stretched picture: the patch covers the same part of it, scaled as the picture is.
        const auto sx = [&](int x) { return dest.left() + x * dest.width() / pw; };
        const auto sy = [&](int y) { return dest.top() + y * dest.height() / ph; };
        const QRect to(QPoint(sx(patch.origin.x()), sy(patch.origin.y())),
                       QPoint(sx(patch.origin.x() + patch.pixels.width()) - 1,
                              sy(patch.origin.y() + patch.pixels.height()) - 1));
        if (to.isEmpty())
            continue;
        canvas.draw(to.left(), to.top(),
                    patch.pixels.scaled(to.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
    }
}

void TBoardImage::SetOverlay(BoardOverlay overlay) {
    if (overlay.empty() && overlay_.empty())
        return;
    // Stored before the circles are told, since they take their images from the changed picture.
    overlay_ = std::move(overlay);
    for (int i = 0; i < ControlCount(); ++i)
        if (auto* highlight = AsExactly<TBoardHighlight>(Controls(i)))
            highlight->RenderAgain();
    Invalidate();
}

QImage TBoardImage::PictureWithOverlay(const BoardOverlay& overlay) {
    auto* jpeg = dynamic_cast<TJPEGImage*>(picture_.Graphic());
    if (!jpeg || !jpeg->Decode())
        return {};
    return composeOverlay(jpeg->bitmap(), overlay);
}

void TBoardImage::WndProc(TMessage& message) {
    if (message.msg == WM_STARTTOUR) {
        WMStartTour(message);
        return;
    }
    TCustomPanel::WndProc(message);
}

void TBoardImage::WMStartTour(TMessage& message) {
    // Without a first highlight the message's result is left untouched.
    if (!First)
        return;
    // The effect of a user moving onto the highlight, clicking it and moving away.
    TMessage enter{CM_MOUSEENTER, message.wParam, message.lParam, 0};
    First->WndProc(enter);
    First->Click();
    TMessage leave{CM_MOUSELEAVE, message.wParam, message.lParam, 0};
    First->WndProc(leave);
    message.result = 0;
}

void TBoardImage::Click() {
    TCustomPanel::Click();
    TBoardHighlight::CloseLingeringPopups(this);
}
