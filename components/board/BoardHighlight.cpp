#include "components/board/BoardHighlight.h"

#include "components/board/BoardImage.h"
#include "components/board/PopupForm.h"
#include "components/board/ShadeRing.h"
#include "components/jumpers/TitleForms.h"
#include "platform/core/Application.h"
#include "platform/paint/Bitmap.h"
#include "platform/paint/Canvas.h"

#include <QCoreApplication>
#include <algorithm>
#include <vector>

namespace {

struct RingStyle {
    TColor color;
    float idle;
    float glow;
    float lit;
};

RingStyle ringStyle(THighlightType t) {
    switch (t) {
    case THighlightType::htOptions:
        return {clBlue, 0.25f, 1.0f, 0.5f};
    case THighlightType::htCalibration:
        return {clRed, 0.5f, 1.0f, 0.75f};
    case THighlightType::htSettings:
        break;
    }
    return {clYellow, 0.5f, 1.0f, 0.75f};
}

// Highlights whose lit and glow images are still to be shaded, oldest first.
std::vector<TBoardHighlight*>& waitingToShade() {
    static std::vector<TBoardHighlight*> waiting;
    return waiting;
}

} // namespace

void TBoardHighlight::ShadeNextWaiting() {
    std::vector<TBoardHighlight*>& waiting = waitingToShade();
    if (waiting.empty())
        return;
    TBoardHighlight* next = waiting.front();
    waiting.erase(waiting.begin());
    next->LitImage();
    next->GlowImage();
}

void TBoardHighlight::ShadeWhenIdle() {
    // At the idle moments after the start-up's first frames, one highlight at a time: by the
    // time the user hovers a circle its images are ready, and the hover shades nothing.
    std::vector<TBoardHighlight*>& waiting = waitingToShade();
    if (std::find(waiting.begin(), waiting.end(), this) != waiting.end())
        return;
    waiting.push_back(this);
    Application::instance().queueIdleWork(&TBoardHighlight::ShadeNextWaiting);
}

TBoardHighlight::TBoardHighlight(Component* owner) : GraphicControl(owner) {
    SetBounds(Left(), Top(), 65, 65);
    // The field starts at htOptions, so this always fills in the htSettings row.
    SetHighlightType(THighlightType::htSettings);
}

TBoardHighlight::~TBoardHighlight() {
    std::vector<TBoardHighlight*>& waiting = waitingToShade();
    waiting.erase(std::remove(waiting.begin(), waiting.end(), this), waiting.end());
    // Free the popup while this highlight is still whole: its last events must not reach
    // a half-destroyed highlight.
    if (popup_)
        popup_->Highlight = nullptr;
    DestroyComponents();
}

void TBoardHighlight::SetHighlightType(THighlightType t) {
    if (t == highlightType_)
        return;
    highlightType_ = t;
    const RingStyle style = ringStyle(t);
    ringColor_ = style.color;
    idleAlpha_ = style.idle;
    glowAlpha_ = style.glow;
    litAlpha_ = style.lit;
    Invalidate();
}

void TBoardHighlight::SetTitle(const QString& value) {
    if (value == title_)
        return;
    title_ = value;
    // The title is an English source text: the user reads it translated, while component names
    // stem from the source, so they are the same in every language.
    shownTitle_ = QCoreApplication::translate("TBoardHighlight", value.toUtf8().constData());
    titleCaption_ = CaptionForm(shownTitle_);
    titleIdent_ = IdentifierForm(value);
}

void TBoardHighlight::SetRadioPanel(TRadioPanel* value) {
    if (value == radioPanel_)
        return;
    if (value && Parent()) {
        // One panel may serve several highlights only when they form one group.
        for (int i = 0; i < Parent()->ControlCount(); ++i) {
            const auto* other = AsExactly<TBoardHighlight>(Parent()->Controls(i));
            if (!other || other == this)
                continue;
            if (other->radioPanel_ == value &&
                (other->title_ != title_ || other->highlightType_ != highlightType_))
                return;
        }
    }
    radioPanel_ = value;
}

bool TBoardHighlight::OnBoardImage() const {
    return IsExactly<TBoardImage>(Parent());
}

void TBoardHighlight::Paint(Canvas& canvas) {
    if (canvas.scale() != 1.0) {
        PaintScaled(canvas);
        return;
    }
    if (!rendered_) {
        Prepare(canvas); // if this throws, the next paint tries again
        rendered_ = true;
    } else if (renderAgain_ || states_.idle().isNull()) {
        // The first paint was at another scale (the window has since moved to another screen).
        RenderStates(canvas);
        renderAgain_ = false;
    }
    const QImage& image =
        hovered_ && popupActive_ ? GlowImage() : (hovered_ || popupActive_ ? LitImage() : IdleImage());
    // Beyond the images (the control grew after it was rendered) the parent's drawing stays.
    canvas.draw(0, 0, image, Width(), Height());
}

void TBoardHighlight::PaintScaled(Canvas& canvas) {
    if (!rendered_) {
        JoinCategoryMenu(); // the first paint's one-time work, whatever the scale
        rendered_ = true;
    }
    const QSize size = canvas.extent();
    DeviceStates& d = device_;
    if (d.scale != canvas.scale() || d.idle.size() != size || d.renderAgain) {
        // What the board drew under the circle, in device pixels, shaded by the ring's rule: the
        // ellipse inscribed in the device rectangle, so the ring keeps its shape at every scale.
        d = DeviceStates{canvas.scale(), QImage(),   QImage(),  QImage(),
                         QImage(),       ringColor_, litAlpha_, glowAlpha_};
        setBitmapSize(d.base, size.width(), size.height());
        if (d.base.isNull())
            return;
        canvas.copyRectTo(d.base, QRect(QPoint(0, 0), size));
        d.idle = d.base;
        ShadeRing(d.idle, size.width() - 1, size.height() - 1, idleAlpha_, ringColor_, false);
    }
    canvas.draw(0, 0, DeviceImage());
}

const QImage& TBoardHighlight::DeviceImage() const {
    DeviceStates& d = device_;
    const bool glow = hovered_ && popupActive_, lit = hovered_ != popupActive_;
    if (!glow && !lit)
        return d.idle;
    QImage& image = glow ? d.glow : d.lit;
    if (image.isNull() && !d.base.isNull()) {
        image = d.base;
        ShadeRing(image, image.width() - 1, image.height() - 1, glow ? d.glowAlpha : d.litAlpha, d.color,
                  glow);
        if (!d.lit.isNull() && !d.glow.isNull())
            d.base = QImage();
    }
    return image;
}

void TBoardHighlight::RenderAgain() {
    if (!rendered_)
        return;
    renderAgain_ = true;
    device_.renderAgain = true;
    Invalidate();
}

void TBoardHighlight::Prepare(Canvas& canvas) {
    RenderStates(canvas);
    JoinCategoryMenu();
}

void TBoardHighlight::JoinCategoryMenu() {
    if (OnBoardImage()) {
        mainMenu_ = static_cast<TBoardImage*>(Parent())->Menu;
        AddToCategoryMenu();
    } else {
        mainMenu_ = nullptr;
    }
}

void TBoardHighlight::RenderStates(Canvas& canvas) {
    // The idle image is shown at once; the glow and lit images are shaded from a copy of the
    // same background with the same colour right after this paint, at idle moments (or when
    // first shown, if that comes sooner), which keeps a few milliseconds of shading out of the
    // first frame and all of it out of the hover.
    const int w = Width(), h = Height();
    QImage base;
    setBitmapSize(base, w, h);
    if (!base.isNull())
        canvas.copyRectTo(base, QRect(0, 0, w, h));
    states_.take(base, ringColor_, idleAlpha_, litAlpha_, glowAlpha_);
    ShadeWhenIdle();
}
