#pragma once
// The pixels a widget's last paint left in its window's buffer, kept to be put back.
//
// Qt paints a window shown again in full, every widget in it anew: on every show of a popup its
// text was shaped and drawn again and its scroll bar's gradients filled again, although nothing
// they are drawn from had changed. A widget whose look is a function of inputs it can list (its
// text, font, colours, size, state) keeps what its paint wrote and, asked to paint again with the
// same inputs, copies those pixels back instead. The copy is exact: it is the same bytes, put in
// the same buffer format at the same scale. A widget that does not cover every pixel it spans (a
// label's text over its parent's colour) also keeps the pixels that lay beneath it, and the copy
// is used only where the buffer holds those same pixels beneath it again.
#include <QByteArray>
#include <QImage>
#include <QRect>

class QPaintEvent;
class QPalette;
class QPainter;
class QRegion;
class QString;
class QWidget;

// What a widget's look is drawn from, in a form that compares exactly.
class PaintInputs {
  public:
    PaintInputs() { bytes_.reserve(1024); } // a control lists a few hundred bytes
    PaintInputs& operator<<(qint64 value);
    PaintInputs& operator<<(const QString& text);
    // The brushes of the palette's current colour group (which the toolkit sets from the
    // widget's state): the colours themselves, as the palette's own key changes whenever the
    // toolkit switches its group, though no colour changed.
    PaintInputs& operator<<(const QPalette& palette);
    bool operator==(const PaintInputs& other) const { return bytes_ == other.bytes_; }

  private:
    QByteArray bytes_;
};

class KeptPaint {
  public:
    enum class Cover : bool {
        Opaque,         // the widget's paint sets every pixel it spans
        OverBackground, // its paint leaves some of the pixels beneath it showing
    };
    explicit KeptPaint(Cover cover) : cover_(cover) {}

    // Paints `widget` for `event`: from the kept pixels where they were kept for the same
    // inputs (and over the same pixels beneath), else by `draw`, whose result is kept when it
    // covered the whole widget. Where the widget's buffer cannot be copied pixel for pixel (a
    // fractional scale, a paint into something other than a 32-bit image), it only paints.
    template <typename Draw>
    void paint(QWidget* widget, QPaintEvent* event, const PaintInputs& inputs, Draw&& draw) {
        if (restore(widget, event, inputs))
            return;
        draw();
        keep(widget, event, inputs);
    }

    // Drops the kept pixels (a widget whose look now depends on something it cannot list).
    void forget();

  private:
    bool restore(QWidget* widget, QPaintEvent* event, const PaintInputs& inputs);
    void keep(QWidget* widget, QPaintEvent* event, const PaintInputs& inputs);

    Cover cover_;
    PaintInputs inputs_;
    bool kept_ = false;
    QSize keptSize_; // the widget's size in device pixels, and the buffer's format, when kept
    QImage::Format keptFormat_ = QImage::Format_Invalid;
    QImage pixels_;      // what the widget's paint left, in device pixels
    QImage beneath_;     // what lay beneath it then (OverBackground only)
    QImage nextBeneath_; // beneath the paint under way, read before it drew
    // Where all that lay beneath was one colour (a label's text over its parent's face), that
    // colour stands for beneath_, and pixels_ holds only the box of the pixels that differ from
    // it (`inkBox_`, in the widget's device pixels; null when none do): at 200 % on a 4K
    // screen a title label across the window kept 1.7 MB, most of it one colour.
    bool overOneColour_ = false;
    quint32 beneathColour_ = 0;
    QRect inkBox_;
};
