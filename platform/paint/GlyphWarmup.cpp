#include "platform/paint/GlyphWarmup.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QWidget>

namespace {

// The characters, drawn four times a quarter of a pixel apart: glyphs are rendered for the
// quarter-pixel place where they fall, and so each is rendered for every place.
class GlyphSheet : public QWidget {
  public:
    GlyphSheet(const QFont& font, const QString& text) : text_(text) {
        setFont(font);
        resize(QFontMetrics(font).horizontalAdvance(text) + 2, 4 * QFontMetrics(font).height());
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QFontMetricsF metrics(font());
        for (int i = 0; i < 4; ++i)
            painter.drawText(QPointF(i * 0.25, metrics.ascent() + i * metrics.height()), text_);
    }

  private:
    QString text_;
};

} // namespace

void drawGlyphsOnce(const QFont& font) {
    QString text;
    for (char16_t c = 0x20; c < 0x7F; ++c)
        text += QChar(c);
    // Drawn by a widget, as the windows draw: a painter on a widget asks the font for glyphs in
    // the font's own format, one on an image in the image's, and each format is rendered apart.
    GlyphSheet sheet(font, text);
    QImage image(sheet.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    sheet.render(&image);
}
