#include "app/JumperSheet.h"

#include "app/JumperCapMap.h"
#include "app/MainFormLayout.h"
#include "app/WholeFile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace {

// A4 portrait; the PNG is drawn at 150 dots per inch, the PDF at 300.
constexpr int kPngDpi = 150;
constexpr int kPdfDpi = 300;

QString capText(bool on) {
    return on ? QCoreApplication::translate("JumperSheet", "cap on")
              : QCoreApplication::translate("JumperSheet", "no cap");
}

// Font of `points` points on the painter's device.
QFont fontOf(const QPainter& painter, double points, bool bold = false) {
    QFont font(QStringLiteral("DejaVu Sans"));
    // The size is worked out in pixels from the device's own resolution: 10 points are 42 pixels
    // at 300 dots per inch and 21 at 150. At least 1 is kept because Qt refuses a pixel size of 0.
    font.setPixelSize(std::max(1, qRound(points * painter.device()->logicalDpiY() / 72.0)));
    font.setBold(bold);
    return font;
}

// The page being painted: the painter, the sheet's content in its own coordinates (A4's area
// inside the margins, in device pixels) and the height of a line of body text.
struct SheetPage {
    QPainter& p;
    QRectF page;
    double line;
};

void paintTitle(const SheetPage& sheet) {
    const QRectF& page = sheet.page;
    sheet.p.setFont(fontOf(sheet.p, 18, true));
    sheet.p.drawText(QRectF(page.left(), page.top(), page.width(), page.height() * 0.06),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     QCoreApplication::translate("JumperSheet", "Morvex jumper sheet"));
}

// The photograph in its frame; only the frame when there is no photograph.
void paintPhoto(const SheetPage& sheet, const QImage& photo, const QRectF& photoOnPage) {
    QPainter& p = sheet.p;
    if (!photo.isNull()) {
        // The decoded photograph keeps 0 in its fourth byte; the painter is given it opaque.
        p.drawImage(photoOnPage, photo.convertToFormat(QImage::Format_RGB888));
    }
    p.setPen(QPen(Qt::black, std::max(1.0, sheet.line * 0.08)));
    p.setBrush(Qt::NoBrush);
    p.drawRect(photoOnPage);
}

// A block ringed on the photograph and named beside it, at the right.
struct Callout {
    const char* highlight;
    QString text;
    double lines; // where the label sits, in lines above (-) or below (+) the block's centre
};

// The two mode blocks lie side by side at about the same height: port 1 is named above that
// height (its line rises over port 2's block), port 2 below it, the filters beside theirs.
std::vector<Callout> calloutsOf(const JumperSettings& settings) {
    QStringList filters;
    for (size_t i = 0; i < settings.filters.size(); ++i)
        filters << QStringLiteral("%1 %2").arg(i).arg(
            settings.filters[i] ? QCoreApplication::translate("JumperSheet", "on")
                                : QCoreApplication::translate("JumperSheet", "off"));
    return {
        {"ModeHLT",
         QCoreApplication::translate("JumperSheet", "Port 1: %1").arg(modeName(settings.blockMode(0))), -3.5},
        {"ModeHLT2",
         QCoreApplication::translate("JumperSheet", "Port 2: %1").arg(modeName(settings.blockMode(1))), 2.5},
        {"filterHighlight",
         QCoreApplication::translate("JumperSheet", "Input filters: %1")
             .arg(filters.join(QStringLiteral(", "))),
         0},
    };
}

// The bounds of a highlight circle in the photograph's pixels, as the main window lays it out.
QRect highlightBounds(const char* name) {
    QRect rect;
    for (const layout::HighlightRow& row : layout::kHighlights)
        if (QLatin1String(row.name) == QLatin1String(name))
            rect = row.bounds;
    return rect;
}

// One callout: its ring at `scale` (page pixels per photograph pixel) and its line out to the
// label in `textColumn`, then the label.
void paintCallout(const SheetPage& sheet, const Callout& callout, const QRectF& photoOnPage, double scale,
                  const QRectF& textColumn) {
    QPainter& p = sheet.p;
    const double line = sheet.line;
    const QRect rect = highlightBounds(callout.highlight);
    const QRectF ring(photoOnPage.topLeft() + QPointF(rect.left(), rect.top()) * scale,
                      QSizeF(rect.size()) * scale);
    const double labelY = ring.center().y() + callout.lines * line;
    const QRectF label(textColumn.left(), labelY - 1.5 * line, textColumn.width(), 3 * line);
    // From the ring's edge on the label's side: its top for a label above, else its right.
    const QPointF from = callout.lines < 0 ? QPointF(ring.center().x() + ring.width() * 0.3, ring.top())
                                           : QPointF(ring.right(), ring.center().y());
    const QPointF to(label.left() - line * 0.3, labelY);
    // Red reads as dark grey, about as dark as the board, on a black-and-white printer: each
    // mark has a white edge on either side, which stands out from the board in grey as in
    // colour (on the white page it is not seen).
    const double width = std::max(1.0, line * 0.12);
    p.setPen(QPen(Qt::white, width * 3, Qt::SolidLine, Qt::RoundCap));
    p.drawEllipse(ring);
    p.drawLine(from, to);
    p.setPen(QPen(QColor(190, 0, 0), width, Qt::SolidLine, Qt::RoundCap));
    p.drawEllipse(ring);
    p.drawLine(from, to);
    p.setPen(Qt::black);
    p.drawText(label, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, callout.text);
}

// Each block ringed on the photograph and named beside it, in the column right of the photograph.
void paintCallouts(const SheetPage& sheet, const std::vector<Callout>& callouts, const QRectF& photoOnPage,
                   double scale) {
    const QRectF& page = sheet.page;
    const QRectF textColumn(photoOnPage.right() + page.width() * 0.03, photoOnPage.top(),
                            page.right() - photoOnPage.right() - page.width() * 0.03, photoOnPage.height());
    sheet.p.setFont(fontOf(sheet.p, 10, true));
    for (const Callout& callout : callouts)
        paintCallout(sheet, callout, photoOnPage, scale, textColumn);
}

// The tables under the photograph, written row after row from the top down. The rows share
// what room the page leaves: they close up on a short page rather than run into the footer.
class CapTable {
  public:
    CapTable(const SheetPage& sheet, double top) : sheet_(sheet), y_(top) {
        const double rowsNeeded = 2 * (1.5 + 1 + 6) + (1.5 + 1 + 4) + 2 * 0.6 + 1 + 1.5;
        pitch_ = std::min(sheet.line, (sheet.page.bottom() - sheet.line - top) / rowsNeeded);
    }

    // A row of four columns: a bold one is a header (its last column the fourth heading), the
    // others end in an empty box the technician ticks.
    void row(const QString& a, const QString& b, const QString& c, const QString& d, bool bold) {
        QPainter& p = sheet_.p;
        const QRectF& page = sheet_.page;
        p.setFont(fontOf(p, 10, bold));
        p.drawText(QRectF(page.left(), y_, page.width() * 0.42, pitch_), Qt::AlignLeft | Qt::AlignVCenter, a);
        p.drawText(QRectF(page.left() + page.width() * 0.42, y_, page.width() * 0.25, pitch_),
                   Qt::AlignLeft | Qt::AlignVCenter, b);
        p.drawText(QRectF(page.left() + page.width() * 0.67, y_, page.width() * 0.18, pitch_),
                   Qt::AlignLeft | Qt::AlignVCenter, c);
        const QRectF tick(page.left() + page.width() * 0.85, y_, page.width() * 0.15, pitch_);
        if (bold) {
            p.drawText(tick, Qt::AlignLeft | Qt::AlignVCenter, d);
        } else {
            const double side = pitch_ * 0.7;
            p.setPen(QPen(Qt::black, std::max(1.0, sheet_.line * 0.05)));
            p.drawRect(QRectF(tick.left(), y_ + (pitch_ - side) / 2, side, side));
        }
        y_ += pitch_;
    }

    void heading(const QString& text) {
        const QRectF& page = sheet_.page;
        sheet_.p.setFont(fontOf(sheet_.p, 12, true));
        sheet_.p.drawText(QRectF(page.left(), y_, page.width(), pitch_ * 1.3),
                          Qt::AlignLeft | Qt::AlignVCenter, text);
        y_ += pitch_ * 1.5;
    }

    // A line of small print that hangs half a row into the gap above it.
    void note(const QString& text) {
        const QRectF& page = sheet_.page;
        sheet_.p.setFont(fontOf(sheet_.p, 9));
        sheet_.p.drawText(QRectF(page.left(), y_ - pitch_ * 0.5, page.width(), pitch_),
                          Qt::AlignLeft | Qt::AlignVCenter, text);
        y_ += pitch_;
    }

    void gap() { y_ += pitch_ * 0.6; }

  private:
    const SheetPage& sheet_;
    double y_;
    double pitch_ = 0;
};

QString checkedHeading() {
    return QCoreApplication::translate("JumperSheet", "Checked");
}

// A mode block's table: its cap sites with the cap each takes.
void writeModeBlock(CapTable& table, const JumperSettings& settings, size_t block) {
    table.heading(QCoreApplication::translate("JumperSheet", "Mode block %1 (port %2): %3")
                      .arg(QLatin1String(jumper_caps::kModeHeaders[block]))
                      .arg(block + 1)
                      .arg(modeName(settings.blockMode(block))));
    table.row(QCoreApplication::translate("JumperSheet", "Jumper"),
              QCoreApplication::translate("JumperSheet", "Where (from the left)"),
              QCoreApplication::translate("JumperSheet", "Cap"), checkedHeading(), true);
    const std::vector<CapSiteState> sites = modeSiteStates(settings, block);
    for (size_t i = 0; i < sites.size(); ++i)
        table.row(i == jumper_caps::kTwoWireLink ? sites[i].what + QStringLiteral(" *") : sites[i].what,
                  sites[i].where, capText(sites[i].capOn), {}, false);
    table.gap();
}

void writeFilters(CapTable& table, const JumperSettings& settings) {
    table.heading(QCoreApplication::translate("JumperSheet", "Input filters (a cap enables the filter)"));
    table.row(QCoreApplication::translate("JumperSheet", "Input bit"),
              QCoreApplication::translate("JumperSheet", "Header"),
              QCoreApplication::translate("JumperSheet", "Cap"), checkedHeading(), true);
    for (const CapSiteState& site : filterSiteStates(settings))
        table.row(site.what, site.where, capText(site.capOn), {}, false);
}

// Under the photograph: a table of cap sites per mode block, then the input filters. Each row
// ends in an empty box the technician ticks once the cap on the board is as listed.
void paintCapTables(const SheetPage& sheet, const JumperSettings& settings, double top) {
    CapTable table(sheet, top);
    for (size_t block = 0; block < jumper_caps::kModeHeaders.size(); ++block)
        writeModeBlock(table, settings, block);
    // The board has one cap site for both two-wire lines; the table lists it once, marked.
    table.note(QCoreApplication::translate("JumperSheet", "* One cap serves both RS 485 TxRx+ and TxRx-."));
    writeFilters(table, settings);
}

void paintFooter(const SheetPage& sheet, const QString& version, const QDate& date) {
    const QRectF& page = sheet.page;
    sheet.p.setFont(fontOf(sheet.p, 9));
    sheet.p.drawText(QRectF(page.left(), page.bottom() - sheet.line, page.width(), sheet.line),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     QCoreApplication::translate("JumperSheet", "morvex-setup %1, %2")
                         .arg(version, date.toString(Qt::ISODate)));
}

} // namespace

// Keeps the photograph's proportions: on a page 1000 wide and 1400 high, an 800 by 600 photograph
// is 580 by 435 and starts 98 below the top. The lower limit of 1 on the divisor keeps an empty
// size from dividing by zero.
QRectF JumperSheet::photoRect(const QRectF& page, QSize photoSize) {
    // The photograph takes 58 % of the page's width at the left, below the title.
    const double width = page.width() * 0.58;
    const double height = width * photoSize.height() / std::max(1, photoSize.width());
    return QRectF(page.left(), page.top() + page.height() * 0.07, width, height);
}

QRectF JumperSheet::contentRect(const QRectF& page, double dpi) {
    // The sheet is laid out for A4's area inside the margins and scaled to fit the page, at
    // the top and centred across it: on US Letter (wider, shorter) a little smaller.
    const QSizeF design = QSizeF(180, 267) * (dpi / 25.4);
    const double scale = std::min(page.width() / design.width(), page.height() / design.height());
    const QSizeF size = design * scale;
    return QRectF(page.left() + (page.width() - size.width()) / 2, page.top(), size.width(), size.height());
}

void JumperSheet::paint(QPainter& p, const QRectF& pageRect) const {
    p.save();
    const double dpi = p.device()->logicalDpiY();
    const QRectF content = contentRect(pageRect, dpi);
    const QRectF page(QPointF(0, 0), QSizeF(180, 267) * (dpi / 25.4));
    p.translate(content.topLeft());
    p.scale(content.width() / page.width(), content.height() / page.height());
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setPen(Qt::black);
    const SheetPage sheet{p, page, fontOf(p, 10).pixelSize() * 1.45};

    paintTitle(sheet);
    const QRectF photoOnPage = photoRect(page, photo.size());
    paintPhoto(sheet, photo, photoOnPage);
    paintCallouts(sheet, calloutsOf(settings), photoOnPage, photoOnPage.width() / std::max(1, photo.width()));
    paintCapTables(sheet, settings, photoOnPage.bottom() + sheet.line);
    paintFooter(sheet, version, date);
    p.restore();
}

QPageLayout JumperSheet::pageLayout() const {
    return QPageLayout(QPageSize(paper), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                       QPageLayout::Millimeter);
}

QByteArray JumperSheet::render(Format format) const {
    // Drawn into memory first: QPdfWriter and QImage::save report no error of the device they
    // write to, so the file is written from the finished bytes, where every write is checked.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const QPageLayout page = pageLayout();
    if (format == Format::Pdf) {
        QPdfWriter writer(&buffer);
        writer.setResolution(kPdfDpi);
        writer.setPageLayout(page);
        writer.setTitle(QCoreApplication::translate("JumperSheet", "Morvex jumper sheet"));
        writer.setCreator(QStringLiteral("morvex-setup %1").arg(version));
        QPainter painter;
        if (!painter.begin(&writer))
            return {};
        paint(painter, QRectF(QPointF(0, 0), QSizeF(page.paintRectPixels(kPdfDpi).size())));
        if (!painter.end())
            return {};
    } else {
        const QRect full = page.fullRectPixels(kPngDpi);
        QImage image(full.size(), QImage::Format_RGB32);
        if (image.isNull())
            return {};
        image.setDotsPerMeterX(qRound(kPngDpi / 0.0254));
        image.setDotsPerMeterY(qRound(kPngDpi / 0.0254));
        image.fill(Qt::white);
        QPainter painter(&image);
        paint(painter, QRectF(page.paintRectPixels(kPngDpi)));
        painter.end();
        if (!image.save(&buffer, "PNG"))
            return {};
    }
    return bytes;
}

QString JumperSheet::exportTo(const QString& path) const {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != QLatin1String("pdf") && suffix != QLatin1String("png"))
        return QCoreApplication::translate("JumperSheet",
                                           "cannot export to %1: the name must end in .pdf or .png")
            .arg(path);
    const QByteArray bytes = render(suffix == QLatin1String("pdf") ? Format::Pdf : Format::Png);
    if (bytes.isEmpty())
        return QCoreApplication::translate("JumperSheet", "cannot write %1: the sheet could not be drawn")
            .arg(path);
    return whole_file::write(path, bytes);
}

QRectF JumperSheet::printTarget(const QPageLayout& printer, int resolution) {
    // The export's margins, measured from the edges of the printer's paper (in the orientation
    // chosen for it), so that the page on paper is the exported one at the same scale; where
    // the printer cannot print that close to an edge, what it can print bounds it.
    // Worked out in millimetres: the layout's pixel rectangles are rounded to whole points.
    const QRectF paper = printer.fullRect(QPageLayout::Millimeter);
    const QRectF printable = printer.paintRect(QPageLayout::Millimeter);
    const QRectF target = paper.marginsRemoved(QMarginsF(15, 15, 15, 15)).intersected(printable);
    // The painter's origin is the printable area's corner.
    const double px = resolution / 25.4;
    return QRectF((target.topLeft() - printable.topLeft()) * px, target.size() * px);
}

void JumperSheet::print(QPrinter& printer) const {
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    paint(painter, printTarget(printer.pageLayout(), printer.resolution()));
    painter.end();
}
