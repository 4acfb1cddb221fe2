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
    if (d.scale != canvas.scale() || d.size != size || d.renderAgain) {
        // What the board drew under the circle, in device pixels, shaded by the ring's rule: the
        // ellipse inscribed in the device rectangle, so the ring keeps its shape at every scale.
        d = DeviceStates{};
        d.scale = canvas.scale();
        d.size = size;
        setBitmapSize(d.base, size.width(), size.height());
        if (d.base.isNull())
            return;
        canvas.copyRectTo(d.base, QRect(QPoint(0, 0), size));
        d.rows = RingRows(size.width() - 1, size.height() - 1, size.width(), size.height());
        for (int y = 0; y < size.height() && !d.rows.empty(); ++y) {
            const RingRow& r = d.rows[static_cast<std::size_t>(y)];
            const auto* from = reinterpret_cast<const quint32*>(d.base.constScanLine(y));
            d.innerBase.insert(d.innerBase.end(), from + r.innerFrom, from + r.innerTo);
        }
        ShadeDeviceState(d.idle, idleAlpha_, false);
    }
    const bool glow = hovered_ && popupActive_, lit = hovered_ != popupActive_;
    DeviceState& state = glow ? d.glow : (lit ? d.lit : d.idle);
    if (!state.ready) {
        if (d.base.isNull())
            return;
        ShadeDeviceState(state, glow ? glowAlpha_ : litAlpha_, glow);
    }
    DrawDeviceState(canvas, state);
    if (d.lit.ready && d.glow.ready)
        d.base = QImage();
}

void TBoardHighlight::ShadeDeviceState(DeviceState& state, float alpha, bool glow) {
    const DeviceStates& d = device_;
    QImage image = d.base;
    ShadeRing(image, image.width() - 1, image.height() - 1, alpha, ringColor_, glow);
    state.ready = true;
    state.inner = InnerDisc(alpha, ringColor_);
    state.ring.clear();
    // The ring's form stands for the image only where it gives every pixel of it.
    bool fits = !d.rows.empty();
    for (int y = 0; fits && y < image.height(); ++y) {
        const RingRow& r = d.rows[static_cast<std::size_t>(y)];
        const auto* shaded = reinterpret_cast<const quint32*>(image.constScanLine(y));
        const auto* base = reinterpret_cast<const quint32*>(d.base.constScanLine(y));
        for (int x = 0; fits && x < image.width(); ++x) {
            if (x < r.from || x >= r.to)
                fits = shaded[x] == base[x];
            else if (x >= r.innerFrom && x < r.innerTo)
                fits = shaded[x] == state.inner.shade(base[x]);
            else
                state.ring.push_back(shaded[x]);
        }
    }
    if (fits) {
        state.whole = QImage();
        state.ring.shrink_to_fit();
    } else {
        state.whole = image;
        state.ring = {};
    }
}

void TBoardHighlight::DrawDeviceState(Canvas& canvas, const DeviceState& state) const {
    if (!state.whole.isNull()) {
        canvas.draw(0, 0, state.whole);
        return;
    }
    const DeviceStates& d = device_;
    std::vector<quint32> line(static_cast<std::size_t>(d.size.width()));
    const quint32* ring = state.ring.data();
    const quint32* inner = d.innerBase.data();
    for (int y = 0; y < d.size.height(); ++y) {
        const RingRow& r = d.rows[static_cast<std::size_t>(y)];
        if (r.from == r.to)
            continue;
        // One row of the ellipse: the ring's left part, the inner disc, the ring's right part.
        quint32* out = line.data();
        for (int x = r.from; x < r.innerFrom; ++x)
            *out++ = *ring++;
        for (int x = r.innerFrom; x < r.innerTo; ++x)
            *out++ = state.inner.shade(*inner++);
        for (int x = r.innerTo; x < r.to; ++x)
            *out++ = *ring++;
        const QImage row(reinterpret_cast<const uchar*>(line.data()), r.to - r.from, 1,
                         qsizetype(r.to - r.from) * 4, QImage::Format_RGB32);
        canvas.draw(r.from, y, row);
    }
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
